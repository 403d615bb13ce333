// The record lists' window procedure, and the condition list as the data pages set it up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/datacycle.h"
#include "editor/controls/lookup.h"
#include "tests/editor_controls/beeps.h"
#include "tests/editor_controls/list_page.h"
#include "tests/editor_controls/test_ids.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

// OnInitDialog has already attached the list through AddCtrl, and the BindCtrl call here is the
// second time. The window property holds the control object's address, and the procedure must not
// be saved as its own predecessor.
TEST(ListCtrlProc, AttachedTwiceItIsInstalledOnce) {
  cCheckedVector<cEdAnimeFrame> src = Frames(4);
  cFramePage page(FrameListSettings, &src);
  page.Create(0, 0);
  HWND hList = GetDlgItem(page.GetHwnd(), IDC_L_LIST);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hList, GWLP_WNDPROC)), &cListCtrlBase::ListCtrlProc);
  EXPECT_EQ(GetPropA(hList, "CTRL_LIST_CLASS"), &page.list.m_Ctrl);
  BindCtrl(&page, &page.list);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hList, GWLP_WNDPROC)), &cListCtrlBase::ListCtrlProc);
  // Chained to itself, every message would recurse without end; the list box answers.
  EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(Rows(page.GetHwnd(), IDC_L_LIST).front(), "0-1");
  page.Close(0);
}

TEST(ListCtrlProc, ASortingTemplateStillShowsElementOrder) {
  cCheckedVector<cEdAnimeFrame> src;
  // The frames are out of order on purpose: a sorted box would put "1-1" first, and row numbers
  // would no longer lead to their elements.
  for (int f : {5, 1, 3}) src.push_back(Frame(f, 1));
  cFramePage page(FrameListSettings, &src, IDD_TEST_SORTED);
  page.Create(0, 0);
  // The template's sort style has to be gone from the window itself once the page is open.
  EXPECT_FALSE(GetWindowLongA(GetDlgItem(page.GetHwnd(), IDC_L_LIST), GWL_STYLE) & LBS_SORT);
  const std::vector<std::string> rows = Rows(page.GetHwnd(), IDC_L_LIST);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "5-1");
  EXPECT_EQ(rows[1], "1-1");
  EXPECT_EQ(rows[2], "3-1");
  page.Close(0);
}

TEST(ListCtrlProc, AScrolledViewStaysThroughAnInsert) {
  g_beeps = 0;
  testing_support::cScopedHook<RefusalBeepHook> beep(SetRefusalBeepHook, CountBeep);
  cCheckedVector<cEdAnimeFrame> src = Frames(60);
  cFramePage page(FrameListSettings, &src);
  page.Create(0, 0);
  HWND hList = GetDlgItem(page.GetHwnd(), IDC_L_LIST);
  // The scrolling goes through WM_VSCROLL because the list remembers its view from scroll-bar
  // messages. Seven line steps from the top make row 7 the first one visible, and the insert's
  // refill must keep it there.
  for (int i = 0; i < 7; ++i) SendMessageA(hList, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageA(hList, WM_VSCROLL, SB_ENDSCROLL, 0);
  ASSERT_EQ(SendMessageA(hList, LB_GETTOPINDEX, 0, 0), 7);
  SelectRows(page.GetHwnd(), IDC_L_LIST, {10}, 10);
  ASSERT_EQ(page.List().InsertNew(), 1);
  EXPECT_EQ(page.work.Size(), 61);
  EXPECT_EQ(SendMessageA(hList, LB_GETTOPINDEX, 0, 0), 7);
  // A refill after a scroll that sent no scroll-bar message puts the remembered view back.
  SendMessageA(hList, LB_SETTOPINDEX, 20, 0);
  page.List().Redraw();
  EXPECT_EQ(SendMessageA(hList, LB_GETTOPINDEX, 0, 0), 7);
  EXPECT_EQ(g_beeps, 0);
  page.Close(0);
}

namespace {
// Shows index and value side by side. Conditions gives each element its index as value, so "c3 v3"
// is an element in its first place and any shift makes the two differ.
void CondRowText(cString* lpRow, int nIndex, const cEdCond& cond) { lpRow->Format("c%d v%d", nIndex, cond.m_nValue); }

cCheckedVector<cEdCond> Conditions(int n) {
  cCheckedVector<cEdCond> v(n);
  for (int i = 0; i < n; ++i) v.At(i).m_nValue = i;
  return v;
}

// A data page's condition list alone.
class cConditionPage : public cDlgBase<cConditionPage> {
 public:
  // ConditionListSetup is given a single vector, so the list edits work directly, with neither a
  // source to copy back to nor a buffer with bound fields. For the same reason OnInitDialog loads
  // no controls, and the tests read results from work at once.
  explicit cConditionPage(int n) : cDlgBase(IDD_TEST_CONDITIONS, nullptr, 0, nullptr), work(Conditions(n)) {
    list.m_Setup = ConditionListSetup(IDC_CONDITION_LIST, &work, CondRowText);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrl(&list);
    ApplyCommandSet(&list.m_Ctrl, ConditionListSettings);
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    RunListCycle(this, &list.m_Ctrl, wParam);
  }
  cCheckedVector<cEdCond> work;
  cCtrlGroup<cRecordListCtrl<cEdCond>> list;
};
}  // namespace

TEST(ConditionList, TheDataPagesSetUp) {
  EXPECT_EQ(IDC_TEST_CONDITIONS, IDC_CONDITION_LIST);
  // The setup is only read field by field and no list is made from it, so a null vector is enough.
  const LISTSETUP<cEdCond> s = ConditionListSetup(IDC_FLOW_CONDITION_LIST, nullptr, CondRowText);
  EXPECT_EQ(s.wId, 1086u);
  EXPECT_EQ(s.lpSrc, nullptr);
  EXPECT_EQ(s.lpBuf, nullptr);
  EXPECT_TRUE(s.bMulti);
  EXPECT_FALSE(s.bNumbered);
  EXPECT_EQ(s.nMin, 0);
  EXPECT_EQ(s.nMax, 99);
  EXPECT_EQ(s.nFirst, 0);
  EXPECT_TRUE(s.bEndRow);
  EXPECT_FALSE(s.bAllowNone);
  EXPECT_EQ(s.lpfnRowText, &CondRowText);
}

TEST(ConditionList, NinetyNineRefuseInsertAndPaste) {
  g_beeps = 0;
  testing_support::cScopedHook<RefusalBeepHook> beep(SetRefusalBeepHook, CountBeep);
  cConditionPage page(99);
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  // The 99 conditions, which is the maximum, and the end row make 100 rows.
  ASSERT_EQ(Rows(h, IDC_TEST_CONDITIONS).size(), 100u);
  EXPECT_EQ(Rows(h, IDC_TEST_CONDITIONS)[0], "c0 v0");
  SelectRows(h, IDC_TEST_CONDITIONS, {3}, 3);
  ASSERT_EQ(page.list.m_Ctrl.Copy(), 1);
  // The copy before it succeeded, so both refusals come from the full list, each with one beep.
  // Values 3 and 4 still in their places show that nothing was inserted at the current row.
  EXPECT_EQ(page.list.m_Ctrl.InsertNew(), 0);
  EXPECT_EQ(page.list.m_Ctrl.Paste(), 0);
  EXPECT_EQ(g_beeps, 2);
  EXPECT_EQ(page.work.Size(), 99);
  EXPECT_EQ(page.work.At(3).m_nValue, 3);
  EXPECT_EQ(page.work.At(4).m_nValue, 4);
  page.Close(0);
}

TEST(ConditionList, TheEndRowAloneCopiesNothingAndDeletesNothing) {
  g_beeps = 0;
  testing_support::cScopedHook<RefusalBeepHook> beep(SetRefusalBeepHook, CountBeep);
  cConditionPage page(3);
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  // Three conditions take rows 0 to 2, which makes row 3 the end row. Copying it leaves the
  // clipboard empty, so the paste has nothing to insert.
  SelectRows(h, IDC_TEST_CONDITIONS, {3}, 3);  // the dashes row
  EXPECT_EQ(Rows(h, IDC_TEST_CONDITIONS)[3], std::string(64, '-'));
  page.list.m_Ctrl.Copy();
  EXPECT_EQ(page.list.m_Ctrl.Clip().Size(), 0);
  page.list.m_Ctrl.Paste();
  EXPECT_EQ(page.work.Size(), 3);
  // The count is taken here so that only Delete's own beep is checked, whatever Copy and Paste did
  // before.
  const int before = g_beeps;
  EXPECT_EQ(page.list.m_Ctrl.Delete(-1, 0), 0);
  EXPECT_EQ(g_beeps, before + 1);
  EXPECT_EQ(page.work.Size(), 3);
  // Deleting every condition empties the list; the end row stays current.
  SelectRows(h, IDC_TEST_CONDITIONS, {0, 1, 2}, 0);
  EXPECT_EQ(page.list.m_Ctrl.Delete(-1, 0), 1);
  EXPECT_EQ(page.work.Size(), 0);
  EXPECT_EQ(Rows(h, IDC_TEST_CONDITIONS).size(), 1u);
  page.Close(0);
}
