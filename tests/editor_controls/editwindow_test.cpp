/*
 * Drives the frame list of a test effect page through real button clicks and checks the window
 * that edits one frame. A fixture builds a small database, opens the page over it and, for each
 * press, arms a callback that types a number and ends the frame window with OK or Cancel. Results
 * are read from the page's working copy, since the database keeps its old frames until the page
 * itself gets OK. The last test calls the list control directly to see what happens to other
 * listed windows meanwhile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor_controls/beeps.h"
#include "tests/editor_controls/effect_page.h"
#include "tests/editor_controls/values_page.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// Effect "E" (element 1) with the given frames, each shown for 1.
cCheckedVector<cEdEffect> OneEffect(const std::vector<int>& frames) {
  // Two elements are made because the page's first list row stands for element 1; element 0 stays
  // at its defaults.
  cCheckedVector<cEdEffect> db(2);
  db.At(1).m_strName = "E";
  for (int f : frames) {
    cEdEffectFrame fr;
    fr.m_nFrame = f;
    fr.m_nTime = 1;
    db.At(1).m_vFrame.push_back(fr);
  }
  return db;
}

// Compares by frame number alone, so a changed time would not show in these lists.
std::vector<int> Numbers(const cCheckedVector<cEdEffectFrame>& v) {
  std::vector<int> out;
  for (const cEdEffectFrame& f : v) out.push_back(f.m_nFrame);
  return out;
}

struct Fixture {
  // The page keeps the address of db, so db must stay declared before page: members are built in
  // that order and destroyed in reverse.
  explicit Fixture(const std::vector<int>& frames) : db(OneEffect(frames)), page(&db) {
    g_beeps = 0;
    page.Create(0, 0);
    h = page.GetHwnd();
  }
  // Closes the window while page and db still exist; the members go only after this body has run.
  ~Fixture() { page.Close(0); }
  // Presses a frame button; the frame window, if one opens, gets the frame number typed
  // and then OK (ok) or cancel.
  bool Press(WORD wButton, const char* lpFrame, bool ok) {
    // Armed before the click, because the click comes back only after the frame window has ended.
    cWhenOpen when([this] { return page.FrameWindow(); },
                   [&](HWND w) {
                     // Emptied first, or the typed digits would join the number already shown.
                     SetDlgItemTextA(w, IDC_F_FRAME, "");
                     Type(w, IDC_F_FRAME, lpFrame);
                     Click(w, ok ? IDC_OK : IDC_CANCEL);
                   });
    Click(h, wButton);
    // False means that no frame window opened during the click.
    return when.Ran();
  }
  std::vector<int> Work() const { return Numbers(page.work.At(1).m_vFrame); }
  int Current() { return page.frames.m_Ctrl.GetCur(); }
  cCheckedVector<cEdEffect> db;
  cEffectTestPage page;
  HWND h = nullptr;
  testing_support::cScopedHook<RefusalBeepHook> beep{SetRefusalBeepHook, CountBeep};
};
}  // namespace

// Cancel comes first on the same fixture, so the OK step also shows that a cancelled edit leaves
// the row ready to be edited again.
TEST(EditWindow, EditWithOkChangesTheFrameAndTheEffectCancelNothing) {
  Fixture f({10, 11});
  SelectRows(f.h, IDC_E_FRAMES, {1}, 1);
  EXPECT_TRUE(f.Press(IDC_E_EDIT, "77", false));
  EXPECT_EQ(f.Work(), (std::vector<int>{10, 11}));
  EXPECT_TRUE(f.Press(IDC_E_EDIT, "77", true));
  EXPECT_EQ(f.Work(), (std::vector<int>{10, 77}));
  EXPECT_EQ(Rows(f.h, IDC_E_FRAMES)[1], "77-1");
  EXPECT_EQ(f.page.frames.m_Ctrl.GetLastOp(), LISTOP_EDIT);
  EXPECT_EQ(Numbers(f.db.At(1).m_vFrame), (std::vector<int>{10, 11})) << "the database waits for the page's OK";
}

TEST(EditWindow, NoWindowOnTheEndRow) {
  Fixture f({10});
  SelectRows(f.h, IDC_E_FRAMES, {1}, 1);
  EXPECT_FALSE(f.Press(IDC_E_EDIT, "5", true));
  cFrameTestWnd* slot = nullptr;
  // Called directly as well, since Press tells only whether a window opened and not what
  // EditCurrent returns.
  EXPECT_EQ(f.page.frames.m_Ctrl.EditCurrent(slot, IDD_TEST_EFFECTFRAME, nullptr, EDITWND_LEAVE, 1), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(f.Work(), std::vector<int>{10});
}

// The frame is inserted before its window opens, so Cancel has to remove it again and put the
// current row back to 1. The last operation still reads as an insert.
TEST(EditWindow, InsertAndEditThenCancelTakesTheNewFrameAway) {
  Fixture f({10, 11, 12});
  SelectRows(f.h, IDC_E_FRAMES, {1}, 1);
  EXPECT_TRUE(f.Press(IDC_E_INSERT, "5", false));
  EXPECT_EQ(f.Work(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(f.Current(), 1);
  EXPECT_EQ(SelectedRows(f.h, IDC_E_FRAMES), std::vector<int>{1});
  EXPECT_EQ(f.page.frames.m_Ctrl.GetLastOp(), LISTOP_INSERT);
}

// Each accepted insert moves the current row on with the old frame. From row 0, 101 lands at 0 and
// the current row becomes 1; 102 then lands at 1 and it becomes 2, still on frame 1.
TEST(EditWindow, InsertAndEditTwiceBuildsARunBeforeTheCurrentFrame) {
  Fixture f({1, 2});  // [A, B]
  SelectRows(f.h, IDC_E_FRAMES, {0}, 0);
  EXPECT_TRUE(f.Press(IDC_E_INSERT, "101", true));
  EXPECT_TRUE(f.Press(IDC_E_INSERT, "102", true));
  EXPECT_EQ(f.Work(), (std::vector<int>{101, 102, 1, 2}));
  EXPECT_EQ(f.Current(), 2);
  EXPECT_EQ(f.page.frames.m_Ctrl.GetCurIndex(), 2);
}

// The end row moves down with each append: it is row 1 with one frame and row 3 after two inserts.
TEST(EditWindow, InsertAndEditOnTheEndRowAppendsInOrder) {
  Fixture f({1});
  SelectRows(f.h, IDC_E_FRAMES, {1}, 1);
  EXPECT_TRUE(f.Press(IDC_E_INSERT, "101", true));
  EXPECT_TRUE(f.Press(IDC_E_INSERT, "102", true));
  EXPECT_EQ(f.Work(), (std::vector<int>{1, 101, 102}));
  EXPECT_TRUE(f.page.frames.m_Ctrl.IsEndRow(f.Current()));
}

TEST(EditWindow, NinetyNineFramesBeepAndOpenNothing) {
  std::vector<int> many;
  for (int i = 0; i < 99; ++i) many.push_back(i);
  Fixture f(many);
  SelectRows(f.h, IDC_E_FRAMES, {0}, 0);
  EXPECT_FALSE(f.Press(IDC_E_INSERT, "5", true));
  EXPECT_EQ(g_beeps, 1);
  EXPECT_EQ(f.page.work.At(1).m_vFrame.Size(), 99);
}

// While the element's window runs, mode 1 hides and mode 2 disables the listed windows;
// whether it ends with OK or Cancel they come back, and mode 0 leaves them alone.
TEST(EditWindow, TheModeHidesOrDisablesTheListedWindowsUntilTheWindowEnds) {
  struct Case {
    int nMode;
    bool bOk;
    bool bShownDuring, bEnabledDuring;
    int nResult;
  } cases[] = {
      {EDITWND_HIDE_OTHERS, true, false, true, 1},   {EDITWND_HIDE_OTHERS, false, false, true, 0},
      {EDITWND_DISABLE_OTHERS, true, true, false, 1}, {EDITWND_DISABLE_OTHERS, false, true, false, 0},
      {EDITWND_LEAVE, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.nMode << (c.bOk ? " OK" : " Cancel"));
    Fixture f({10, 11});
    // Another window of the editor, listed as the modeless ones are.
    cValuesPage other;
    other.Create(0, 0);
    HWND hOther = other.GetHwnd();
    ASSERT_NE(hOther, nullptr);
    // Shown explicitly, so that a hidden state seen in the callback can only come from the mode.
    ShowWindow(hOther, SW_SHOW);
    cWindowList listed;
    listed.Add(&other);
    SelectRows(f.h, IDC_E_FRAMES, {1}, 1);
    cFrameTestWnd* slot = nullptr;
    bool shown = true, enabled = true;
    // The slot is captured by reference because it is null now and gets its window only inside
    // EditCurrent.
    cWhenOpen when([&slot]() -> HWND { return slot ? slot->GetHwnd() : nullptr; },
                   [&](HWND w) {
                     shown = IsWindowVisible(hOther) != 0;
                     enabled = IsWindowEnabled(hOther) != 0;
                     Click(w, c.bOk ? IDC_OK : IDC_CANCEL);
                   });
    EXPECT_EQ(f.page.frames.m_Ctrl.EditCurrent(slot, IDD_TEST_EFFECTFRAME, &listed, c.nMode, 1), c.nResult);
    // Both flags start as true, which is what mode 0 expects, so this check is what proves the
    // callback set them.
    EXPECT_TRUE(when.Ran());
    EXPECT_EQ(shown, c.bShownDuring);
    EXPECT_EQ(enabled, c.bEnabledDuring);
    EXPECT_TRUE(IsWindowVisible(hOther));
    EXPECT_TRUE(IsWindowEnabled(hOther));
    // The list was given the page's address, so the entry is taken out before the page closes.
    listed.Remove(&other);
    other.Close(0);
  }
}
