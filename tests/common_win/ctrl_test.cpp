/*
 * Attaches CTRL_CLASS and CTRL_SCROLL_CLASS objects to real windows and compares what they report
 * with what the Win32 calls say. Most tests create the probe dialog, attach a control to one of
 * its ids, act on it and close the dialog. The last one needs no dialog, as its scroll bar belongs
 * to a window of its own.
 */
#include <gtest/gtest.h>

#include "common/win/ctrl.h"
#include "common/win/scrollctrl.h"
#include "common/win/resid.h"
#include "tests/common_win/probe.h"

using probe::cProbeDlg;

namespace {
typedef cProbeDlg<30> cCtrlDlg;

// Counts the right-button releases that get through to the procedure beneath the scroll control.
int g_rbuttonUps = 0;
WNDPROC g_beforeRecorder = nullptr;
LRESULT CALLBACK RecorderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_RBUTTONUP) ++g_rbuttonUps;
  return CallWindowProcA(g_beforeRecorder, h, m, w, l);
}
}  // namespace

TEST(Ctrl, HitTestIncludesAllFourEdges) {
  cCtrlDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  CTRL_CLASS c;
  c.Attach(&dlg, IDC_TEST_BUTTON);
  // GetWindowRect gives a right and bottom edge just outside the window, yet HitTest counts both
  // as hits; the misses start one pixel further out.
  RECT rc;
  GetWindowRect(c.GetHwnd(), &rc);
  struct Case {
    LONG x, y;
    int hit;
  } cases[] = {{rc.left, rc.top, 1},      {rc.right, rc.bottom, 1},    {rc.right, rc.top, 1},
               {rc.right + 1, rc.top, 0}, {rc.left, rc.bottom + 1, 0}, {rc.left - 1, rc.top, 0}};
  for (const Case& k : cases) EXPECT_EQ(c.HitTest(POINT{k.x, k.y}), k.hit) << k.x << "," << k.y;
  dlg.Close(0);
}

TEST(Ctrl, MoveToAndResizeKeepTheClientPosition) {
  CTRL_CLASS loose;
  loose.Resize(10, 10);  // no window: nothing happens
  EXPECT_EQ(loose.GetHwnd(), nullptr);

  cCtrlDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  dlg.RefreshLayout();
  CTRL_CLASS c;
  c.Attach(&dlg, IDC_TEST_BUTTON);
  c.MoveTo(10, 20);
  EXPECT_EQ(c.GetClientPos().x, 10);
  EXPECT_EQ(c.GetClientPos().y, 20);
  c.Resize(40, 30);
  RECT rc;
  GetWindowRect(c.GetHwnd(), &rc);
  EXPECT_EQ(rc.right - rc.left, 40);
  EXPECT_EQ(rc.bottom - rc.top, 30);
  EXPECT_EQ(c.GetClientPos().x, 10);
  // The same point in screen coordinates, so the position is also checked against the window
  // itself and not just against GetClientPos.
  POINT pt = {10, 20};
  ClientToScreen(dlg.GetHwnd(), &pt);
  EXPECT_EQ(rc.left, pt.x);
  EXPECT_EQ(rc.top, pt.y);
  dlg.Close(0);
}

TEST(Ctrl, TextsAndStyles) {
  cCtrlDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  CTRL_CLASS c;
  c.Attach(&dlg, IDC_TEST_EDIT);
  c.SetTextF("%s-%d", "番号", 12);
  cString s;
  c.GetText(&s);
  EXPECT_STREQ(s.GetStr(), "番号-12");
  std::string longText(2000, 'a');
  c.SetText(longText.c_str());
  c.GetText(&s);
  // One place of CTRL_TEXT_SIZE goes to the closing NUL, so 2000 letters come back cut to one less
  // than that size.
  EXPECT_EQ(s.Size(), static_cast<size_t>(CTRL_TEXT_SIZE - 1));
  EXPECT_TRUE(IsWindowEnabled(c.GetHwnd()));
  c.Enable(0);
  EXPECT_FALSE(IsWindowEnabled(c.GetHwnd()));
  c.Enable(1);
  EXPECT_TRUE(IsWindowEnabled(c.GetHwnd()));
  c.RemoveStyle(WS_TABSTOP);
  EXPECT_EQ(GetWindowLongPtrA(c.GetHwnd(), GWL_STYLE) & WS_TABSTOP, 0);
  dlg.Close(0);
}

TEST(ScrollCtrl, ScrollStopsAtTheLastPositionAndSwallowsRightClicks) {
  cCtrlDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  HWND hBar = GetDlgItem(dlg.GetHwnd(), IDC_HSCROLL);
  // The recorder has to go in before Attach, so that it sits beneath the control's procedure and
  // sees just what that one passes on.
  g_beforeRecorder = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hBar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecorderProc)));
  CTRL_SCROLL_CLASS bar;
  SCROLLSETUP setup = {IDC_HSCROLL, nullptr, SB_HORZ, 0, 0, 10, 3, 1};
  bar.Attach(&dlg, &setup);
  EXPECT_EQ(GetPropA(hBar, "CTRL_SCROLL_CLASS"), &bar);
  EXPECT_EQ(bar.Scroll(+5), 5);
  EXPECT_EQ(bar.Scroll(+5), 8);  // 10 - 3 + 1
  EXPECT_EQ(bar.Scroll(+1), 8);
  EXPECT_EQ(bar.Scroll(-20), 0);
  // A larger page moves the last position down: 10 - 6 + 1 = 5.
  bar.SetPage(6);
  EXPECT_EQ(bar.Scroll(+20), 5);
  g_rbuttonUps = 0;
  SendMessageA(hBar, WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(g_rbuttonUps, 0);
  SendMessageA(hBar, WM_LBUTTONUP, 0, 0);
  // Destroying the control puts the previous procedure back.
  LONG_PTR procAtDestroy = 0;
  // Sent by hand, the message leaves the window alive, so its procedure and property can still be
  // read afterwards.
  SendMessageA(hBar, WM_DESTROY, 0, 0);
  procAtDestroy = GetWindowLongPtrA(hBar, GWLP_WNDPROC);
  EXPECT_EQ(procAtDestroy, reinterpret_cast<LONG_PTR>(RecorderProc));
  EXPECT_EQ(GetPropA(hBar, "CTRL_SCROLL_CLASS"), nullptr);
  dlg.Close(0);
}

TEST(ScrollCtrl, WorksOnAnotherWindowsStandardBar) {
  HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
  CTRL_SCROLL_CLASS bar;
  // Id 0 with a window pointer selects the standard bar of that window. Its last position is 50 -
  // 10 + 1 = 41, where the step of 45 stops.
  SCROLLSETUP setup = {0, &hWnd, SB_VERT, 0, 0, 50, 10, 1};
  bar.Attach(nullptr, &setup);
  EXPECT_EQ(bar.Scroll(+45), 41);
  EXPECT_EQ(GetScrollPos(hWnd, SB_VERT), 41);
  DestroyWindow(hWnd);
}
