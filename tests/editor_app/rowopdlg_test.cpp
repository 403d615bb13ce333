// The data-move dialog through its real dialog procedure, on palettes of its own.
#include "editor/app/rowopdlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "editor/app/rowopresid.h"
#include "model/placeable_inherit.h"
#include "tests/support/win/windriver.h"

namespace {

using windriver::ChooseItem;
using windriver::Click;
using windriver::Paste;
using windriver::Text;

// Each row is named after its starting index, entry 0 included, so the names show where every row
// went after an operation.
template <class T>
void NameRows(cCheckedVector<T>& v, int n) {
  v.Reset(n);
  for (int i = 0; i < n; ++i) v[i].m_strName.Set(std::to_string(i).c_str());
}

// Joins the names with single spaces: three fresh rows give "0 1 2".
template <class T>
std::string RowNames(const cCheckedVector<T>& v) {
  std::string s;
  for (const T& e : v) s += (s.empty() ? "" : " ") + std::string(e.m_strName.GetStr());
  return s;
}

// The edit state, the stage and the common palette belong to the fixture, so a test can read them
// after the dialog is gone. All six palettes start with ten rows, 0 to 9.
struct RowOpFixture {
  EditState st;
  cEdStage stage;
  cEdCommonPalette common;
  RowOpFixture() {
    NameRows(common.m_vBlocks, 10);
    NameRows(common.m_vCharas, 10);
    NameRows(common.m_vItems, 10);
    NameRows(stage.m_vPalBlocks, 10);
    NameRows(stage.m_vPalCharas, 10);
    NameRows(stage.m_vPalItems, 10);
  }
  // The dialog run modal on one palette; act works it once it is open.
  int Run(int nPalette, int nKind, const std::function<void(HWND)>& act) {
    cRowOpDlg dlg(nullptr, 0, nullptr, st, stage, common, nPalette, nKind, 40, 40);
    bool opened = false;
    // The flag tells a dialog that never opened from one that was cancelled, as a cancel also
    // gives 0.
    int result = windriver::RunModal(&dlg, act, &opened);
    EXPECT_TRUE(opened) << "the dialog never opened";
    return result;
  }
};

TEST(RowOpDialog, OpensOnTheFirstEntryWithMoveChosen) {
  RowOpFixture f;
  f.Run(PALETTE_COMMON, PALETTE_BLOCK, [](HWND h) {
    char caption[64] = "";
    GetWindowTextA(h, caption, sizeof caption);
    EXPECT_STREQ(caption, "データの移動");
    EXPECT_EQ(Text(h, IDC_ROWOP_FIRST), "1");
    EXPECT_EQ(Text(h, IDC_ROWOP_LAST), "1");
    EXPECT_EQ(Text(h, IDC_ROWOP_DEST), "1");
    // Position 0 in the list is the move. The same positions serve as the operation values
    // ROWS_MOVE, ROWS_COPY_INSERT and ROWS_DELETE in the tests below.
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_ROWOP_OPERATION, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_ROWOP_OPERATION, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(h, IDC_ROWOP_OPERATION), "移動");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_ROWOP_BITMAP)));
    Click(h, IDC_CANCEL);
  });
}

TEST(RowOpDialog, DeleteGreysTheDestination) {
  RowOpFixture f;
  f.Run(PALETTE_STAGE, PALETTE_CHARA, [](HWND h) {
    HWND dest = GetDlgItem(h, IDC_ROWOP_DEST), spin = GetDlgItem(h, IDC_ROWOP_DEST_SPIN);
    struct {
      int pos;
      // The steps go in and out of delete twice, so enabling the controls again is tested as well
      // as greying them.
      bool enabled;
    } const steps[] = {{2, false}, {0, true}, {2, false}, {1, true}};
    for (const auto& s : steps) {
      ChooseItem(h, IDC_ROWOP_OPERATION, s.pos);
      EXPECT_EQ(IsWindowEnabled(dest) != 0, s.enabled) << "operation " << s.pos;
      EXPECT_EQ(IsWindowEnabled(spin) != 0, s.enabled) << "operation " << s.pos;
    }
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_ROWOP_FIRST)));
    Click(h, IDC_CANCEL);
  });
}

TEST(RowOpDialog, NumbersStayInsideThePalette) {
  RowOpFixture f;
  f.Run(PALETTE_COMMON, PALETTE_ITEM, [](HWND h) {
    // A number above the maximum is cut at once, without waiting for the focus to leave.
    Paste(h, IDC_ROWOP_FIRST, "40");
    EXPECT_EQ(Text(h, IDC_ROWOP_FIRST), "9") << "the last entry of 10";
    // The destination is the row to insert before, so it may be one higher than a source row: 10
    // means after row 9, at the end.
    Paste(h, IDC_ROWOP_DEST, "40");
    EXPECT_EQ(Text(h, IDC_ROWOP_DEST), "10") << "one past the last entry";
    Paste(h, IDC_ROWOP_LAST, "0");
    windriver::KillFocus(h, IDC_ROWOP_LAST);  // below the minimum a number waits for more digits until then
    EXPECT_EQ(Text(h, IDC_ROWOP_LAST), "1") << "entry 0 cannot be chosen";
    Click(h, IDC_CANCEL);
  });
  EXPECT_EQ(RowNames(f.common.m_vItems), "0 1 2 3 4 5 6 7 8 9");
}

// OK applies the operation to the palette the dialog was opened on and marks its owner.
TEST(RowOpDialog, OkChangesThePaletteAndMarksItsOwner) {
  // The numbers are texts because they are pasted into the edit boxes. A destination counts in the
  // rows as they were before the operation: moving 3 to 8 puts it before the old row 8, so it ends
  // up at index 7. The delete has a destination only to fill the field.
  struct Case {
    const char* what;
    int palette, kind;
    const char *first, *last, *dest;
    int op;
    const char* want;
  } const cases[] = {
      {"delete 5-9 of the stage's blocks", PALETTE_STAGE, PALETTE_BLOCK, "5", "9", "1", ROWS_DELETE, "0 1 2 3 4"},
      {"move 3 to 8 in the common charas", PALETTE_COMMON, PALETTE_CHARA, "3", "3", "8", ROWS_MOVE,
       "0 1 2 4 5 6 7 3 8 9"},
      {"copy 2-4 to the end of the stage's items", PALETTE_STAGE, PALETTE_ITEM, "2", "4", "10", ROWS_COPY_INSERT,
       "0 1 2 3 4 5 6 7 8 9 2 3 4"},
  };
  for (const Case& k : cases) {
    RowOpFixture f;
    // A picked row and a full clipboard, so that the effect of the operation on both can be seen.
    f.st.nPickedIndex = 7;
    f.st.bClipFull = 1;
    const int result = f.Run(k.palette, k.kind, [&k](HWND h) {
      ChooseItem(h, IDC_ROWOP_OPERATION, k.op);
      Paste(h, IDC_ROWOP_FIRST, k.first);
      Paste(h, IDC_ROWOP_LAST, k.last);
      Paste(h, IDC_ROWOP_DEST, k.dest);
      Click(h, IDC_OK);
    });
    EXPECT_EQ(result, IDOK) << k.what;
    // The owner decides which palette is read back and which of the two modified flags must be
    // set; the other flag has to stay 0.
    const bool stage = k.palette == PALETTE_STAGE;
    std::string got = k.kind == PALETTE_BLOCK   ? RowNames(stage ? f.stage.m_vPalBlocks : f.common.m_vBlocks)
                      : k.kind == PALETTE_CHARA ? RowNames(stage ? f.stage.m_vPalCharas : f.common.m_vCharas)
                                                : RowNames(stage ? f.stage.m_vPalItems : f.common.m_vItems);
    EXPECT_EQ(got, k.want) << k.what;
    EXPECT_EQ(f.st.bStageModified, stage ? 1 : 0) << k.what;
    EXPECT_EQ(f.st.bCommonPaletteModified, stage ? 0 : 1) << k.what;
    EXPECT_EQ(f.st.bClipFull, 0) << k.what;
    // Deleting 5 to 9 leaves rows 0 to 4, so the pick at 7 falls back to 4, the last row. After
    // the move and the copy, index 7 still exists and the pick stays.
    EXPECT_EQ(f.st.nPickedIndex, k.op == ROWS_DELETE ? 4 : 7) << k.what;
    // Only the chosen palette changed.
    EXPECT_EQ(RowNames(stage ? f.common.m_vBlocks : f.stage.m_vPalBlocks), "0 1 2 3 4 5 6 7 8 9") << k.what;
  }
}

TEST(RowOpDialog, CancelAndTheCloseBoxChangeNothing) {
  // Both ways out must end alike, with the result 0.
  const std::function<void(HWND)> ways[] = {
      [](HWND h) { Click(h, IDC_CANCEL); },
      [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); },
  };
  for (const auto& leave : ways) {
    RowOpFixture f;
    const int result = f.Run(PALETTE_STAGE, PALETTE_BLOCK, [&leave](HWND h) {
      ChooseItem(h, IDC_ROWOP_OPERATION, ROWS_DELETE);
      // With the first row still at 1 this would delete rows 1 to 9, so an operation that ran
      // despite the cancel would leave only "0".
      Paste(h, IDC_ROWOP_LAST, "9");
      leave(h);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(RowNames(f.stage.m_vPalBlocks), "0 1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(f.st.bStageModified, 0);
  }
}

}  // namespace

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set to
// the BMP to write, for the documentation's picture of the dialog.
TEST(RowOpDialogScreenshot, DISABLED_Dialog) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  RowOpFixture f;
  bool saved = false;
  f.Run(PALETTE_STAGE, PALETTE_CHARA, [&](HWND h) {
    Paste(h, IDC_ROWOP_FIRST, "3");
    Paste(h, IDC_ROWOP_LAST, "5");
    Paste(h, IDC_ROWOP_DEST, "8");
    ChooseItem(h, IDC_ROWOP_OPERATION, ROWS_COPY_INSERT);
    // SWP_NOSIZE keeps the dialog's own size, so the two zeros are ignored.
    SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // Ten rounds of 50 ms, about half a second. Waiting messages are handled and the whole window,
    // frame and children included, is redrawn each time, so the picture is not taken half painted.
    for (int i = 0; i < 10; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      Sleep(50);
    }
    // The picture has to be taken before the click on cancel, which ends the dialog.
    saved = windriver::SaveWindowBmp(h, path);
    Click(h, IDC_CANCEL);
  });
  EXPECT_TRUE(saved);
}
