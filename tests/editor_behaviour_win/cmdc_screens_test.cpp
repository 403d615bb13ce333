// Not part of the suite: pictures of the shot, sword, summon, flow, message, warp and
// target dialogs for the documentation, each a new command as it opens, written as
// <folder>\<name>.bmp into the folder in KORVANE_SHOT_DIR. Run with
// --gtest_also_run_disabled_tests.
#include <cstdlib>
#include <string>

#include "editor/behaviour/cmdflow.h"
#include "editor/behaviour/cmdshot.h"
#include "editor/behaviour/cmdsword.h"
#include "editor/behaviour/cmdwarp.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"

using namespace cmdc_test;

namespace {

class CmdDialogScreens : public CmdDialogTest {};

template <class TDlg>
void ShootKind(int nKind, const std::string& path) {
  cEdCommand cmd = CommandOfKind(nKind);
  RunKindDlg<TDlg>(cmd, 1, [&](HWND h, TDlg&) {
    SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      Sleep(50);
    }
    EXPECT_TRUE(windriver::SaveWindowBmp(h, path.c_str())) << path;
    windriver::Click(h, IDC_CANCEL);
  });
}

TEST_F(CmdDialogScreens, DISABLED_Screenshots) {
  const char* dir = std::getenv("KORVANE_SHOT_DIR");
  ASSERT_NE(dir, nullptr);
  const std::string d = std::string(dir) + "\\";
  ShootKind<cCmdShotDlg>(CMD_SHOT, d + "cmd_shot.bmp");
  ShootKind<cCmdSwordDlg>(CMD_SWORD, d + "cmd_sword.bmp");
  ShootKind<cCmdBlockSummonDlg>(CMD_SUMMON_BLOCK, d + "cmd_block_summon.bmp");
  ShootKind<cCmdCharaSummonDlg>(CMD_SUMMON_CHARA, d + "cmd_chara_summon.bmp");
  ShootKind<cCmdItemSummonDlg>(CMD_SUMMON_ITEM, d + "cmd_item_summon.bmp");
  ShootKind<cCmdFlowOpDlg>(CMD_FLOW_OP, d + "cmd_flow_op.bmp");
  ShootKind<cCmdStageClearDlg>(CMD_STAGE_CLEAR, d + "cmd_stage_clear.bmp");
  ShootKind<cCmdGameWaitDlg>(CMD_GAME_WAIT, d + "cmd_game_wait.bmp");
  ShootKind<cCmdMessageDlg>(CMD_MESSAGE, d + "cmd_message.bmp");
  ShootKind<cCmdWarpDlg>(CMD_WARP, d + "cmd_warp.bmp");
  ShootKind<cCmdTargetDlg>(CMD_SET_TARGET, d + "cmd_target.bmp");
}

}  // namespace
