// The project options sheet and its pages "全般" and "継承のデフォルト" through their real
// procedures.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/safewrite.h"
#include "common/win/windowlist.h"
#include "editor/app/entryeditor.h"
#include "editor/core/datatarget.h"
#include "editor/core/editstate.h"
#include "editor/core/prjoptionrules.h"
#include "editor/databases/prjoptionresid.h"
#include "editor/databases/prjoptionwnd.h"
#include "model/placeable_palette.h"
#include "model/project_paths.h"
#include "tests/editor_app/dialog_driver.h"
#include "tests/editor_databases_win/recordsheet_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

namespace {

// Tests the project options sheet by working its controls and comparing three places: the
// project's record, the sheet's working copy and the saved file. Tests set up the record before
// Open, because the sheet edits a copy; OK or Apply writes the file and installs the copy in the
// record, while Cancel drops it. PrjRecordBytes saves a record and returns the file's bytes, so
// calling it with the project's own path also creates the file that later comparisons start from.
// The tests near the end replace the makers of the data windows with recorders, to see which
// record a button hands over.
std::string PrjRecordBytes(cEdPrjOption& rec, const std::string& path) {
  EXPECT_TRUE(rec.Save(path.c_str()));
  return testing_support::ReadFile(path);
}

// Returns the lines in list order, and an empty vector when the control does not exist.
// CB_GETLBTEXT takes no buffer size, so a line must fit in 255 bytes and its null.
std::vector<std::string> PrjComboRows(HWND hDlg, int nId) {
  HWND h = GetDlgItem(hDlg, nId);
  std::vector<std::string> out;
  const int n = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    SendMessageA(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

void PrjClearFlags(cEdPrjOption& rec) {
  for (int s = 0; s < INHERIT_SITUATIONS; ++s)
    for (int k = 0; k < PLACE_KINDS; ++k) rec.Flags(s, k).SetAll(0);
}

// A project folder with data\, the record and an open sheet over it.
class PrjSheet : public cRecordSheetTest<cPrjOptionWnd, cEdPrjOption> {
 protected:
  HWND General() { return sheet->GeneralPage()->GetHwnd(); }
  // A property sheet makes a page's window when the page is first selected, so page 1 has to be
  // selected before its handle is asked for. The general page's window stays alive behind it.
  HWND Inherit() {
    SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
    Pump();
    return sheet->InheritPage()->GetHwnd();
  }
};

TEST_F(PrjSheet, TheSheetShowsItsCaptionAndBothPages) {
  Open();
  char caption[64] = {};
  GetWindowTextA(hSheet, caption, sizeof caption);
  EXPECT_STREQ(caption, "プロジェクトオプション");
  HWND tabs = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
  ASSERT_NE(tabs, nullptr);
  const char* const names[] = {"全般", "継承のデフォルト"};
  // An ASSERT, so the loop never asks for a tab that is missing.
  ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
  for (int i = 0; i < 2; ++i) {
    char text[64] = {};
    TCITEMA item = {};
    // TCM_GETITEMA fills only what the mask names, and copies the text into the caller's buffer up
    // to cchTextMax bytes.
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, names[i]);
  }
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(General(), IDC_PRJOPT_BITMAP)));
  EXPECT_EQ(PrjComboRows(General(), IDC_PRJOPT_OLD_STAGES).size(), 3u);
  HWND h = Inherit();
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_PRJOPT_BITMAP)));
  EXPECT_EQ(sheet->InheritPage()->BoxCount(), INHERIT_BOXES);
  Press(PSBTN_CANCEL);
}

// The path is disabled, not cleared: switching detection on and off again must not lose what the
// user typed, and the text is saved even while it has no effect.
TEST_F(PrjSheet, AutoDetectDisablesThePathAndKeepsItsText) {
  rec.m_bAutoGamePath = 0;
  rec.m_strGamePath = "bin\\Game.exe";
  Open();
  HWND h = General();
  HWND path = GetDlgItem(h, IDC_PRJOPT_GAME_PATH);
  EXPECT_TRUE(IsWindowEnabled(path));
  EXPECT_EQ(windriver::Text(h, IDC_PRJOPT_GAME_PATH), "bin\\Game.exe");
  windriver::SetCheck(h, IDC_PRJOPT_AUTO_PATH, 1);
  EXPECT_FALSE(IsWindowEnabled(path));
  EXPECT_EQ(windriver::Text(h, IDC_PRJOPT_GAME_PATH), "bin\\Game.exe");
  windriver::SetCheck(h, IDC_PRJOPT_AUTO_PATH, 0);
  EXPECT_TRUE(IsWindowEnabled(path));
  // The check ends set, so OK has to store both the 1 and the text of a disabled edit.
  windriver::SetCheck(h, IDC_PRJOPT_AUTO_PATH, 1);
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(rec.m_bAutoGamePath, 1);
  EXPECT_STREQ(rec.m_strGamePath.GetStr(), "bin\\Game.exe");
  // Loaded into a fresh record, which shows that the values reached the file and not only memory.
  cEdPrjOption back;
  ASSERT_TRUE(back.Load(ProjectPaths[PP_PRJ_OPTION]));
  EXPECT_EQ(back.m_bAutoGamePath, 1);
  EXPECT_STREQ(back.m_strGamePath.GetStr(), "bin\\Game.exe");

  // Opened with the box set, the field starts disabled.
  Open();
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(General(), IDC_PRJOPT_GAME_PATH)));
  Press(PSBTN_CANCEL);
}

TEST_F(PrjSheet, TheOldStageChoiceAndThePathAreStored) {
  // Both values start away from what is chosen below, so a control that stored nothing would be
  // noticed.
  rec.m_nOldStageFiles = 0;
  rec.m_bAutoGamePath = 0;
  Open();
  HWND h = General();
  windriver::ChooseItem(h, IDC_PRJOPT_OLD_STAGES, 2);
  windriver::Paste(h, IDC_PRJOPT_GAME_PATH, "..\\play\\Game.exe");
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(rec.m_nOldStageFiles, 2);
  EXPECT_STREQ(rec.m_strGamePath.GetStr(), "..\\play\\Game.exe");
}

TEST_F(PrjSheet, TheProgramPickedInTheProjectBecomesARelativePath) {
  std::filesystem::create_directory("bin");
  testing_support::WriteFile("bin\\Game.exe", "MZ");
  char here[MAX_PATH];
  // GetCurrentDirectoryA returns 0 on failure; more than 2 characters means more than a bare drive
  // such as "C:".
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, here), 2u);
  rec.m_bAutoGamePath = 0;
  rec.m_strGamePath = "old.exe";
  Open();
  HWND h = General();
  bool found = false;
  {
    // Must exist before the click: the click does not return until the file dialog has closed, so
    // the helper has to be waiting for it already. The title picks out the right dialog.
    driver::cFileDialogUser user("ゲームプログラムの選択", std::string(here) + "\\bin\\Game.exe");
    windriver::Click(h, IDC_PRJOPT_BROWSE);
    found = user.Found();
  }
  EXPECT_TRUE(found);
  // The dialog gives a full path; the field must show it relative to the current folder, here the
  // project's.
  EXPECT_EQ(windriver::Text(h, IDC_PRJOPT_GAME_PATH), ".\\bin\\Game.exe");
  Pump();
  EXPECT_EQ(ApplyEnabled(), 1);
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  EXPECT_STREQ(rec.m_strGamePath.GetStr(), ".\\bin\\Game.exe");
}

TEST_F(PrjSheet, EachSourceComboStoresTheValueOfItsList) {
  for (int k = 0; k < PLACE_KINDS; ++k)
    for (int s = 0; s < INHERIT_SITUATIONS; ++s) {
      SCOPED_TRACE(testing::Message() << "kind " << k << " situation " << s);
      // Reset for each combo, so the expected starting line does not depend on the combo tested
      // before.
      rec.SetDefault();
      const WORD id = static_cast<WORD>(kInheritSourceIds[k][s]);
      const int offered = s == INHERIT_STAGE ? 2 : 1;
      Open();
      HWND h = Inherit();
      const std::vector<std::string> rows = PrjComboRows(h, id);
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(rows[0], "継承しない");
      EXPECT_EQ(rows[1], s == INHERIT_STAGE ? "ステージパレット" : "コモンパレット");
      // The defaults (0, 1, 2 by situation) show as their lines.
      EXPECT_EQ(SendDlgItemMessageA(h, id, CB_GETCURSEL, 0, 0), s == INHERIT_NEW ? 0 : 1);
      windriver::ChooseItem(h, id, s == INHERIT_NEW ? 1 : 0);
      Press(PSBTN_OK);
      ASSERT_TRUE(Ended());
      EXPECT_EQ(rec.Source(s, k), s == INHERIT_NEW ? offered : 0);
      cEdPrjOption back;
      ASSERT_TRUE(back.Load(ProjectPaths[PP_PRJ_OPTION]));
      EXPECT_EQ(back.Source(s, k), rec.Source(s, k));
      if (s == INHERIT_NEW) continue;
      // And back to the palette line.
      Open();
      windriver::ChooseItem(Inherit(), id, 1);
      Press(PSBTN_OK);
      ASSERT_TRUE(Ended());
      EXPECT_EQ(rec.Source(s, k), offered);
    }
}

// The lists offer 0 or 1 for new and common and 0 or 2 for stage, so 2, 1 and 7 have no line here.
// Reading the combos back on OK must not replace such a value with a default.
TEST_F(PrjSheet, ASourceItsListDoesNotOfferIsKept) {
  // Values a damaged or hand-made file may hold: neither line stands for them.
  rec.Source(INHERIT_NEW, PLACE_BLOCK) = 2;
  rec.Source(INHERIT_STAGE, PLACE_CHARA) = 1;
  rec.Source(INHERIT_COMMON, PLACE_ITEM) = 7;
  Open();
  HWND h = Inherit();
  // CB_ERR means that no line is selected.
  EXPECT_EQ(SendDlgItemMessageA(h, IDC_PRJINH_SRC_BLOCK_NEW, CB_GETCURSEL, 0, 0), CB_ERR);
  // One unrelated change, whose arrival in the record at the end proves that OK did store the
  // page.
  windriver::SetCheck(h, kInheritBoxIds[0], 1);
  Press(PSBTN_OK);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(rec.Source(INHERIT_NEW, PLACE_BLOCK), 2);
  EXPECT_EQ(rec.Source(INHERIT_STAGE, PLACE_CHARA), 1);
  EXPECT_EQ(rec.Source(INHERIT_COMMON, PLACE_ITEM), 7);
  EXPECT_EQ(rec.Flags(INHERIT_NEW, PLACE_BLOCK).At(0), 1);
}

TEST_F(PrjSheet, CancelOrTheCloseBoxAfterChangesLeaveFileAndRecord) {
  // Saves the untouched record, so the file exists and its bytes are known before a sheet opens.
  const std::string before = PrjRecordBytes(rec, ProjectPaths[PP_PRJ_OPTION]);
  ASSERT_FALSE(before.empty());
  for (const windriver::SheetClose& c : windriver::SheetCancelWays()) {
    SCOPED_TRACE(c.way);
    closed = 0;
    Open();
    HWND g = General();
    // Toggles the present state rather than setting a fixed one, so it is a real change whatever
    // the defaults are.
    windriver::SetCheck(g, IDC_PRJOPT_AUTO_PATH, !IsDlgButtonChecked(g, IDC_PRJOPT_AUTO_PATH));
    windriver::ChooseItem(g, IDC_PRJOPT_OLD_STAGES, 1);
    HWND h = Inherit();
    for (int n : {0, 40, 100, 182}) windriver::SetCheck(h, kInheritBoxIds[n], !IsDlgButtonChecked(h, kInheritBoxIds[n]));
    windriver::ChooseItem(h, IDC_PRJINH_SRC_CHARA_STAGE, 0);
    Pump();
    // Without this the test could pass because the edits were never noticed; an enabled Apply
    // shows that there was something to throw away.
    EXPECT_EQ(ApplyEnabled(), 1);
    c.close(hSheet);
    Pump();
    Pump();
    EXPECT_TRUE(Ended());
    EXPECT_GT(closed, 0);
    EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_PRJ_OPTION]), before);
    // Saved under another name, because saving to the project's path would overwrite the file that
    // is being checked.
    EXPECT_EQ(PrjRecordBytes(rec, "after.dat"), before);
  }
}

TEST_F(PrjSheet, OkOrApplyWritesBothPagesWhenOnlyOneWasShown) {
  // Each case changes one page only; the other page's fields were set away from the
  // defaults beforehand and must reach the file too.
  struct {
    const char* what;
    bool bInherit;
    int button;
  } cases[] = {{"general by OK", false, PSBTN_OK}, {"general by apply", false, PSBTN_APPLYNOW},
               {"inheritance by OK", true, PSBTN_OK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from the same values, since the one before has stored its own change in the
    // record.
    rec.SetDefault();
    rec.Flags(INHERIT_COMMON, PLACE_CHARA).At(36) = 0;
    rec.Source(INHERIT_NEW, PLACE_ITEM) = 1;
    rec.m_nOldStageFiles = 1;
    rec.m_DefChara.m_strName = "見本";
    rec.m_bAutoGamePath = 0;
    // With the old file gone, whatever is read below must have been written by this case's button.
    std::filesystem::remove(ProjectPaths[PP_PRJ_OPTION]);
    Open();
    if (c.bInherit)
      windriver::SetCheck(Inherit(), kInheritBoxIds[0], 1);
    else
      windriver::Paste(General(), IDC_PRJOPT_GAME_PATH, "x.exe");
    Pump();
    EXPECT_EQ(ApplyEnabled(), 1);
    Press(c.button);
    // OK ends the sheet. Apply leaves it open and must turn its own button off again, as nothing
    // is left to store.
    EXPECT_EQ(Ended(), c.button == PSBTN_OK);
    if (!Ended()) {
      EXPECT_EQ(ApplyEnabled(), 0);
    }
    // Compares the file with a fresh save of the record, so disk and memory must have received the
    // same data from both pages.
    EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_PRJ_OPTION]), PrjRecordBytes(rec, "expect.dat"));
    cEdPrjOption back;
    ASSERT_TRUE(back.Load(ProjectPaths[PP_PRJ_OPTION]));
    EXPECT_EQ(back.Flags(INHERIT_COMMON, PLACE_CHARA).At(36), 0);
    EXPECT_EQ(back.Source(INHERIT_NEW, PLACE_ITEM), 1);
    EXPECT_EQ(back.m_nOldStageFiles, 1);
    EXPECT_STREQ(back.m_DefChara.m_strName.GetStr(), "見本");
    // Box 0 is entry 0 of new and block, the flag that only the inheritance case sets. The path
    // has its counterpart: "x.exe" in the general cases, empty in the other.
    EXPECT_EQ(back.Flags(INHERIT_NEW, PLACE_BLOCK).At(0), c.bInherit ? 1 : 0);
    EXPECT_STREQ(back.m_strGamePath.GetStr(), c.bInherit ? "" : "x.exe");
    // After Apply the sheet is still open and has to be closed before the next case calls Open.
    if (!Ended()) Press(PSBTN_CANCEL);
    ASSERT_TRUE(Ended());
  }
}

// Both ways over the id table: a flag shows in its own box only, and a box stores into
// its own flag only.
TEST_F(PrjSheet, EveryBoxShowsAndSetsItsOwnFlag) {
  // Starts with no flag set, so that the one flag or box set in each round is the only one that
  // may show.
  PrjClearFlags(rec);
  Open();
  HWND h = Inherit();
  cPrjOptionInheritPage* page = sheet->InheritPage();
  cEdPrjOption& work = sheet->Working();  // what the boxes are bound to
  for (int n = 0; n < INHERIT_BOXES; ++n) {
    SCOPED_TRACE(testing::Message() << "box " << n << " id " << kInheritBoxIds[n]);
    INHERITBOX b = {};
    ASSERT_TRUE(InheritBoxAt(n, &b));
    // A reference into the working copy's list: assigning to it changes what DataToControls reads
    // next.
    char& flag = work.Flags(b.nSituation, b.nKind).At(b.nEntry);
    flag = 1;
    page->DataToControls();
    // Looks at the whole table and not just box n, so two boxes bound to one flag, or swapped ids,
    // are found. The ASSERT stops at the first mismatch.
    for (int m = 0; m < INHERIT_BOXES; ++m)
      ASSERT_EQ(IsDlgButtonChecked(h, kInheritBoxIds[m]), m == n ? BST_CHECKED : BST_UNCHECKED) << "box " << m;
    // Clears the flag and its box before the other direction is tested; otherwise the flag would
    // already be 1 and the box would prove nothing.
    flag = 0;
    page->DataToControls();
    windriver::SetCheck(h, static_cast<WORD>(kInheritBoxIds[n]), 1);
    page->ControlsToData();
    for (int m = 0; m < INHERIT_BOXES; ++m) {
      INHERITBOX o = {};
      InheritBoxAt(m, &o);
      ASSERT_EQ(work.Flags(o.nSituation, o.nKind).At(o.nEntry), m == n ? 1 : 0) << "flag of box " << m;
    }
    // Leaves box and flag cleared for the next round.
    windriver::SetCheck(h, static_cast<WORD>(kInheritBoxIds[n]), 0);
    page->ControlsToData();
  }
  Press(PSBTN_CANCEL);
}

TEST_F(PrjSheet, FlagListsOfAnyStoredLengthOpenWithEveryBoxBound) {
  // Lists as a file may hold them: empty, short, and longer than the groups.
  const int lengths[INHERIT_SITUATIONS][PLACE_KINDS] = {{0, 5, 60}, {3, 0, 13}, {40, 37, 1}};
  for (int s = 0; s < INHERIT_SITUATIONS; ++s)
    for (int k = 0; k < PLACE_KINDS; ++k) {
      cFlagList& f = rec.Flags(s, k);
      f.Reset(lengths[s][k]);
      // Neighbouring entries differ, and the pattern shifts with situation and kind, so an entry
      // read from the wrong list or place tends to show. Situation 0, kind 1 has length 5 and
      // holds 1, 0, 1, 0, 1.
      for (int i = 0; i < f.Size(); ++i) f.At(i) = static_cast<char>((i + s + k) % 2);
    }
  ASSERT_TRUE(rec.Save(ProjectPaths[PP_PRJ_OPTION]));
  struct {
    const char* what;
    bool bFromFile;
  } cases[] = {{"read from the file", true}, {"held in memory as they are", false}};
  // The first case passes the lists through the file. The second opens on the lists exactly as the
  // end of the first left them in memory, with no load in between.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bFromFile) {
      ASSERT_TRUE(rec.Load(ProjectPaths[PP_PRJ_OPTION]));
    }
    Open();
    HWND h = Inherit();
    EXPECT_EQ(sheet->InheritPage()->BoxCount(), INHERIT_BOXES);
    for (int n = 0; n < INHERIT_BOXES; ++n) {
      INHERITBOX b = {};
      InheritBoxAt(n, &b);
      const cFlagList& f = sheet->Working().Flags(b.nSituation, b.nKind);
      // Opening the sheet must lengthen short lists, since each box needs an entry to be bound to.
      // Longer lists may keep their extra entries.
      ASSERT_GE(f.Size(), cEdPrjOption::GroupCount(b.nKind));
      // What the list held shows; entries it lacked show as cleared.
      const int stored = b.nEntry < lengths[b.nSituation][b.nKind] ? (b.nEntry + b.nSituation + b.nKind) % 2 : 0;
      EXPECT_EQ(IsDlgButtonChecked(h, kInheritBoxIds[n]), stored ? BST_CHECKED : BST_UNCHECKED) << n;
      // Inverts each box, including those whose entry was not stored, so OK has to write into the
      // added entries as well. With length 5, entry 4 goes from 1 to 0 and the added entry 5 from
      // 0 to 1.
      windriver::SetCheck(h, static_cast<WORD>(kInheritBoxIds[n]), !stored);
    }
    Press(PSBTN_OK);
    ASSERT_TRUE(Ended());
    for (int n = 0; n < INHERIT_BOXES; ++n) {
      INHERITBOX b = {};
      InheritBoxAt(n, &b);
      const int stored = b.nEntry < lengths[b.nSituation][b.nKind] ? (b.nEntry + b.nSituation + b.nKind) % 2 : 0;
      EXPECT_EQ(rec.Flags(b.nSituation, b.nKind).At(b.nEntry), !stored) << n;
    }
    // The next case starts from the lists as stored again.
    for (int s = 0; s < INHERIT_SITUATIONS; ++s)
      for (int k = 0; k < PLACE_KINDS; ++k) {
        cFlagList& f = rec.Flags(s, k);
        f.Reset(lengths[s][k]);
        for (int i = 0; i < f.Size(); ++i) f.At(i) = static_cast<char>((i + s + k) % 2);
      }
  }
}

TEST_F(PrjSheet, AFailedWriteNamesTheFileKeepsTheOldOneAndTheSheetOpen) {
  // Must come before saves are blocked, as it writes the file that the failed save has to leave
  // alone.
  const std::string before = PrjRecordBytes(rec, ProjectPaths[PP_PRJ_OPTION]);
  // The new file cannot be made where folders of someone else's stand.
  testing_support::BlockSavesOf(ProjectPaths[PP_PRJ_OPTION]);
  // Catches the error box, so the test can read its text and does not wait for a user.
  testing_support::ReportCapture boxes;
  Open();
  windriver::SetCheck(Inherit(), kInheritBoxIds[5], 1);
  Press(PSBTN_OK);
  // A failed save must not end the sheet, or the user's edits would be lost. The box is still set
  // in the working copy, and Cancel below remains the way out.
  EXPECT_FALSE(Ended());
  EXPECT_EQ(closed, 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u) << "one box however many pages were shown";
  EXPECT_EQ(boxes.Boxes()[0], "エラー|data\\PrjOption.dat の保存に失敗しました！");
  EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_PRJ_OPTION]), before);
  Press(PSBTN_CANCEL);
  EXPECT_TRUE(Ended());
}

TEST(PrjInheritTable, ATableThatDoesNotFitTheFlagListsEndsTheEditor) {
  // Copies the table together with the entry after its last box, then puts -1 in place of the last
  // id, so the page finds fewer boxes than the flag lists call for.
  std::vector<int> shortTable(kInheritBoxIds, kInheritBoxIds + INHERIT_BOXES + 1);
  shortTable[INHERIT_BOXES - 1] = -1;
  testing_support::ReportCapture report;
  cEdPrjOption rec;
  // The constructor alone compares the table with the lists; no sheet and no window is needed.
  cPrjOptionInheritPage page(nullptr, nullptr, rec, shortTable.data());
  ASSERT_EQ(report.Boxes().size(), 1u);
  EXPECT_EQ(report.Boxes()[0],
            "エラー|継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)");
  EXPECT_TRUE(report.HasLineContaining("継承データの数が一致しません！"));
  // The report capture records the request to close the editor instead of letting it end the test
  // program. No box may be bound after the mismatch.
  EXPECT_EQ(report.CloseCalls(), 1);
  EXPECT_EQ(report.LastCloseWay(), CLOSE_DESTROY);
  EXPECT_EQ(page.BoxCount(), 0);
}

// ---- the default records' buttons, with a recording maker in the data-window slots

struct PRJMADE {
  int nKind;
  // The edit target at the moment the window was made; it may change later, so it is copied here.
  int nTarget;
  // A void pointer because the three kinds have different record types; only the address is
  // compared.
  void* lpRecord;
  DLG_CLASS* lpOwner;
};
std::vector<PRJMADE> g_prjMade;
int g_prjDeleted = 0;

// A sheet that never shows: it only counts its deletion.
class cPrjRecordedDataWnd : public cPropertySheet {
 public:
  explicit cPrjRecordedDataWnd(DLG_CLASS* lpOwner) : cPropertySheet(1, lpOwner, nullptr) {}
  ~cPrjRecordedDataWnd() override { ++g_prjDeleted; }
};

// Has the signature of a data-window maker. The page must have set the edit target and record
// pointer before it calls this, since they are read from the shared edit state right here. The
// casts give the three pointer types a common one, which the conditional needs. The new sheet is
// left to the caller to delete, and g_prjDeleted shows whether it does.
template <int KIND>
cPropertySheet* PrjRecordDataWnd(DLG_CLASS& owner, cWindowList*, cPropertySheet**) {
  EditState& es = GetEditState();
  void* record = KIND == PALETTE_BLOCK  ? static_cast<void*>(es.lpEditBlock)
                 : KIND == PALETTE_CHARA ? static_cast<void*>(es.lpEditChara)
                                         : static_cast<void*>(es.lpEditItem);
  g_prjMade.push_back({KIND, es.nEditTarget, record, &owner});
  return new cPrjRecordedDataWnd(&owner);
}

// Puts the recorders into the table of makers and restores the earlier entries in its destructor.
// The table is shared by the whole program, so without the restore later tests would open
// recorders instead of data windows.
class cPrjDataSlots {
 public:
  cPrjDataSlots() {
    for (int k = 0; k < 3; ++k) m_old[k] = DataWindowCreators()[k];
    DataWindowCreators()[PALETTE_BLOCK] = PrjRecordDataWnd<PALETTE_BLOCK>;
    DataWindowCreators()[PALETTE_CHARA] = PrjRecordDataWnd<PALETTE_CHARA>;
    DataWindowCreators()[PALETTE_ITEM] = PrjRecordDataWnd<PALETTE_ITEM>;
  }
  ~cPrjDataSlots() {
    for (int k = 0; k < 3; ++k) DataWindowCreators()[k] = m_old[k];
  }

 private:
  DATAWNDCREATOR m_old[3];
};

TEST_F(PrjSheet, TheDefaultButtonsOpenTheDataWindowOnTheProjectDefaultRecord) {
  cPrjDataSlots slots;
  g_prjMade.clear();
  g_prjDeleted = 0;
  // Set to another target first, so the project-default target seen below can only come from the
  // click.
  GetEditState().nEditTarget = EDIT_TARGET_CELL;
  Open();
  HWND h = General();
  // Built after Open because the addresses lie inside the sheet's working copy, which is what the
  // buttons must hand over, not the project's own record.
  const struct {
    WORD button;
    int kind;
    void* record;
  } cases[] = {{IDC_PRJOPT_BLOCK, PALETTE_BLOCK, &sheet->Working().m_DefBlock},
               {IDC_PRJOPT_CHARA, PALETTE_CHARA, &sheet->Working().m_DefChara},
               {IDC_PRJOPT_ITEM, PALETTE_ITEM, &sheet->Working().m_DefItem}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    g_prjMade.clear();
    windriver::Click(h, c.button);
    ASSERT_EQ(g_prjMade.size(), 1u);
    EXPECT_EQ(g_prjMade[0].nKind, c.kind);
    EXPECT_EQ(g_prjMade[0].nTarget, EDIT_TARGET_PROJECT_DEFAULT);
    EXPECT_EQ(g_prjMade[0].lpRecord, c.record);
    EXPECT_EQ(g_prjMade[0].lpOwner, sheet->GeneralPage());
    EXPECT_NE(sheet->GeneralPage()->DataWindow(c.kind), nullptr);
  }
  // A second open of a kind replaces the window of the first.
  windriver::Click(h, IDC_PRJOPT_CHARA);
  EXPECT_EQ(g_prjDeleted, 1);
  Press(PSBTN_CANCEL);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(g_prjDeleted, 4) << "the page's data windows go with it";
}

// A default record stored by its data window is the sheet's until OK or Apply: Cancel
// leaves the project's record and file as they were, OK writes and installs it.
TEST_F(PrjSheet, ADefaultRecordEditedThenCancelledLeavesTheProjectsRecord) {
  cPrjDataSlots slots;
  const std::string before = PrjRecordBytes(rec, ProjectPaths[PP_PRJ_OPTION]);
  const int16_t graphic = rec.m_DefChara.m_sGraphic;
  // Cancel runs first and must leave the number as it was, so the OK round starts from the same
  // value and ends at + 5.
  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    SCOPED_TRACE(button);
    Open();
    windriver::Click(General(), IDC_PRJOPT_CHARA);
    EditState& es = GetEditState();
    ASSERT_EQ(es.nEditTarget, EDIT_TARGET_PROJECT_DEFAULT);
    // The data window must work on the sheet's copy. If this were the project's own record, Cancel
    // could not take the edit back.
    ASSERT_NE(es.lpEditChara, &rec.m_DefChara);
    // What the data window's OK does with its working record.
    cEdChara edited = *es.lpEditChara;
    edited.m_sGraphic = static_cast<int16_t>(graphic + 5);
    // The call needs a stage, common palette and palette for its other targets. Empty ones will
    // do, because this target writes to the record being edited.
    cEdStage stage;
    cEdCommonPalette common;
    cCheckedVector<cEdChara> palette;
    ASSERT_TRUE(WriteBackRecord(es, stage, common, EDIT_TARGET_PROJECT_DEFAULT, es.lpEditChara, EDITCELL(), 0, edited,
                                palette));
    EXPECT_EQ(rec.m_DefChara.m_sGraphic, graphic) << "nothing reaches the project before OK";
    Press(button);
    ASSERT_TRUE(Ended());
    // The pointer led into the closed sheet's working copy, so it has to be null once that copy is
    // gone.
    EXPECT_EQ(es.lpEditChara, nullptr);
    if (button == PSBTN_CANCEL) {
      EXPECT_EQ(rec.m_DefChara.m_sGraphic, graphic);
      EXPECT_EQ(testing_support::ReadFile(ProjectPaths[PP_PRJ_OPTION]), before);
    }
  }
  EXPECT_EQ(rec.m_DefChara.m_sGraphic, graphic + 5);
  cEdPrjOption saved;
  ASSERT_TRUE(saved.Load(ProjectPaths[PP_PRJ_OPTION]));
  EXPECT_EQ(saved.m_DefChara.m_sGraphic, graphic + 5);
  EXPECT_NE(testing_support::ReadFile(ProjectPaths[PP_PRJ_OPTION]), before);
}

// Pictures for docs/screens/ (tests/editor_app_win/make-screens.sh with a filter).
TEST_F(PrjSheet, DISABLED_PictureOfTheGeneralPage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  rec.m_bAutoGamePath = 0;
  rec.m_strGamePath = "Game.exe";
  Open();
  EXPECT_TRUE(windriver::SaveWindowBmp(hSheet, path));
  Press(PSBTN_CANCEL);
}

TEST_F(PrjSheet, DISABLED_PictureOfTheInheritancePage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  Open();
  // Called only to bring the second page to the front before the picture is taken; the handle is
  // not needed.
  Inherit();
  EXPECT_TRUE(windriver::SaveWindowBmp(hSheet, path));
  Press(PSBTN_CANCEL);
}

}  // namespace
