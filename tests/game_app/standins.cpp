// The menu scenes in the constructor table call the rankings, which another part of
// the game provides; weak, so the real ones take their place once they are linked in
// (natively). These tests never reach them.
#include "game/data/ranking.h"

// PE/COFF weak definitions do not stand in for what a library lacks: plain there.
#if defined(_WIN32)
#define STANDIN
#else
#define STANDIN __attribute__((weak))
#endif

STANDIN int LoadRanking(cRankFile& file, int, const char*) {
  file.Reset();
  return 0;
}
STANDIN void DrawRanking(const cRankFile&, DDSURFACEDATA*, int, int, int, int, int) {}
