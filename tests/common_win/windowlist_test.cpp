#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <utility>
#include <vector>

#include "common/win/dialog.h"
#include "common/win/propsheet.h"
#include "common/win/resid.h"
#include "common/win/windowlist.h"
#include "tests/common_win/probe.h"
#include "tests/support/test_support.h"

using probe::Activate;
using probe::cProbeDlg;

namespace {
typedef cProbeDlg<10> cListedDlg;

MSG KeyMsg(HWND hWnd, WPARAM wKey) {
  MSG msg = {};
  msg.hwnd = hWnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = wKey;
  msg.lParam = 1;
  return msg;
}
}  // namespace

TEST(WindowList, ModelessDialogIsListedAndTakesDialogKeys) {
  cWindowList list;
  {
    cListedDlg dlg(IDD_TEST_PROBE, 0, &list);
    dlg.Create(0, 1);
    ASSERT_NE(dlg.GetHwnd(), nullptr);
    ASSERT_EQ(list.Dialogs().size(), 1u);
    EXPECT_EQ(list.Dialogs().front(), &dlg);
    Activate(dlg.GetHwnd());
    HWND hEdit = GetDlgItem(dlg.GetHwnd(), IDC_TEST_EDIT);
    SetFocus(hEdit);
    // Tab through the window list moves the focus as a dialog does.
    MSG tab = KeyMsg(hEdit, VK_TAB);
    EXPECT_EQ(list.PreTranslateMessage(&tab), 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg.GetHwnd(), IDC_TEST_EDIT2));
    // A message of a window that no listed dialog owns is left to the caller.
    HWND hOther = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MSG other = KeyMsg(hOther, VK_TAB);
    EXPECT_EQ(list.PreTranslateMessage(&other), 0);
    DestroyWindow(hOther);
    // A second Create replaces the window; the dialog stays listed once.
    dlg.Create(0, 1);
    EXPECT_EQ(list.Dialogs().size(), 1u);
  }
  // The destructor's Destroy takes it out of the list.
  EXPECT_TRUE(list.Dialogs().empty());
}

TEST(WindowList, AcceleratorOfTheActiveDialogComesBeforeDialogKeys) {
  cWindowList list;
  cListedDlg dlg(IDD_TEST_PROBE, 0, &list);
  dlg.onInit = [](cListedDlg* d) {
    d->AddAccelerator(d->GetHwnd(), IDA_TEST);
    d->AddAccelerator(GetDlgItem(d->GetHwnd(), IDC_TEST_EDIT2), IDA_TEST_EDIT);
  };
  dlg.Create(0, 1);
  Activate(dlg.GetHwnd());
  HWND hEdit = GetDlgItem(dlg.GetHwnd(), IDC_TEST_EDIT);
  HWND hEdit2 = GetDlgItem(dlg.GetHwnd(), IDC_TEST_EDIT2);
  // Accelerator commands carry the code 1; the edits' focus notifications are left out.
  auto accels = [&dlg] {
    std::vector<WORD> ids;
    for (WPARAM w : dlg.commands)
      if (HIWORD(w) == 1) ids.push_back(LOWORD(w));
    dlg.commands.clear();
    return ids;
  };
  SetFocus(hEdit);
  accels();
  MSG f9 = KeyMsg(hEdit, VK_F9);
  EXPECT_EQ(list.PreTranslateMessage(&f9), 1);
  EXPECT_EQ(accels(), std::vector<WORD>{IDM_TEST_ACCEL});
  // The table bound to the second edit works only while that edit has the focus.
  MSG f10 = KeyMsg(hEdit, VK_F10);
  list.PreTranslateMessage(&f10);
  EXPECT_TRUE(accels().empty());
  SetFocus(hEdit2);
  accels();
  f10.hwnd = hEdit2;
  EXPECT_EQ(list.PreTranslateMessage(&f10), 1);
  EXPECT_EQ(accels(), std::vector<WORD>{IDM_TEST_EDIT_ACCEL});
  dlg.Close(0);
}

TEST(WindowList, HidesAndDisablesListedDialogs) {
  cWindowList list;
  cListedDlg dlg(IDD_TEST_PROBE, 0, &list);
  dlg.Create(0, 1);
  list.ShowAll(0);
  EXPECT_FALSE(IsWindowVisible(dlg.GetHwnd()));
  list.ShowAll(1);
  EXPECT_TRUE(IsWindowVisible(dlg.GetHwnd()));
  list.EnableAll(0);
  EXPECT_TRUE(GetWindowLongPtrA(dlg.GetHwnd(), GWL_STYLE) & WS_DISABLED);
  list.EnableAll(1);
  EXPECT_FALSE(GetWindowLongPtrA(dlg.GetHwnd(), GWL_STYLE) & WS_DISABLED);
  // A modal dialog opened with flag 2 hides the others while it runs.
  cProbeDlg<11> modal(IDD_TEST_PROBE, 0, &list);
  int visibleDuring = -1;
  modal.onInit = [](cProbeDlg<11>* d) { SetTimer(d->GetHwnd(), 1, 10, nullptr); };
  modal.onTimer = [&](cProbeDlg<11>* d) {
    visibleDuring = IsWindowVisible(dlg.GetHwnd());
    d->Close(1);
  };
  modal.DoModal(DLG_HIDE_OTHERS);
  EXPECT_EQ(visibleDuring, 0);
  EXPECT_TRUE(IsWindowVisible(dlg.GetHwnd()));
  dlg.Close(0);
}

// Hiding and disabling the others nest: what a window took comes back when it goes,
// not when a window opened inside it goes, and comes back as it was before it.
TEST(WindowList, NestedHidingGivesBackWhatEachTookAsItWas) {
  cWindowList list;
  cProbeDlg<30> shown(IDD_TEST_PROBE, 0, &list);
  cProbeDlg<31> hidden(IDD_TEST_PROBE, 0, &list);
  cProbeDlg<32> disabled(IDD_TEST_PROBE, 0, &list);
  shown.Create(0, 1);
  hidden.Create(0, 0);
  disabled.Create(0, 1);
  disabled.Enable(0);
  auto state = [](DLG_CLASS& d) {
    return std::make_pair(IsWindowVisible(d.GetHwnd()) != 0, IsWindowEnabled(d.GetHwnd()) != 0);
  };
  auto all = [&] { return std::vector<std::pair<bool, bool>>{state(shown), state(hidden), state(disabled)}; };
  const auto before = all();
  ASSERT_EQ(before, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {true, false}}));
  cProbeDlg<33> outer(IDD_TEST_PROBE, 0, &list);
  outer.Create(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS, 1);
  const auto underOuter = all();
  EXPECT_EQ(underOuter, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}, {false, false}}));
  {
    cProbeDlg<34> inner(IDD_TEST_PROBE, 0, &list);
    inner.Create(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS, 1);
    EXPECT_EQ(state(outer), std::make_pair(false, false));
    inner.Close(0);
    EXPECT_EQ(all(), underOuter);
    EXPECT_EQ(state(outer), std::make_pair(true, true));
    // A modal one inside, the same.
    cProbeDlg<35> modal(IDD_TEST_PROBE, 0, &list);
    std::pair<bool, bool> outerDuring;
    modal.onInit = [](cProbeDlg<35>* d) { SetTimer(d->GetHwnd(), 1, 1, nullptr); };
    modal.onTimer = [&](cProbeDlg<35>* d) {
      outerDuring = state(outer);
      d->Close(1);
    };
    modal.DoModal(DLG_DISABLE_OTHERS);
    EXPECT_EQ(outerDuring, std::make_pair(true, false));
    EXPECT_EQ(all(), underOuter);
    EXPECT_EQ(state(outer), std::make_pair(true, true));
  }
  outer.Close(0);
  EXPECT_EQ(all(), before);
  // A window that joined while the others were hidden is not shown by their return.
  cProbeDlg<36> late(IDD_TEST_PROBE, 0, &list);
  list.ShowAll(0);
  late.Create(0, 0);
  list.ShowAll(1);
  EXPECT_FALSE(IsWindowVisible(late.GetHwnd()));
  EXPECT_EQ(all(), before);
  // A window its own code shows or hides while it is held hidden comes back as asked,
  // when the hold ends.
  list.ShowAll(0);
  hidden.Show(1);
  shown.Show(0);
  EXPECT_FALSE(IsWindowVisible(hidden.GetHwnd()));
  list.ShowAll(1);
  EXPECT_TRUE(IsWindowVisible(hidden.GetHwnd()));
  EXPECT_FALSE(IsWindowVisible(shown.GetHwnd()));
  for (DLG_CLASS* d : {static_cast<DLG_CLASS*>(&shown), static_cast<DLG_CLASS*>(&hidden),
                       static_cast<DLG_CLASS*>(&disabled), static_cast<DLG_CLASS*>(&late)})
    d->Close(0);
}

TEST(WindowList, DestroyOfAnUnlistedDialogSaysSo) {
  testing_support::ReportCapture capture;
  cWindowList list;
  cListedDlg dlg(IDD_TEST_PROBE, 0, &list);
  dlg.Create(0, 0);
  ASSERT_EQ(list.Remove(&dlg), 1);
  dlg.Destroy();
  ASSERT_EQ(capture.Boxes().size(), 1u);
  EXPECT_EQ(capture.Boxes()[0], "エラー|ウインドウの破棄に失敗！");
}

namespace {
typedef cProbeDlg<12> cPage1;
typedef cProbeDlg<13> cPage2;

class cTestSheet : public cPropertySheet {
 public:
  cTestSheet(cWindowList* lpList, cPropertySheet** lplpOwner, int* lpDeleted)
      : cPropertySheet(0, nullptr, lpList), m_page1(IDD_TEST_PAGE1, 2, lpList), m_page2(IDD_TEST_PAGE2, 2, lpList),
        m_lpDeleted(lpDeleted) {
    m_pages.push_back(&m_page1);
    m_pages.push_back(&m_page2);
    Register(lplpOwner);
  }
  ~cTestSheet() override { ++*m_lpDeleted; }
  cPage1 m_page1;
  cPage2 m_page2;

 private:
  int* m_lpDeleted;
};
}  // namespace

TEST(WindowList, ClosedSheetIsDestroyedDeletedAndItsOwnerPointerNulled) {
  cWindowList list;
  int deleted = 0;
  cPropertySheet* owner = nullptr;
  cTestSheet* sheet = new cTestSheet(&list, &owner, &deleted);
  owner = sheet;
  sheet->m_page1.onInit = [](cPage1* p) { p->AddAccelerator(p->GetHwnd(), IDA_TEST); };
  sheet->m_page2.onInit = [](cPage2* p) { p->AddAccelerator(p->GetHwnd(), IDA_TEST); };
  sheet->Show();
  HWND hSheet = sheet->GetHwnd();
  ASSERT_NE(hSheet, nullptr);
  // Shown modeless even though it was made with the flag 0; no help button.
  EXPECT_EQ(sheet->IsModeless(), 1);
  EXPECT_FALSE(GetWindowLongPtrA(hSheet, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  EXPECT_EQ(list.Sheets().size(), 1u);
  EXPECT_EQ(sheet->m_page1.GetSheetWnd(), hSheet);
  EXPECT_EQ(sheet->m_page1.IsModeless(), 1);
  EXPECT_EQ(list.Dialogs().size(), 1u);  // the first page is made and listed at once
  sheet->SetCurPage(1);
  EXPECT_EQ(sheet->GetCurPage(), 1);
  EXPECT_EQ(list.Dialogs().size(), 2u);

  // A page takes its accelerators only while the sheet is active and it is the current page.
  // Under a busy display the activation comes a while later: waited for, as the user would.
  ASSERT_TRUE(testing_support::WaitUntil([&] {
    SetForegroundWindow(hSheet);
    SetActiveWindow(hSheet);
    probe::Pump(&list);
    return GetActiveWindow() == hSheet;
  }));
  for (int current : {0, 1}) {
    sheet->SetCurPage(current);
    probe::Pump(&list);
    sheet->m_page1.commands.clear();
    sheet->m_page2.commands.clear();
    MSG f9 = KeyMsg(hSheet, VK_F9);
    EXPECT_EQ(list.PreTranslateMessage(&f9), 1);
    auto got = [](const std::vector<WPARAM>& v) {
      for (WPARAM w : v)
        if (w == MAKEWPARAM(IDM_TEST_ACCEL, 1)) return 1;
      return 0;
    };
    EXPECT_EQ(got(sheet->m_page1.commands), current == 0);
    EXPECT_EQ(got(sheet->m_page2.commands), current == 1);
  }
  // Nothing is closed while the sheet is open.
  PostMessageA(hSheet, WM_NULL, 0, 0);
  probe::Pump(&list);
  EXPECT_EQ(deleted, 0);

  SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  MSG msg = {};
  msg.hwnd = hSheet;
  msg.message = WM_NULL;
  EXPECT_EQ(list.PreTranslateMessage(&msg), 1);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(owner, nullptr);
  EXPECT_FALSE(IsWindow(hSheet));
  EXPECT_TRUE(list.Sheets().empty());
  // The pages left the list with the sheet object that owned them.
  EXPECT_TRUE(list.Dialogs().empty());
}

namespace {
// A listed dialog whose per-frame work may change the list it is called from.
class cFrameDlg : public DLG_CLASS {
 public:
  cFrameDlg(cWindowList* lpList, std::vector<std::string>* lpLog, const char* lpName)
      : DLG_CLASS(IDD_TEST_PROBE, nullptr, 0, lpList), m_lpLog(lpLog), m_name(lpName) {}
  void OnFrame() override {
    m_lpLog->push_back(m_name);
    if (onFrame) onFrame();
  }
  std::function<void()> onFrame;

 private:
  std::vector<std::string>* m_lpLog;
  std::string m_name;
};
}  // namespace

TEST(WindowList, FrameAllSurvivesWindowsLeavingAndJoiningDuringTheTick) {
  struct Case {
    const char* name;
    // What A's frame does to the list of A, B, C (D stands by).
    std::function<void(cWindowList*, cFrameDlg*, cFrameDlg*, cFrameDlg*, cFrameDlg*)> act;
    std::vector<std::string> firstTick, secondTick;
  } cases[] = {
      {"A leaves", [](cWindowList* l, cFrameDlg* a, cFrameDlg*, cFrameDlg*, cFrameDlg*) { l->Remove(a); },
       {"A", "B", "C"}, {"B", "C"}},
      {"A leaves and D takes its place",
       [](cWindowList* l, cFrameDlg* a, cFrameDlg*, cFrameDlg*, cFrameDlg* d) {
         l->Remove(a);
         l->Add(d);
       },
       {"A", "B", "C"}, {"B", "C", "D"}},
      {"A closes B", [](cWindowList* l, cFrameDlg*, cFrameDlg* b, cFrameDlg*, cFrameDlg*) { l->Remove(b); },
       {"A", "C"}, {"A", "C"}},
      {"A closes everything",
       [](cWindowList* l, cFrameDlg* a, cFrameDlg* b, cFrameDlg* c, cFrameDlg*) {
         l->Remove(b);
         l->Remove(a);
         l->Remove(c);
       },
       {"A"}, {}},
  };
  for (const Case& c : cases) {
    cWindowList list;
    std::vector<std::string> log;
    cFrameDlg a(&list, &log, "A"), b(&list, &log, "B"), cc(&list, &log, "C"), d(&list, &log, "D");
    for (cFrameDlg* dlg : {&a, &b, &cc}) list.Add(dlg);
    bool done = false;
    a.onFrame = [&] {
      if (done) return;
      done = true;
      c.act(&list, &a, &b, &cc, &d);
    };
    list.FrameAll();
    EXPECT_EQ(log, c.firstTick) << c.name;
    log.clear();
    list.FrameAll();
    EXPECT_EQ(log, c.secondTick) << c.name;
  }
}
