#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/win/ctrl.h"
#include "common/win/dialog.h"
#include "common/win/resid.h"
#include "tests/common_win/probe.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using probe::cProbeDlg;

namespace {
typedef cProbeDlg<20> cLayoutDlg;

RECT WorkArea() {
  RECT rc;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
  return rc;
}
}  // namespace

TEST(Layout, TrackingSizesAddTheFrame) {
  cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.SetLayout(0, 0, 100, 100, 640, 480, WS_CAPTION | WS_THICKFRAME, 0, 0, 0, 0, 0);
  MINMAXINFO mmi = {};
  dlg.GetMinMaxInfo(&mmi);
  int fx = 2 * GetSystemMetrics(SM_CXFRAME);
  int fy = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
  EXPECT_EQ(mmi.ptMinTrackSize.x, 100 + fx);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 100 + fy);
  EXPECT_EQ(mmi.ptMaxTrackSize.x, 640 + fx);
  EXPECT_EQ(mmi.ptMaxTrackSize.y, 480 + fy);
  // Sizes never declared keep what the system put there.
  cLayoutDlg free(IDD_TEST_PROBE, 0, nullptr);
  free.SetLayout(0, 0, 0, 0, 0, 0, WS_CAPTION, 0, 0, 0, 0, 0);
  MINMAXINFO sys = {};
  sys.ptMaxTrackSize.x = 5000;
  sys.ptMinTrackSize.y = 30;
  free.GetMinMaxInfo(&sys);
  EXPECT_EQ(sys.ptMaxTrackSize.x, 5000);
  EXPECT_EQ(sys.ptMinTrackSize.y, 30);
}

TEST(Layout, UsableAreaLeavesOutBarsToolbarAndStatusBar) {
  BASE_WINDOW_CLASS::s_nToolbarRowHeight = 28;
  BASE_WINDOW_CLASS::s_nStatusBarHeight = 20;
  int sx = GetSystemMetrics(SM_CXVSCROLL), sy = GetSystemMetrics(SM_CYHSCROLL);
  struct Case {
    int rows, status, scroll;
    int usableW, usableH, originY;
  } cases[] = {
      {0, 0, 0, 300, 200, 0},
      {1, 0, 0, 300, 200, 28},
      {0, 1, 0, 300, 200, 0},
      {0, 2, 0, 300, 220, 0},  // mode 2 enlarges the window but keeps the usable height
      {0, 0, 3, 300, 200, 0},
      {2, 1, 3, 300, 200, 56},
  };
  for (const Case& c : cases) {
    cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
    dlg.SetLayout(300, 200, 0, 0, 0, 0, 0, 0, c.rows, c.status, 0, c.scroll);
    EXPECT_EQ(dlg.GetUsableWidth(), c.usableW) << c.rows << c.status << c.scroll;
    EXPECT_EQ(dlg.GetUsableHeight(), c.usableH) << c.rows << c.status << c.scroll;
    EXPECT_EQ(dlg.GetClientOrigin().y, c.originY);
    int extraW = (c.scroll & 2) ? sx : 0;
    int extraH = ((c.scroll & 1) ? sy : 0) + (c.status ? 20 : 0) + c.originY;
    EXPECT_EQ(dlg.GetOuterRect().Width(), 300 + extraW);
    EXPECT_EQ(dlg.GetOuterRect().Height(), 200 + extraH);
  }
}

TEST(Layout, PlacementKeepsTheWindowInsideTheWorkArea) {
  RECT work = WorkArea();
  cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  dlg.RefreshLayout();
  int w = dlg.GetOuterRect().Width(), h = dlg.GetOuterRect().Height();
  dlg.MoveTo(10, 10);
  // Without an anchor and with only one coordinate saved the window stays...
  dlg.SetSavedPos(-1000, 50);
  dlg.Place();
  EXPECT_EQ(dlg.GetWindowPos().x, 10);
  EXPECT_EQ(dlg.GetWindowPos().y, 10);
  // Nor is a window the system placed, unless part of it lies outside.
  dlg.MoveTo(work.right - w / 2, work.bottom - h / 2);
  dlg.Place();
  EXPECT_EQ(dlg.GetWindowPos().x, work.right - w);
  EXPECT_EQ(dlg.GetWindowPos().y, work.bottom - h);
  dlg.SetSavedPos(work.right - w / 2, -5);
  dlg.Place();
  EXPECT_EQ(dlg.GetWindowPos().x, work.right - w);
  EXPECT_EQ(dlg.GetWindowPos().y, 0);
  dlg.SetSavedPos(20, work.bottom - h);  // exactly touching the bottom edge counts as reaching it
  dlg.Place();
  EXPECT_EQ(dlg.GetWindowPos().x, 20);
  EXPECT_EQ(dlg.GetWindowPos().y, work.bottom - h);
  dlg.Close(0);
}

namespace {
// Two monitors of the test's own: the primary one and one to its left, at negative x.
const RECT kPrimary = {0, 0, 1280, 1024}, kPrimaryWork = {0, 0, 1280, 990};
const RECT kLeft = {-1024, 100, 0, 868}, kLeftWork = {-1024, 100, 0, 840};
}  // namespace

// A window is kept inside the monitor it stands on, not pulled onto the primary one.
TEST(Layout, PlacementKeepsTheWindowOnItsOwnMonitor) {
  const testing_support::cTwoMonitors monitors(kPrimary, kPrimaryWork, kLeft, kLeftWork);
  cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  dlg.RefreshLayout();
  const int w = dlg.GetOuterRect().Width(), h = dlg.GetOuterRect().Height();
  struct {
    int x, y, wantX, wantY;
  } const cases[] = {
      {-900, 200, -900, 200},                  // wholly on the left monitor: stays
      {-1100, 200, -1024, 200},                // past its left edge
      {-900, 50, -900, 100},                   // above its top
      {-900, 840 - h / 2, -900, 840 - h},      // below its work area
      {-3 * w / 4, 200, -w, 200},              // mostly on the left one: its right edge
      {-w / 4, 200, 0, 200},                   // mostly on the primary one: its left edge
      {1280 - w / 2, 990 - h / 2, 1280 - w, 990 - h},  // the primary one's corner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "saved at " << c.x << "," << c.y);
    monitors.ForgetFlags();
    dlg.SetSavedPos(c.x, c.y);
    dlg.Place();
    EXPECT_EQ(dlg.GetWindowPos().x, c.wantX);
    EXPECT_EQ(dlg.GetWindowPos().y, c.wantY);
    EXPECT_EQ(monitors.LastFlags(), static_cast<DWORD>(MONITOR_DEFAULTTONEAREST));
    // A window the system placed (a property sheet at its owner) is kept the same way.
    SetWindowPos(dlg.GetHwnd(), nullptr, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepInWorkArea(dlg.GetHwnd());
    RECT rc;
    GetWindowRect(dlg.GetHwnd(), &rc);
    EXPECT_EQ(rc.left, c.wantX);
    EXPECT_EQ(rc.top, c.wantY);
  }
  dlg.Close(0);
}

// A toolbar row height lower than the toolbar (a configuration that never measured it):
// the client area below the toolbar starts under its buttons and keeps its planned size.
TEST(Layout, AToolbarTallerThanItsRowPushesTheClientAreaDown) {
  const int oldRow = BASE_WINDOW_CLASS::s_nToolbarRowHeight;
  for (int row : {10, 60}) {
    SCOPED_TRACE(testing::Message() << "row height " << row);
    BASE_WINDOW_CLASS::s_nToolbarRowHeight = row;
    cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
    dlg.SetLayout(300, 200, 0, 0, 0, 0, WS_CAPTION, 0, 1, 0, 0, 0);
    dlg.Create(0, 1);
    HWND hBar = CreateToolbarEx(dlg.GetHwnd(), WS_CHILD | WS_VISIBLE, 77, 0, nullptr, 0, nullptr, 0, 16, 15, 16, 15,
                                sizeof(TBBUTTON));
    ASSERT_NE(hBar, nullptr);
    dlg.SetToolbar(hBar);
    TOOLBARBUTTON buttons[2] = {{{0, 100, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "一"},
                                {{1, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "二"}};
    ASSERT_EQ(dlg.AddStdToolbarButtons(buttons, 2), 2);
    RECT bar;
    GetWindowRect(hBar, &bar);
    const int barH = bar.bottom - bar.top;
    ASSERT_GT(barH, 10);
    ASSERT_LT(barH, 60);
    const int top = row > barH ? row : barH;
    EXPECT_EQ(dlg.GetClientOrigin().y, top);
    EXPECT_EQ(dlg.GetUsableHeight(), 200);
    RECT client;
    GetClientRect(dlg.GetHwnd(), &client);
    EXPECT_EQ(client.bottom, 200 + top);
    dlg.Close(0);
  }
  BASE_WINDOW_CLASS::s_nToolbarRowHeight = oldRow;
}

// A status-bar height other than the bar's own (a configuration that never measured it):
// the window holds room for the bar's own height, and the usable area keeps its planned
// size and reaches down to the bar.
TEST(Layout, AStatusBarTakesTheRoomOfItsOwnHeight) {
  const int oldHeight = BASE_WINDOW_CLASS::s_nStatusBarHeight;
  for (int height : {8, 60}) {
    SCOPED_TRACE(testing::Message() << "status-bar height " << height);
    BASE_WINDOW_CLASS::s_nStatusBarHeight = height;
    cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
    dlg.SetLayout(300, 200, 0, 0, 0, 0, WS_CAPTION, 0, 0, 1, 0, 0);
    dlg.Create(0, 1);
    HWND hBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, "", dlg.GetHwnd(), 78);
    ASSERT_NE(hBar, nullptr);
    dlg.SetStatusBar(hBar);
    dlg.FitBars();
    RECT bar;
    GetWindowRect(hBar, &bar);
    const int barH = bar.bottom - bar.top;
    ASSERT_GT(barH, 8);
    ASSERT_LT(barH, 60);
    EXPECT_EQ(dlg.GetUsableHeight(), 200);
    RECT client;
    GetClientRect(dlg.GetHwnd(), &client);
    EXPECT_EQ(client.bottom, 200 + barH);
    POINT top = {bar.left, bar.top};
    ScreenToClient(dlg.GetHwnd(), &top);
    EXPECT_EQ(top.y, 200);
    dlg.Close(0);
  }
  BASE_WINDOW_CLASS::s_nStatusBarHeight = oldHeight;
}

TEST(Layout, CentredOnAnAnchorWindow) {
  cLayoutDlg anchor(IDD_TEST_PROBE, 0, nullptr);
  anchor.Create(0, 1);
  anchor.RefreshLayout();
  anchor.MoveTo(100, 120);
  cProbeDlg<21> dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.SetAnchor(nullptr, &anchor, 1);
  dlg.Create(0, 1);  // placed by OnInitDialog
  RECT ac, dc;
  GetClientRect(anchor.GetHwnd(), &ac);
  GetClientRect(dlg.GetHwnd(), &dc);
  EXPECT_EQ(dlg.GetWindowPos().x, 100 + ac.right / 2 - dc.right / 2);
  EXPECT_EQ(dlg.GetWindowPos().y, 120 + ac.bottom / 2 - dc.bottom / 2);
  dlg.Close(0);
  anchor.Close(0);
}

TEST(Layout, ToolbarFileThatCannotBeLoadedAddsNothingAndIsReportedOnce) {
  testing_support::ReportCapture report;
  cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 0);
  HWND hBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_TOOLTIPS, 0, 0, 0, 0, dlg.GetHwnd(),
                              nullptr, nullptr, nullptr);
  ASSERT_NE(hBar, nullptr);
  SendMessageA(hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  dlg.SetToolbar(hBar);
  TOOLBARBUTTON buttons[2] = {{{0, 100, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "一"},
                              {{1, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "二"}};
  EXPECT_EQ(dlg.AddToolbarButtonsFromFile(buttons, 2, "no_such_toolbar.bmp"), 0);
  EXPECT_EQ(SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0), 0);
  // Every palette window asks for its file again; the report names it once.
  EXPECT_EQ(dlg.AddToolbarButtonsFromFile(buttons, 2, "no_such_toolbar.bmp"), 0);
  EXPECT_EQ(report.Lines(), std::vector<std::string>{"no_such_toolbar.bmp の読み込みに失敗しました"});
  EXPECT_EQ(dlg.AddStdToolbarButtons(buttons, 2), 2);
  EXPECT_EQ(SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0), 2);
  dlg.Close(0);
}

TEST(Layout, DialogScrollBarsFollowKeysAndClamp) {
  cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.SetLayout(300, 200, 0, 0, 0, 0, WS_CAPTION, 0, 0, 0, 0, 3);
  dlg.onInit = [](cLayoutDlg* d) {
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE, 0, 20, 5, 0, 0};
    SetScrollInfo(d->VScroll().GetHwnd(), SB_CTL, &si, TRUE);
    SetScrollInfo(d->HScroll().GetHwnd(), SB_CTL, &si, TRUE);
  };
  dlg.Create(0, 1);
  ASSERT_NE(dlg.VScroll().GetHwnd(), nullptr);
  // The bars sit along the usable area's right and bottom edges.
  RECT rcV;
  GetWindowRect(dlg.VScroll().GetHwnd(), &rcV);
  EXPECT_EQ(rcV.right - rcV.left, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(rcV.bottom - rcV.top, dlg.GetUsableHeight());
  struct Step {
    WPARAM key;
    int h, v;
  } steps[] = {{VK_NEXT, 0, 5}, {VK_DOWN, 0, 6}, {VK_UP, 0, 5},   {VK_RIGHT, 1, 5},
               {VK_END, 6, 5},  {VK_HOME, 1, 5}, {VK_LEFT, 0, 5}, {VK_LEFT, 0, 5}};
  for (const Step& s : steps) {
    SendMessageA(dlg.GetHwnd(), WM_KEYDOWN, s.key, 0);
    probe::Pump(nullptr);
    EXPECT_EQ(dlg.HScroll().GetPos(), s.h) << s.key;
    EXPECT_EQ(dlg.VScroll().GetPos(), s.v) << s.key;
  }
  // Bottom: page 5 of 0..20 leaves 16 as the last position; moving repaints.
  int paints = dlg.paints;
  SendMessageA(dlg.GetHwnd(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(dlg.VScroll().GetHwnd()));
  EXPECT_EQ(dlg.VScroll().GetPos(), 16);
  EXPECT_EQ(dlg.paints, paints + 1);
  EXPECT_EQ(dlg.VScroll().Scroll(+1), 16);
  SendMessageA(dlg.GetHwnd(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(dlg.VScroll().GetHwnd()));
  EXPECT_EQ(dlg.paints, paints + 1);
  dlg.Close(0);
}

namespace {
struct CANVASSETUP {
  WORD wId;
};
class cCanvas : public CTRL_CLASS {
 public:
  typedef CANVASSETUP SETUP;
  void Attach(DLG_CLASS* lpOwner, const CANVASSETUP* lpSetup) { CTRL_CLASS::Attach(lpOwner, lpSetup->wId); }
};
}  // namespace

TEST(Layout, FocusOnAScrollBarGoesBackToTheCanvas) {
  cCtrlGroup<cCanvas> canvas;
  canvas.m_Setup.wId = IDC_TEST_BUTTON;
  cLayoutDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.SetLayout(300, 200, 0, 0, 0, 0, WS_CAPTION, 0, 0, 0, 0, 3);
  dlg.onInit = [&canvas](cLayoutDlg* d) { d->AddCanvas(&canvas); };
  dlg.Create(0, 1);
  ASSERT_EQ(dlg.Controls().back(), &canvas.m_Ctrl);
  SetFocus(dlg.VScroll().GetHwnd());
  SendMessageA(dlg.GetHwnd(), WM_NULL, 0, 0);
  EXPECT_EQ(GetFocus(), canvas.m_Ctrl.GetHwnd());
  dlg.Close(0);
}
