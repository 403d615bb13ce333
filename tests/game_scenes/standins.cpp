// Stand-ins for the rankings and the replay file request, which other parts of the
// game provide; weak, so the real ones take their place once they are linked in.
#include <string>

#include "game/app/replayfile.h"
#include "game/data/ranking.h"
#include "game/seam/null/recorder.h"
#include "tests/game_scenes/scenes_fixture.h"

__attribute__((weak)) int LoadRanking(cRankFile& file, int nMode, const char* lpStage) {
  nullplatform::RecordCall("LoadRanking(%d,%s)", nMode, lpStage ? lpStage : "");
  file.Reset();
  return 0;
}

__attribute__((weak)) void DrawRanking(const cRankFile&, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor,
                                       int nMode) {
  nullplatform::RecordCall("DrawRanking(%s,%d,%d,%d,%d,%d)", nullplatform::SurfaceName(lpSD), x, y, nKind, nCursor,
                           nMode);
}

__attribute__((weak)) int RequestOpenReplay() {
  nullplatform::RecordCall("RequestOpenReplay()");
  return scenes_test::OpenReplayAnswer;
}
