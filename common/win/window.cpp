/*
 * Turns window messages into virtual calls, tracks the mouse for each window, and postpones the
 * freeing of window objects. DefaultProc stores the handle, refreshes the mouse state and then
 * calls the handler for the message, so handlers see current coordinates. Window procedures are
 * counted per thread between EnterProc and LeaveProc; work given to WhenUnwound waits in a queue
 * until that count is back at 0. The press latches are shared by the whole process, while each
 * window keeps its own button and release state.
 */
#include "common/win/window.h"

#include <prsht.h>

#include <deque>

#include "common/report.h"
#include "common/win/mainwindow.h"

namespace {
// The high bit says the key is down at this moment; the other bits are masked off.
int AsyncButton(int nVirtualKey) { return (GetAsyncKeyState(nVirtualKey) & 0x8000) ? 1 : 0; }

MouseButtonSource g_buttonSource = AsyncButton;
// One latch per button for the whole process: a press is seen once, by the first update.
int g_bLeftSeenDown = 0;
int g_bRightSeenDown = 0;
}  // namespace

int IsMouseButtonDown(int nVirtualKey) { return g_buttonSource(nVirtualKey); }

namespace {
// Windows get their messages on the thread that made them, so depth and queue are kept per thread.
thread_local int g_nProcDepth = 0;
thread_local std::deque<std::function<void()>>* g_lpUnwound = nullptr;
thread_local bool g_bUnwinding = false;

// Each piece runs at depth 0: a window it frees goes at once, and what the windows it
// frees ask for on their way out joins the queue behind it.
void RunUnwound() {
  // Work that itself enters and leaves a procedure brings the depth back to 0 and lands here
  // again. The flag turns that inner call away, and the outer loop goes on with the queue in
  // order.
  if (g_bUnwinding) return;
  g_bUnwinding = true;
  while (g_nProcDepth == 0 && g_lpUnwound && !g_lpUnwound->empty()) {
    // Taken off the queue before it runs, since the call may append to the same queue.
    std::function<void()> fn = std::move(g_lpUnwound->front());
    g_lpUnwound->pop_front();
    fn();
  }
  g_bUnwinding = false;
}
}  // namespace

int BASE_WINDOW_CLASS::ProcDepth() { return g_nProcDepth; }

void BASE_WINDOW_CLASS::EnterProc() { ++g_nProcDepth; }

void BASE_WINDOW_CLASS::LeaveProc() {
  if (--g_nProcDepth == 0) RunUnwound();
}

void BASE_WINDOW_CLASS::WhenUnwound(std::function<void()> fn) {
  if (g_nProcDepth == 0) {
    fn();
    return;
  }
  if (!g_lpUnwound) g_lpUnwound = new std::deque<std::function<void()>>;
  g_lpUnwound->push_back(std::move(fn));
}

MouseButtonSource SetMouseButtonSource(MouseButtonSource fn) {
  MouseButtonSource old = g_buttonSource;
  // Null restores the real key state, so g_buttonSource can be called without a check.
  g_buttonSource = fn ? fn : AsyncButton;
  return old;
}

// Held over two full updates, the left button gives bLeftPressed 1, then 0, because the first sets
// the latch. The latch is shared, so an update of one window uses up the press for the others. A
// release compares this object's own previous state with the new one; without UPDATE_DOWN the two
// are equal and no release is reported.
void MOUSESTATE::UpdateButtons(int nUpdate) {
  int bWasLeft = bLeft, bWasRight = bRight;
  if (nUpdate & UPDATE_DOWN) {
    bLeft = g_buttonSource(VK_LBUTTON);
    bRight = g_buttonSource(VK_RBUTTON);
  }
  if (nUpdate & UPDATE_PRESSED) {
    bLeftPressed = bLeft && !g_bLeftSeenDown;
    g_bLeftSeenDown = bLeft;
    bRightPressed = bRight && !g_bRightSeenDown;
    g_bRightSeenDown = bRight;
  }
  if (nUpdate & UPDATE_RELEASED) {
    bLeftReleased = bWasLeft && !bLeft;
    bRightReleased = bWasRight && !bRight;
  }
}

int BASE_WINDOW_CLASS::s_nToolbarRowHeight = 28;
int BASE_WINDOW_CLASS::s_nStatusBarHeight = 20;

BASE_WINDOW_CLASS::BASE_WINDOW_CLASS(int nKind)
    : m_nKind(nKind), m_hWnd(nullptr), m_hInstance(nullptr), m_wTemplateId(0), m_hParent(nullptr),
      m_hSheet(nullptr), m_lpfnStatic(nullptr), m_lpKey(nullptr), m_lpWindowList(nullptr), m_nWindowX(0),
      m_nWindowY(0), m_nOriginX(0), m_nOriginY(0), m_nUsableW(0), m_nUsableH(0), m_nRestoredUsableW(0),
      m_nRestoredUsableH(0), m_nScreenX(0), m_nScreenY(0),
      m_bContextArmed(0), m_nClientW(0), m_nClientH(0), m_nMinW(0), m_nMinH(0), m_nMaxW(0), m_nMaxH(0),
      m_dwStyle(0), m_bMenu(0), m_nToolbarRows(0), m_nStatusMode(0), m_nStatusRoom(0), m_nSpareLayout(0), m_nScrollFlags(0),
      m_hToolbar(nullptr), m_hStatus(nullptr), m_nFrameLeft(0), m_nFrameRight(0), m_nFrameTop(0),
      m_nFrameBottom(0), m_hMenu(nullptr), m_bInitialised(0), m_bInCommand(0), m_bTrace(0), m_nSavedX(-1000),
      m_nSavedY(-1000), m_lpAnchorCtrl(nullptr), m_lpAnchorWnd(nullptr), m_bCentre(0) {}

BASE_WINDOW_CLASS::~BASE_WINDOW_CLASS() {}

void BASE_WINDOW_CLASS::Setup(WORD wId, HWND hParent, cWindowList* lpList) {
  m_wTemplateId = wId;
  m_hParent = hParent;
  m_lpWindowList = lpList;
  HWND hMain = GetMainWindow();
  m_hInstance = hMain ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hMain, GWLP_HINSTANCE)) : nullptr;
  // Without a main window (tests, start-up) the templates are the program's own.
  if (!m_hInstance) m_hInstance = GetModuleHandleA(nullptr);
}

LRESULT BASE_WINDOW_CLASS::DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The last message a window gets comes after WM_DESTROY: it must not bring back the handle.
  if (uMsg == WM_NCDESTROY) {
    m_hWnd = nullptr;
    return 0;
  }
  m_hWnd = hWnd;
  if (uMsg == WM_COMMAND) {
    // A command that arrives while OnCommand is still running, for example from a control the
    // handler changes, is dropped here.
    if (m_bInCommand) return 0;
    m_bInCommand = 1;
  }
  if (m_bTrace && uMsg != WM_GETTEXT) {
    ErrorLogF("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strTraceName.c_str(), GetMessageName(uMsg),
              static_cast<unsigned>(wParam), HIWORD(wParam), LOWORD(wParam), static_cast<int>(lParam),
              static_cast<int>(HIWORD(lParam)), static_cast<int>(LOWORD(lParam)));
  }
  // 7 is all three update bits. The call is not forced, so with the cursor outside the usable area
  // the earlier mouse state stays.
  UpdateMouse(0, 7);
  switch (uMsg) {
    case WM_DESTROY:
      m_hWnd = nullptr;
      return 1;
    case WM_MOVE: {
      RECT rc;
      ::GetWindowRect(hWnd, &rc);
      m_nWindowX = rc.left;
      m_nWindowY = rc.top;
      return 1;
    }
    case WM_SIZE:
      RefreshLayout();
      if (m_hToolbar) SendMessageA(m_hToolbar, WM_SIZE, wParam, lParam);
      if (m_hStatus) {
        const int h = StatusBarHeight();
        SetWindowPos(m_hStatus, nullptr, 0, m_rcClient.bottom - h, m_nUsableW, h, SWP_NOZORDER);
        SendMessageA(m_hStatus, WM_SIZE, wParam, lParam);
      }
      return 1;
    case WM_ACTIVATEAPP:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT,
      // even where OnPaint draws nothing.
      BeginPaint(hWnd, &ps);
      OnPaint();
      EndPaint(hWnd, &ps);
      return 1;
    }
    case WM_GETMINMAXINFO:
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 1;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      // Writes to the object after its handler has returned, so a window closed by its own command
      // must be freed through ReleaseWindow and not deleted inside the handler.
      m_bInCommand = 0;
      return 1;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
  }
  return 0;
}

// Coordinates count from the usable area's corner: a client y of 40 with m_nOriginY 28 gives 12,
// and a usable height of 100 accepts 0 to 99. Outside that range it returns 0 and leaves m_mouse
// untouched, old press and release flags included, unless bForce is set.
int BASE_WINDOW_CLASS::UpdateMouse(int bForce, int nMask) {
  POINT pt = {0, 0};
  if (!GetCursorPos(&pt)) ErrorLogF("GetCursorPos失敗！");
  if (m_hWnd) ScreenToClient(m_hWnd, &pt);
  int x = pt.x - m_nOriginX;
  int y = pt.y - m_nOriginY;
  if (!bForce && (x < 0 || x >= m_nUsableW || y < 0 || y >= m_nUsableH)) return 0;
  m_mouse.x = x;
  m_mouse.y = y;
  m_nScreenX = m_nWindowX + x;
  m_nScreenY = m_nWindowY + y + m_nFrameTop + m_nOriginY;
  m_mouse.UpdateButtons(nMask);
  // Armed by an update that sees the right button up, but not by the release itself:
  // a release that began before the window existed is not a context click.
  if (!m_bContextArmed && !m_mouse.bRight && !m_mouse.bRightReleased) m_bContextArmed = 1;
  return 1;
}

int BASE_WINDOW_CLASS::IsContextClick() {
  // bRightReleased lasts only until the next accepted update, so this has to be asked between the
  // two.
  if (!m_bInitialised || !m_bContextArmed || m_mouse.bLeft || !m_mouse.bRightReleased) return 0;
  return IsActive(GetActiveWindow());
}

int BASE_WINDOW_CLASS::IsActive(HWND hActive) const {
  if (!m_hWnd) return 0;
  // For kind 2 the active window is the sheet and not the page, so the sheet is asked which page
  // is current.
  if (m_nKind == 2) {
    return m_hSheet && hActive == m_hSheet &&
           reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == m_hWnd;
  }
  return hActive == m_hWnd;
}

void BASE_WINDOW_CLASS::TrackPopupMenu(HMENU hMenu) {
  ::TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, m_nScreenX, m_nScreenY, 0, m_hWnd, nullptr);
}

LRESULT WINDOW_CLASS::DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = BASE_WINDOW_CLASS::DefaultProc(hWnd, uMsg, wParam, lParam);
  // Runs after the base has stored m_hWnd, so OnCreate can use the handle. It returns nothing and
  // so cannot change the result, which stays the base's 0.
  if (uMsg == WM_CREATE) OnCreate(wParam, lParam);
  return result;
}

