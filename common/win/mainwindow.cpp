#include "common/win/mainwindow.h"

#include "common/frametimer.h"
#include "common/hooks.h"
#include "common/win/frameclock.h"
#include "common/win/mesbox.h"

namespace {
HWND g_hMainWnd = nullptr;
HWND g_hBoxOwner = nullptr;

void CloseMainWindowWin(int nWay) {
  if (!g_hMainWnd) return;
  if (nWay == CLOSE_DESTROY)
    DestroyWindow(g_hMainWnd);
  else
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
}

int MessageBoxWin(const char* lpText, const char* lpCaption, unsigned int uType) {
  HWND hOwner = g_hBoxOwner ? g_hBoxOwner : g_hMainWnd;
  // A box owned by a window already destroyed is never shown (the program's exit).
  if (hOwner && !IsWindow(hOwner)) hOwner = nullptr;
  return MessageBoxA(hOwner, lpText, lpCaption, uType);
}
}  // namespace

void SetMainWindow(HWND hWnd) { g_hMainWnd = hWnd; }
HWND GetMainWindow() { return g_hMainWnd; }

HWND SetMessageBoxOwner(HWND hOwner) {
  HWND hOld = g_hBoxOwner;
  g_hBoxOwner = hOwner;
  return hOld;
}

void InstallWindowsHooks() {
  SetCloseMainWindowHook(CloseMainWindowWin);
  SetMessageBoxHook(MessageBoxWin);
  SetErrorBoxHook(ErrorMesBox);
  SetFrameClock(SystemFrameClock);
}
