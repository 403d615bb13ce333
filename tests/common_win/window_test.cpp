/*
 * Checks a plain window end to end: Windows calls a static procedure, which forwards to the one
 * current frame object, whose default handler calls the virtuals that record what arrived. The
 * test then resizes the window to check its size limits, and destroys it.
 */
#include <gtest/gtest.h>

#include "common/win/window.h"

namespace {
class cFrame : public WINDOW_CLASS {
 public:
  static cFrame* s_lpInstance;
  static LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    LRESULT r = s_lpInstance ? s_lpInstance->WndProc(h, m, w, l) : 0;
    // A nonzero result from the object ends the message with 0; zero, also the result with no
    // instance set, passes it on to the system's default handling.
    return r ? 0 : DefWindowProcA(h, m, w, l);
  }
  LRESULT WndProc(HWND h, UINT m, WPARAM w, LPARAM l) override { return DefaultProc(h, m, w, l); }
  void OnCreate(WPARAM, LPARAM) override { ++creates; }
  void OnCommand(WPARAM w, LPARAM) override { commands.push_back(LOWORD(w)); }
  void OnLButtonDown(WPARAM, LPARAM) override { ++clicks; }
  int creates = 0, clicks = 0;
  std::vector<WORD> commands;
};
cFrame* cFrame::s_lpInstance = nullptr;
}  // namespace

TEST(Window, PlainWindowRoutesMessagesToItsVirtuals) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = cFrame::StaticProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneTestFrame";
  RegisterClassA(&wc);
  cFrame frame;
  // Set before the window is made, since WM_CREATE arrives inside CreateWindowExA and would
  // otherwise miss the frame.
  cFrame::s_lpInstance = &frame;
  frame.Setup(0, nullptr, nullptr);
  frame.SetLayout(200, 100, 150, 80, 400, 300, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
  HWND h = CreateWindowExA(0, "KorvaneTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, frame.GetOuterRect().Width(),
                           frame.GetOuterRect().Height(), nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(frame.creates, 1);
  EXPECT_EQ(frame.GetHwnd(), h);
  // Sent on the window's own thread, so the handler has run by the return and no message loop is
  // needed.
  SendMessageA(h, WM_COMMAND, 42, 0);
  SendMessageA(h, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(frame.commands, std::vector<WORD>{42});
  EXPECT_EQ(frame.clicks, 1);
  // The window cannot be sized beyond its declared limits.
  SetWindowPos(h, nullptr, 0, 0, 2000, 2000, SWP_NOZORDER | SWP_NOMOVE);
  RECT rc;
  GetClientRect(h, &rc);
  EXPECT_EQ(rc.right, 400);
  EXPECT_EQ(rc.bottom, 300);
  SetWindowPos(h, nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOMOVE);
  GetClientRect(h, &rc);
  EXPECT_EQ(rc.right, 150);
  EXPECT_EQ(rc.bottom, 80);
  // WM_SIZE re-reads the layout.
  EXPECT_EQ(frame.GetUsableWidth(), 150);
  DestroyWindow(h);
  EXPECT_EQ(frame.GetHwnd(), nullptr);
  // Cleared only after DestroyWindow, whose messages still need the frame, and before the local
  // frame goes out of scope.
  cFrame::s_lpInstance = nullptr;
}
