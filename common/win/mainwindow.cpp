#include "common/win/mainwindow.h"

#include "common/frametimer.h"
#include "common/hooks.h"
#include "common/win/frameclock.h"
#include "common/win/mesbox.h"

namespace {
HWND g_hMainWnd = nullptr;
VisibleBoxOwner g_lpVisibleOwner = nullptr;

void CloseMainWindowWin(int nWay) {
  if (!g_hMainWnd) return;
  // Only the window's own thread may destroy it: another (the game thread) posts its close.
  if (nWay == CLOSE_DESTROY && GetWindowThreadProcessId(g_hMainWnd, nullptr) == GetCurrentThreadId())
    DestroyWindow(g_hMainWnd);
  else
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
}

int MessageBoxWin(const char* lpText, const char* lpCaption, unsigned int uType) {
  HWND hOwner = static_cast<HWND>(const_cast<void*>(GetBoxOwner()));
  if (!hOwner) hOwner = g_hMainWnd;
  // A box owned by a window already destroyed is never shown (the program's exit).
  if (hOwner && !IsWindow(hOwner)) hOwner = nullptr;
  // One owned by a window nobody sees (the editor's main window, off the desktop) would
  // leave the keyboard there once answered: the window the person works in owns it
  // instead, and the box disables it.
  if (hOwner && g_lpVisibleOwner && (hOwner == g_hMainWnd || !IsWindowVisible(hOwner))) {
    HWND hVisible = g_lpVisibleOwner();
    if (hVisible && IsWindowVisible(hVisible)) hOwner = hVisible;
  }
  return MessageBoxA(hOwner, lpText, lpCaption, uType);
}
}  // namespace

void SetMainWindow(HWND hWnd) { g_hMainWnd = hWnd; }
HWND GetMainWindow() { return g_hMainWnd; }

VisibleBoxOwner SetVisibleBoxOwner(VisibleBoxOwner fn) {
  VisibleBoxOwner old = g_lpVisibleOwner;
  g_lpVisibleOwner = fn;
  return old;
}

HWND SetMessageBoxOwner(HWND hOwner) { return static_cast<HWND>(const_cast<void*>(SetBoxOwner(hOwner))); }

void FreshenMessageTime() {
  const UINT uFresh = WM_APP + 0x3F00;
  if (!PostThreadMessageA(GetCurrentThreadId(), uFresh, 0, 0)) return;
  MSG msg;
  PeekMessageA(&msg, reinterpret_cast<HWND>(-1), uFresh, uFresh, PM_REMOVE);
}

void InstallWindowsHooks() {
  SetCloseMainWindowHook(CloseMainWindowWin);
  SetMessageBoxHook(MessageBoxWin);
  SetErrorBoxHook(ErrorMesBox);
  SetFrameClock(SystemFrameClock);
}
