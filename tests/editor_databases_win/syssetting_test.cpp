// The system settings sheet and its pages "1" and "2" through their real procedures.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/safewrite.h"
#include "common/win/windowlist.h"
#include "editor/core/settingrules.h"
#include "editor/databases/syssettingresid.h"
#include "editor/databases/syssettingwnd.h"
#include "model/project_paths.h"
#include "model/settings_tables.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace {

enum { kSheetApplyButton = 0x3021 };

std::string SysRecordBytes(cEdSystem& rec, const std::string& path) {
  EXPECT_TRUE(rec.Save(path.c_str()));
  return testing_support::ReadFile(path);
}

// A project folder with data\, the record and an open sheet over it.
class SysSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("data");
    rec.SetDefault();
  }
  void TearDown() override {
    if (holder) {
      holder->DestroyWindow();
      delete holder;
    }
  }
  void Open() {
    cSystemSettingWnd* s = new cSystemSettingWnd(nullptr, &list, rec, &holder, [this] { ++closed; });
    holder = s;
    sheet = s;
    s->Create();
    ASSERT_NE(s->GetHwnd(), nullptr);
    hSheet = s->GetHwnd();
    Pump();
  }
  // A message in the queue lets the window list find a sheet that has ended.
  void Pump() {
    if (hSheet) PostMessageA(hSheet, WM_NULL, 0, 0);
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (list.PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  HWND General() { return sheet->GeneralPage()->GetHwnd(); }
  HWND Mode() {
    SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
    Pump();
    return sheet->ModePage()->GetHwnd();
  }
  void Press(int nButton) {
    SendMessageA(hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    Pump();
  }
  // Closed by OK, Cancel or the close box: the window list deleted it.
  bool Ended() { return holder == nullptr; }
  int ApplyEnabled() { return IsWindowEnabled(GetDlgItem(hSheet, kSheetApplyButton)) != 0; }

  testing_support::InTempFolder folder;
  cWindowList list;
  cEdSystem rec;
  cPropertySheet* holder = nullptr;
  cSystemSettingWnd* sheet = nullptr;
  HWND hSheet = nullptr;
  int closed = 0;
};

// Changes on both tabs, of every kind of control.
void SysChangeEverything(HWND hGeneral, HWND hMode) {
  windriver::Paste(hGeneral, IDC_SYSG_TITLE, "変えた");
  windriver::SetCheck(hGeneral, IDC_SYSG_REPLAY, !IsDlgButtonChecked(hGeneral, IDC_SYSG_REPLAY));
  windriver::ChooseItem(hGeneral, IDC_SYSG_FONT, 3);
  windriver::SetCheck(hGeneral, IDC_SYSG_CLEAR_1UP, 1);
  windriver::Paste(hGeneral, IDC_SYSG_SCORE, "4321");
  windriver::Paste(hMode, IDC_SYSM_LIVES1, "42");
  windriver::SetCheck(hMode, IDC_SYSM_RANK2, !IsDlgButtonChecked(hMode, IDC_SYSM_RANK2));
  windriver::SetCheck(hMode, IDC_SYSM_SHARE, !IsDlgButtonChecked(hMode, IDC_SYSM_SHARE));
}

TEST_F(SysSheet, CancelOrTheCloseBoxAfterChangesLeaveFileAndRecordAndRefreshTheEditor) {
  const std::string before = SysRecordBytes(rec, ProjectPaths[PP_SYSTEM]);
  ASSERT_FALSE(before.empty());
  struct {
    const char* way;
    std::function<void(HWND)> close;
  } cases[] = {
      {"cancel", [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }},
      {"close box", [](HWND h) { SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    closed = 0;
    Open();
    SysChangeEverything(General(), Mode());
    c.close(hSheet);
    Pump();
    Pump();
    EXPECT_TRUE(Ended());
    EXPECT_GT(closed, 0);
    EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_SYSTEM]), before);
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
  windriver::Paste(General(), IDC_SYSG_TITLE, "新しい題");
  Press(PSBTN_OK);
  EXPECT_TRUE(Ended());
  EXPECT_GT(closed, 0);
  EXPECT_STREQ(rec.m_strTitle.GetStr(), "新しい題");
  const std::string file = testing_support::ReadFile(ProjectPaths[PP_SYSTEM]);
  EXPECT_EQ(file, SysRecordBytes(rec, "expect.dat"));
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    HWND page = c.page ? Mode() : General();
    EXPECT_EQ(ApplyEnabled(), 0);
    c.change(page);
    Pump();
    EXPECT_EQ(ApplyEnabled(), 1);
    Press(PSBTN_CANCEL);
    ASSERT_TRUE(Ended());
  }
}

TEST_F(SysSheet, InfiniteLivesDisableTheLivesAndKeepThem) {
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    rec.SetDefault();
    rec.m_vnLives.At(m) = 11 + m;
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
    EXPECT_EQ(rec.m_vnLives.At(m), 11 + m);
  }
}

TEST_F(SysSheet, ClearingSharedLivesClearsTheMapBoxes) {
  rec.m_bStoryShareLives = 1;
  rec.m_bStoryDeathToMap = 1;
  rec.m_bStoryMapLives = 1;
  Open();
  HWND h = Mode();
  for (WORD id : {IDC_SYSM_TO_MAP, IDC_SYSM_MAP_LIVES}) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, id)));
    EXPECT_EQ(IsDlgButtonChecked(h, id), BST_CHECKED);
  }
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
    EXPECT_EQ(rec.m_vRankings.At(m).m_bRanking, 0);
    for (int c = 0; c < cEdRankingSetting::COLUMNS; ++c) EXPECT_EQ(rec.m_vRankings.At(m).m_bbColumn.At(c), cols[c]);
  }
}

TEST_F(SysSheet, GeneralEnablesFollowTheirBoxes) {
  struct {
    WORD box, edit;
  } cases[] = {{IDC_SYSG_CLEAR_1UP, IDC_SYSG_SCORE}, {IDC_SYSG_INVINCIBLE, IDC_SYSG_SPEED}};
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

std::vector<unsigned char> SysPreviewPixels(cSysGeneralPage* lpPage) {
  cDibBitmap& dib = lpPage->Preview().Canvas();
  const unsigned char* bits = dib.GetBits();
  if (!bits) return {};
  return std::vector<unsigned char>(bits, bits + static_cast<size_t>(dib.GetStride()) * dib.GetHeight());
}

int SysFontIndex(const char* lpFace) {
  for (int i = 0; i < FONT_FACES; ++i)
    if (FontFaceChoices[i].Equals(lpFace)) return i;
  return -1;
}

TEST_F(SysSheet, TheFontPreviewFollowsTheComboBeforeApplying) {
  const int tahoma = SysFontIndex("Tahoma"), symbols = SysFontIndex("Wingdings");
  ASSERT_GE(tahoma, 0);
  ASSERT_GE(symbols, 0);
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
  windriver::ChooseItem(h, IDC_SYSG_FONT, tahoma);
  EXPECT_EQ(SysPreviewPixels(sheet->GeneralPage()), first);
  windriver::ChooseItem(h, IDC_SYSG_FONT, symbols);
  EXPECT_EQ(rec.m_nFont, tahoma);
  Press(PSBTN_CANCEL);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(rec.m_nFont, tahoma);
}

TEST_F(SysSheet, AFailedWriteNamesTheFileKeepsTheOldOneAndTheSheetOpen) {
  const std::string before = SysRecordBytes(rec, ProjectPaths[PP_SYSTEM]);
  // The fresh file cannot be made where a folder stands.
  std::filesystem::create_directory(FreshFileOf(ProjectPaths[PP_SYSTEM]));
  testing_support::ReportCapture boxes;
  Open();
  windriver::Paste(General(), IDC_SYSG_TITLE, "保存されない");
  Press(PSBTN_OK);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(closed, 0);
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Boxes()[0], "エラー|data\\System.dat の保存に失敗しました！");
  EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_SYSTEM]), before);
  Press(PSBTN_CANCEL);
  EXPECT_TRUE(Ended());
}

TEST_F(SysSheet, NumbersTypedOutsideTheirRangesAreClamped) {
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
  Mode();
  windriver::SetCheck(sheet->ModePage()->GetHwnd(), IDC_SYSM_TEST_RESET, 1);
  Pump();
  ASSERT_EQ(ApplyEnabled(), 1);
  Press(PSBTN_APPLYNOW);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(ApplyEnabled(), 0);
  cEdSystem back;
  ASSERT_TRUE(back.Load(ProjectPaths[PP_SYSTEM]));
  EXPECT_STREQ(back.m_strTitle.GetStr(), "途中");
  EXPECT_EQ(back.m_bTestResetCommon, 1);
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
    rec.m_strTitle = "";
    Open();
    windriver::Paste(General(), IDC_SYSG_TITLE, c.typed.c_str());
    Press(PSBTN_OK);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(std::string(rec.m_strTitle.GetStr()), c.stored);
  }
}

// Pictures for docs/screens/ (tests/editor_app_win/make-screens.sh with a filter).
TEST_F(SysSheet, DISABLED_PictureOfTheGeneralPage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  Open();
  EXPECT_TRUE(windriver::SaveWindowBmp(hSheet, path));
  Press(PSBTN_CANCEL);
}

TEST_F(SysSheet, DISABLED_PictureOfTheModePage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  Open();
  Mode();
  EXPECT_TRUE(windriver::SaveWindowBmp(hSheet, path));
  Press(PSBTN_CANCEL);
}

}  // namespace
