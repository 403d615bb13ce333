// Frames of the sample drawn under Wine on both back ends: DrawStage and the present,
// median of 100 frames after a warm-up, as a share of the 16.7 ms frame. Two stages:
// the heavy one (200 characters each running one of the sixteen effects, 300 shots,
// 50 effect objects, 4 backgrounds) and the sample's first stage as it is entered.
// Run by hand: scripts/wine-run build/win64/tests/game_stage_win/bench/frame_bench.exe
//   [ddraw|d3d] [heavy|first] [rounds]
// Rounds alternate the back ends in one sitting; each line is one measurement.
#include <windows.h>

#include <algorithm>
#include <cstdio>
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
const int kWarmUp = 30, kFrames = 100;

bool RunOne(int nBackEnd, bool bHeavy) {
  cStagePlay play(nBackEnd, "data\\stg4\\c01-1.stg4", bHeavy);
  if (!play.Failure().empty()) {
    std::printf("%s: %s\n", BackEndName(nBackEnd), play.Failure().c_str());
    return false;
  }
  if (bHeavy) {
    const std::string why = MakeHeavyStage(play);
    if (!why.empty()) {
      std::printf("%s heavy stage: %s\n", BackEndName(nBackEnd), why.c_str());
      return false;
    }
  }
  double d = 0, p = 0;
  MeasureFrames(play, bHeavy, kWarmUp, kFrames, &d, &p);
  const QUADCOUNTS before = DDQuadCounts();
  double dOne = 0;  // one more frame, counted
  MeasureFrames(play, bHeavy, 0, 1, &dOne, &dOne);
  const QUADCOUNTS after = DDQuadCounts();
  std::printf("%-10s %-5s DrawStage %7.2f ms = %5.2f frame; with the present %7.2f ms = %5.2f frame", BackEndName(nBackEnd),
              bHeavy ? "heavy" : "first", d, d / kFrameMs, p, p / kFrameMs);
  if (nBackEnd == BACK_D3D)
    std::printf("; %ld draw calls, %ld targets set", after.nDraws - before.nDraws, after.nTargets - before.nTargets);
  std::printf("\n");
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> backs = {BACK_DDRAW, BACK_D3D};
  std::vector<bool> stages = {true, false};
  int nRounds = 1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "ddraw")) backs = {BACK_DDRAW};
    else if (!std::strcmp(argv[i], "d3d")) backs = {BACK_D3D};
    else if (!std::strcmp(argv[i], "heavy")) stages = {true};
    else if (!std::strcmp(argv[i], "first")) stages = {false};
    else nRounds = std::max(1, std::atoi(argv[i]));
  }
  testing_support::ReportCapture report;
  bool bOk = true;
  for (int r = 0; r < nRounds; ++r)
    for (bool bHeavy : stages)
      for (int b : backs) bOk = RunOne(b, bHeavy) && bOk;
  if (report.CloseCalls() != 0) {
    std::printf("the game asked to close\n");
    bOk = false;
  }
  return bOk ? 0 : 1;
}
