// A stage for the command bodies: its program records the requests and the pauses the
// bodies ask for, and the pause loop runs inline.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/flow/commands.h"
#include "game/play/flow/itemeffects.h"
#include "game/seam/null/program.h"
#include "game/seam/null/recorder.h"
#include "game/seam/null/surfaces.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {

// One pause as the loop saw it.
struct PAUSESEEN {
  int nKind, nFramesLeft, bKeyWait, nCount;
  int nMessages;  // windows in the stage's list while it ran
  int nPictures;
};

// The recording program with the pause loop seen apart: each pause is recorded as the
// loop finds the stage, then DuringPause runs, then the loop itself (which ends at once:
// the program gives it no frames).
class cPauseProgram : public nullplatform::cRecordingProgram {
 public:
  explicit cPauseProgram(cStageScene& scene) : m_Scene(scene) {}
  int RunOnPauseThread(const std::function<int()>& loop) override;

  std::vector<PAUSESEEN> Pauses;
  std::function<void()> DuringPause;

 private:
  cStageScene& m_Scene;
};

class CommandTest : public PlayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One drawn frame of one simulation step on each character given.
  void Frame(cCharaBase& c);
  // A flow of trigger 0 with the commands; the character is added to the list.
  cChara& WithFlow(std::initializer_list<cEdCommand> commands, int nFlowId = 0);
  // Runs one command body on the character outside any flow.
  void Run(cCharaBase& c, const cEdCommand& command);
  // The stage's cells all empty, then a solid block at each stage cell (col, row), margin
  // excluded.
  void SetSolidCells(std::initializer_list<std::pair<int, int>> cells);

  testing_support::ReportCapture m_Report;
  // The scene's program while the test runs; its own is put back however the test ends.
  std::unique_ptr<cPauseProgram> m_lpProgram;
  std::unique_ptr<cStageProgramScope> m_lpProgramScope;
};

// A command with the given parameters set in order from parameter 0.
cEdCommand WithParams(int nKind, std::initializer_list<int> params, int nTime = 0, bool bParallel = false);
// An item command of the item numbering.
cEdCommand ItemCommand(int nKind, std::initializer_list<int> params);

}  // namespace play_test
