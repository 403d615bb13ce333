// The warp and target dialogs through the opener table and their real procedures.
#include "editor/behaviour/cmdwarp.h"
#include "editor/behaviour/cmdwarpresid.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"

using namespace cmdc_test;
using windriver::Click;
using windriver::Text;

namespace {

// Empty on purpose: the shared fixture does the work, and the name groups the warp and target
// tests.
class CmdWarpDialogTest : public CmdDialogTest {};

// A new warp opens in the direction and distance mode, so the coordinate controls and the mirror
// checks are disabled. OK with nothing changed stores distance 2, time 0 and the parallel flag.
TEST_F(CmdWarpDialogTest, ANewWarpMovesByDirectionAndDistanceInParallel) {
  cEdCommand cmd = CommandOfKind(CMD_WARP);
  const int result = RunKindDlg<cCmdWarpDlg>(cmd, 1, [](HWND h, cCmdWarpDlg&) {
    EXPECT_EQ("方向と距離で指定", ComboText(h, IDC_WARP_MODE));
    EXPECT_EQ("前", ComboText(h, IDC_WARP_DIRECTION));
    EXPECT_EQ("2", Text(h, IDC_WARP_DISTANCE));
    for (WORD id : {IDC_WARP_COORDKIND, IDC_WARP_X, IDC_WARP_XDOTS, IDC_WARP_Y, IDC_WARP_YDOTS, IDC_WARP_MIRRORX,
                    IDC_WARP_MIRRORY})
      EXPECT_FALSE(Enabled(h, id)) << id;
    Click(h, IDC_OK);
  });
  EXPECT_EQ(1, result);
  ASSERT_TRUE(cmd.m_pMove);
  EXPECT_EQ(2, cmd.m_pMove->m_sDistance);
  // A move part by itself starts with mirror X at 1, so the 0 here is what the dialog gives a new
  // warp.
  EXPECT_EQ(0, cmd.m_pMove->m_bMirrorX);
  EXPECT_EQ(1, cmd.m_bParallel);
  EXPECT_EQ(0, cmd.m_sTime);
}

// Both checks begin set, so that clearing them is visible. Choosing absolute or screen coordinates
// unchecks and disables them, and going back to relative enables them without checking them again.
TEST_F(CmdWarpDialogTest, AbsoluteAndScreenCoordinatesClearTheMirrorChecks) {
  cEdCommand cmd = CommandOfKind(CMD_WARP);
  NewShared(cmd.m_pMove);  // mirror X and Y as a move part starts: 1 and 0
  cmd.m_pMove->m_bMirrorY = 1;
  RunKindDlg<cCmdWarpDlg>(cmd, 0, [](HWND h, cCmdWarpDlg&) {
    // bDirection covers the direction and the distance, bTarget the coordinate kind and X, and
    // bMirror with bChecked the two mirror checks.
    struct Step {
      WORD wCombo;
      int nPos;
      bool bDirection, bTarget, bMirror;
      int bChecked;
    };
    // The steps build on one another in a single dialog, so their order matters: the third row
    // expects 0 because the second one cleared the checks.
    const std::vector<Step> steps = {
        {IDC_WARP_MODE, 2, false, true, true, 1},   // relative: both still checked
        {IDC_WARP_COORDKIND, 1, false, true, false, 0},  // "絶対座標"
        {IDC_WARP_COORDKIND, 0, false, true, true, 0},   // back: usable, left cleared
        {IDC_WARP_COORDKIND, 2, false, true, false, 0},  // "画面座標"
        {IDC_WARP_MODE, 1, true, false, false, 0},
    };
    for (const Step& s : steps) {
      Choose(h, s.wCombo, s.nPos);
      SCOPED_TRACE(testing::Message() << s.wCombo << "/" << s.nPos);
      EXPECT_EQ(s.bDirection, Enabled(h, IDC_WARP_DIRECTION));
      EXPECT_EQ(s.bDirection, Enabled(h, IDC_WARP_DISTANCE));
      EXPECT_EQ(s.bTarget, Enabled(h, IDC_WARP_X));
      EXPECT_EQ(s.bTarget, Enabled(h, IDC_WARP_COORDKIND));
      for (WORD id : {IDC_WARP_MIRRORX, IDC_WARP_MIRRORY}) {
        EXPECT_EQ(s.bMirror, Enabled(h, id)) << id;
        EXPECT_EQ(s.bChecked, Checked(h, id)) << id;
      }
    }
    Click(h, IDC_OK);
  });
  // The last step went back to mode 1 and so disabled the coordinate kind, yet its last choice, 2,
  // is stored as well.
  EXPECT_EQ(1, cmd.m_pMove->m_cSettingType);
  EXPECT_EQ(2, cmd.m_pMove->m_cTargetType);
  EXPECT_EQ(0, cmd.m_pMove->m_bMirrorX);
  EXPECT_EQ(0, cmd.m_pMove->m_bMirrorY);
}

// The six checks, the range, the faction and the ID by the target and two of the checks.
TEST_F(CmdWarpDialogTest, TheTargetDecidesWhatCanBeChosen) {
  cEdCommand cmd = CommandOfKind(CMD_SET_TARGET);
  RunKindDlg<cCmdTargetDlg>(cmd, 1, [](HWND h, cCmdTargetDlg&) {
    EXPECT_TRUE(Checked(h, IDC_TARGET_NOTSELF));
    EXPECT_TRUE(Checked(h, IDC_TARGET_NOTPASSINVINCIBLE));
    const WORD checks[] = {IDC_TARGET_ALLFACTIONS, IDC_TARGET_NOTSELF, IDC_TARGET_NOTHITINVINCIBLE,
                           IDC_TARGET_NOTPASSINVINCIBLE, IDC_TARGET_NOTBLOCK, IDC_TARGET_BYID};
    struct Step {
      WORD wId;  // 0: as opened; a combo is chosen, a check box clicked
      int nPos;
      bool bRange, bChecks, bFaction, bCharaId;
    };
    // The range is enabled for target 2 alone, and the six checks for targets 2 and 3. Within
    // those, the faction also needs the all-factions check cleared and the ID needs the by-ID
    // check set. Those checks keep their state when the target changes, which is why target 3
    // still has the ID enabled and the faction disabled.
    const std::vector<Step> steps = {
        {0, 0, false, false, false, false},
        {IDC_TARGET_TARGET, 2, true, true, true, false},
        {IDC_TARGET_ALLFACTIONS, 0, true, true, false, false},
        {IDC_TARGET_BYID, 0, true, true, false, true},
        {IDC_TARGET_TARGET, 3, false, true, false, true},
        {IDC_TARGET_ALLFACTIONS, 0, false, true, true, true},
        {IDC_TARGET_TARGET, 1, false, false, false, false},
    };
    for (const Step& s : steps) {
      // A combo is set to a position and a check box is flipped. The first row has ID 0 and does
      // neither, so it tests the dialog as it opened.
      if (s.wId == IDC_TARGET_TARGET) Choose(h, s.wId, s.nPos);
      if (s.wId == IDC_TARGET_ALLFACTIONS || s.wId == IDC_TARGET_BYID) Toggle(h, s.wId);
      SCOPED_TRACE(testing::Message() << s.wId << "/" << s.nPos);
      EXPECT_EQ(s.bRange, Enabled(h, IDC_TARGET_RANGE));
      for (WORD id : checks) EXPECT_EQ(s.bChecks, Enabled(h, id)) << id;
      EXPECT_EQ(s.bFaction, Enabled(h, IDC_TARGET_FACTION));
      EXPECT_EQ(s.bCharaId, Enabled(h, IDC_TARGET_ID));
      EXPECT_TRUE(Enabled(h, IDC_TARGET_TARGET));
    }
    // The dialog is left at target 1 with everything else disabled. In the stored list the first
    // value is that target, and the fourth to ninth, 0 1 0 1 0 1, match the final states of the
    // six checks in the order of the array above.
    Click(h, IDC_OK);
  });
  // Disabled controls are stored all the same.
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 1, 0, 1, 0, 1, 0}),
            std::vector<int>(cmd.m_vParams.begin(), cmd.m_vParams.end()));
  EXPECT_EQ(1, cmd.m_bParallel);
}

}  // namespace
