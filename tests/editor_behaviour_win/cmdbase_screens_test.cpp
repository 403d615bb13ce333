// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of the command chooser and the wait,
// movement, turn and jump dialogs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/win/resid.h"
#include "tests/editor_behaviour_win/cmdrun.h"

TEST(CmdScreenshot, DISABLED_ChooserAndMovementDialogs) {
  ASSERT_NE(std::getenv("KORVANE_SHOT_DIR"), nullptr);
  cEdCommand chooserCmd;
  bool saved = false;
  cmdtest::RunChooser(&chooserCmd, 1, 1, [&](HWND h) { saved = windriver::Shoot(h, "cmd_select.bmp"); }, nullptr);
  EXPECT_TRUE(saved);
  const char* const names[] = {"",          "cmd_wait",   "cmd_line_move", "cmd_turnback_move", "cmd_circle_move",
                               "cmd_rush_move", "cmd_homing_move", "cmd_avoid_move", "cmd_move_disable",
                               "cmd_turn",  "cmd_jump"};
  for (int kind = 1; kind <= 10; ++kind) {
    cEdCommand cmd;
    saved = false;
    cmdtest::RunNew(&cmd, kind, [&](HWND h) {
      saved = windriver::Shoot(h, std::string(names[kind]) + ".bmp");
      windriver::Click(h, IDC_CANCEL);
    });
    EXPECT_TRUE(saved) << kind;
  }
}
