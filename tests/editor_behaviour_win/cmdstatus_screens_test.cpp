// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of the dialogs of command kinds 22 to 36.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/win/resid.h"
#include "tests/editor_behaviour_win/cmdrun.h"
#include "tests/editor_behaviour_win/cmdstatus_fixture.h"

TEST(CmdKindScreenshot, DISABLED_StatusToCodeDialogs) {
  ASSERT_NE(std::getenv("KORVANE_SHOT_DIR"), nullptr);
  cmdtest::cCmdDatabases db;
  cmdtest::cCmdVarNames names;
  cmdtest::cCmdItemPalettes palettes;
  const char* const shots[] = {"cmd_status",       "cmd_status2",    "cmd_get_item",  "cmd_graphic",
                               "cmd_anime_set",    "cmd_anime",      "cmd_effect",    "cmd_chara_effect",
                               "cmd_scr_effect",   "cmd_picture",    "cmd_screen_color", "cmd_back",
                               "cmd_sound",        "cmd_bgm",        "cmd_code"};
  for (int kind = CMD_STATUS_OP; kind <= CMD_RUN_CODE; ++kind) {
    cEdCommand cmd;
    bool saved = false;
    cmdtest::RunNew(&cmd, kind, [&](HWND h) {
      saved = windriver::Shoot(h, std::string(shots[kind - CMD_STATUS_OP]) + ".bmp");
      windriver::Click(h, IDC_CANCEL);
    });
    EXPECT_TRUE(saved) << kind;
  }
}
