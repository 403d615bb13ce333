// The layout half of BASE_WINDOW_CLASS: sizes, placement, toolbars, accelerators.
#include <windows.h>
#include <commctrl.h>

#include <set>
#include <string>

#include "common/report.h"
#include "common/win/ctrl.h"
#include "common/win/window.h"
#include "common/win/windowlist.h"

namespace {
// The client area as the layout plans with it: a menu the window is still to be given
// takes its line of it then.
RECT PlannedClientArea(HWND hWnd, int bMenu) {
  RECT rc = {0, 0, 0, 0};
  if (!::GetClientRect(hWnd, &rc)) return rc;
  if (bMenu && !GetMenu(hWnd)) rc.bottom -= GetSystemMetrics(SM_CYMENU);
  return rc;
}
}  // namespace

// Sizes are given for the usable area, and the bars are added on top. With a 640x480 client, two
// toolbar rows of 28, status mode 1 with a bar of 20 and no scroll flags, m_rcClient becomes
// 640x556. RecomputeFrame then takes 56 and 20 off again, which leaves 480 usable. In
// nScrollFlags, bit 1 adds a horizontal bar's height and bit 2 a vertical bar's width.
void BASE_WINDOW_CLASS::SetLayout(int nClientW, int nClientH, int nMinW, int nMinH, int nMaxW, int nMaxH,
                                  DWORD dwStyle, int bMenu, int nToolbarRows, int nStatusMode, int nSpare,
                                  int nScrollFlags) {
  m_nClientW = nClientW;
  m_nClientH = nClientH;
  m_nMinW = nMinW;
  m_nMinH = nMinH;
  m_nMaxW = nMaxW;
  m_nMaxH = nMaxH;
  m_dwStyle = dwStyle;
  m_bMenu = bMenu;
  m_nToolbarRows = nToolbarRows;
  m_nStatusMode = nStatusMode;
  m_nSpareLayout = nSpare;
  m_nScrollFlags = nScrollFlags;
  m_nOriginX = 0;
  m_nOriginY = nToolbarRows * s_nToolbarRowHeight;
  int extraW = (nScrollFlags & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  int extraH = (nScrollFlags & 1) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  // The room is remembered because FitBars later corrects the window by the difference between it
  // and the real bar.
  m_nStatusRoom = (nStatusMode == 1 || nStatusMode == 2) ? StatusBarHeight() : 0;
  extraH += m_nStatusRoom;
  extraH += m_nOriginY;
  m_rcMinTrack.Set(0, 0, nMinW + extraW, nMinH + extraH);
  m_rcMaxTrack.Set(0, 0, nMaxW + extraW, nMaxH + extraH);
  m_rcClient.Set(0, 0, nClientW + extraW, nClientH + extraH);
  m_rcInitClient = m_rcClient;
  RecomputeFrame();
}

// Derives the frame, the outer size and the usable area from m_rcClient, which it leaves alone, so
// every change of the client size must be followed by a call. The frame is first estimated from
// the style for a window not yet created.
void BASE_WINDOW_CLASS::RecomputeFrame() {
  m_rcWindow = m_rcClient;
  m_nFrameLeft = m_nFrameRight = m_nFrameTop = m_nFrameBottom = 0;
  if (m_dwStyle & (WS_BORDER | WS_DLGFRAME)) m_nFrameTop += GetSystemMetrics(SM_CYCAPTION);
  if (m_dwStyle & WS_THICKFRAME) {
    m_nFrameLeft += GetSystemMetrics(SM_CXFRAME);
    m_nFrameRight += GetSystemMetrics(SM_CXFRAME);
    m_nFrameTop += GetSystemMetrics(SM_CYFRAME);
    m_nFrameBottom += GetSystemMetrics(SM_CYFRAME);
  } else if (m_dwStyle & WS_DLGFRAME) {
    m_nFrameLeft += GetSystemMetrics(SM_CXDLGFRAME);
    m_nFrameRight += GetSystemMetrics(SM_CXDLGFRAME);
    m_nFrameTop += GetSystemMetrics(SM_CYDLGFRAME);
    m_nFrameBottom += GetSystemMetrics(SM_CYDLGFRAME);
  }
  // A window's own horizontal bar takes height, its vertical bar width.
  if (m_dwStyle & WS_HSCROLL) m_nFrameBottom += GetSystemMetrics(SM_CYHSCROLL);
  if (m_dwStyle & WS_VSCROLL) m_nFrameRight += GetSystemMetrics(SM_CXVSCROLL);
  if (m_bMenu) m_nFrameTop += GetSystemMetrics(SM_CYMENU);
  RECT outer, client;
  POINT origin = {0, 0};
  // A live window's real frame replaces the estimate, and so counts a menu wrapped onto several
  // lines. With the outer rectangle at 100,100 to 756,619, the client origin at 108,131 and a
  // client of 640x480, the frame is 8 left, 31 top, 756-108-640 = 8 right and 619-131-480 = 8
  // bottom. A minimized window has no client area to measure, so it keeps the estimate.
  if (m_hWnd && !IsIconic(m_hWnd) && ::GetWindowRect(m_hWnd, &outer) && ::GetClientRect(m_hWnd, &client) &&
      ::ClientToScreen(m_hWnd, &origin)) {
    m_nFrameLeft = origin.x - outer.left;
    m_nFrameTop = origin.y - outer.top;
    m_nFrameRight = outer.right - origin.x - client.right;
    m_nFrameBottom = outer.bottom - origin.y - client.bottom;
    // A menu the window is still to be given takes its line then.
    if (m_bMenu && !GetMenu(m_hWnd)) m_nFrameTop += GetSystemMetrics(SM_CYMENU);
  }
  int clientW = m_rcClient.right, clientH = m_rcClient.bottom;
  m_rcWindow.Set(0, 0, clientW + m_nFrameLeft + m_nFrameRight, clientH + m_nFrameTop + m_nFrameBottom);
  m_nOriginX = 0;
  m_nOriginY = ToolbarRowsHeight();
  m_nUsableW = clientW - ((m_nScrollFlags & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  m_nUsableH = clientH - m_nOriginY - ((m_nScrollFlags & 1) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  // Mode 2 reserves the bar's room in the window size but leaves the usable height.
  if (m_nStatusMode == 1) m_nUsableH -= StatusBarHeight();
  // Minimized and maximized states are skipped, so these two keep the usable size of the window's
  // normal state.
  if (!m_hWnd || (!IsIconic(m_hWnd) && !IsZoomed(m_hWnd))) {
    m_nRestoredUsableW = m_nUsableW;
    m_nRestoredUsableH = m_nUsableH;
  }
}

int BASE_WINDOW_CLASS::ToolbarRowsHeight() const {
  if (m_nToolbarRows <= 0) return 0;
  int h = m_nToolbarRows * s_nToolbarRowHeight;
  // A row height from a configuration that never measured this toolbar may be lower than
  // the toolbar: what lies below it would cover its buttons.
  RECT rc;
  if (m_hToolbar && ::GetWindowRect(m_hToolbar, &rc) && rc.bottom - rc.top > h) h = rc.bottom - rc.top;
  return h;
}

int BASE_WINDOW_CLASS::StatusBarHeight() const {
  // A height from a configuration that never measured this status bar may differ from
  // it: the room left over would be a band above the bar, or the bar would cover what
  // lies above it.
  RECT rc;
  if (m_hStatus && ::GetWindowRect(m_hStatus, &rc) && rc.bottom > rc.top) return rc.bottom - rc.top;
  return s_nStatusBarHeight;
}

// Grows the window by what the real bars take beyond the room planned for them, so the usable area
// is not cut. If the toolbar origin goes from 28 to 36 and a status bar planned at 20 measures 23,
// the client grows by 8 + 3 = 11. A second call finds both values up to date and changes nothing.
void BASE_WINDOW_CLASS::FitBars() {
  if (!m_hWnd) return;
  // RefreshLayout overwrites m_nOriginY, so the old value has to be read first.
  const int before = m_nOriginY;
  RefreshLayout();
  int grown = m_nOriginY - before;
  // A toolbar area that came out lower does not shrink the window; only the status bar's
  // difference may be negative.
  if (grown < 0) grown = 0;
  if (m_nStatusMode == 1 || m_nStatusMode == 2) {
    const int status = StatusBarHeight();
    grown += status - m_nStatusRoom;
    m_nStatusRoom = status;
  }
  if (grown == 0) return;
  m_rcMinTrack.bottom += grown;
  m_rcMaxTrack.bottom += grown;
  SetClientSize(m_rcClient.right, m_rcClient.bottom + grown);
}

// Takes the style and client size back from the live window before recomputing, so changes made
// outside this class are picked up. Before the window exists, the planned values are used as they
// are.
void BASE_WINDOW_CLASS::RefreshLayout() {
  // A minimized window has no client area: it keeps the layout it is restored to.
  if (m_hWnd) {
    m_dwStyle = static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE));
    if (!IsIconic(m_hWnd)) {
      const RECT rc = PlannedClientArea(m_hWnd, m_bMenu);
      m_rcClient.Set(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    }
  }
  RecomputeFrame();
}

void BASE_WINDOW_CLASS::GetMinMaxInfo(MINMAXINFO* lpInfo) {
  // The track rectangles hold client sizes, while Windows asks for outer ones, so the current
  // frame is added here. The tests below look at the declared sizes because a track rectangle may
  // hold bar heights even where nothing was declared.
  int extraW = m_nFrameLeft + m_nFrameRight, extraH = m_nFrameTop + m_nFrameBottom;
  // A size the window never declared keeps the system's value; 0 would crush it to its frame.
  if (m_nMinW > 0) lpInfo->ptMinTrackSize.x = m_rcMinTrack.right + extraW;
  if (m_nMinH > 0) lpInfo->ptMinTrackSize.y = m_rcMinTrack.bottom + extraH;
  if (m_nMaxW > 0) lpInfo->ptMaxTrackSize.x = m_rcMaxTrack.right + extraW;
  if (m_nMaxH > 0) lpInfo->ptMaxTrackSize.y = m_rcMaxTrack.bottom + extraH;
}

// Sizes the window from the client area outwards. Without a window it only records the size and
// recomputes the plan.
void BASE_WINDOW_CLASS::SetClientSize(int w, int h) {
  m_rcClient.Set(0, 0, w, h);
  if (m_hWnd) {
    // The frame is measured at the old width: at the new one the menu may take another
    // number of lines, and a second pass sizes the window by the frame it then has.
    for (int pass = 0; pass < 2; ++pass) {
      RecomputeFrame();
      SetWindowPos(m_hWnd, nullptr, 0, 0, w + m_nFrameLeft + m_nFrameRight, h + m_nFrameTop + m_nFrameBottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      RECT rc;
      if (!::GetClientRect(m_hWnd, &rc) || (rc.right == w && rc.bottom == h)) break;
    }
    // Windows may grant another size than asked, for instance at the track limits, so the layout
    // goes on from the client area really obtained.
    const RECT rc = PlannedClientArea(m_hWnd, m_bMenu);
    m_rcClient.Set(0, 0, rc.right, rc.bottom);
  }
  RecomputeFrame();
}

void BASE_WINDOW_CLASS::AttachMenu(HMENU hMenu) {
  if (!m_hWnd) return;
  // Taken before SetMenu, which takes the menu's lines out of the client area. Asking for the same
  // size afterwards makes the window, not the client area, give the room.
  const int w = m_rcClient.right, h = m_rcClient.bottom;
  ::SetMenu(m_hWnd, hMenu);
  SetClientSize(w, h);
}

// Gives the outer top left corner in screen coordinates, or 0,0 without a window.
POINT BASE_WINDOW_CLASS::GetWindowPos() {
  POINT pt = {0, 0};
  RECT rc;
  if (m_hWnd && ::GetWindowRect(m_hWnd, &rc)) {
    pt.x = rc.left;
    pt.y = rc.top;
  }
  return pt;
}

// Leaves *lpRect untouched when there is no window, so callers fill it beforehand, as Place does.
void BASE_WINDOW_CLASS::GetClientRect(RECT* lpRect) {
  if (m_hWnd) ::GetClientRect(m_hWnd, lpRect);
}

void BASE_WINDOW_CLASS::AddStyle(DWORD dwBits) {
  if (!m_hWnd) return;
  // Starts from the window's live style rather than m_dwStyle, so bits changed elsewhere are not
  // lost.
  DWORD style = static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)) | dwBits;
  SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  m_dwStyle = style;
  RefreshLayout();
}

void BASE_WINDOW_CLASS::RemoveStyle(DWORD dwBits) {
  if (!m_hWnd) return;
  DWORD style = static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)) & ~dwBits;
  SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  m_dwStyle = style;
  RefreshLayout();
}

void BASE_WINDOW_CLASS::Show(int bShow) {
  // Hidden by a window still open over it, it stays so until that one goes.
  if (m_lpWindowList && m_lpWindowList->KeepsHidden(this, bShow)) return;
  if (m_hWnd) ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}

// Changes the WS_DISABLED bit itself instead of calling EnableWindow, and the layout is recomputed
// along with it.
void BASE_WINDOW_CLASS::Enable(int bEnable) {
  if (bEnable)
    RemoveStyle(WS_DISABLED);
  else
    AddStyle(WS_DISABLED);
}

// Also applies the size in m_rcWindow, so the layout must be current before the call. Without a
// window only the position is recorded.
void BASE_WINDOW_CLASS::MoveTo(int x, int y) {
  if (m_hWnd)
    SetWindowPos(m_hWnd, nullptr, x, y, m_rcWindow.Width(), m_rcWindow.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_nWindowX = x;
  m_nWindowY = y;
  RecomputeFrame();
}

namespace {
// The monitor calls go through this table, which starts out with the user32 functions. A
// replacement must fill all three entries, as they are called without a null test.
MONITORSOURCE& Monitors() {
  static MONITORSOURCE source = {MonitorFromRect, GetMonitorInfoA, MonitorFromWindow};
  return source;
}
}  // namespace

MONITORSOURCE SetMonitorSource(const MONITORSOURCE& source) {
  MONITORSOURCE old = Monitors();
  Monitors() = source;
  return old;
}

// Gives the desktop area free of task bars on the monitor nearest to the rectangle. If the monitor
// cannot be queried, the primary monitor's work area is used instead.
RECT WorkAreaNear(const RECT& rcWindow) {
  RECT work = {0, 0, 0, 0};
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  HMONITOR hMonitor = Monitors().lpFromRect(&rcWindow, MONITOR_DEFAULTTONEAREST);
  if (hMonitor && Monitors().lpGetInfo(hMonitor, &info))
    work = info.rcWork;
  else
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// Gives how far the work area starts inside its own monitor, not its place on the desktop: with a
// monitor starting at 1920 and its work area at 1982, x is 62. A failed query gives 0,0.
POINT WorkAreaOffsetOf(HWND hWnd) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  HMONITOR hMonitor = Monitors().lpFromWindow(hWnd, MONITOR_DEFAULTTONEAREST);
  if (!hMonitor || !Monitors().lpGetInfo(hMonitor, &info)) return POINT{0, 0};
  return POINT{info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

// In a work area of 1920x1040 from 0,0, an 800x600 window at 1500,700 moves to 1120,440. The left
// and top edges are tested last so that they win: a window 2000 wide would go to -80 and is
// brought back to 0, which keeps its title bar's start in view.
POINT ClampToWorkArea(int x, int y, int nWidth, int nHeight) {
  const RECT work = WorkAreaNear(RECT{x, y, x + nWidth, y + nHeight});
  if (x + nWidth >= work.right) x = work.right - nWidth;
  if (x < work.left) x = work.left;
  if (y + nHeight >= work.bottom) y = work.bottom - nHeight;
  if (y < work.top) y = work.top;
  return POINT{x, y};
}

void KeepInWorkArea(HWND hWnd) {
  RECT rc;
  if (!hWnd || !::GetWindowRect(hWnd, &rc)) return;
  const POINT at = ClampToWorkArea(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  if (at.x != rc.left || at.y != rc.top)
    SetWindowPos(hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Chooses the position in order: the anchor window, the anchor control, the saved position, then
// wherever the system put it. Centring uses client sizes: an anchor at 200,100 with an 800x600
// client and an own client of 400x300 gives x = 200+400-200 = 400 and y = 100+300-150 = 250.
void BASE_WINDOW_CLASS::Place() {
  int x, y;
  int halfW = m_rcClient.right / 2, halfH = m_rcClient.bottom / 2;
  if (m_lpAnchorWnd) {
    POINT pt = m_lpAnchorWnd->GetWindowPos();
    x = pt.x;
    y = pt.y;
    if (m_bCentre) {
      RECT rc = {0, 0, 0, 0};
      m_lpAnchorWnd->GetClientRect(&rc);
      x += rc.right / 2 - halfW;
      y += rc.bottom / 2 - halfH;
    }
  } else if (m_lpAnchorCtrl) {
    RECT rc = {0, 0, 0, 0};
    HWND hCtrl = m_lpAnchorCtrl->GetHwnd();
    if (hCtrl) ::GetWindowRect(hCtrl, &rc);
    x = rc.left;
    y = rc.top;
    if (m_bCentre) {
      RECT rcClient = {0, 0, 0, 0};
      if (hCtrl) ::GetClientRect(hCtrl, &rcClient);
      x += rcClient.right / 2 - halfW;
      y += rcClient.bottom / 2 - halfH;
    }
  } else if (m_nSavedX != -1000 && m_nSavedY != -1000) {
    x = m_nSavedX;
    y = m_nSavedY;
  } else {
    // Placed by the system (beside its owner): still kept where it can be seen.
    if (m_hWnd && !(GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_CHILD)) KeepInWorkArea(m_hWnd);
    return;
  }
  const POINT at = ClampToWorkArea(x, y, m_rcWindow.Width(), m_rcWindow.Height());
  x = at.x;
  y = at.y;
  // Only a free window remembers its clamped position; an anchored one follows its anchor and
  // leaves the saved values alone.
  if (!m_lpAnchorWnd && !m_lpAnchorCtrl) {
    m_nSavedX = x;
    m_nSavedY = y;
  }
  MoveTo(x, y);
}

int BASE_WINDOW_CLASS::AddAccelerator(HWND hFocus, WORD wTableId) {
  ACCELENTRY entry;
  entry.hAccel = LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(wTableId));
  entry.hFocus = hFocus;
  m_accels.push_back(entry);
  // The new count is returned, so the entry's index is one less.
  return static_cast<int>(m_accels.size());
}

int BASE_WINDOW_CLASS::AddStdToolbarButtons(const TOOLBARBUTTON* lpButtons, int nCount) {
  if (!m_hToolbar) return 0;
  TBADDBITMAP tb = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  // TB_ADDBITMAP returns the index of the first image added, and the callers number their images
  // from 0. If 15 images were there already, image 2 becomes 17.
  int first = static_cast<int>(SendMessageA(m_hToolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&tb)));
  for (int i = 0; i < nCount; ++i) {
    TOOLBARBUTTON b = lpButtons[i];
    // A separator's iBitmap is its width, not an image index, so it must not be shifted. The
    // change is made on a copy, which keeps the caller's table reusable.
    if (b.button.fsStyle != TBSTYLE_SEP) b.button.iBitmap += first;
    SendMessageA(m_hToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b.button));
    AddToolTip(&b, -1);
  }
  // Adding buttons can change the toolbar's height, so the bars are fitted once all of them are
  // in.
  FitBars();
  return nCount;
}

int BASE_WINDOW_CLASS::AddToolbarButtonsFromFile(const TOOLBARBUTTON* lpButtons, int nCount, const char* lpFileName) {
  if (!m_hToolbar) return 0;
  // The file is read as one strip of 16x15 images, one for each button: five buttons make it
  // 80x15.
  HBITMAP hBmp = static_cast<HBITMAP>(
      LoadImageA(nullptr, lpFileName, IMAGE_BITMAP, nCount * 16, 15, LR_SHARED | LR_LOADFROMFILE));
  if (!hBmp) {
    // Said once a file, though every window that shows these buttons asks again.
    static std::set<std::string> s_missing;
    if (s_missing.insert(lpFileName).second) ReportF("%s の読み込みに失敗しました", lpFileName);
    return 0;
  }
  // With a null instance the second field is a bitmap handle. The toolbar goes on using that
  // bitmap, so it is not deleted here.
  TBADDBITMAP tb = {nullptr, reinterpret_cast<UINT_PTR>(hBmp)};
  int first = static_cast<int>(SendMessageA(m_hToolbar, TB_ADDBITMAP, nCount, reinterpret_cast<LPARAM>(&tb)));
  for (int i = 0; i < nCount; ++i) {
    TOOLBARBUTTON b = lpButtons[i];
    b.button.iBitmap += first;
    SendMessageA(m_hToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b.button));
    AddToolTip(&b, -1);
  }
  FitBars();
  return nCount;
}

void BASE_WINDOW_CLASS::AddToolTip(const TOOLBARBUTTON* lpButton, int nIndex) {
  if (!m_hToolbar || !lpButton->lpToolTip) return;
  // A negative index means the last button, so the call must come right after that button was
  // added.
  if (nIndex < 0) nIndex = static_cast<int>(SendMessageA(m_hToolbar, TB_BUTTONCOUNT, 0, 0)) - 1;
  HWND hTip = CreateWindowExA(0, "tooltips_class32", nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, m_hInstance, nullptr);
  if (!hTip) return;
  TOOLINFOA ti = {};
  // The older structure size is accepted by common controls both before and after version 6.
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = m_hToolbar;
  ti.uId = reinterpret_cast<UINT_PTR>(lpButton->lpToolTip);
  ti.lpszText = const_cast<char*>(lpButton->lpToolTip);
  // The tip covers the button's rectangle as it is now, read once. TTF_SUBCLASS lets the tip watch
  // the toolbar's mouse messages itself, and owning it by m_hWnd destroys it with the window.
  SendMessageA(m_hToolbar, TB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(&ti.rect));
  SendMessageA(hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}
