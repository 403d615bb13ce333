// Stand-ins for the rankings, which another part of the
// game provides; weak natively, so the real ones take their place once linked in.
#include <string>

#include "game/data/ranking.h"
#include "game/seam/null/recorder.h"
#include "tests/game_scenes/scenes_fixture.h"

// PE/COFF weak definitions do not stand in for what a library lacks: plain there.
#if defined(_WIN32)
#define STANDIN
#else
#define STANDIN __attribute__((weak))
#endif

STANDIN int LoadRanking(cRankFile& file, int nMode, const char* lpStage) {
  nullplatform::RecordCall("LoadRanking(%d,%s)", nMode, lpStage ? lpStage : "");
  file.Reset();
  return 0;
}

STANDIN void DrawRanking(const cRankFile&, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor,
                                       int nMode) {
  nullplatform::RecordCall("DrawRanking(%s,%d,%d,%d,%d,%d)", nullplatform::SurfaceName(lpSD), x, y, nKind, nCursor,
                           nMode);
}

