// Test-only: the game thread held where it stands idle in the background, so that a test
// can keep the close waiting for it; a thread stopped from outside may hold the heap's,
// the report's or the system's own lock, and the close would wait on that instead.
#include <windows.h>

#include "game/app/win/program/gamewin.h"
#include "game/app/win/testdriver/testscript.h"

namespace {
int g_nHoldFrom = 0;
HANDLE g_hHeld = nullptr;
HANDLE g_hGo = nullptr;

void HoldInBackground() {
  if (TestRunFrame() < g_nHoldFrom) return;
  BackgroundIdleHook = nullptr;
  SetEvent(g_hHeld);
  WaitForSingleObject(g_hGo, INFINITE);
}
}  // namespace

void SetBackgroundHold(int nFrame) {
  const DWORD dwPid = GetCurrentProcessId();
  g_hHeld = CreateEventA(nullptr, TRUE, FALSE, TestHoldEventName("Held", dwPid).c_str());
  g_hGo = CreateEventA(nullptr, TRUE, FALSE, TestHoldEventName("Go", dwPid).c_str());
  g_nHoldFrom = nFrame;
  BackgroundIdleHook = g_hHeld && g_hGo ? HoldInBackground : nullptr;
}
