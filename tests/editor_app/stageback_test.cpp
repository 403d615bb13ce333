// The stage background list of the stage settings' basic page and the background dialog,
// through their real dialog procedures.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/files.h"
#include "common/win/dib.h"
#include "editor/controls/refusal.h"
#include "tests/editor_app/dialog_driver.h"
#include "editor/app/stagebackdlg.h"
#include "editor/app/stagebackresid.h"
#include "tests/editor_app/stagesheet_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// Counted by a plain function because the beep hook takes a function pointer without context. The
// fixture's constructor sets it to zero for each test.
int g_stageBackBeeps = 0;
void CountStageBackBeep() { ++g_stageBackBeeps; }

// Leaves the image name and the scroll values at their defaults, so a row made from it shows only
// the colour number.
cEdStageBack ColourBack(int nColour, int bShown) {
  cEdStageBack b;
  b.m_bFillColor = 1;
  b.m_nColor = nColour;
  b.m_bShowFromStart = bShown;
  return b;
}

// Sets the file name alone. The tests lean on the defaults for the rest: the background is shown
// from the start, the fill flag is off, and the colour is 16, which comes to light when colour
// mode is switched on.
cEdStageBack ImageBack(const char* lpFile) {
  cEdStageBack b;
  b.m_strImage = lpFile;
  return b;
}

// A palette whose entries all differ, loaded as the editor's, in the sheet's scratch folder.
class StageBackTest : public stagesheet::SheetTest {
 protected:
  // Everything here has to stand before the sheet opens: the palette the preview draws with, the
  // beep hook, and an empty background list for the test to fill.
  StageBackTest() {
    for (int i = 0; i < 256; ++i) {
      // Blue equals the index, so no two entries match and a preview pixel identifies its entry.
      // Entry 207 is blue 207, green 48, red 103.
      m_table[4 * i] = static_cast<BYTE>(i);            // blue
      m_table[4 * i + 1] = static_cast<BYTE>(255 - i);  // green
      m_table[4 * i + 2] = static_cast<BYTE>(i / 2);    // red
    }
    // A bitmap row is padded to four bytes, so the single 8-bit pixel needs three more. Only the
    // colour table matters to these tests.
    const BYTE row[4] = {1, 0, 0, 0};
    testing_support::WriteFile("Palette.bmp", MakeBmpFile(1, 1, 8, m_table, 256, row, 4));
    EXPECT_TRUE(LoadDibPalette("Palette.bmp"));
    g_stageBackBeeps = 0;
    m_oldBeep = SetRefusalBeepHook(CountStageBackBeep);
    m_stage.m_vBacks.clear();
  }
  ~StageBackTest() override { SetRefusalBeepHook(m_oldBeep); }

  // Hides the base Open so that the handle of the basic page is kept for Press. A test fills
  // m_stage first, because the page shows its own working copy of the backgrounds from then on.
  HWND Open() {
    SheetTest::Open();
    m_hPage = Page(0);
    return m_hPage;
  }

  // Presses a page button (or double-clicks the list); act works the background dialog
  // if one opens. True when one opened.
  bool Press(WORD wButton, const std::function<void(HWND, cStageBackDlg&)>& act) {
    cStageBasicPage* page = m_sheet->Basic();
    // The watcher is set up before the click, since act has to run while the press is still being
    // handled. It takes a function rather than a handle because the dialog does not exist yet. act
    // must close the dialog itself, with OK or cancel.
    cWhenOpen when([page] { return page->BackWindow(); },
                   [&](HWND w) { act(w, *static_cast<cStageBackDlg*>(cStageBackDlg::Instance())); });
    // A list box reports a double click as a notification of its own, so it cannot go through
    // Click like the buttons.
    if (wButton == IDC_STAGEBACK_LIST)
      Command(m_hPage, IDC_STAGEBACK_LIST, LBN_DBLCLK);
    else
      Click(m_hPage, wButton);
    return when.Ran();
  }

  // The page's working copy, not m_stage: what the dialog's OK changes shows up here first.
  const cCheckedVector<cEdStageBack>& Work() { return m_sheet->Basic()->WorkBacks(); }
  std::vector<int> Colours() {
    std::vector<int> out;
    // An image background counts as -1, so comparing the colours also checks which kind each
    // element is.
    for (const cEdStageBack& b : Work()) out.push_back(b.m_bFillColor ? b.m_nColor : -1);
    return out;
  }
  int Current() { return m_sheet->Basic()->Backs().GetCurIndex(); }

  // Four bytes for each of 256 entries. The constructor writes three of them and leaves the fourth
  // at zero.
  BYTE m_table[1024] = {};
  HWND m_hPage = nullptr;
  RefusalBeepHook m_oldBeep = nullptr;
};

TEST_F(StageBackTest, RowsShowTheMarkThenTheColourOrTheFile) {
  m_stage.m_vBacks = {ColourBack(16, 1), ColourBack(16, 0), ImageBack("bmp\\back\\sky.bmp")};
  HWND h = Open();
  const std::vector<std::string> rows = Rows(h, IDC_STAGEBACK_LIST);
  // An assertion, as the lines below index the rows and would read past the end of a shorter list.
  ASSERT_EQ(rows.size(), 4u);  // and the end row
  EXPECT_EQ(rows[0], "1 ○ 色番号16");
  EXPECT_EQ(rows[1], "2 ‐ 色番号16");
  // ImageBack does not set the flag, so the circle here is the default of a new background.
  EXPECT_EQ(rows[2], "3 ○ bmp\\back\\sky.bmp");
  EXPECT_TRUE(m_sheet->Basic()->Backs().IsEndRow(3));
}

TEST_F(StageBackTest, InsertThenCancelLeavesTheListAsItWas) {
  m_stage.m_vBacks = {ColourBack(20, 1), ColourBack(30, 1)};
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {1}, 1);
  EXPECT_TRUE(Press(IDC_STAGEBACK_INSERT, [](HWND w, cStageBackDlg&) {
    // BM_SETCHECK changes the button without telling the parent. The Click after it is what makes
    // the dialog procedure act on the new state.
    SendDlgItemMessageA(w, IDC_STAGEBACK_BYCOLOUR, BM_SETCHECK, BST_CHECKED, 0);
    Click(w, IDC_STAGEBACK_BYCOLOUR);
    Click(w, IDC_CANCEL);
  }));
  EXPECT_EQ(Colours(), (std::vector<int>{20, 30}));
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(SelectedRows(h, IDC_STAGEBACK_LIST), std::vector<int>{1});
  // Two backgrounds and the end row: nothing of the cancelled insertion is left in the list box
  // either.
  EXPECT_EQ(Rows(h, IDC_STAGEBACK_LIST).size(), 3u);
  // The operation is recorded even though the dialog was cancelled.
  EXPECT_EQ(m_sheet->Basic()->Backs().GetLastOp(), LISTOP_INSERT);
}

TEST_F(StageBackTest, InsertThenOkPutsTheNewBackgroundAtTheFormerRow) {
  m_stage.m_vBacks = {ColourBack(20, 1), ColourBack(30, 1)};
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {1}, 1);
  EXPECT_TRUE(Press(IDC_STAGEBACK_INSERT, [](HWND w, cStageBackDlg&) {
    SendDlgItemMessageA(w, IDC_STAGEBACK_BYCOLOUR, BM_SETCHECK, BST_CHECKED, 0);
    Click(w, IDC_STAGEBACK_BYCOLOUR);
    Paste(w, IDC_STAGEBACK_COLOUR, "40");
    Click(w, IDC_OK);
  }));
  // The new element goes in before row 1: {20, 30} becomes {20, 40, 30}. The current row moves
  // from 1 to 2 and so stays on the background with colour 30.
  EXPECT_EQ(Colours(), (std::vector<int>{20, 40, 30}));
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(Rows(h, IDC_STAGEBACK_LIST)[1], "2 ○ 色番号40");
  EXPECT_TRUE(m_stage.m_vBacks.Size() == 2 && m_stage.m_vBacks.At(1).m_nColor == 30) << "the stage waits for the page's OK";
}

TEST_F(StageBackTest, EditingTheEndRowOrAnEmptyListOpensNothing) {
  m_stage.m_vBacks = {ColourBack(20, 1)};
  HWND h = Open();
  // With one background, row 0 is the element and row 1 is the end row.
  SelectRows(h, IDC_STAGEBACK_LIST, {1}, 1);
  // The action is not expected to run. It clicks OK so that a dialog opened by mistake would be
  // closed and reported by the return value.
  EXPECT_FALSE(Press(IDC_STAGEBACK_LIST, [](HWND w, cStageBackDlg&) { Click(w, IDC_OK); }));
  EXPECT_FALSE(Press(IDC_STAGEBACK_EDIT, [](HWND w, cStageBackDlg&) { Click(w, IDC_OK); }));
  EXPECT_EQ(Colours(), std::vector<int>{20});
  // The first row is an element: the double click opens it.
  SelectRows(h, IDC_STAGEBACK_LIST, {0}, 0);
  EXPECT_TRUE(Press(IDC_STAGEBACK_LIST, [](HWND w, cStageBackDlg&) { Click(w, IDC_CANCEL); }));
  EXPECT_EQ(m_sheet->Basic()->Backs().GetLastOp(), LISTOP_EDIT);
}

TEST_F(StageBackTest, TheNinthBackgroundBeepsAndOpensNothing) {
  // Colours 16 to 23 fill the list to its limit of eight. The insertion is then refused before a
  // dialog opens, with exactly one beep through the hook.
  for (int i = 0; i < 8; ++i) m_stage.m_vBacks.push_back(ColourBack(16 + i, 1));
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {0}, 0);
  EXPECT_FALSE(Press(IDC_STAGEBACK_INSERT, [](HWND w, cStageBackDlg&) { Click(w, IDC_OK); }));
  EXPECT_EQ(g_stageBackBeeps, 1);
  EXPECT_EQ(Work().Size(), 8);
}

TEST_F(StageBackTest, CancelAfterAnEditLeavesTheBackgroundUnchanged) {
  m_stage.m_vBacks = {ColourBack(20, 1)};
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {0}, 0);
  EXPECT_TRUE(Press(IDC_STAGEBACK_EDIT, [](HWND w, cStageBackDlg&) {
    // Both a number field and a check box are altered, so the cancel has to discard edits from
    // either kind of control.
    Paste(w, IDC_STAGEBACK_COLOUR, "99");
    SendDlgItemMessageA(w, IDC_STAGEBACK_SHOWN, BM_SETCHECK, BST_UNCHECKED, 0);
    Click(w, IDC_STAGEBACK_SHOWN);
    Click(w, IDC_CANCEL);
  }));
  ASSERT_EQ(Work().Size(), 1);
  EXPECT_EQ(Work().At(0).m_nColor, 20);
  EXPECT_EQ(Work().At(0).m_bShowFromStart, 1);
  EXPECT_EQ(Rows(h, IDC_STAGEBACK_LIST)[0], "1 ○ 色番号20");
}

TEST_F(StageBackTest, AColourOutsideTheRangeIsClampedAndPreviewed) {
  m_stage.m_vBacks = {ColourBack(20, 1)};
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {0}, 0);
  struct Case {
    const char* lpTyped;
    int nShown;
  };
  // 300 lies above the highest colour and becomes 207, while 100 is kept. OK stores the result, so
  // the second round starts from 207 and shows that the pasted text replaces the old one.
  for (const Case& c : {Case{"300", 207}, Case{"100", 100}}) {
    std::string text;
    DWORD pixel = 0;
    EXPECT_TRUE(Press(IDC_STAGEBACK_EDIT, [&](HWND w, cStageBackDlg& dlg) {
      Paste(w, IDC_STAGEBACK_COLOUR, c.lpTyped);
      // Read before OK is clicked: the field itself is corrected as the text arrives, not only the
      // stored value.
      text = Text(w, IDC_STAGEBACK_COLOUR);
      const cDibBitmap& canvas = dlg.Preview().Canvas();
      EXPECT_EQ(canvas.GetWidth(), 32);
      EXPECT_EQ(canvas.GetHeight(), 32);
      // The last pixel of the 32 x 32 canvas, at four bytes a pixel. Without bits, pixel stays
      // zero, which differs from both expected colours, so the comparison below fails instead of
      // the copy crashing.
      if (canvas.GetBits()) std::memcpy(&pixel, canvas.GetBits() + canvas.GetStride() * 31 + 4 * 31, 4);
      Click(w, IDC_OK);
    }));
    EXPECT_EQ(text, std::to_string(c.nShown)) << c.lpTyped;
    DWORD want = 0;
    // Copies blue, green and red into the low three bytes, the order of a 32-bit pixel. Entry 207
    // gives 0x6730CF. The fourth byte is masked off in the comparison because the table does not
    // define it.
    std::memcpy(&want, m_table + 4 * c.nShown, 3);
    EXPECT_EQ(pixel & 0xFFFFFF, want) << c.lpTyped;
    EXPECT_EQ(Work().At(0).m_nColor, c.nShown) << c.lpTyped;
  }
}

TEST_F(StageBackTest, ColourModeGreysTheImageAndKeepsItsValues) {
  cEdStageBack b = ImageBack("bmp\\back\\hill.bmp");
  // The values differ from each other and from zero, so a field that was cleared or swapped would
  // show after OK.
  b.m_dScrollX = 0.5;
  b.m_dScrollY = -1.25;
  b.m_bAutoScrollX = 1;
  m_stage.m_vBacks = {b};
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {0}, 0);
  const WORD imageSide[] = {IDC_STAGEBACK_IMAGE, IDC_STAGEBACK_BROWSE, IDC_STAGEBACK_SPEEDX,
                            IDC_STAGEBACK_SPEEDY, IDC_STAGEBACK_AUTOX, IDC_STAGEBACK_AUTOY};
  EXPECT_TRUE(Press(IDC_STAGEBACK_EDIT, [&](HWND w, cStageBackDlg&) {
    for (WORD id : imageSide) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, id))) << id;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_STAGEBACK_COLOUR)));
    SendDlgItemMessageA(w, IDC_STAGEBACK_BYCOLOUR, BM_SETCHECK, BST_CHECKED, 0);
    Click(w, IDC_STAGEBACK_BYCOLOUR);
    // Colour mode disables the image controls but does not empty them, so OK still writes their
    // values back beside the fill flag.
    for (WORD id : imageSide) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_STAGEBACK_COLOUR)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_STAGEBACK_SHOWN)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_STAGEBACK_FRONT)));
    Click(w, IDC_OK);
  }));
  const cEdStageBack& after = Work().At(0);
  EXPECT_EQ(after.m_bFillColor, 1);
  EXPECT_STREQ(after.m_strImage.GetStr(), "bmp\\back\\hill.bmp");
  EXPECT_DOUBLE_EQ(after.m_dScrollX, 0.5);
  EXPECT_DOUBLE_EQ(after.m_dScrollY, -1.25);
  EXPECT_EQ(after.m_bAutoScrollX, 1);
  // The 16 was never typed: it is the colour the image background had all along.
  EXPECT_EQ(Rows(h, IDC_STAGEBACK_LIST)[0], "1 ○ 色番号16");
}

// A file chosen in the project becomes relative; one on another drive has no relative
// path and leaves the field as it was.
TEST_F(StageBackTest, AChosenImageIsMadeRelativeOrLeftOut) {
  char here[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, here), 2u);
  // Picks a drive other than the current one, which is what leaves the file without a relative
  // path: on Z: it is C, on any other drive Z.
  const char other = (here[0] == 'Z' || here[0] == 'z') ? 'C' : 'Z';
  char folder[MAX_PATH];
  // Wine's Z: is the host's root, writable only below /tmp.
  std::snprintf(folder, sizeof folder, "%c:%s\\korvane-back-%lu", other, other == 'Z' ? "\\tmp" : "",
                GetCurrentProcessId());
  // The process id keeps parallel runs apart. A folder left by an earlier run with the same id is
  // accepted.
  ASSERT_TRUE(CreateDirectoryA(folder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << folder;
  const std::string farFile = std::string(folder) + "\\far.bmp";
  testing_support::WriteFile(farFile, "BM");
  MakeFolder("bmp");
  MakeFolder("bmp\\back");
  testing_support::WriteFile("bmp\\back\\sky.bmp", "BM");
  m_stage.m_vBacks = {ImageBack("old.bmp")};
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {0}, 0);
  // The file on the other drive comes first because it must leave "old.bmp" in place. The second
  // case then replaces that name, and the order would not work the other way round.
  const struct {
    std::string chosen;
    const char* lpShown;
  } cases[] = {{farFile, "old.bmp"}, {m_dir.Path() + "\\bmp\\back\\sky.bmp", ".\\bmp\\back\\sky.bmp"}};
  for (const auto& c : cases) {
    std::string shown;
    bool found = false;
    EXPECT_TRUE(Press(IDC_STAGEBACK_EDIT, [&](HWND w, cStageBackDlg&) {
      // Has to exist before the browse button is clicked, since the file dialog runs inside that
      // click.
      driver::cFileDialogUser user("ビットマップの選択", c.chosen);
      Click(w, IDC_STAGEBACK_BROWSE);
      found = user.Found();
      shown = Text(w, IDC_STAGEBACK_IMAGE);
      Click(w, IDC_OK);
    }));
    EXPECT_TRUE(found) << c.chosen;
    EXPECT_EQ(shown, c.lpShown) << c.chosen;
    EXPECT_STREQ(Work().At(0).m_strImage.GetStr(), c.lpShown) << c.chosen;
  }
  // This folder lies outside the test's scratch folder and is removed by hand, the file first
  // because a folder must be empty to be removed.
  DeleteFileA(farFile.c_str());
  RemoveDirectoryA(folder);
}

// Not part of the suite: the picture of the dialog for the documentation, written to
// the path in KORVANE_SHOT.
TEST_F(StageBackTest, DISABLED_Screenshot) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  cEdStageBack b = ImageBack("bmp\\back\\mountains.bmp");
  b.m_nColor = 120;
  b.m_dScrollX = 0.25;
  b.m_dScrollY = 0;
  m_stage.m_vBacks = {b};
  HWND h = Open();
  SelectRows(h, IDC_STAGEBACK_LIST, {0}, 0);
  EXPECT_TRUE(Press(IDC_STAGEBACK_EDIT, [&](HWND w, cStageBackDlg& dlg) {
    SetWindowPos(w, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // Ten rounds of handling messages, repainting and waiting 50 ms give the window about half a
    // second to settle. The colour preview is drawn last in each round, after the controls around
    // it.
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      dlg.DrawColour();
      Sleep(50);
    }
    EXPECT_TRUE(windriver::SaveWindowBmp(w, path));
    Click(w, IDC_CANCEL);
  }));
}

TEST(StageBackCountSel, CountsTheSetFlags) {
  struct Case {
    std::vector<int> flags;
    int n;
  };
  // Any value but zero counts as set, and values are not added up: {0, 2, -1} gives 2, where a sum
  // would give 1.
  for (const Case& c : {Case{{}, 0}, Case{{0, 0}, 0}, Case{{1, 0, 1}, 2}, Case{{0, 2, -1}, 2}}) {
    cCheckedVector<int> v;
    for (int f : c.flags) v.push_back(f);
    EXPECT_EQ(cListCtrlBase::CountSel(v), c.n);
  }
}

}  // namespace
