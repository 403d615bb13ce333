/*
 * Watches which messages reach the list box, to check that the list redraws no more than it must.
 * A cListSpy is put in front of the box's procedure, logs each message with its WPARAM and passes
 * it on to the procedure it replaced. The tests select rows before creating the spy, so the log
 * holds only what the call under test sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor_controls/list_page.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {
// Sits in front of the list's own procedure and notes what reaches the list box.
class cListSpy {
 public:
  explicit cListSpy(HWND hList) : m_hList(hList) {
    // Proc is static and finds its object through s_lpSpy, so the pointer is set before the
    // procedure is installed, and one spy can be active at a time.
    s_lpSpy = this;
    m_old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
  }
  ~cListSpy() {
    // The old procedure goes back first; a message reaching Proc after the pointer is cleared
    // would have no spy to log to.
    SetWindowLongPtrA(m_hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_old));
    s_lpSpy = nullptr;
  }
  int Count(UINT uMsg) const {
    int n = 0;
    for (const auto& m : log)
      if (m.first == uMsg) ++n;
    return n;
  }
  void Clear() { log.clear(); }
  std::vector<std::pair<UINT, WPARAM>> log;

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    s_lpSpy->log.push_back({m, w});
    return CallWindowProcA(s_lpSpy->m_old, h, m, w, l);
  }
  static cListSpy* s_lpSpy;
  HWND m_hList;
  WNDPROC m_old;
};
cListSpy* cListSpy::s_lpSpy = nullptr;

// A box whose last WM_SETREDRAW was FALSE would stay without drawing, so the final message has to
// turn it on again.
bool EndsWithRedrawOn(const cListSpy& spy) {
  return !spy.log.empty() && spy.log.back().first == WM_SETREDRAW && spy.log.back().second == TRUE;
}
}  // namespace

// Only the row that changed is replaced; the others stay as the box holds them.
TEST(ListNames, StoreBufferReplacesTheChangedRowAndEndsWithDrawingOn) {
  cCheckedVector<cEdAnimeFrame> src = Frames(4);
  cFramePage page(DatabaseListSettings, &src);
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  SelectRows(h, IDC_L_LIST, {1}, 1);
  const std::vector<std::string> before = Rows(h, IDC_L_LIST);
  cListSpy spy(GetDlgItem(h, IDC_L_LIST));
  // The buffer is changed directly and not by typing, so the single StoreBuffer call accounts for
  // all the logged messages. Row 1 is element 2, hence "2 2-33".
  page.buf.m_nTime = 33;
  EXPECT_EQ(page.List().StoreBuffer(), 1);
  EXPECT_EQ(spy.Count(LB_RESETCONTENT), 0);
  EXPECT_EQ(spy.Count(LB_DELETESTRING), 1);
  EXPECT_EQ(spy.Count(LB_INSERTSTRING), 1);
  EXPECT_TRUE(EndsWithRedrawOn(spy));
  std::vector<std::string> after = before;
  after[1] = "2 2-33";
  EXPECT_EQ(Rows(h, IDC_L_LIST), after);
  // Stored again unchanged: no row is touched.
  spy.Clear();
  EXPECT_EQ(page.List().StoreBuffer(), 1);
  EXPECT_EQ(spy.Count(LB_DELETESTRING) + spy.Count(LB_INSERTSTRING) + spy.Count(LB_RESETCONTENT), 0);
  EXPECT_EQ(Rows(h, IDC_L_LIST), after);
  page.Close(0);
}

TEST(ListNames, SlotEightAloneAndRefreshListsRebuildNoRows) {
  cCheckedVector<cEdAnimeFrame> src = Frames(4);
  cFramePage page(DatabaseListSettings, &src);
  page.Create(0, 0);
  HWND h = page.GetHwnd();
  SelectRows(h, IDC_L_LIST, {1, 2}, 2);
  cListSpy spy(GetDlgItem(h, IDC_L_LIST));
  // The cast picks the Redraw declared by CTRL_CLASS, which restores the selection without
  // refilling the box. Its log is kept before Clear, so RefreshLists can be compared with it
  // message by message.
  static_cast<CTRL_CLASS&>(page.List()).Redraw();
  EXPECT_EQ(spy.Count(LB_RESETCONTENT), 0);
  EXPECT_EQ(spy.Count(LB_ADDSTRING), 0);
  EXPECT_TRUE(EndsWithRedrawOn(spy));
  std::vector<std::pair<UINT, WPARAM>> slot8 = spy.log;
  spy.Clear();
  page.RefreshLists();
  EXPECT_EQ(spy.log, slot8) << "RefreshLists runs slot 8 of the list and nothing else";
  EXPECT_EQ(SelectedRows(h, IDC_L_LIST), (std::vector<int>{1, 2}));
  page.Close(0);
}
