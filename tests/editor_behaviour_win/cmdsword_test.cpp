// The sword and summon dialogs through the opener table and their real procedures: the
// sword time, the block summon's erase mode, the palette source and its name list, the
// common-palette offer, the wider faction of a chara summon, the item summon's hidden flag.
#include "editor/behaviour/cmdshot.h"
#include "editor/behaviour/cmdsword.h"
#include "editor/controls/combosound.h"
#include "editor/behaviour/cmdswordresid.h"
#include "tests/editor_behaviour_win/cmdc_fixture.h"

using namespace cmdc_test;
using windriver::Click;
using windriver::Paste;
using windriver::Text;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CmdSwordDialogTest : public CmdDialogTest {};

// The time edit is a display of the chosen sword's time. Type 0 gives 12, and choosing type 1
// changes the edit to 30; OK then stores the shown value in m_sTime.
TEST_F(CmdSwordDialogTest, TheTimeEditShowsTheSwordTypesTime) {
  struct Case {
    int nChoose;  // -1: leave the new command's type 0
    const char* lpShown;
    int nStored;
  };
  for (const Case& c : {Case{-1, "12", 12}, Case{1, "30", 30}}) {
    SCOPED_TRACE(c.nChoose);
    cEdCommand cmd = CommandOfKind(CMD_SWORD);
    // The second argument is 1 where the command is new, and 0 in the test that fills m_pShot
    // before the dialog opens.
    const int result = RunKindDlg<cCmdSwordDlg>(cmd, 1, [&](HWND h, cCmdSwordDlg&) {
      EXPECT_FALSE(Enabled(h, IDC_SHOT_TIME));
      EXPECT_FALSE(Enabled(h, IDC_SHOT_TIME_SPIN));
      EXPECT_EQ("00 sword0", ComboText(h, IDC_SWORD_TYPE));
      EXPECT_EQ("12", Text(h, IDC_SHOT_TIME));
      // A click on the spin's upper arrow steps nothing: the time is the sword's.
      HWND spin = GetDlgItem(h, IDC_SHOT_TIME_SPIN);
      RECT rc = {};
      GetClientRect(spin, &rc);
      // A point in client coordinates, halfway across and a quarter of the way down, which falls
      // on the upper arrow. In a 16 by 20 control it is (8, 5).
      const LPARAM up = MAKELPARAM(rc.right / 2, rc.bottom / 4);
      // SendMessageA returns after the control has handled the message, so the edit can be checked
      // straight after the button is released.
      SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, up);
      SendMessageA(spin, WM_LBUTTONUP, 0, up);
      EXPECT_EQ("12", Text(h, IDC_SHOT_TIME));
      if (c.nChoose >= 0) Choose(h, IDC_SWORD_TYPE, c.nChoose);
      EXPECT_EQ(c.lpShown, Text(h, IDC_SHOT_TIME));
      Click(h, IDC_OK);
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ(c.nStored, cmd.m_sTime);
    // The part is dereferenced on the next lines, so a missing one has to end the test here.
    ASSERT_TRUE(cmd.m_pShot);
    EXPECT_EQ(10, cmd.m_pShot->m_nPower);
    EXPECT_EQ(1, cmd.m_pShot->m_bThroughCharas);
  }
}

// Mode 1 erases blocks and needs no palette entry, so the source, the index and both fail checks
// are disabled. Their values still reach the command on OK: the index stays 1 and the enemy check
// stays set.
TEST_F(CmdSwordDialogTest, EraseModeOfABlockSummonDisablesThePlaceButStoresIt) {
  cEdCommand cmd = CommandOfKind(CMD_SUMMON_BLOCK);
  RunKindDlg<cCmdBlockSummonDlg>(cmd, 1, [](HWND h, cCmdBlockSummonDlg&) {
    EXPECT_TRUE(Checked(h, IDC_SUMMON_FAILONENEMY));
    EXPECT_FALSE(Checked(h, IDC_SUMMON_FAILONPLAYER));
    const WORD place[] = {IDC_SUMMON_SOURCE, IDC_SUMMON_INDEX, IDC_SUMMON_FAILONPLAYER, IDC_SUMMON_FAILONENEMY};
    struct Step {
      int nMode;
      bool bEnabled;
    };
    // Erase, the other mode, then erase again: the middle step proves that the controls come back,
    // and the last one leaves them disabled when OK is pressed.
    for (const Step& s : {Step{1, false}, Step{2, true}, Step{1, false}}) {
      Choose(h, IDC_SUMMON_MODE, s.nMode);
      for (WORD id : place) EXPECT_EQ(s.bEnabled, Enabled(h, id)) << s.nMode << " " << id;
    }
    EXPECT_EQ("ブロックを消す", ComboText(h, IDC_SUMMON_MODE));
    Click(h, IDC_OK);
  });
  ASSERT_TRUE(cmd.m_pShot);
  EXPECT_EQ(1, cmd.m_pShot->m_cBlockSummonMode);
  EXPECT_EQ(1, cmd.m_pShot->m_bFailOnEnemy);
  EXPECT_EQ(1, cmd.m_pShot->m_sSummonIndex);
}

// Common palette: entries 1..4 listed; stage palette: 1..2.
TEST_F(CmdSwordDialogTest, ASummonsSourceChangeKeepsTheNumber) {
  // One round opens the dialog on a stored entry and palette, switches the palette, and compares
  // both the name shown and the number stored.
  struct Case {
    int nKind;
    int nIndex, nSource, nChoose;
    const char* lpShown;
    int nStored;
  };
  // Number 2 exists in both palettes and stays 2, while the name changes to the new palette's
  // entry. Number 4 exists in the common palette but the stage palette ends at 2, so 2 is shown
  // and stored.
  const std::vector<Case> cases = {
      {CMD_SUMMON_BLOCK, 2, PALETTE_COMMON, PALETTE_STAGE, "002 sb2", 2},
      {CMD_SUMMON_CHARA, 2, PALETTE_COMMON, PALETTE_STAGE, "002 sc2", 2},
      {CMD_SUMMON_ITEM, 2, PALETTE_STAGE, PALETTE_COMMON, "002 ci2", 2},
      // Beyond the shorter palette: its last entry.
      {CMD_SUMMON_BLOCK, 4, PALETTE_COMMON, PALETTE_STAGE, "002 sb2", 2},
      {CMD_SUMMON_CHARA, 4, PALETTE_COMMON, PALETTE_STAGE, "002 sc2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nKind << " index " << c.nIndex);
    cEdCommand cmd = CommandOfKind(c.nKind);
    // The command needs its shot part before the index and palette can be written through m_pShot.
    NewShared(cmd.m_pShot);
    cmd.m_pShot->m_sSummonIndex = static_cast<int16_t>(c.nIndex);
    cmd.m_pShot->m_cSummonPalette = static_cast<int8_t>(c.nSource);
    // The steps are the same for the three dialogs, but RunKindDlg takes the dialog class as a
    // template argument and passes that type to its callback. Thin typed lambdas therefore call
    // this shared one.
    auto act = [&](HWND h) {
      Choose(h, IDC_SUMMON_SOURCE, c.nChoose);
      EXPECT_EQ(c.lpShown, ComboText(h, IDC_SUMMON_INDEX));
      Click(h, IDC_OK);
    };
    if (c.nKind == CMD_SUMMON_BLOCK)
      RunKindDlg<cCmdBlockSummonDlg>(cmd, 0, [&](HWND h, cCmdBlockSummonDlg&) { act(h); });
    else if (c.nKind == CMD_SUMMON_CHARA)
      RunKindDlg<cCmdCharaSummonDlg>(cmd, 0, [&](HWND h, cCmdCharaSummonDlg&) { act(h); });
    else
      RunKindDlg<cCmdItemSummonDlg>(cmd, 0, [&](HWND h, cCmdItemSummonDlg&) { act(h); });
    EXPECT_EQ(c.nStored, cmd.m_pShot->m_sSummonIndex);
    EXPECT_EQ(c.nChoose, cmd.m_pShot->m_cSummonPalette);
  }
}

// For a cell both palettes are offered, giving two rows; for a common palette entry there is one.
// In both cases the common palette is the one shown at first.
TEST_F(CmdSwordDialogTest, ACommonPaletteEntryOffersOnlyTheCommonPaletteToSummon) {
  for (int target : {EDIT_TARGET_CELL, EDIT_TARGET_COMMON_PALETTE}) {
    // The edit target is global editor state and is set before the dialog opens.
    GetEditState().nEditTarget = target;
    cEdCommand cmd = CommandOfKind(CMD_SUMMON_ITEM);
    RunKindDlg<cCmdItemSummonDlg>(cmd, 1, [&](HWND h, cCmdItemSummonDlg&) {
      EXPECT_EQ(target == EDIT_TARGET_COMMON_PALETTE ? 1 : 2, ComboCount(h, IDC_SUMMON_SOURCE)) << target;
      EXPECT_EQ("コモンパレット", ComboText(h, IDC_SUMMON_SOURCE));
      Click(h, IDC_CANCEL);
    });
  }
}

// The same typed 9 ends as 7 for a sword and as 8 for a chara summon, both in the edit and in the
// stored m_cFaction.
TEST_F(CmdSwordDialogTest, FactionsStopAtSevenExceptForACharaSummon) {
  struct Case {
    int nKind;
    const char* lpShown;
  };
  for (const Case& c : {Case{CMD_SWORD, "7"}, Case{CMD_SUMMON_CHARA, "8"}}) {
    cEdCommand cmd = CommandOfKind(c.nKind);
    auto act = [&](HWND h) {
      // The faction edit is enabled by "使用者と同じ" cleared or by "番号で指定".
      if (c.nKind == CMD_SWORD)
        Toggle(h, IDC_SHOT_SAMEFACTION);
      else
        Choose(h, IDC_SUMMON_FACTIONRULE, 2);
      EXPECT_TRUE(Enabled(h, IDC_SHOT_FACTION));
      // The limit is checked after the edit loses the focus, so the focus loss is sent explicitly
      // before the text is read.
      Paste(h, IDC_SHOT_FACTION, "9");
      windriver::KillFocus(h, IDC_SHOT_FACTION);
      EXPECT_EQ(c.lpShown, Text(h, IDC_SHOT_FACTION)) << c.nKind;
      Click(h, IDC_OK);
    };
    if (c.nKind == CMD_SWORD)
      RunKindDlg<cCmdSwordDlg>(cmd, 1, [&](HWND h, cCmdSwordDlg&) { act(h); });
    else
      RunKindDlg<cCmdCharaSummonDlg>(cmd, 1, [&](HWND h, cCmdCharaSummonDlg&) { act(h); });
    EXPECT_EQ(c.nKind == CMD_SWORD ? 7 : 8, cmd.m_pShot->m_cFaction);
  }
}

// The dialogs are accepted untouched, so the stored values are the ones a new command of that kind
// starts with.
TEST_F(CmdSwordDialogTest, NewSummonsStoreTheirDefaultsOnOk) {
  struct Case {
    int nKind;
    int bNoScore, bRangeOn, nRange, bMirrorX, bFailOnEnemy;
  };
  // The block summon differs from the other two: score counts, the range is off with 0, and it
  // fails on an enemy. The chara and item summons set no score and a range of 100, and do not fail
  // on an enemy. All three mirror X.
  for (const Case& c : {Case{CMD_SUMMON_BLOCK, 0, 0, 0, 1, 1}, Case{CMD_SUMMON_CHARA, 1, 1, 100, 1, 0},
                        Case{CMD_SUMMON_ITEM, 1, 1, 100, 1, 0}}) {
    SCOPED_TRACE(c.nKind);
    cEdCommand cmd = CommandOfKind(c.nKind);
    // These starting values are common to the three summons: time 1, and a formation whose first
    // parameter has a label while the second is disabled.
    auto act = [](HWND h) {
      EXPECT_EQ("1", Text(h, IDC_SHOT_TIME));
      EXPECT_EQ("直進A", ComboText(h, IDC_SHOT_FORMATION));
      EXPECT_EQ("間隔(hbl)", Label(h, IDC_SHOT_FLABEL1));
      EXPECT_FALSE(Enabled(h, IDC_SHOT_FPARAM2));
      Click(h, IDC_OK);
    };
    int result = 0;
    if (c.nKind == CMD_SUMMON_BLOCK)
      result = RunKindDlg<cCmdBlockSummonDlg>(cmd, 1, [&](HWND h, cCmdBlockSummonDlg&) { act(h); });
    else if (c.nKind == CMD_SUMMON_CHARA)
      result = RunKindDlg<cCmdCharaSummonDlg>(cmd, 1, [&](HWND h, cCmdCharaSummonDlg&) { act(h); });
    else
      result = RunKindDlg<cCmdItemSummonDlg>(cmd, 1, [&](HWND h, cCmdItemSummonDlg&) { act(h); });
    EXPECT_EQ(1, result);
    ASSERT_TRUE(cmd.m_pShot);
    EXPECT_EQ(c.bNoScore, cmd.m_pShot->m_bNoScore);
    EXPECT_EQ(c.bRangeOn, cmd.m_pShot->m_bRangeOn);
    EXPECT_EQ(c.nRange, cmd.m_pShot->m_sRange);
    EXPECT_EQ(c.bMirrorX, cmd.m_pShot->m_bMirrorX);
    EXPECT_EQ(c.bFailOnEnemy, cmd.m_pShot->m_bFailOnEnemy);
    EXPECT_EQ(1, cmd.m_pShot->m_sSummonIndex);
    EXPECT_EQ(1, cmd.m_sAnime);
  }
}

// The recorder is an ordinary function and cannot capture a test's locals, so the list it fills is
// a function-local static that the test reads through this same accessor.
std::vector<std::string>& CmdcPlayedSounds() {
  static std::vector<std::string> played;
  return played;
}
// Stands in for the real player. The path is copied into a std::string, so the record does not
// depend on the caller's buffer, and 1 is returned as the result.
int CmdcRecordSound(HWND, char* lpPath) {
  CmdcPlayedSounds().push_back(lpPath);
  return 1;
}

// Sound 1 named "sound1" plays sound\1.wav, and so on.
TEST_F(CmdSwordDialogTest, ChoosingASoundPlaysItAtOnce) {
  // Starts at 1 because row 0 of the combo is the "なし" choice and needs no file.
  for (int i = 1; i < Database.m_vSound.Size(); ++i) Database.m_vSound[i].m_strFile.Format("sound\\%d.wav", i);
  testing_support::cScopedHook<SOUNDPREVIEWPLAYER> player(SetSoundPreviewPlayer, CmdcRecordSound);
  for (int kind : {CMD_SHOT, CMD_SWORD, CMD_SUMMON_BLOCK, CMD_SUMMON_CHARA, CMD_SUMMON_ITEM}) {
    SCOPED_TRACE(kind);
    // The list outlives the round. Without clearing it, the second kind would find the first
    // kind's path in front of its own.
    CmdcPlayedSounds().clear();
    cEdCommand cmd = CommandOfKind(kind);
    // Two snapshots, one after each choice, separate the effects: the first must hold one path,
    // and the second must be equal to it, which shows that the second choice added nothing.
    std::vector<std::string> afterThird, afterNone;
    const cmdtest::ChooserRun run = cmdtest::RunNew(&cmd, kind, [&](HWND h) {
      Choose(h, IDC_SHOT_SOUND, 3);
      afterThird = CmdcPlayedSounds();
      Choose(h, IDC_SHOT_SOUND, 0);
      afterNone = CmdcPlayedSounds();
      Click(h, IDC_OK);
    });
    EXPECT_EQ(1, run.nResult);
    EXPECT_EQ(std::vector<std::string>{"sound\\3.wav"}, afterThird);
    EXPECT_EQ(afterThird, afterNone);  // "なし" plays nothing
    EXPECT_EQ(0, cmd.m_sSound);
  }
}

}  // namespace
