// The shot dialog through the opener table and its real procedure: a new command's
// values, the formation and movement parameter groups, the item source, a command that
// lacks its shot part, and the preview of the graphic being typed.
#include <cstring>

#include "editor/app/editorservices.h"
#include "editor/behaviour/cmdshot.h"
#include "editor/behaviour/cmdshotresid.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"

using namespace cmdc_test;
using windriver::Click;
using windriver::Paste;
using windriver::Text;

namespace {

class CmdShotDialogTest : public CmdDialogTest {};

TEST_F(CmdShotDialogTest, ANewShotShowsItsDefaultsAndOkStoresThem) {
  // The command starts without a shot part, so the values read below come from the dialog and not
  // from stored data.
  cEdCommand cmd = CommandOfKind(CMD_SHOT);
  const int result = RunKindDlg<cCmdShotDlg>(cmd, 1, [](HWND h, cCmdShotDlg&) {
    struct Shown {
      WORD wId;
      const char* lpText;
    };
    for (const Shown& s : {Shown{IDC_SHOT_TIME, "1"}, Shown{IDC_SHOT_GRAPHIC, "1"}, Shown{IDC_SHOT_SPEED, "20"},
                           Shown{IDC_SHOT_POWER, "1"}, Shown{IDC_SHOT_Z, "3"}})
      EXPECT_EQ(s.lpText, Text(h, s.wId)) << s.wId;
    EXPECT_TRUE(Checked(h, IDC_SHOT_THROUGHBLOCKS));
    EXPECT_TRUE(Checked(h, IDC_SHOT_SAMEFACTION));
    // The faction list stays off while the same-faction box is ticked, so the two checks belong
    // together.
    EXPECT_FALSE(Enabled(h, IDC_SHOT_FACTION));
    EXPECT_EQ("しない", ComboText(h, IDC_SHOT_SIZE));
    EXPECT_EQ("直進A", ComboText(h, IDC_SHOT_FORMATION));
    EXPECT_EQ("直進", ComboText(h, IDC_SHOT_MOVEMENT));
    EXPECT_EQ("01 effect1", ComboText(h, IDC_SHOT_EFFECT));
    EXPECT_EQ("01 anime1", ComboText(h, IDC_SHOT_ANIME));
    EXPECT_EQ("01 sound1", ComboText(h, IDC_SHOT_SOUND));
    // Nothing chosen to drop: the item list is off.
    EXPECT_FALSE(Enabled(h, IDC_SHOT_ITEM));
    for (WORD id : {IDC_SHOT_ACCEL, IDC_SHOT_RANGE, IDC_SHOT_KEEPATEND, IDC_SHOT_LIFE, IDC_SHOT_VANISH})
      EXPECT_FALSE(Enabled(h, id)) << id;
    Click(h, IDC_OK);
  });
  EXPECT_EQ(1, result);
  // This must be an ASSERT: the checks after it read through m_pShot, which is empty until OK has
  // stored a part.
  ASSERT_TRUE(cmd.m_pShot);
  EXPECT_EQ(1, cmd.m_sTime);
  EXPECT_EQ(1, cmd.m_pShot->m_sGraphic);
  EXPECT_EQ(20, cmd.m_pShot->m_sSpeed);
  // The size list shows "しない" and OK stores it as 1, so no enlargement is the value 1 and not 0.
  EXPECT_EQ(1, cmd.m_pShot->m_cEnlargement);
  EXPECT_EQ(1, cmd.m_pShot->m_sEffect);
  EXPECT_EQ(1, cmd.m_sSound);
}

// Each step chooses a formation (or a movement type) and finds the labels, the values and
// the two check boxes the formation decides.
TEST_F(CmdShotDialogTest, ChoosingAFormationOrMovementTypeShowsItsParameters) {
  // One choice in one combo and the state expected right after it. The three vectors hold one
  // entry for each parameter slot, and a slot the choice does not use is expected with an empty
  // label, the value 0 and its edit disabled.
  struct Step {
    WORD wCombo;
    int nChoice;
    std::vector<std::string> labels;
    std::vector<std::string> values;
    std::vector<bool> enabled;
    int bAimEnabled, bAimChecked, bByAngleEnabled;  // -1: not looked at (movement steps)
  };
  // The order matters, because the steps run in one open dialog and each starts from what the last
  // one left. Formation 3 puts 1 in the second slot and formation 0 must bring it back to 0;
  // movement 5 puts 999 there and movement 0 must clear it. A choice that kept old values would
  // fail at the following step.
  const std::vector<Step> steps = {
      {IDC_SHOT_FORMATION, 3, {"間隔(hbl)", "列の数", "列の間隔(hbl)"}, {"0", "1", "0"}, {true, true, true}, 0, 1, 0},
      {IDC_SHOT_FORMATION, 0, {"間隔(hbl)", "", ""}, {"0", "0", "0"}, {true, false, false}, 1, 1, 1},
      {IDC_SHOT_FORMATION, 4, {"", "", ""}, {"0", "0", "0"}, {false, false, false}, 0, 0, 0},
      {IDC_SHOT_FORMATION, 2, {"角度", "", ""}, {"30", "0", "0"}, {true, false, false}, 1, 0, 1},
      {IDC_SHOT_FORMATION, 5, {"距離(hbl)", "", ""}, {"6", "0", "0"}, {true, false, false}, 0, 1, 0},
      {IDC_SHOT_MOVEMENT, 8, {"波の最大(hbl)", "波の速度", "開始角度"}, {"4", "4", "0"}, {true, true, true}, -1, -1, -1},
      {IDC_SHOT_MOVEMENT, 5, {"誘導開始(hbl)", "誘導終了(hbl)", "対象勢力"}, {"0", "999", "0"}, {true, true, true},
       -1, -1, -1},
      {IDC_SHOT_MOVEMENT, 0, {"", "", ""}, {"0", "0", "0"}, {false, false, false}, -1, -1, -1},
  };
  cEdCommand cmd = CommandOfKind(CMD_SHOT);
  RunKindDlg<cCmdShotDlg>(cmd, 1, [&](HWND h, cCmdShotDlg&) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      Choose(h, s.wCombo, s.nChoice);
      // A step touches one of the two groups, and the combo it names decides which labels and
      // edits are read. Both groups have three slots, so the same loop serves them.
      const bool formation = s.wCombo == IDC_SHOT_FORMATION;
      const WORD labels[3] = {static_cast<WORD>(formation ? IDC_SHOT_FLABEL1 : IDC_SHOT_MLABEL1),
                              static_cast<WORD>(formation ? IDC_SHOT_FLABEL2 : IDC_SHOT_MLABEL2),
                              static_cast<WORD>(formation ? IDC_SHOT_FLABEL3 : IDC_SHOT_MLABEL3)};
      const WORD edits[3] = {static_cast<WORD>(formation ? IDC_SHOT_FPARAM1 : IDC_SHOT_MPARAM1),
                             static_cast<WORD>(formation ? IDC_SHOT_FPARAM2 : IDC_SHOT_MPARAM2),
                             static_cast<WORD>(formation ? IDC_SHOT_FPARAM3 : IDC_SHOT_MPARAM3)};
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.labels[k], Label(h, labels[k])) << k;
        EXPECT_EQ(s.values[k], Text(h, edits[k])) << k;
        EXPECT_EQ(s.enabled[k], Enabled(h, edits[k])) << k;
      }
      // The two box states are ints so that -1 can mean "skip". Enabled is compared as a bool,
      // hence the != 0, while the checked state is compared directly as 0 or 1.
      if (s.bAimEnabled >= 0) {
        EXPECT_EQ(s.bAimEnabled != 0, Enabled(h, IDC_SHOT_AIM));
        EXPECT_EQ(s.bAimChecked, Checked(h, IDC_SHOT_AIM));
        EXPECT_EQ(s.bByAngleEnabled != 0, Enabled(h, IDC_SHOT_BYANGLE));
      }
    }
    Click(h, IDC_OK);
  });
  ASSERT_TRUE(cmd.m_pShot);
  // The last formation step chose 5 and the last movement step chose 0, so these are the values OK
  // must store. The aim box is disabled for formation 5 yet ticked, and its tick is still stored
  // as 1.
  EXPECT_EQ(5, cmd.m_pShot->m_cFormation);
  EXPECT_EQ(6, cmd.m_pShot->m_sFormationParam[0]);
  EXPECT_EQ(1, cmd.m_pShot->m_bAimAtTarget);
  EXPECT_EQ(0, cmd.m_pShot->m_cMovement);
  EXPECT_EQ(0, cmd.m_pShot->m_sMovementParam[1]);  // "直進" brought its defaults too
}

TEST_F(CmdShotDialogTest, AnExistingCommandKeepsItsParametersUntilOk) {
  struct Case {
    const char* lpName;
    WORD wClose;
    int nStored;  // formation parameter 1 afterwards
  };
  // Both cases start from the same out-of-range 500 and see 40 on screen. Cancel must leave the
  // 500 in the command, while OK writes the 40 that was shown.
  for (const Case& c : {Case{"cancel", IDC_CANCEL, 500}, Case{"ok", IDC_OK, 40}}) {
    SCOPED_TRACE(c.lpName);
    cEdCommand cmd = CommandOfKind(CMD_SHOT);
    // The shot part has to exist before its fields can be set, since CommandOfKind leaves it
    // empty.
    NewShared(cmd.m_pShot);
    cmd.m_pShot->m_cFormation = 0;
    cmd.m_pShot->m_sFormationParam[0] = 500;  // beyond "間隔(hbl)" 0..40
    cmd.m_pShot->m_cMovement = 8;
    cmd.m_pShot->m_sMovementParam[0] = 9;
    // The 0 opens the command as an existing one. The stored 9 is then shown, whereas choosing
    // movement 8 by hand would have filled in 4.
    RunKindDlg<cCmdShotDlg>(cmd, 0, [&](HWND h, cCmdShotDlg&) {
      EXPECT_EQ("40", Text(h, IDC_SHOT_FPARAM1));
      EXPECT_EQ("9", Text(h, IDC_SHOT_MPARAM1));  // no defaults on opening
      EXPECT_EQ("波の最大(hbl)", Label(h, IDC_SHOT_MLABEL1));
      Click(h, c.wClose);
    });
    EXPECT_EQ(c.nStored, cmd.m_pShot->m_sFormationParam[0]);
    // The movement parameter is within its range, so it comes back as 9 whichever button closed
    // the dialog.
    EXPECT_EQ(9, cmd.m_pShot->m_sMovementParam[0]);
  }
}

TEST_F(CmdShotDialogTest, ItemSourceFillsTheItemListFromItsPalette) {
  struct Case {
    int nEditTarget;
    int nSources;
    int nChoose;
    bool bEnabled;
    std::vector<std::string> rows;
  };
  // Source 0 drops nothing, 1 lists the "ci" items and 2 the "si" items. While the common palette
  // itself is edited there are two sources instead of three. The rows start at element 1, so the
  // first row carries the number 001.
  const std::vector<Case> cases = {
      {EDIT_TARGET_CELL, 3, 0, false, {}},
      {EDIT_TARGET_CELL, 3, 2, true, {"001 si1", "002 si2"}},
      {EDIT_TARGET_CELL, 3, 1, true, {"001 ci1", "002 ci2", "003 ci3", "004 ci4"}},
      {EDIT_TARGET_COMMON_PALETTE, 2, 1, true, {"001 ci1", "002 ci2", "003 ci3", "004 ci4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nEditTarget << "/" << c.nChoose);
    // The edit target has to be set before the dialog opens, because the number of sources offered
    // depends on it.
    GetEditState().nEditTarget = c.nEditTarget;
    cEdCommand cmd = CommandOfKind(CMD_SHOT);
    RunKindDlg<cCmdShotDlg>(cmd, 1, [&](HWND h, cCmdShotDlg&) {
      EXPECT_EQ(c.nSources, ComboCount(h, IDC_SHOT_ITEMSOURCE));
      Choose(h, IDC_SHOT_ITEMSOURCE, c.nChoose);
      EXPECT_EQ(c.bEnabled, Enabled(h, IDC_SHOT_ITEM));
      if (c.bEnabled) {
        EXPECT_EQ(static_cast<int>(c.rows.size()), ComboCount(h, IDC_SHOT_ITEM));
        // The list must open with its first row selected, as nothing in this test picks an item.
        EXPECT_EQ(c.rows[0], ComboText(h, IDC_SHOT_ITEM));
      }
      Click(h, IDC_OK);
    });
    EXPECT_EQ(c.nChoose, cmd.m_pShot->m_cItemSource);
    // With source 0 the item list is off, so the stored index is not looked at.
    if (c.bEnabled) {
      EXPECT_EQ(1, cmd.m_pShot->m_sItemIndex);
    }
  }
}

// A kind-0 command given its kind, or one from a damaged file: no shot part.
TEST_F(CmdShotDialogTest, ACommandWithoutItsShotPartGetsADefaultOne) {
  cEdCommand cmd = CommandOfKind(CMD_SHOT);
  // The precondition of the test: without it the dialog could simply show a part that was already
  // there.
  ASSERT_FALSE(cmd.m_pShot);
  // The command is run as an existing one, so the default part has to appear even without the
  // new-command path.
  const int result = RunKindDlg<cCmdShotDlg>(cmd, 0, [](HWND h, cCmdShotDlg&) {
    EXPECT_TRUE(Checked(h, IDC_SHOT_SAMEFACTION));
    Click(h, IDC_OK);
  });
  EXPECT_EQ(1, result);
  ASSERT_TRUE(cmd.m_pShot);
  EXPECT_EQ(1, cmd.m_pShot->m_bSameFaction);
  EXPECT_EQ(1, cmd.m_pShot->m_cEnlargement);
}

// Graphic n is the 16 x 16 cell at ((n div 30) x 32, (n mod 30) x 16) of the shot sheet.
TEST_F(CmdShotDialogTest, ThePreviewShowsTheCellOfTheNumberBeingTyped) {
  cDibBitmap& sheet = EditorBitmaps().At(EBMP_SHOT);
  // The sheet holds four columns of 32 pixels and 30 rows of 16, which is room enough for graphic
  // 45 in the second column.
  ASSERT_TRUE(sheet.Create(128, 480, 32, 0));
  // With the whole sheet zeroed, a nonzero blue byte in the preview can only come from one of the
  // painted cells.
  std::memset(sheet.GetBits(), 0, static_cast<size_t>(sheet.GetStride()) * 480);
  // Sets the first byte of each pixel, the blue one in a 32-bit bitmap, over one cell. For n = 45,
  // 45 / 30 = 1 gives x0 = 32 and 45 % 30 = 15 gives y0 = 240.
  auto paint = [&](int n, BYTE blue) {
    const int x0 = (n / 30) * 32, y0 = (n % 30) * 16;
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = x0; x < x0 + 16; ++x) sheet.GetBits()[y * sheet.GetStride() + 4 * x] = blue;
  };
  // Graphics 1 and 31 share a row and differ in column, while 31 and 45 share a column and differ
  // in row, so a mistake in either half of the cell formula shows up as a wrong shade.
  paint(1, 0x40);
  paint(31, 0x90);
  paint(45, 0xd0);
  struct Case {
    const char* lpTyped;
    BYTE blue;
  };
  cEdCommand cmd = CommandOfKind(CMD_SHOT);
  RunKindDlg<cCmdShotDlg>(cmd, 1, [&](HWND h, cCmdShotDlg& dlg) {
    for (const Case& c : {Case{"1", 0x40}, Case{"31", 0x90}, Case{"45", 0xd0}}) {
      // No OK or change of focus follows the paste, so the preview has to react to the edit's text
      // itself.
      Paste(h, IDC_SHOT_GRAPHIC, c.lpTyped);
      const BYTE* bits = dlg.Preview().Canvas().GetBits();
      ASSERT_NE(nullptr, bits);
      EXPECT_EQ(c.blue, bits[0]) << c.lpTyped;
      // Together with the first byte this checks opposite corners of the 16 x 16 cell: row 15 and
      // column 15, which is byte 60 of that row. A cell copied a pixel off in either direction
      // would miss one of them.
      EXPECT_EQ(c.blue, bits[15 * dlg.Preview().Canvas().GetStride() + 4 * 15]) << c.lpTyped;
    }
    Click(h, IDC_CANCEL);
  });
  // The sheet belongs to the editor's shared bitmaps, so it is released here and does not stay
  // behind for later tests.
  sheet.Release();
}

}  // namespace
