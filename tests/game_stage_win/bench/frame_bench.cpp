// Frames of the sample drawn under Wine on both back ends: DrawStage and the present,
// median of 100 frames after a warm-up, as a share of the 16.7 ms frame. Two stages:
// the heavy one (200 characters each running one of the sixteen effects, 300 shots,
// 50 effect objects, 4 backgrounds) and the sample's first stage as it is entered.
// Run by hand: scripts/wine-run build/win64/tests/game_stage_win/bench/frame_bench.exe
//   [ddraw|d3d] [heavy|first|empty] [fx=K] [frames=N] [rounds]
// Rounds alternate the back ends in one sitting; each line is one measurement. "empty"
// times the present of a frame with nothing drawn (the floor); fx=K gives every heavy
// character effect K (0 none) instead of the sixteen in turn.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/report.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/platform/ddquad.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/input/input.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "tests/game_stage_win/stagewin_fixture.h"

using namespace stagewin;

namespace {

const double kFrameMs = 16.7;
const int kWarmUp = 30;
int nFrames = 100;  // frames=N: more of them, for a profiler to see the frames rather than the start

double PresentMs(cStagePlay& play) {
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  std::vector<double> v;
  for (int i = 0; i < kWarmUp + nFrames; ++i) {
    QueryPerformanceCounter(&t0);
    play.Present();
    QueryPerformanceCounter(&t1);
    if (i >= kWarmUp) v.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart));
  }
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Processor time of the whole process (the game's thread, Wine's command thread and the
// rasteriser's threads) in ms: on a shared machine it says more than the wall clock.
double ProcessCpuMs() {
  FILETIME c, e, k, u;
  if (!GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u)) return 0;
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
  };
  return ms(k) + ms(u);
}

enum { STAGE_FIRST, STAGE_HEAVY, STAGE_EMPTY };

bool RunOne(int nBackEnd, int nStage, int nOnlyKind) {
  const bool bHeavy = nStage == STAGE_HEAVY;
  cStagePlay play(nBackEnd, "data\\stg4\\c01-1.stg4", bHeavy);
  if (!play.Failure().empty()) {
    std::printf("%s: %s\n", BackEndName(nBackEnd), play.Failure().c_str());
    return false;
  }
  if (nStage == STAGE_EMPTY) {
    const double p = PresentMs(play);
    std::printf("%-10s empty present alone %7.2f ms = %5.2f frame\n", BackEndName(nBackEnd), p, p / kFrameMs);
    std::fflush(stdout);
    return true;
  }
  if (bHeavy) {
    const std::string why = MakeHeavyStage(play, nOnlyKind);
    if (!why.empty()) {
      std::printf("%s heavy stage: %s\n", BackEndName(nBackEnd), why.c_str());
      return false;
    }
  }
  double d = 0, p = 0;
  const double dCpu0 = ProcessCpuMs();
  MeasureFrames(play, bHeavy, kWarmUp, nFrames, &d, &p);
  const double dCpu = (ProcessCpuMs() - dCpu0) / (kWarmUp + nFrames);
  const QUADCOUNTS before = DDQuadCounts();
  double dOne = 0;  // one more frame, counted; the marks cut one frame out of a Wine trace (+debugstr)
  OutputDebugStringA("frame_bench: counted frame begins\n");
  MeasureFrames(play, bHeavy, 0, 1, &dOne, &dOne);
  OutputDebugStringA("frame_bench: counted frame ends\n");
  const QUADCOUNTS after = DDQuadCounts();
  if (bHeavy && nOnlyKind >= 0) std::printf("fx=%-2d ", nOnlyKind);
  std::printf("%-10s %-5s DrawStage %7.2f ms = %5.2f frame; with the present %7.2f ms = %5.2f frame", BackEndName(nBackEnd),
              bHeavy ? "heavy" : "first", d, d / kFrameMs, p, p / kFrameMs);
  std::printf("; processor %6.2f ms", dCpu);
  if (nBackEnd == BACK_D3D)
    std::printf("; %ld draw calls, %ld targets set, %lld pixels of quads", after.nDraws - before.nDraws,
                after.nTargets - before.nTargets, after.nPixels - before.nPixels);
  std::printf("\n");
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> backs = {BACK_DDRAW, BACK_D3D};
  std::vector<int> stages = {STAGE_HEAVY, STAGE_FIRST};
  int nRounds = 1, nOnlyKind = -1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "ddraw")) backs = {BACK_DDRAW};
    else if (!std::strcmp(argv[i], "d3d")) backs = {BACK_D3D};
    else if (!std::strcmp(argv[i], "heavy")) stages = {STAGE_HEAVY};
    else if (!std::strcmp(argv[i], "first")) stages = {STAGE_FIRST};
    else if (!std::strcmp(argv[i], "empty")) stages = {STAGE_EMPTY};
    else if (!std::strncmp(argv[i], "frames=", 7)) nFrames = std::max(1, std::atoi(argv[i] + 7));
    else if (!std::strncmp(argv[i], "fx=", 3)) nOnlyKind = std::max(0, std::min(16, std::atoi(argv[i] + 3)));
    else nRounds = std::max(1, std::atoi(argv[i]));
  }
  testing_support::ReportCapture report;
  bool bOk = true;
  for (int r = 0; r < nRounds; ++r)
    for (int nStage : stages)
      for (int b : backs) bOk = RunOne(b, nStage, nOnlyKind) && bOk;
  if (report.CloseCalls() != 0) {
    std::printf("the game asked to close\n");
    bOk = false;
  }
  return bOk ? 0 : 1;
}
