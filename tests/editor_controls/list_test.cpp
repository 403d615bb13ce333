/*
 * Drives a record list on a hidden page by selecting rows, typing and calling the list directly,
 * then compares the rows shown, the selection, the edited vector and the buffer. A test builds its
 * source vector first and an OpenPage over it second; selecting loads the buffer, an edit goes
 * from there into work and the row, and src waits for ControlsToData. A refused command shows as a
 * return of 0 and a beep, counted in g_beeps. An element's index is its row plus nFirst, so
 * database lists, which hide element 0, run one ahead of their rows. Frames(n) numbers from 0, so
 * a frame number tells which element moved where.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor_controls/beeps.h"
#include "tests/editor_controls/list_page.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// Beeps counted and boxes recorded for the test's life.
struct Recorders {
  // The body runs after the members are built, so the count starts at zero with CountBeep already
  // hooked in.
  Recorders() { g_beeps = 0; }
  testing_support::ReportCapture report;
  testing_support::cScopedHook<RefusalBeepHook> beep{SetRefusalBeepHook, CountBeep};
};

// A page over src opened hidden; closed with the object.
struct OpenPage {
  // The page keeps the address of src, so a test declares the vector before the OpenPage and it is
  // destroyed after it.
  OpenPage(const LISTSETTINGS& s, cCheckedVector<cEdAnimeFrame>* src, WORD wTemplate = IDD_TEST_LIST)
      : page(s, src, wTemplate) {
    page.Create(0, 0);
    h = page.GetHwnd();
  }
  ~OpenPage() { page.Close(0); }
  cRecordListCtrl<cEdAnimeFrame>& List() { return page.List(); }
  std::vector<std::string> Rows() const { return windriver::Rows(h, IDC_L_LIST); }
  std::vector<int> Selected() const { return SelectedRows(h, IDC_L_LIST); }
  cFramePage page;
  HWND h = nullptr;
};

const std::string kEndRow(64, '-');

// Database-like settings without their command set, for tests that need no resources.
LISTSETTINGS Settings(LISTSETTINGS s, int nMin, int nMax, int nFirst, int bEndRow, int bMulti = 1) {
  s.nMin = nMin;
  s.nMax = nMax;
  s.nFirst = nFirst;
  s.bEndRow = bEndRow;
  s.bMulti = bMulti;
  return s;
}
}  // namespace

TEST(RecordList, DatabaseRowsAreNumberedAfterTheHiddenElement) {
  // Three elements give two numbered rows and the end row; "2 2-1" is number 2, frame 2, time 1.
  // With eleven elements ten are shown, and the numbers are padded to the width of "10", which
  // makes the first "01".
  cCheckedVector<cEdAnimeFrame> three = Frames(3);
  OpenPage p(DatabaseListSettings, &three);
  EXPECT_EQ(p.Rows(), (std::vector<std::string>{"1 1-1", "2 2-1", kEndRow}));
  cCheckedVector<cEdAnimeFrame> eleven = Frames(11);
  OpenPage q(DatabaseListSettings, &eleven);
  std::vector<std::string> rows = q.Rows();
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "01 1-1");
  EXPECT_EQ(rows[9], "10 10-1");
  EXPECT_EQ(rows[10], kEndRow);
  // Element 0 is neither shown nor loaded.
  EXPECT_EQ(q.page.buf.m_nFrame, 1);
  EXPECT_EQ(q.List().GetCurIndex(), 1);
}

TEST(RecordList, TheEndRowLoadsTheEmptyElementAndStoresNothing) {
  cCheckedVector<cEdAnimeFrame> src = Frames(3);
  OpenPage p(DatabaseListSettings, &src);
  // Rows 0 and 1 show elements 1 and 2, so row 2 is the end row.
  SelectRows(p.h, IDC_L_LIST, {2}, 2);
  EXPECT_EQ(p.page.buf.m_nFrame, p.List().Empty().m_nFrame);
  EXPECT_EQ(p.page.buf.m_nTime, p.List().Empty().m_nTime);
  EXPECT_EQ(p.List().OnSelChange(), 0);
  std::vector<int> before = FrameNumbers(p.page.work);
  // The 77 is a marker: it would turn up in work if StoreBuffer wrote the buffer while the end row
  // is current.
  p.page.buf.m_nFrame = 77;
  EXPECT_EQ(p.List().StoreBuffer(), 0);
  EXPECT_EQ(FrameNumbers(p.page.work), before);
  // Selecting another row shows its element everywhere and writes nothing back.
  SelectRows(p.h, IDC_L_LIST, {1}, 1);
  EXPECT_EQ(p.page.buf.m_nFrame, 2);
  EXPECT_EQ(Text(p.h, IDC_L_FRAME), "2");
  EXPECT_EQ(FrameNumbers(p.page.work), before);
}

TEST(RecordList, AnEditUpdatesTheElementAndItsRowAtOnce) {
  cCheckedVector<cEdAnimeFrame> src = Frames(3);
  OpenPage p(DatabaseListSettings, &src);
  SelectRows(p.h, IDC_L_LIST, {1}, 1);
  // The field is emptied first, since the typed digits would otherwise join the time already
  // there. Row 1 is element 2, which is why work.At(2) changes.
  SetDlgItemTextA(p.h, IDC_L_TIME, "");
  Type(p.h, IDC_L_TIME, "42");
  EXPECT_EQ(p.page.work.At(2).m_nTime, 42);
  EXPECT_EQ(p.Rows()[1], "2 2-42");
  SetCheck(p.h, IDC_L_COMMAND, BST_CHECKED);
  EXPECT_EQ(p.Rows()[1], "2 実行 2-42");
  EXPECT_EQ(src.At(2).m_nTime, 1) << "the source changes only when the page's changes are accepted";
  p.page.ControlsToData();
  EXPECT_EQ(src.At(2).m_nTime, 42);
}

TEST(RecordList, EmptyListWithoutMinimumOrEndRowHasNoCurrentRow) {
  cCheckedVector<cEdAnimeFrame> none;
  // nMin 0 lets the vector stay empty and bEndRow 0 adds no row, so the page's own SetCurSel(0, 1)
  // at opening finds nothing to select and both indexes are -1.
  OpenPage p(Settings(FrameListSettings, 0, 99, 0, 0), &none);
  EXPECT_EQ(p.List().GetCurSel(), -1);
  EXPECT_EQ(p.List().GetCurIndex(), -1);
  EXPECT_TRUE(p.Rows().empty());
}

TEST(RecordList, RightClickSelectsTheRowUnderThePoint) {
  cCheckedVector<cEdAnimeFrame> src = Frames(5);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 1), &src);
  RECT rc;
  GetWindowRect(GetDlgItem(p.h, IDC_L_LIST), &rc);
  // Screen coordinates for the middle of a row, taking rows as 12 pixels high below a 2 pixel
  // edge: row 3 lies at rc.top + 2 + 36 + 6, that is rc.top + 44.
  auto rowPoint = [&](int row) { return POINT{rc.left + 10, rc.top + 2 + 12 * row + 6}; };
  // Frames 0 to 4 and the end row fill rows 0 to 5, so row 6 is the first place with nothing under
  // it.
  EXPECT_EQ(p.List().SelectRowAt(rowPoint(6)), 0);  // below the rows: no menu
  EXPECT_EQ(p.List().SelectRowAt(POINT{rc.right + 5, rc.top + 8}), 0);
  SelectRows(p.h, IDC_L_LIST, {1, 2, 3}, 2);
  EXPECT_EQ(p.List().SelectRowAt(rowPoint(3)), 1);
  EXPECT_EQ(p.Selected(), (std::vector<int>{1, 2, 3}));  // a row of the selection keeps it
  EXPECT_EQ(p.page.buf.m_nFrame, 3);
  // Row 0 is outside the selection {1, 2, 3}, so here the click replaces the selection instead of
  // only moving the current row within it.
  EXPECT_EQ(p.List().SelectRowAt(rowPoint(0)), 1);
  EXPECT_EQ(p.Selected(), std::vector<int>{0});
  EXPECT_EQ(p.page.buf.m_nFrame, 0);
}

TEST(RecordList, ACaretOnAnUnselectedRowMovesToTheFirstSelected) {
  cCheckedVector<cEdAnimeFrame> src = Frames(5);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 1), &src);
  // The caret is put on row 4, which is not selected. The list takes row 1 as current, loads it,
  // and moves the box's own caret there too, so the two agree.
  SelectRows(p.h, IDC_L_LIST, {1, 3}, 4);
  EXPECT_EQ(p.List().GetCur(), 1);
  EXPECT_EQ(p.page.buf.m_nFrame, 1);
  EXPECT_EQ(SendMessageA(GetDlgItem(p.h, IDC_L_LIST), LB_GETCARETINDEX, 0, 0), 1);
}

TEST(RecordList, RedrawRepairsALostSelection) {
  cCheckedVector<cEdAnimeFrame> src = Frames(5);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 1), &src);
  HWND hList = GetDlgItem(p.h, IDC_L_LIST);
  SelectRows(p.h, IDC_L_LIST, {2, 3}, 3);
  p.page.RefreshLists();  // remembers {2, 3}
  // LB_SETSEL with -1 clears every row of a multiple-selection box, and the list is told by the
  // direct OnSelChange call.
  SendMessageA(hList, LB_SETSEL, FALSE, -1);
  p.List().OnSelChange();  // nothing selected now
  p.page.RefreshLists();
  EXPECT_EQ(p.Selected(), (std::vector<int>{2, 3}));
  // With another row count the first row is selected instead.
  SendMessageA(hList, LB_SETSEL, FALSE, -1);
  // The row goes straight into the box, which then has seven rows against the six (five elements
  // and the end row) for which the selection was remembered. The old flags no longer fit, so row 0
  // is taken.
  SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("extra"));
  p.List().OnSelChange();
  p.page.RefreshLists();
  EXPECT_EQ(p.Selected(), std::vector<int>{0});
}

TEST(RecordList, RefreshWithNoCurrentElementSelectsRowElementCountLessOne) {
  cCheckedVector<cEdAnimeFrame> src = Frames(3);
  OpenPage p(DatabaseListSettings, &src);
  SendMessageA(GetDlgItem(p.h, IDC_L_LIST), LB_SETSEL, FALSE, -1);
  p.List().OnSelChange();
  ASSERT_EQ(p.List().GetCurIndex(), -1);
  // With no current element the refill takes the row numbered work.Size() - 1. Three elements give
  // 2, and as element 0 is hidden, row 2 is the end row.
  p.List().DataToCtrl();
  EXPECT_EQ(p.List().GetCur(), 2);
  EXPECT_TRUE(p.List().IsEndRow(2));
}

TEST(RecordList, LimitsOfADatabaseList) {
  Recorders rec;
  cCheckedVector<cEdAnimeFrame> full = Frames(1000);  // 999 shown
  OpenPage p(DatabaseListSettings, &full);
  cRecordListCtrl<cEdAnimeFrame>& l = p.List();
  SelectRows(p.h, IDC_L_LIST, {0}, 0);
  // Copying is allowed on a full list and fills the clipboard, so the Paste below is refused for
  // lack of room and not for lack of data.
  ASSERT_EQ(l.Copy(), 1);
  EXPECT_EQ(l.AddNew(), 0);
  EXPECT_EQ(l.InsertNew(), 0);
  EXPECT_EQ(l.Paste(), 0);
  EXPECT_EQ(g_beeps, 3);
  EXPECT_EQ(p.page.work.Size(), 1000);
  // Clearing resets an element in place and keeps the count, so a full list accepts it.
  EXPECT_EQ(l.ClearData(), 1);

  cCheckedVector<cEdAnimeFrame> two = Frames(2);  // one shown
  OpenPage q(DatabaseListSettings, &two);
  cRecordListCtrl<cEdAnimeFrame>& m = q.List();
  g_beeps = 0;
  // An index of -1 makes Delete act on the selection. That is row 0, the only element shown, and a
  // database list must keep one.
  EXPECT_EQ(m.Delete(-1, 0), 0);
  EXPECT_EQ(m.Cut(), 0);
  EXPECT_EQ(g_beeps, 2);
  EXPECT_EQ(m.Clip().Size(), 1) << "the cut's copy already filled the clipboard";
  EXPECT_EQ(q.page.work.Size(), 2);
  // Both the buffer and the element get 50, so the checks show that ClearData resets each of them
  // to the default time 1.
  q.page.buf.m_nTime = 50;
  q.page.work.At(1).m_nTime = 50;
  EXPECT_EQ(m.ClearData(), 1);
  EXPECT_EQ(q.page.work.At(1).m_nTime, 1);
  EXPECT_EQ(q.page.buf.m_nTime, 1);
}

// A paste inserts what fits and beeps for the rest, as a full list does; with
// room for all of it, it beeps for nothing.
TEST(RecordList, APasteInsertsOnlyWhatFitsTheMaximum) {
  // The room is 999 less nShown. At 998 one of three goes in and a single beep covers the other
  // two; at 996 all three just fit and nothing beeps; at 997 two go in with one beep.
  struct {
    int nShown;
    int nPasted;  // of three
    int nBeeps;
  } cases[] = {{998, 1, 1}, {996, 3, 0}, {997, 2, 1}};
  for (const auto& c : cases) {
    Recorders rec;
    cCheckedVector<cEdAnimeFrame> src = Frames(c.nShown + 1);
    OpenPage p(DatabaseListSettings, &src);
    // Rows 0 to 2 are elements 1 to 3, so the clipboard holds frames 1, 2 and 3 in that order.
    // What is pasted starts at index nShown + 1, and its last frame number equals nPasted.
    SelectRows(p.h, IDC_L_LIST, {0, 1, 2}, 0);
    ASSERT_EQ(p.List().Copy(), 1);
    ASSERT_EQ(p.List().Clip().Size(), 3);
    SelectRows(p.h, IDC_L_LIST, {c.nShown}, c.nShown);  // the end row: appended at the end
    EXPECT_EQ(p.List().Paste(), 1) << c.nShown;
    EXPECT_EQ(p.page.work.Size() - 1, c.nShown + c.nPasted) << c.nShown;
    EXPECT_LE(p.page.work.Size() - 1, 999);
    EXPECT_EQ(p.page.work.At(c.nShown + 1).m_nFrame, 1) << c.nShown;
    EXPECT_EQ(p.page.work.At(c.nShown + c.nPasted).m_nFrame, c.nPasted) << c.nShown;
    EXPECT_EQ(g_beeps, c.nBeeps) << c.nShown;
  }
}

// A paste leaves the selection as it was: the rows selected before stay the only ones
// selected, the flags growing by the pasted rows, so a delete right after takes the rows
// the user had selected.
TEST(RecordList, APasteLeavesTheSelectionAsItWas) {
  Recorders rec;
  cCheckedVector<cEdAnimeFrame> src = Frames(5);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 1), &src);
  // Frames 1 and 3 are copied and go in before the current row 3. The selection is kept by row and
  // not by element: row 3 held frame 3 and now holds the pasted frame 1, so the buffer reads 1 and
  // the Delete takes both elements with frame 1.
  SelectRows(p.h, IDC_L_LIST, {1, 3}, 3);
  ASSERT_EQ(p.List().Copy(), 1);
  ASSERT_EQ(p.List().Paste(), 1);
  EXPECT_EQ(FrameNumbers(p.page.work), (std::vector<int>{0, 1, 2, 1, 3, 3, 4}));
  EXPECT_EQ(p.Selected(), (std::vector<int>{1, 3}));
  // One flag per row: five elements, two pasted ones and the end row.
  EXPECT_EQ(p.List().Selection().Size(), 8);
  EXPECT_EQ(p.page.buf.m_nFrame, 1);
  ASSERT_EQ(p.List().Delete(-1, 0), 1);
  EXPECT_EQ(FrameNumbers(p.page.work), (std::vector<int>{0, 2, 3, 3, 4}));
  EXPECT_EQ(g_beeps, 0);
}

TEST(RecordList, CopyLeavesTheEndRowOutAndASingleListRefusesIt) {
  Recorders rec;
  cCheckedVector<cEdAnimeFrame> src = Frames(3);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 1), &src);
  // Row 3 is the end row here, as element 0 is shown and three elements take rows 0 to 2. It is
  // dropped from a mixed selection.
  SelectRows(p.h, IDC_L_LIST, {2, 3}, 2);
  EXPECT_EQ(p.List().Copy(), 1);
  EXPECT_EQ(FrameNumbers(p.List().Clip()), std::vector<int>{2});
  cCheckedVector<cEdAnimeFrame> one = Frames(3);
  OpenPage s(Settings(FrameListSettings, 0, 1000, 0, 1, 0), &one, IDD_TEST_SINGLE);
  // On a single-selection list the end row is the whole selection, so nothing is left to copy and
  // the call beeps.
  SelectRow(s.h, IDC_L_LIST, 3);
  EXPECT_EQ(s.List().Copy(), 0);
  EXPECT_EQ(g_beeps, 1);
}

TEST(RecordList, CutOfRowsTwoAndFourLeavesRowThreeCurrent) {
  Recorders rec;
  cCheckedVector<cEdAnimeFrame> src = Frames(7);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 1), &src);
  // Frame 4 is current when it is cut. Frames 0, 1, 3, 5 and 6 remain, and row 3 now holds frame
  // 5, the one that followed it.
  SelectRows(p.h, IDC_L_LIST, {2, 4}, 4);
  EXPECT_EQ(p.List().Cut(), 1);
  EXPECT_EQ(FrameNumbers(p.page.work), (std::vector<int>{0, 1, 3, 5, 6}));
  EXPECT_EQ(FrameNumbers(p.List().Clip()), (std::vector<int>{2, 4}));
  EXPECT_EQ(p.List().GetCur(), 3);
  EXPECT_EQ(p.page.buf.m_nFrame, 5);
  EXPECT_EQ(p.Selected(), std::vector<int>{3});
  EXPECT_EQ(p.List().GetLastOp(), LISTOP_NONE);
}

TEST(RecordList, SetCountRefusesOutOfRangeAndCutsFromTheEnd) {
  Recorders rec;
  cCheckedVector<cEdAnimeFrame> src = Frames(6);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 1), &src);
  // The count may not drop below nMin, which is 1 here.
  EXPECT_EQ(p.List().SetCount(0), 0);
  EXPECT_EQ(g_beeps, 1);
  SelectRows(p.h, IDC_L_LIST, {5}, 5);
  // Cutting to three removes frame 5 along with its row 5, so the current row falls back to row 0
  // and the buffer is loaded from it.
  EXPECT_EQ(p.List().SetCount(3), 1);
  EXPECT_EQ(FrameNumbers(p.page.work), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(p.List().GetCur(), 0);
  EXPECT_EQ(p.page.buf.m_nFrame, 0);
  EXPECT_EQ(p.List().SetCount(5), 1);
  EXPECT_EQ(p.page.work.Size(), 5);
  EXPECT_EQ(p.page.work.At(4).m_nTime, 1);  // a default frame
}

TEST(RecordList, ADeletionPastTheLastElementMovesTheCurrentRowToIt) {
  Recorders rec;
  cCheckedVector<cEdAnimeFrame> src = Frames(3);
  OpenPage p(Settings(FrameListSettings, 0, 99, 0, 0), &src);  // no end row
  // Both last rows go and only frame 0 is left. There is no end row to fall on, so the current row
  // must move back to row 0. Removing that one as well, which nMin 0 permits, leaves -1.
  SelectRows(p.h, IDC_L_LIST, {1, 2}, 2);
  EXPECT_EQ(p.List().Delete(-1, 0), 1);
  EXPECT_EQ(FrameNumbers(p.page.work), std::vector<int>{0});
  EXPECT_EQ(p.List().GetCur(), 0);
  EXPECT_EQ(p.page.buf.m_nFrame, 0);
  SelectRows(p.h, IDC_L_LIST, {0}, 0);
  EXPECT_EQ(p.List().Delete(-1, 0), 1);
  EXPECT_TRUE(p.page.work.empty());
  EXPECT_EQ(p.List().GetCur(), -1);
  EXPECT_EQ(rec.report.CloseCalls(), 0) << "no element was read past the end";
  EXPECT_FALSE(rec.report.HasLineContaining("err V"));
}

TEST(RecordList, SelectNextWithNoRowAfterTheCurrentChangesNothing) {
  cCheckedVector<cEdAnimeFrame> src = Frames(3);
  OpenPage p(Settings(FrameListSettings, 1, 99, 0, 0), &src);
  SelectRows(p.h, IDC_L_LIST, {2}, 2);
  // The 9 is put in the buffer only. Loading any element would bring back its time of 1, so a
  // surviving 9 shows that SelectNext did not reload the last row.
  p.page.buf.m_nTime = 9;
  p.List().SelectNext(1);
  EXPECT_EQ(p.List().GetCur(), 2);
  EXPECT_EQ(p.List().GetCurSel(), 2);
  EXPECT_EQ(p.Selected(), std::vector<int>{2});
  EXPECT_EQ(p.page.buf.m_nTime, 9) << "nothing was loaded";
  cCheckedVector<cEdAnimeFrame> single = Frames(3);
  OpenPage s(Settings(FrameListSettings, 1, 99, 0, 0, 0), &single, IDD_TEST_SINGLE);
  SelectRow(s.h, IDC_L_LIST, 2);
  s.List().SelectNext(1);
  EXPECT_EQ(s.List().GetCurSel(), 2);
  EXPECT_EQ(s.List().GetCurIndex(), 2);
  // Row 0 has a row after it, so the same call now moves on and loads frame 1.
  SelectRows(p.h, IDC_L_LIST, {0}, 0);
  p.List().SelectNext(1);
  EXPECT_EQ(p.List().GetCur(), 1);
  EXPECT_EQ(p.page.buf.m_nFrame, 1);
}
