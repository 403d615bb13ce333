// The system settings sheet and its pages "1" and "2" through their real procedures.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/safewrite.h"
#include "common/win/mci.h"
#include "common/win/windowlist.h"
#include "editor/controls/combosound.h"
#include "editor/core/settingrules.h"
#include "editor/databases/dbpage.h"
#include "editor/databases/syssettingresid.h"
#include "editor/databases/syssettingwnd.h"
#include "model/project_paths.h"
#include "model/settings_tables.h"
#include "tests/editor_databases_win/recordsheet_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/win/mcirecorder.h"
#include "tests/support/win/windriver.h"

namespace {

// Opens the system settings sheet over a cEdSystem record and checks how its six pages show the
// record, enable and limit their controls, and write everything back. A test fills rec, calls
// Open, works the controls through General, Mode or Page, presses a sheet button and then looks at
// rec and the saved file. Page windows belong to the sheet that is open, so their handles are
// fetched again after each Open. SysRecordBytes saves a record and returns the bytes, which lets
// whole records be compared at once. Sound and file picking go through hooks that use the globals
// beside them.
std::string SysRecordBytes(cEdSystem& rec, const std::string& path) {
  EXPECT_TRUE(rec.Save(path.c_str()));
  return testing_support::ReadFile(path);
}

// A project folder with data\, the record and an open sheet over it.
class SysSheet : public cRecordSheetTest<cSystemSettingWnd, cEdSystem> {
 protected:
  // Read without changing the tab, so a test that calls only this leaves the other tabs unvisited.
  HWND General() { return sheet->GeneralPage()->GetHwnd(); }
  HWND Mode() { return Page(1); }
  // The sheet on that tab written where KORVANE_SHOT says.
  void ShootTab(int nTab) {
    const char* path = std::getenv("KORVANE_SHOT");
    ASSERT_NE(path, nullptr);
    Open();
    Page(nTab);
    EXPECT_TRUE(windriver::SaveWindowBmp(hSheet, path));
    // Ends the sheet here, so that TearDown finds no holder left to destroy.
    Press(PSBTN_CANCEL);
  }
  // The tab shown, its page window made on the first visit.
  HWND Page(int nTab) {
    SendMessageA(hSheet, PSM_SETCURSEL, static_cast<WPARAM>(nTab), 0);
    Pump();
    // In the order of the tabs, since nTab both selects the tab and indexes this array; it has to
    // be 0 to 5.
    DLG_CLASS* pages[] = {sheet->GeneralPage(), sheet->ModePage(), sheet->SoundPage(),
                          sheet->MenuPage(),    sheet->TermPage(), sheet->IniPage()};
    // Read after the switch, because before the first visit the page has no window to return.
    return pages[nTab]->GetHwnd();
  }
};

// Changes on both tabs, of every kind of control.
void SysChangeEverything(HWND hGeneral, HWND hMode) {
  windriver::Paste(hGeneral, IDC_SYSG_TITLE, "変えた");
  // Inverted rather than set to a fixed state, so it is a change whatever the record holds.
  windriver::SetCheck(hGeneral, IDC_SYSG_REPLAY, !IsDlgButtonChecked(hGeneral, IDC_SYSG_REPLAY));
  windriver::ChooseItem(hGeneral, IDC_SYSG_FONT, 3);
  // Checked before the score is pasted, because the score edit is disabled while this box is
  // clear.
  windriver::SetCheck(hGeneral, IDC_SYSG_CLEAR_1UP, 1);
  windriver::Paste(hGeneral, IDC_SYSG_SCORE, "4321");
  windriver::Paste(hMode, IDC_SYSM_LIVES1, "42");
  windriver::SetCheck(hMode, IDC_SYSM_RANK2, !IsDlgButtonChecked(hMode, IDC_SYSM_RANK2));
  windriver::SetCheck(hMode, IDC_SYSM_SHARE, !IsDlgButtonChecked(hMode, IDC_SYSM_SHARE));
}

// Changes on tabs "3" to "6", of every kind of control there.
void SysChangeTheOtherTabs(HWND hSound, HWND hMenu, HWND hTerm, HWND hIni) {
  windriver::SetCheck(hSound, static_cast<WORD>(kSysStockIds[4].nStock), !IsDlgButtonChecked(hSound, kSysStockIds[4].nStock));
  // Format 1 comes before the green value, because format 0 disables the colour edits.
  windriver::ChooseItem(hSound, IDC_SYSS_FORMAT, 1);
  windriver::Paste(hSound, IDC_SYSS_GREEN, "12");
  windriver::Paste(hSound, static_cast<WORD>(kSysSoundIds[2].nEdit), "wave\\changed.wav");
  windriver::SetCheck(hSound, static_cast<WORD>(kSysMusicIds[1].nLoop), !IsDlgButtonChecked(hSound, kSysMusicIds[1].nLoop));
  windriver::SetCheck(hMenu, static_cast<WORD>(kSysStatusIds[4].nShow), !IsDlgButtonChecked(hMenu, kSysStatusIds[4].nShow));
  windriver::Paste(hMenu, IDC_SYSU_LIVES_TEXT, "のこり");
  windriver::Paste(hMenu, static_cast<WORD>(kSysMenuIds[12].nText), "おと");
  windriver::Paste(hMenu, static_cast<WORD>(kSysStatusIds[0].nDigits), "3");
  windriver::Paste(hTerm, static_cast<WORD>(kSysTermIds[16].nEdit), "別の言葉");
  windriver::Paste(hIni, static_cast<WORD>(kSysIniIds[1].nKey), "Other");
  windriver::Paste(hIni, static_cast<WORD>(kSysIniIds[1].nDefault), "5");
}

TEST_F(SysSheet, CancelOrTheCloseBoxAfterChangesLeaveFileAndRecordAndRefreshTheEditor) {
  // Writes the settings file and keeps its bytes, so one reference serves for both the file and
  // the record after the sheet has closed.
  const std::string before = SysRecordBytes(rec, ProjectPaths[PP_SYSTEM]);
  ASSERT_FALSE(before.empty());
  for (const windriver::SheetClose& c : windriver::SheetCancelWays()) {
    SCOPED_TRACE(c.way);
    // Each way of closing gets a new sheet over the same record, so the counter starts again at 0
    // for it.
    closed = 0;
    Open();
    SysChangeEverything(General(), Mode());
    SysChangeTheOtherTabs(Page(2), Page(3), Page(4), Page(5));
    c.close(hSheet);
    Pump();
    Pump();
    EXPECT_TRUE(Ended());
    EXPECT_GT(closed, 0);
    EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_SYSTEM]), before);
    // Saved under another name, so that this check on the record does not overwrite the settings
    // file, which the next round compares again.
    EXPECT_EQ(SysRecordBytes(rec, "after.dat"), before);
  }
}

TEST_F(SysSheet, OkWithOnlyTheFirstTabVisitedWritesEveryField) {
  // Values of the unvisited tab and of fields no page shows, away from the defaults.
  rec.m_vnLives.At(MODE_STORY) = 7;
  rec.m_vnLives.At(MODE_TEST) = 9;
  rec.m_vRankings.At(MODE_FREE).m_bbColumn.At(4) = 1;
  rec.m_nChallengeWorlds = 12;
  rec.m_nBitmapFormat = 1;
  rec.m_byTransG = 200;
  rec.m_vstrSounds.At(3) = "se\\jump.wav";
  Open();
  // General() changes no tab, so the mode and sound pages are never shown; their values have to
  // come from the record and not from controls.
  windriver::Paste(General(), IDC_SYSG_TITLE, "新しい題");
  Press(PSBTN_OK);
  EXPECT_TRUE(Ended());
  EXPECT_GT(closed, 0);
  EXPECT_STREQ(rec.m_strTitle.GetStr(), "新しい題");
  const std::string file = testing_support::ReadFile(ProjectPaths[PP_SYSTEM]);
  EXPECT_EQ(file, SysRecordBytes(rec, "expect.dat"));
  // Equal bytes alone would also be found if OK had damaged the record before saving it. Loading
  // the file into a new record and comparing with the numbers set above rules that out.
  cEdSystem back;
  ASSERT_TRUE(back.Load(ProjectPaths[PP_SYSTEM]));
  EXPECT_EQ(back.m_vnLives.At(MODE_STORY), 7);
  EXPECT_EQ(back.m_vnLives.At(MODE_TEST), 9);
  EXPECT_EQ(back.m_nChallengeWorlds, 12);
  EXPECT_EQ(back.m_byTransG, 200);
  EXPECT_STREQ(back.m_vstrSounds.At(3).GetStr(), "se\\jump.wav");
  EXPECT_STREQ(back.m_strTitle.GetStr(), "新しい題");
}

TEST_F(SysSheet, AnyChangeOfABoundControlEnablesApply) {
  // Each case gives the index for Page() and one change to a control there; the cases reach all
  // six pages.
  struct {
    int page;
    const char* what;
    std::function<void(HWND)> change;
  } cases[] = {
      {0, "title", [](HWND h) { windriver::Paste(h, IDC_SYSG_TITLE, "x"); }},
      {0, "check", [](HWND h) { windriver::SetCheck(h, IDC_SYSG_SYMBOL, 1); }},
      {0, "font", [](HWND h) { windriver::ChooseItem(h, IDC_SYSG_FONT, 5); }},
      {0, "score", [](HWND h) { windriver::Paste(h, IDC_SYSG_SCORE, "77"); }},
      {1, "lives", [](HWND h) { windriver::Paste(h, IDC_SYSM_LIVES2, "5"); }},
      {1, "infinite", [](HWND h) { windriver::SetCheck(h, IDC_SYSM_INF1, 1); }},
      {1, "column", [](HWND h) { windriver::SetCheck(h, IDC_SYSM_COL0_2, 1); }},
      {2, "stock", [](HWND h) { windriver::SetCheck(h, static_cast<WORD>(kSysStockIds[7].nStock), 1); }},
      {2, "format", [](HWND h) { windriver::ChooseItem(h, IDC_SYSS_FORMAT, 1); }},
      {2, "sound", [](HWND h) { windriver::Paste(h, static_cast<WORD>(kSysSoundIds[16].nEdit), "a.wav"); }},
      {2, "music", [](HWND h) { windriver::ChooseItem(h, static_cast<WORD>(kSysMusicIds[3].nCombo), 0); }},
      {3, "menu entry", [](HWND h) { windriver::SetCheck(h, static_cast<WORD>(kSysMenuIds[9].nCheck), 0); }},
      {3, "status text", [](HWND h) { windriver::Paste(h, IDC_SYSU_LIVES_TEXT, "x"); }},
      {4, "term", [](HWND h) { windriver::Paste(h, static_cast<WORD>(kSysTermIds[27].nEdit), "x"); }},
      {5, "ini key", [](HWND h) { windriver::Paste(h, static_cast<WORD>(kSysIniIds[5].nKey), "x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    HWND page = Page(c.page);
    // Checked after the page has been made, so filling its controls from the record must not count
    // as a change.
    EXPECT_EQ(ApplyEnabled(), 0);
    c.change(page);
    Pump();
    EXPECT_EQ(ApplyEnabled(), 1);
    // Cancel leaves the record as it was, so the next case opens its sheet over the same values.
    Press(PSBTN_CANCEL);
    ASSERT_TRUE(Ended());
  }
}

TEST_F(SysSheet, InfiniteLivesDisableTheLivesAndKeepThem) {
  // Each mode gets a fresh record and sheet. The edit that must stay enabled is that of mode (m +
  // 1) % 3, which is 1, 2 and 0 for m of 0, 1 and 2.
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    rec.SetDefault();
    rec.m_vnLives.At(m) = 11 + m;
    // All three flags are cleared whatever the defaults are, since a set flag would have its lives
    // edit disabled from the start.
    for (int k = 0; k < 3; ++k) rec.m_vnInfiniteLives.At(k) = 0;
    Open();
    HWND h = Mode();
    const WORD lives = static_cast<WORD>(kSysModeIds[m].nLives);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, lives)));
    windriver::SetCheck(h, static_cast<WORD>(kSysModeIds[m].nInfinite), 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, lives)));
    EXPECT_EQ(windriver::Text(h, lives), std::to_string(11 + m));
    // The other modes' edits do not follow.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, static_cast<WORD>(kSysModeIds[(m + 1) % 3].nLives))));
    Press(PSBTN_OK);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(rec.m_vnInfiniteLives.At(m), 1);
    // The number in a disabled edit is still stored: for m = 1 the record ends with the infinite
    // flag at 1 and 12 lives.
    EXPECT_EQ(rec.m_vnLives.At(m), 11 + m);
  }
}

TEST_F(SysSheet, ClearingSharedLivesClearsTheMapBoxes) {
  // The two map boxes are enabled only while lives are shared, so all three flags are set before
  // the sheet opens.
  rec.m_bStoryShareLives = 1;
  rec.m_bStoryDeathToMap = 1;
  rec.m_bStoryMapLives = 1;
  Open();
  HWND h = Mode();
  for (WORD id : {IDC_SYSM_TO_MAP, IDC_SYSM_MAP_LIVES}) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, id)));
    EXPECT_EQ(IsDlgButtonChecked(h, id), BST_CHECKED);
  }
  // Unlike the lives and ranking controls, which keep their values while disabled, these boxes
  // lose their marks, and OK then stores 0 for both.
  windriver::SetCheck(h, IDC_SYSM_SHARE, 0);
  for (WORD id : {IDC_SYSM_TO_MAP, IDC_SYSM_MAP_LIVES}) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, id)));
    EXPECT_EQ(IsDlgButtonChecked(h, id), BST_UNCHECKED);
  }
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(rec.m_bStoryShareLives, 0);
  EXPECT_EQ(rec.m_bStoryDeathToMap, 0);
  EXPECT_EQ(rec.m_bStoryMapLives, 0);
}

TEST_F(SysSheet, RankingOffDisablesTheColumnsAndKeepsThem) {
  // A mixed pattern, so that clearing or checking all the columns at once would be noticed.
  const unsigned char cols[cEdRankingSetting::COLUMNS] = {1, 0, 1, 0, 1};
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    rec.SetDefault();
    rec.m_vRankings.At(m).m_bRanking = 1;
    for (int c = 0; c < cEdRankingSetting::COLUMNS; ++c) rec.m_vRankings.At(m).m_bbColumn.At(c) = cols[c];
    Open();
    HWND h = Mode();
    windriver::SetCheck(h, static_cast<WORD>(kSysModeIds[m].nRankingOn), 0);
    for (int c = 0; c < cEdRankingSetting::COLUMNS; ++c) {
      HWND box = GetDlgItem(h, kSysModeIds[m].nColumns[c]);
      EXPECT_FALSE(IsWindowEnabled(box)) << c;
      EXPECT_EQ(IsDlgButtonChecked(h, kSysModeIds[m].nColumns[c]), cols[c] ? BST_CHECKED : BST_UNCHECKED) << c;
    }
    Press(PSBTN_OK);
    ASSERT_TRUE(Ended());
    // Only the ranking flag changes; the columns are stored as 1, 0, 1, 0, 1 although their boxes
    // were disabled when OK was pressed.
    EXPECT_EQ(rec.m_vRankings.At(m).m_bRanking, 0);
    for (int c = 0; c < cEdRankingSetting::COLUMNS; ++c) EXPECT_EQ(rec.m_vRankings.At(m).m_bbColumn.At(c), cols[c]);
  }
}

TEST_F(SysSheet, GeneralEnablesFollowTheirBoxes) {
  struct {
    WORD box, edit;
  } cases[] = {{IDC_SYSG_CLEAR_1UP, IDC_SYSG_SCORE}, {IDC_SYSG_INVINCIBLE, IDC_SYSG_SPEED}};
  // Both flags are cleared before Open so that the edits start disabled; each box is then set and
  // cleared to see its edit follow both ways.
  rec.m_bClear1Up = 0;
  rec.m_bInvincibleEffect = 0;
  Open();
  HWND h = General();
  for (const auto& c : cases) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, c.edit)));
    windriver::SetCheck(h, c.box, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, c.edit)));
    windriver::SetCheck(h, c.box, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, c.edit)));
  }
  Press(PSBTN_CANCEL);
}

// Returns a copy of the preview's pixels, so that an earlier picture can be compared after the
// canvas has been drawn again. The length is stride times height, which takes in any padding at
// the row ends; without bits the result is empty, and the caller checks for that first.
std::vector<unsigned char> SysPreviewPixels(cSysGeneralPage* lpPage) {
  cDibBitmap& dib = lpPage->Preview().Canvas();
  const unsigned char* bits = dib.GetBits();
  if (!bits) return {};
  return std::vector<unsigned char>(bits, bits + static_cast<size_t>(dib.GetStride()) * dib.GetHeight());
}

// Finds a face's place in FontFaceChoices, or -1 if it is not listed. The same index serves as
// m_nFont and as the combo's item.
int SysFontIndex(const char* lpFace) {
  for (int i = 0; i < FONT_FACES; ++i)
    if (FontFaceChoices[i].Equals(lpFace)) return i;
  return -1;
}

TEST_F(SysSheet, TheFontPreviewFollowsTheComboBeforeApplying) {
  const int tahoma = SysFontIndex("Tahoma"), symbols = SysFontIndex("Wingdings");
  ASSERT_GE(tahoma, 0);
  ASSERT_GE(symbols, 0);
  // Set before Open, so that the first preview is drawn in Tahoma.
  rec.m_nFont = tahoma;
  Open();
  HWND h = General();
  cDibBitmap& dib = sheet->GeneralPage()->Preview().Canvas();
  EXPECT_EQ(dib.GetWidth(), 430);
  EXPECT_EQ(dib.GetHeight(), 19);
  const std::vector<unsigned char> first = SysPreviewPixels(sheet->GeneralPage());
  ASSERT_FALSE(first.empty());
  // Text was drawn: some pixels are not the black ground.
  EXPECT_NE(std::count(first.begin(), first.end(), 0), static_cast<long>(first.size()));
  windriver::ChooseItem(h, IDC_SYSG_FONT, symbols);
  EXPECT_NE(SysPreviewPixels(sheet->GeneralPage()), first);
  // Going back to the first face has to give the very same bytes, so nothing of the face drawn in
  // between may remain on the canvas.
  windriver::ChooseItem(h, IDC_SYSG_FONT, tahoma);
  EXPECT_EQ(SysPreviewPixels(sheet->GeneralPage()), first);
  windriver::ChooseItem(h, IDC_SYSG_FONT, symbols);
  // The combo and preview show another face by now, but the record changes only when the sheet is
  // applied, and Cancel drops the choice.
  EXPECT_EQ(rec.m_nFont, tahoma);
  Press(PSBTN_CANCEL);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(rec.m_nFont, tahoma);
}

TEST_F(SysSheet, AFailedWriteNamesTheFileKeepsTheOldOneAndTheSheetOpen) {
  // Saved before saving is blocked, so that there is an old file whose bytes have to outlast the
  // failed OK.
  const std::string before = SysRecordBytes(rec, ProjectPaths[PP_SYSTEM]);
  // The new file cannot be made where folders of someone else's stand.
  testing_support::BlockSavesOf(ProjectPaths[PP_SYSTEM]);
  testing_support::ReportCapture boxes;
  Open();
  windriver::Paste(General(), IDC_SYSG_TITLE, "保存されない");
  Press(PSBTN_OK);
  // A failed save stops OK from ending the sheet: the window list still holds it, the closing
  // callback has not run, and what was typed is not lost.
  EXPECT_FALSE(Ended());
  EXPECT_EQ(closed, 0);
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Boxes()[0], "エラー|data\\System.dat の保存に失敗しました！");
  EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_SYSTEM]), before);
  // Cancel writes no file, so it still ends the sheet while saving is blocked.
  Press(PSBTN_CANCEL);
  EXPECT_TRUE(Ended());
}

TEST_F(SysSheet, NumbersTypedOutsideTheirRangesAreClamped) {
  // Each case has the page, the edit, the text typed, a reader for the record's field and the
  // value expected there. A speed of 33 is stored as 32, 100 lives as 99, and 0 worlds as 1.
  struct {
    int page;
    WORD id;
    const char* typed;
    std::function<int(cEdSystem&)> field;
    int stored;
  } cases[] = {
      {0, IDC_SYSG_SCORE, "0", [](cEdSystem& r) { return r.m_nScorePer1Up; }, 1},
      {0, IDC_SYSG_SCORE, "1000000", [](cEdSystem& r) { return r.m_nScorePer1Up; }, 999999},
      {0, IDC_SYSG_SPEED, "33", [](cEdSystem& r) { return r.m_nInvincibleSpeed; }, 32},
      {1, IDC_SYSM_LIVES1, "100", [](cEdSystem& r) { return r.m_vnLives.At(MODE_CHALLENGE); }, 99},
      {1, IDC_SYSM_WORLDS, "0", [](cEdSystem& r) { return r.m_nChallengeWorlds; }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    rec.SetDefault();
    // The score, speed and lives edits are enabled only with these flags set and the infinite ones
    // clear, so the record is prepared before the sheet opens.
    rec.m_bClear1Up = 1;
    rec.m_bInvincibleEffect = 1;
    for (int k = 0; k < 3; ++k) rec.m_vnInfiniteLives.At(k) = 0;
    Open();
    windriver::Paste(c.page ? Mode() : General(), c.id, c.typed);
    Press(PSBTN_OK);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(c.field(rec), c.stored);
  }
}

TEST_F(SysSheet, ApplyWritesAndKeepsTheSheetOpen) {
  Open();
  windriver::Paste(General(), IDC_SYSG_TITLE, "途中");
  // Shows the second tab so that its window exists. One Apply then has to save a change from each
  // of the two pages.
  Mode();
  windriver::SetCheck(sheet->ModePage()->GetHwnd(), IDC_SYSM_TEST_RESET, 1);
  Pump();
  ASSERT_EQ(ApplyEnabled(), 1);
  Press(PSBTN_APPLYNOW);
  EXPECT_FALSE(Ended());
  // Once applied, the changes are no longer pending, so the button is disabled again although the
  // sheet stays open.
  EXPECT_EQ(ApplyEnabled(), 0);
  cEdSystem back;
  ASSERT_TRUE(back.Load(ProjectPaths[PP_SYSTEM]));
  EXPECT_STREQ(back.m_strTitle.GetStr(), "途中");
  EXPECT_EQ(back.m_bTestResetCommon, 1);
  // Ending the sheet by Cancel after an Apply still runs the closing callback, which Apply alone
  // does not need to do.
  Press(PSBTN_CANCEL);
  EXPECT_TRUE(Ended());
  EXPECT_GT(closed, 0);
}

TEST_F(SysSheet, TheTitleTakesThirtyCharactersOfEitherWidthAndNoMore) {
  auto repeat = [](const char* lpChar, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += lpChar;
    return out;
  };
  // The last case pastes 31 double-byte characters and expects 30 whole ones, so the limit cuts
  // between characters and not inside one.
  struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {repeat("あ", 30), repeat("あ", 30)},  // a double-byte character counts as one
      {repeat("a", 30), repeat("a", 30)},
      {repeat("あ", 31), repeat("あ", 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied for each case, so that a title stored by the case before cannot pass for this one's.
    rec.m_strTitle = "";
    Open();
    windriver::Paste(General(), IDC_SYSG_TITLE, c.typed.c_str());
    Press(PSBTN_OK);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(std::string(rec.m_strTitle.GetStr()), c.stored);
  }
}

TEST_F(SysSheet, AStockBoxRulesItsResetBoxWhichKeepsItsMark) {
  // Every stock and reset mark is set before Open, so each reset box starts enabled and checked.
  for (int i = 0; i < SYS_STOCK_ROWS; ++i) {
    rec.m_bbStock.At(i) = 1;
    rec.m_bbResetOnDeath.At(i) = 1;
  }
  Open();
  HWND h = Page(2);
  for (int i = 0; i < SYS_STOCK_ROWS; ++i) {
    SCOPED_TRACE(i);
    const WORD stock = static_cast<WORD>(kSysStockIds[i].nStock), reset = static_cast<WORD>(kSysStockIds[i].nReset);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, reset)));
    // Odd rows lose their stock mark; the rows beside them stay as they were.
    if (i % 2) windriver::SetCheck(h, stock, 0);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, reset)) != 0, i % 2 == 0);
    EXPECT_EQ(IsDlgButtonChecked(h, reset), BST_CHECKED);
    // Looks at the row above once more after this row's change: at i = 2 the reset box of row 1
    // must still be disabled, at i = 3 that of row 2 still enabled.
    if (i > 0) {
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, kSysStockIds[i - 1].nReset)) != 0, (i - 1) % 2 == 0);
    }
  }
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  for (int i = 0; i < SYS_STOCK_ROWS; ++i) {
    // The stock marks are stored as 1, 0, 1, 0 and so on, while the reset marks stay 1 even in the
    // rows whose box was disabled.
    EXPECT_EQ(rec.m_bbStock.At(i), i % 2 ? 0 : 1) << i;
    EXPECT_EQ(rec.m_bbResetOnDeath.At(i), 1) << i;
  }
}

TEST_F(SysSheet, FormatZeroDisablesTheColourEditsWhichKeepTheirValues) {
  // Format 1 has the colour edits enabled at the start. The three colours differ, so a mix-up
  // between red, green and blue would be noticed.
  rec.m_nBitmapFormat = 1;
  rec.m_byTransR = 10;
  rec.m_byTransG = 177;
  rec.m_byTransB = 30;
  Open();
  HWND h = Page(2);
  const WORD edits[] = {IDC_SYSS_RED, IDC_SYSS_GREEN, IDC_SYSS_BLUE};
  for (WORD id : edits) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, id))) << id;
  windriver::ChooseItem(h, IDC_SYSS_FORMAT, 0);
  for (WORD id : edits) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, id))) << id;
  EXPECT_EQ(windriver::Text(h, IDC_SYSS_GREEN), "177");
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  // Only the format changes in the record; the disabled edits are stored with the numbers they
  // still show.
  EXPECT_EQ(rec.m_nBitmapFormat, 0);
  EXPECT_EQ(rec.m_byTransR, 10);
  EXPECT_EQ(rec.m_byTransG, 177);
  EXPECT_EQ(rec.m_byTransB, 30);
}

// The editor's sound player over a recorder of MCI.
MCIDATA g_sysMci;
// Has the form that the preview hook calls for and ties the call to g_sysMci, so a click on a play
// button goes through MciPlayFile to the recorder.
int SysPlayThroughMci(HWND hNotify, char* lpPath) { return MciPlayFile(hNotify, &g_sysMci, 0, lpPath, 0); }

TEST_F(SysSheet, SoundPlayDoesNothingWhenEmptyAndNamesAFileThatFails) {
  testing_support::McIRecorder mci;
  mci.badFiles.insert("wave\\missing.wav");
  // A global, so it is reset before MciInit; the recorder is made first and sees the MCI calls
  // that follow.
  g_sysMci = MCIDATA{};
  MciInit(&g_sysMci);
  const char* slots[] = {"wave\\slot.wav", nullptr};
  ASSERT_EQ(MciOpen(&g_sysMci, "waveaudio", slots), 1);
  testing_support::cScopedHook<SOUNDPREVIEWPLAYER> player(SetSoundPreviewPlayer, SysPlayThroughMci);
  testing_support::ReportCapture boxes;
  rec.m_vstrSounds.At(0) = "";
  rec.m_vstrSounds.At(7) = "wave\\missing.wav";
  rec.m_vstrSounds.At(16) = "wave\\hit.wav";
  Open();
  HWND h = Page(2);
  // The count of boxes runs on over the cases: row 7 adds the only one, so row 16 still expects 1.
  struct {
    int row;
    std::string opened;  // the open sent to MCI, "" for none
    size_t boxes;
  } cases[] = {{0, "", 0}, {7, "waveaudio:wave\\missing.wav", 1}, {16, "waveaudio:wave\\hit.wav", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Drops the messages from MciOpen and the earlier rows, so that only those of this click are
    // looked at.
    mci.sent.clear();
    windriver::Click(h, static_cast<WORD>(kSysSoundIds[c.row].nPlay));
    std::string opened;
    bool played = false;
    for (const testing_support::Sent& sent : mci.sent) {
      if (sent.msg == MCI_OPEN) opened = sent.text;
      if (sent.msg == MCI_PLAY) played = true;
    }
    EXPECT_EQ(opened, c.opened);
    // Row 0 sends neither message, row 7 sends an open that fails and so no play, and row 16 sends
    // both.
    EXPECT_EQ(played, c.row == 16);
    ASSERT_EQ(boxes.Boxes().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes.Boxes()[0], "エラー|読み込み失敗！");
    }
  }
  // Playing is no change of the record.
  EXPECT_EQ(ApplyEnabled(), 0);
  Press(PSBTN_CANCEL);
  // Called while the recorder still exists, since mci is a local that lives until the test
  // returns.
  MciExit(&g_sysMci);
}

// A pick made relative to the current folder lands in the row's edit; the record waits for OK.
std::string g_sysPicked;
// An empty g_sysPicked acts as a cancelled dialog: the result is 0 and the buffer is left alone.
// Each call also checks the title and folder the page asks for.
int SysPickFile(HWND, char* lpBuffer, DWORD dwSize, const FILEPICKSPEC& spec) {
  EXPECT_STREQ(spec.lpTitle, "効果音の選択");
  EXPECT_STREQ(spec.lpFolder, "wave\\");
  if (g_sysPicked.empty()) return 0;
  snprintf(lpBuffer, dwSize, "%s", g_sysPicked.c_str());
  return 1;
}

TEST_F(SysSheet, BrowseFillsOnlyItsOwnRow) {
  testing_support::cScopedHook<DBFILEPICKER> picker(SetDatabaseFilePicker, SysPickFile);
  rec.m_vstrSounds.At(3) = "wave\\old.wav";
  rec.m_vstrSounds.At(4) = "wave\\four.wav";
  Open();
  HWND h = Page(2);
  // Three picks are made for row 3: a cancelled one, one on another drive and one below the
  // current folder. The first two have to leave the old path in the edit.
  g_sysPicked = "";
  windriver::Click(h, static_cast<WORD>(kSysSoundIds[3].nBrowse));
  EXPECT_EQ(windriver::Text(h, static_cast<WORD>(kSysSoundIds[3].nEdit)), "wave\\old.wav");
  // Another drive has no relative path.
  g_sysPicked = std::filesystem::current_path().string()[0] == 'Q' ? "R:\\elsewhere\\x.wav" : "Q:\\elsewhere\\x.wav";
  windriver::Click(h, static_cast<WORD>(kSysSoundIds[3].nBrowse));
  EXPECT_EQ(windriver::Text(h, static_cast<WORD>(kSysSoundIds[3].nEdit)), "wave\\old.wav");
  // Absolute and below the current folder, so it lands in the edit in its relative form, beginning
  // with a dot.
  g_sysPicked = (std::filesystem::current_path() / "wave" / "new.wav").string();
  windriver::Click(h, static_cast<WORD>(kSysSoundIds[3].nBrowse));
  EXPECT_EQ(windriver::Text(h, static_cast<WORD>(kSysSoundIds[3].nEdit)), ".\\wave\\new.wav");
  EXPECT_EQ(windriver::Text(h, static_cast<WORD>(kSysSoundIds[4].nEdit)), "wave\\four.wav");
  EXPECT_STREQ(rec.m_vstrSounds.At(3).GetStr(), "wave\\old.wav");
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  EXPECT_STREQ(rec.m_vstrSounds.At(3).GetStr(), ".\\wave\\new.wav");
}

TEST_F(SysSheet, ShowAndSymbolDisableTheTextAndKeepTheDigits) {
  for (int i = 0; i < SYS_STATUS_ITEMS; ++i) {
    cEdStatusItem& item = rec.m_vStatusItems.At(i);
    item.m_bShow = 1;
    item.m_bSymbol = 0;
    // Each item gets a text of its own, T0, T1 and so on, so a control tied to the wrong item
    // would show the wrong one.
    item.m_strText = ("T" + std::to_string(i)).c_str();
    item.m_nDigits = 2;
  }
  Open();
  HWND h = Page(3);
  for (int i = 0; i < SYS_STATUS_ITEMS; ++i) {
    SCOPED_TRACE(i);
    const SYSSTATUSIDS& ids = kSysStatusIds[i];
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, ids.nText)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, ids.nText)));
    // The symbol box is worked before the show box, because clearing show disables it.
    windriver::SetCheck(h, static_cast<WORD>(ids.nSymbol), 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, ids.nText)));
    EXPECT_EQ(windriver::Text(h, static_cast<WORD>(ids.nText)), "T" + std::to_string(i));
    // An id of 0 marks an item without this control, so the digits are checked only where there is
    // one.
    if (ids.nDigits) {
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, ids.nDigits)));
    }
    // Hidden: symbol, text and digits all off, each keeping what it shows.
    windriver::SetCheck(h, static_cast<WORD>(ids.nShow), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, ids.nSymbol)));
    EXPECT_EQ(IsDlgButtonChecked(h, ids.nSymbol), BST_CHECKED);
    if (ids.nDigits) {
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, ids.nDigits)));
      EXPECT_EQ(windriver::Text(h, static_cast<WORD>(ids.nDigits)), "2");
    }
    // This control does not follow the show box and stays enabled for a hidden item.
    if (ids.nNumber) {
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, ids.nNumber)));
    }
  }
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  for (int i = 0; i < SYS_STATUS_ITEMS; ++i) {
    const cEdStatusItem& item = rec.m_vStatusItems.At(i);
    // Each item ends with show 0, symbol 1 and its old text, so OK stores the symbol mark and the
    // text although both controls were disabled.
    EXPECT_EQ(item.m_bShow, 0) << i;
    EXPECT_EQ(item.m_bSymbol, 1) << i;
    EXPECT_EQ(item.m_strText.GetStr(), "T" + std::to_string(i));
  }
}

TEST_F(SysSheet, TheLivesTextIsVisibleAndStoredAndTheHeaderStaysHidden) {
  // Status item 4 is the one behind the lives text: what is set here appears in that edit, and
  // what is pasted there comes back to item 4. It is shown and has no symbol, as either of the
  // other states would disable the edit.
  rec.m_vStatusItems.At(4).m_bShow = 1;
  rec.m_vStatusItems.At(4).m_bSymbol = 0;
  rec.m_vStatusItems.At(4).m_strText = "人数";
  Open();
  HWND h = Page(3);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_SYSU_LIVES_TEXT)));
  EXPECT_EQ(windriver::Text(h, IDC_SYSU_LIVES_TEXT), "人数");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_SYS_BITMAP)));
  windriver::Paste(h, IDC_SYSU_LIVES_TEXT, "のこり");
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  EXPECT_STREQ(rec.m_vStatusItems.At(4).m_strText.GetStr(), "のこり");
  cEdSystem back;
  ASSERT_TRUE(back.Load(ProjectPaths[PP_SYSTEM]));
  EXPECT_STREQ(back.m_vStatusItems.At(4).m_strText.GetStr(), "のこり");
}

TEST_F(SysSheet, AnUncheckedMenuEntryKeepsItsTextDisabled) {
  cCheckedVector<cEdMenuItem>* menus[] = {&rec.m_vTitleMenu, &rec.m_vMapMenu, &rec.m_vOptionMenu};
  // Turns a row of the id table into a slot of one of the three menus by taking off the count of
  // each menu the row lies past. Row SYS_TITLE_MENU, for example, is entry 0 of the map menu. The
  // row has to be below SYS_MENU_ENTRIES. The result refers into rec, so it serves for setting up
  // and for checking.
  auto entry = [&](int row) -> cEdMenuItem& {
    const int counts[] = {SYS_TITLE_MENU, SYS_MAP_MENU, SYS_OPTION_MENU};
    int m = 0;
    while (row >= counts[m]) row -= counts[m++];
    return menus[m]->At(row);
  };
  for (int r = 0; r < SYS_MENU_ENTRIES; ++r) {
    entry(r).m_bEnable = 1;
    entry(r).m_strText = ("E" + std::to_string(r)).c_str();
  }
  Open();
  HWND h = Page(3);
  // Every third entry is cleared; the order of the table is the order of the slots.
  for (int r = 0; r < SYS_MENU_ENTRIES; ++r) {
    SCOPED_TRACE(r);
    const SYSMENUIDS& ids = kSysMenuIds[r];
    EXPECT_EQ(windriver::Text(h, static_cast<WORD>(ids.nText)), "E" + std::to_string(r));
    if (r % 3 == 0) windriver::SetCheck(h, static_cast<WORD>(ids.nCheck), 0);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, ids.nText)) != 0, r % 3 != 0);
  }
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  for (int r = 0; r < SYS_MENU_ENTRIES; ++r) {
    // Row 3 ends disabled and row 4 enabled, but both keep their texts, "E3" and "E4".
    EXPECT_EQ(entry(r).m_bEnable, r % 3 ? 1 : 0) << r;
    EXPECT_EQ(entry(r).m_strText.GetStr(), "E" + std::to_string(r));
  }
}

// Takes a string and not a single char, because a double-byte character needs more than one byte.
std::string SysRepeat(const char* lpChar, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += lpChar;
  return out;
}

TEST_F(SysSheet, TextsRefuseTheCharacterPastTheirLength) {
  Open();
  HWND menu = Page(3);
  // Typed one key at a time: the ninth is refused.
  windriver::Paste(menu, static_cast<WORD>(kSysMenuIds[0].nText), "");
  windriver::Type(menu, static_cast<WORD>(kSysMenuIds[0].nText), "abcdefghi");
  EXPECT_EQ(windriver::Text(menu, static_cast<WORD>(kSysMenuIds[0].nText)), "abcdefgh");
  // Pasted in one go instead: nine double-byte characters are cut to eight, the same limit as for
  // single-byte keys.
  windriver::Paste(menu, static_cast<WORD>(kSysMenuIds[6].nText), SysRepeat("あ", 9).c_str());
  EXPECT_EQ(windriver::Text(menu, static_cast<WORD>(kSysMenuIds[6].nText)), SysRepeat("あ", 8));
  windriver::Paste(menu, static_cast<WORD>(kSysStatusIds[1].nText), SysRepeat("点", 6).c_str());
  EXPECT_EQ(windriver::Text(menu, static_cast<WORD>(kSysStatusIds[1].nText)), SysRepeat("点", 5));
  // Every term keeps to its own length, counted in characters of either width.
  HWND term = Page(4);
  for (int i = 0; i < SYS_TERMS; ++i) {
    SCOPED_TRACE(i);
    // One character more than the term's own nMax, which also gives the length expected back, so
    // each edit is tried at its own limit.
    windriver::Paste(term, static_cast<WORD>(kSysTermIds[i].nEdit), SysRepeat("語", kSysTermIds[i].nMax + 1).c_str());
    EXPECT_EQ(windriver::Text(term, static_cast<WORD>(kSysTermIds[i].nEdit)), SysRepeat("語", kSysTermIds[i].nMax));
  }
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  // Rows 0 and 6 of the id table are entries 0 and 6 of the title menu, the first menu in the
  // table.
  EXPECT_STREQ(rec.m_vTitleMenu.At(0).m_strText.GetStr(), "abcdefgh");
  EXPECT_EQ(std::string(rec.m_vTitleMenu.At(6).m_strText.GetStr()), SysRepeat("あ", 8));
  for (int i = 0; i < SYS_TERMS; ++i)
    EXPECT_EQ(std::string(rec.m_vstrTerms.At(i).GetStr()), SysRepeat("語", kSysTermIds[i].nMax)) << i;
}

TEST_F(SysSheet, EachIniEntryIsANumberOrATextAsItsTypeSays) {
  // Entry 2 turned to text and entry 5 to a number: the row does not decide.
  rec.m_vIniOptions.At(2).SetText("Depth", "32bit");
  // The default not in use gets a mark of its own, 4 here and "kept" for entry 5. The checks after
  // OK show that editing the other default leaves it alone.
  rec.m_vIniOptions.At(2).m_nDefault = 4;
  rec.m_vIniOptions.At(5).SetNumber("Stage", 7);
  rec.m_vIniOptions.At(5).m_strDefault = "kept";
  Open();
  HWND h = Page(5);
  struct {
    int entry;
    bool text;
    const char* shown;
    const char* typed;
  } cases[] = {
      {0, false, "2", "150"},
      {2, true, "32bit", "deep colour"},
      {5, false, "7", "42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const SYSINIIDS& ids = kSysIniIds[c.entry];
    EXPECT_EQ(windriver::Text(h, static_cast<WORD>(ids.nDefault)), c.shown);
    // The spin control goes with numbers: it is hidden for a text entry. A row whose nSpin is 0
    // has none to check.
    if (ids.nSpin) {
      EXPECT_EQ(IsWindowVisible(GetDlgItem(h, ids.nSpin)) != 0, !c.text);
    }
    windriver::Paste(h, static_cast<WORD>(ids.nDefault), c.typed);
  }
  windriver::Paste(h, static_cast<WORD>(kSysIniIds[2].nKey), "Colours");
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  // The 150 typed for this number entry is held at 99.
  EXPECT_EQ(rec.m_vIniOptions.At(0).m_nDefault, 99);
  EXPECT_STREQ(rec.m_vIniOptions.At(2).m_strDefault.GetStr(), "deep colour");
  EXPECT_EQ(rec.m_vIniOptions.At(2).m_nDefault, 4);
  EXPECT_STREQ(rec.m_vIniOptions.At(2).m_strKey.GetStr(), "Colours");
  EXPECT_EQ(rec.m_vIniOptions.At(5).m_nDefault, 42);
  EXPECT_STREQ(rec.m_vIniOptions.At(5).m_strDefault.GetStr(), "kept");
}

// Pictures for docs/screens/ (tests/editor_app_win/make-screens.sh with a filter).
TEST_F(SysSheet, DISABLED_PictureOfTheGeneralPage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  Open();
  EXPECT_TRUE(windriver::SaveWindowBmp(hSheet, path));
  Press(PSBTN_CANCEL);
}

// The DISABLED_ prefix keeps gtest from running these with the rest, as they need a path in
// KORVANE_SHOT. ShootTab counts from 0, so 2 is the tab "3".
TEST_F(SysSheet, DISABLED_PictureOfTheSoundPage) { ShootTab(2); }
TEST_F(SysSheet, DISABLED_PictureOfTheMenuPage) { ShootTab(3); }
TEST_F(SysSheet, DISABLED_PictureOfTheTermPage) { ShootTab(4); }
TEST_F(SysSheet, DISABLED_PictureOfTheIniPage) { ShootTab(5); }

TEST_F(SysSheet, DISABLED_PictureOfTheModePage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  Open();
  // Called only to change the tab; its handle is not needed, because the picture is of the whole
  // sheet.
  Mode();
  EXPECT_TRUE(windriver::SaveWindowBmp(hSheet, path));
  Press(PSBTN_CANCEL);
}

}  // namespace
