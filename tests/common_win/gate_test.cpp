#include <gtest/gtest.h>

#include <windows.h>

#include "common/hooks.h"
#include "common/win/gate.h"

namespace {
int g_nRefusals = 0;
void CountRefusal() { ++g_nRefusals; }
}  // namespace

// While a box is open, a window of the program may be placed (restored from the task bar,
// minimised, moved) but not closed: the box it owns must stay reachable.
TEST(WindowGate, UnderABoxAWindowIsPlacedButNotClosed) {
  const struct {
    const char* lpWhat;
    WPARAM wCommand;
    int nShowFirst;
    bool bRefused;
    bool bIconicAfter;
  } cases[] = {
      {"restore from the task bar", SC_RESTORE, SW_MINIMIZE, false, false},
      {"minimise", SC_MINIMIZE, SW_SHOWNOACTIVATE, false, true},
      {"close from the task bar", SC_CLOSE, SW_SHOWNOACTIVATE, true, false},
      {"close of a minimised window", SC_CLOSE, SW_MINIMIZE, true, true},
  };
  const RefusalSound old = SetWindowGate(CountRefusal);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    const HWND hWnd = CreateWindowA("STATIC", "gated", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hWnd, nullptr);
    GateWindow(hWnd);
    ShowWindow(hWnd, c.nShowFirst);
    g_nRefusals = 0;
    EnterModal(nullptr);  // a box open
    SendMessageA(hWnd, WM_SYSCOMMAND, c.wCommand, 0);
    LeaveModal();
    EXPECT_EQ(g_nRefusals, c.bRefused ? 1 : 0);
    ASSERT_TRUE(IsWindow(hWnd)) << "never closed under a box";
    EXPECT_EQ(IsIconic(hWnd) != 0, c.bIconicAfter);
    DestroyWindow(hWnd);
  }
  SetWindowGate(old);
}
