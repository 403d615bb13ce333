// The frame driver on the null back end: a clock the test moves, test scenes in the
// constructor table, and every global the driver touches put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frametimer.h"
#include "game/app/displaymode.h"
#include "game/app/scenemanager.h"
#include "game/app/systemini.h"
#include "game/play/input/input.h"
#include "game/play/input/keyconfig.h"
#include "game/seam/null/recorder.h"
#include "tests/support/test_support.h"

namespace app_test {

// What the test scenes did, in order: "new 1", "init 1", "run 1 state 0", "delete 1".
extern std::vector<std::string> SceneLog;

// How the test scene of a kind behaves.
struct SceneScript {
  bool bThrowOnCreate = false;
  bool bNullOnCreate = false;
  bool bThrowInInit = false;
  int nLeaveTo = -1;    // its own state leaves to this kind
  uint32_t dwWork = 0;  // milliseconds each run takes on the test clock
  // Before the work, a loop of its own (as the stage's pause) that runs this long and
  // paces its last frame on the frame timer.
  uint32_t dwOwnLoop = 0;
};
extern SceneScript Scripts[SCENE_KINDS];

// The test clock: each read returns the time and then moves it on by the tick.
extern uint32_t ClockNow;
extern uint32_t ClockTick;

class AppTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The test scene constructors for the given kinds; the others stay empty.
  void UseTestScenes(std::initializer_list<int> kinds);
  int Frames(int n);  // runs n frames, the sum of their results

  testing_support::ReportCapture m_report;

 private:
  SceneFactory m_savedFactories[SCENE_KINDS] = {};
  SurfaceRestorer m_savedRestorers[RESTORE_LISTS] = {};
  FrameClock m_savedClock = nullptr;
};

}  // namespace app_test
