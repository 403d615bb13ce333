// The element lists of the character-effect, picture, screen-effect, sound and sword-type
// databases and the sword positions, each driven on a page like the database pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win/dialogbase.h"
#include "common/win/resid.h"
#include "editor/controls/datacycle.h"
#include "editor/controls/pagesetups.h"
#include "editor/controls/refusal.h"
#include "tests/editor_controls/beeps.h"
#include "tests/editor_controls/test_ids.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// One database list over a working copy, grown to the list's minimum as a page grows it.
template <class T>
class cDbListPage : public cDlgBase<cDbListPage<T>> {
 public:
  // Grows the database itself, not just the working copy, to nFirst + 1 elements, so that one
  // listed element exists before the list is set up. The setup keeps the addresses of work and
  // buf, which therefore must stay in place while the page lives.
  cDbListPage(cCheckedVector<T>* lpDatabase, const LISTSETTINGS& s, typename LISTSETUP<T>::RowTextFn lpfnRow)
      : cDlgBase<cDbListPage<T>>(IDD_TEST_LIST, nullptr, 0, nullptr), m_settings(s) {
    EnsureElements(lpDatabase, s.nFirst + 1);
    list.m_Setup = MakeListSetup<T>(IDC_L_LIST, lpDatabase, &work, &buf, lpfnRow, s);
  }
  // The list must be attached before it can take its command set and a selection, and
  // DataToControls comes after both, so the list fills with row 0 already chosen.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    this->AddCtrl(&list);
    ApplyCommandSet(&list.m_Ctrl, m_settings);
    list.m_Ctrl.SetCurSel(0, 1);
    this->DataToControls();
    this->m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    this->AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    // Runs after the base class has seen the message and lets the list act on its own command ids,
    // whether they come from a key, the menu or a test's SendMessageA.
    RunListCycle(this, &list.m_Ctrl, wParam);
  }
  cRecordListCtrl<T>& List() { return list.m_Ctrl; }

  // Still readable after the dialog has closed, which is how the tests inspect the result.
  cCheckedVector<T> work;
  T buf;
  cCtrlGroup<cRecordListCtrl<T>> list;

 private:
  // A copy, because OnInitDialog needs the settings later than the constructor does.
  LISTSETTINGS m_settings;
};

template <class T>
cCheckedVector<T> Named(int n) {
  cCheckedVector<T> v;
  // Names e0, e1 and so on show where an element came from, so a reset, a move or a copy can be
  // told apart.
  for (int i = 0; i < n; ++i) {
    v.emplace_back();
    v.back().m_strName.Format("e%d", i);
  }
  return v;
}

template <class T>
std::vector<std::string> Names(const cCheckedVector<T>& v) {
  std::vector<std::string> out;
  for (const T& e : v) out.push_back(e.m_strName.GetStr());
  return out;
}

// What every database list of one element type must do; nFirst and nMax from its settings.
template <class T>
void CheckDatabaseList(const char* lpWhat, const LISTSETTINGS& s) {
  SCOPED_TRACE(lpWhat);
  testing_support::cScopedHook<RefusalBeepHook> beep{SetRefusalBeepHook, CountBeep};
  // Nearly empty databases open with one listed element and the dashed row.
  for (int start : {0, 1}) {
    // With nFirst 1, databases of 0 and of 1 elements both have to grow to 2. With nFirst 0 only
    // the empty one is tried, as one element is already the minimum there.
    if (start > s.nFirst) continue;
    cCheckedVector<T> db = Named<T>(start);
    cDbListPage<T> page(&db, s, NameRowText<T>);
    std::vector<std::string> rows;
    RunModal(&page, [&](HWND h) { rows = Rows(h, IDC_L_LIST); });
    EXPECT_EQ(db.Size(), s.nFirst + 1) << start;
    ASSERT_EQ(rows.size(), 2u) << start;
    // The first listed element is numbered 1 whatever its index in the vector is.
    EXPECT_EQ(rows[0].substr(0, 2), "1 ");
    EXPECT_EQ(rows[1], page.List().EndRowText().GetStr());
  }
  // The count: the listed elements from 1 to the maximum; outside, a beep and no change.
  struct CountCase {
    int nCount;
    bool bTaken;
  };
  const CountCase counts[] = {{1, true}, {s.nMax, true}, {0, false}, {s.nMax + 1, false}};
  for (const CountCase& c : counts) {
    cCheckedVector<T> db = Named<T>(s.nFirst + 3);
    cDbListPage<T> page(&db, s, NameRowText<T>);
    const int beeps = g_beeps;
    // -1 is neither answer of SetCount, so an action that never ran cannot pass for a refusal.
    int result = -1;
    RunModal(&page, [&](HWND) { result = page.List().SetCount(c.nCount); });
    EXPECT_EQ(result, c.bTaken ? 1 : 0) << c.nCount;
    // Elements before nFirst are not counted: with nFirst 1 a count of 1 leaves 2 elements, while
    // a refused count leaves the original 4.
    EXPECT_EQ(page.work.Size(), c.bTaken ? s.nFirst + c.nCount : s.nFirst + 3) << c.nCount;
    EXPECT_EQ(g_beeps - beeps, c.bTaken ? 0 : 1) << c.nCount;
  }
  // Delete and "データのクリア" reset the selected elements and keep their number.
  for (WORD command : {WORD(40008), WORD(40041)}) {
    cCheckedVector<T> db = Named<T>(s.nFirst + 3);
    cDbListPage<T> page(&db, s, NameRowText<T>);
    RunModal(&page, [&](HWND h) {
      // Two rows with a gap between them, so that resetting the whole range from 0 to 2 would show
      // in the middle element.
      SelectRows(h, IDC_L_LIST, {0, 2}, 0);
      // The list takes commands only while it has the focus, so without this the message would do
      // nothing.
      SetFocus(GetDlgItem(h, IDC_L_LIST));
      SendMessageA(h, WM_COMMAND, command, 0);
    });
    std::vector<std::string> want = Names(Named<T>(s.nFirst + 3));
    // Row r is element nFirst + r, so rows 0 and 2 lose their names while the elements between and
    // before them keep theirs.
    want[static_cast<size_t>(s.nFirst)] = "";
    want[static_cast<size_t>(s.nFirst + 2)] = "";
    EXPECT_EQ(Names(page.work), want) << command;
  }
  // On the dashed row alone, copy takes nothing and paste appends the clipboard.
  {
    cCheckedVector<T> db = Named<T>(s.nFirst + 2);
    cDbListPage<T> page(&db, s, NameRowText<T>);
    int clipAfterDashed = -1;
    RunModal(&page, [&](HWND h) {
      SetFocus(GetDlgItem(h, IDC_L_LIST));
      // There are two listed elements in rows 0 and 1, which makes row 2 the dashed one.
      SelectRows(h, IDC_L_LIST, {2}, 2);
      SendMessageA(h, WM_COMMAND, 40039, 0);
      // Read at once, before the next copy fills the clipboard from a real row.
      clipAfterDashed = page.List().Clip().Size();
      SelectRows(h, IDC_L_LIST, {0}, 0);
      SendMessageA(h, WM_COMMAND, 40039, 0);
      SelectRows(h, IDC_L_LIST, {2}, 2);
      SendMessageA(h, WM_COMMAND, 40040, 0);
    });
    EXPECT_EQ(clipAfterDashed, 0);
    std::vector<std::string> want = Names(Named<T>(s.nFirst + 2));
    // With nFirst 1 the names e0, e1, e2 become e0, e1, e2, e1: row 0 was copied and pasted at the
    // end.
    want.push_back(want[static_cast<size_t>(s.nFirst)]);
    EXPECT_EQ(Names(page.work), want);
  }
}

}  // namespace

TEST(DatabaseLists, EveryListedDatabaseKeepsItsLimitsAndResetsInPlace) {
  CheckDatabaseList<cEdCharaEffect>("character effects", DatabaseListSettings);
  CheckDatabaseList<cEdPicture>("pictures", DatabaseListSettings);
  CheckDatabaseList<cEdScrEffect>("screen effects", DatabaseListSettings);
  CheckDatabaseList<cEdSound>("sounds", DatabaseListSettings);
  CheckDatabaseList<cEdSwordType>("sword types", SwordTypeListSettings);
}

TEST(DatabaseLists, ASwordTypeKeepsItsLastPosition) {
  testing_support::cScopedHook<RefusalBeepHook> beep{SetRefusalBeepHook, CountBeep};
  struct Case {
    int nPositions;
    bool bRemoved;
  };
  // Deleting the only position is refused with one beep; of two positions one goes without a beep.
  const Case cases[] = {{1, false}, {2, true}};
  for (const Case& c : cases) {
    cCheckedVector<cEdSwordPos> positions(static_cast<size_t>(c.nPositions), cEdSwordPos());
    cDbListPage<cEdSwordPos> page(&positions, SwordPosListSettings, SwordPosRowText);
    const int beeps = g_beeps;
    std::vector<std::string> rows;
    RunModal(&page, [&](HWND h) {
      SelectRows(h, IDC_L_LIST, {0}, 0);
      SetFocus(GetDlgItem(h, IDC_L_LIST));
      SendMessageA(h, WM_COMMAND, 40043, 0);
      rows = Rows(h, IDC_L_LIST);
    });
    EXPECT_EQ(page.work.Size(), c.bRemoved ? c.nPositions - 1 : c.nPositions) << c.nPositions;
    EXPECT_EQ(g_beeps - beeps, c.bRemoved ? 0 : 1) << c.nPositions;
    // The dashed row is always there besides the positions, so the list shows one row more than
    // there are elements.
    EXPECT_EQ(rows.size(), static_cast<size_t>(page.work.Size()) + 1);
  }
  // And never more than 99.
  cCheckedVector<cEdSwordPos> full(99, cEdSwordPos());
  cDbListPage<cEdSwordPos> page(&full, SwordPosListSettings, SwordPosRowText);
  const int beeps = g_beeps;
  RunModal(&page, [&](HWND h) {
    SelectRows(h, IDC_L_LIST, {0}, 0);
    SetFocus(GetDlgItem(h, IDC_L_LIST));
    SendMessageA(h, WM_COMMAND, 40042, 0);
  });
  EXPECT_EQ(page.work.Size(), 99);
  EXPECT_EQ(g_beeps - beeps, 1);
}

TEST(DatabaseLists, SwordPositionRowsNameDirectionOffsetSizeAndTime) {
  struct Case {
    int nDir, nX, nY, nW, nH, nTime;
    const char* lpRow;
  };
  // A negative offset keeps its sign, zeros are written out, and a direction without a name, here
  // 9, is shown as a question mark.
  const Case cases[] = {{0, 12, -8, 20, 10, 3, "前(12,-8) 横20 縦10 時間3"},
                        {3, 0, 0, 0, 0, 0, "下(0,0) 横0 縦0 時間0"},
                        {9, 1, 2, 3, 4, 5, "?(1,2) 横3 縦4 時間5"}};
  for (const Case& c : cases) {
    cEdSwordPos p;
    p.m_nDir = c.nDir;
    p.m_nX = c.nX;
    p.m_nY = c.nY;
    p.m_nWidth = c.nW;
    p.m_nHeight = c.nH;
    p.m_nTime = c.nTime;
    cString row;
    // The row index is passed as 0 each time; the expected texts carry no row number.
    SwordPosRowText(&row, 0, p);
    EXPECT_STREQ(row.GetStr(), c.lpRow);
  }
}
