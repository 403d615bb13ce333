#include "tests/support/win/sysmouse.h"

#include <cstdio>
#include <cstdlib>

namespace windriver {

namespace {

// The last mouse message the watched window took from its queue, where (client point) and
// how many so far.
struct SEENMOUSE {
  UINT uMsg = 0;
  POINT at = {-1, -1};
  int nCount = 0;
};
SEENMOUSE g_seenMouse;
HWND g_hMouseWatched = nullptr;

LRESULT CALLBACK WatchMouse(int nCode, WPARAM wParam, LPARAM lParam) {
  const MSG* m = reinterpret_cast<const MSG*>(lParam);
  if (nCode == HC_ACTION && wParam == PM_REMOVE && m->hwnd == g_hMouseWatched && m->message >= WM_MOUSEFIRST &&
      m->message <= WM_MOUSELAST) {
    g_seenMouse.uMsg = m->message;
    g_seenMouse.at = {static_cast<short>(LOWORD(m->lParam)), static_cast<short>(HIWORD(m->lParam))};
    ++g_seenMouse.nCount;
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void DispatchPlainly(MSG* lpMsg) {
  TranslateMessage(lpMsg);
  DispatchMessageA(lpMsg);
}

}  // namespace

::testing::AssertionResult PumpMessagesUntil(MESSAGEHANDLER handle, const std::function<bool()>& done) {
  if (!handle) handle = DispatchPlainly;
  const testing_support::cWaitLimit limit;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      handle(&msg);
      if (done()) return ::testing::AssertionSuccess();
    }
    if (done()) return ::testing::AssertionSuccess();
    if (limit.Passed()) return testing_support::WaitFailure(limit, nullptr);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

cSystemMouse::cSystemMouse(HWND hWatched, MESSAGEHANDLER handle) : m_hWatched(hWatched), m_handle(handle) {
  g_hMouseWatched = hWatched;
  g_seenMouse = SEENMOUSE();
  m_hHook = SetWindowsHookExA(WH_GETMESSAGE, WatchMouse, nullptr, GetCurrentThreadId());
}

cSystemMouse::~cSystemMouse() {
  if (m_bDown) Send(MOUSEEVENTF_LEFTUP, 0, 0);
  if (m_bRightDown) Send(MOUSEEVENTF_RIGHTUP, 0, 0);
  if (m_hHook) UnhookWindowsHookEx(m_hHook);
  g_hMouseWatched = nullptr;
}

std::string cSystemMouse::Where(POINT screen) const {
  POINT at = {};
  GetCursorPos(&at);
  char text[400], cls[64] = "", title[64] = "";
  HWND under = WindowFromPoint(at);
  GetClassNameA(under, cls, sizeof cls);
  GetWindowTextA(under, title, sizeof title);
  std::snprintf(text, sizeof text,
                "sent to %ld,%ld, at %ld,%ld, window saw message %04x at %ld,%ld (client), %d in all; under the "
                "pointer %p %s '%s' (watched %p), capture %p",
                screen.x, screen.y, at.x, at.y, g_seenMouse.uMsg, g_seenMouse.at.x, g_seenMouse.at.y,
                g_seenMouse.nCount, static_cast<void*>(under), cls, title, static_cast<void*>(m_hWatched),
                static_cast<void*>(GetCapture()));
  return text;
}

bool cSystemMouse::MoveTo(POINT screen, POINT* lpClient, bool bSeen) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const int before = g_seenMouse.nCount;
  DWORD sent = 0;
  int nSent = 0;
  // The pointer lands within a dot of the point (the scale of the absolute position);
  // the window has the move once it took one where the pointer now is. Under Wine a
  // move now and then never becomes a message; it is sent again, a dot aside and back,
  // since a move to where the pointer already is makes none.
  return PumpUntil([&] {
    if (nSent == 0 || GetTickCount() - sent > 1000) {
      const LONG x = screen.x + (nSent % 2), y = screen.y;
      Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, static_cast<LONG>((static_cast<long long>(x) * 65536 + w / 2) / w),
           static_cast<LONG>((static_cast<long long>(y) * 65536 + h / 2) / h));
      sent = GetTickCount();
      ++nSent;
    }
    POINT at;
    if (!GetCursorPos(&at) || std::abs(at.x - screen.x) > 1 || std::abs(at.y - screen.y) > 1) return false;
    ScreenToClient(m_hWatched, &at);
    *lpClient = at;
    return !bSeen || (g_seenMouse.nCount > before && g_seenMouse.uMsg == WM_MOUSEMOVE && g_seenMouse.at.x == at.x &&
                      g_seenMouse.at.y == at.y);
  });
}

bool cSystemMouse::SettleAt(POINT screen) {
  POINT client;
  int count = -1;
  DWORD since = 0;
  return PumpUntil([&] {
    POINT at;
    GetCursorPos(&at);
    if (std::abs(at.x - screen.x) > 1 || std::abs(at.y - screen.y) > 1) {
      if (!MoveTo(screen, &client, false)) return false;
      count = -1;
    }
    if (g_seenMouse.nCount != count) {
      count = g_seenMouse.nCount;
      since = GetTickCount();
    }
    return GetTickCount() - since >= 250;
  });
}

bool cSystemMouse::Left(bool bDown, POINT* lpClient) {
  const int before = g_seenMouse.nCount;
  Send(bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP, 0, 0);
  m_bDown = bDown;
  const UINT want = bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  const bool taken = PumpUntil([&] { return g_seenMouse.nCount > before && g_seenMouse.uMsg == want; });
  *lpClient = g_seenMouse.at;
  return taken;
}

bool cSystemMouse::Right(bool bDown, POINT* lpClient) {
  // A press soon after the last one, where it was, would be taken as a double-click.
  static DWORD s_dwLastPress = 0;
  if (bDown && s_dwLastPress)
    PumpUntil([] { return GetTickCount() - s_dwLastPress > GetDoubleClickTime() + 100; });
  if (bDown) s_dwLastPress = GetTickCount();
  m_bRightDown = bDown;
  // Sent with the pointer's own position: under Wine a right button alone may be taken
  // where the pointer was some moves ago.
  POINT at = {};
  GetCursorPos(&at);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const int before = g_seenMouse.nCount;
  const UINT want = bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  Send((bDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP) | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
       static_cast<LONG>((static_cast<long long>(at.x) * 65536 + w / 2) / w),
       static_cast<LONG>((static_cast<long long>(at.y) * 65536 + h / 2) / h));
  const bool taken = PumpUntil([&] { return g_seenMouse.nCount > before && g_seenMouse.uMsg == want; });
  *lpClient = g_seenMouse.at;
  return taken;
}

bool cSystemMouse::LeftDoubleClick(POINT* lpClient) {
  const int before = g_seenMouse.nCount;
  Send(MOUSEEVENTF_LEFTDOWN, 0, 0);
  Send(MOUSEEVENTF_LEFTUP, 0, 0);
  Send(MOUSEEVENTF_LEFTDOWN, 0, 0);
  m_bDown = true;
  const bool taken = PumpUntil([&] { return g_seenMouse.nCount > before && g_seenMouse.uMsg == WM_LBUTTONDBLCLK; });
  *lpClient = g_seenMouse.at;
  return taken;
}

void cSystemMouse::Send(DWORD dwFlags, LONG dx, LONG dy) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = dx;
  in.mi.dy = dy;
  in.mi.dwFlags = dwFlags;
  SendInput(1, &in, sizeof in);
}

}  // namespace windriver
