// The menu scenes in the constructor table call the rankings and the replay file
// request, which other parts of the game provide; weak, so the real ones take their
// place once they are linked in. These tests never reach them.
#include "game/app/replayfile.h"
#include "game/data/ranking.h"

__attribute__((weak)) int LoadRanking(cRankFile& file, int, const char*) {
  file.Reset();
  return 0;
}
__attribute__((weak)) void DrawRanking(const cRankFile&, DDSURFACEDATA*, int, int, int, int, int) {}
__attribute__((weak)) int RequestOpenReplay() { return 0; }
