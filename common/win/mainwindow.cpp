#include "common/win/mainwindow.h"

#include "common/hooks.h"

namespace {
HWND g_hMainWnd = nullptr;

void CloseMainWindowWin(int nWay) {
  if (!g_hMainWnd) return;
  if (nWay == CLOSE_DESTROY)
    DestroyWindow(g_hMainWnd);
  else
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
}

int MessageBoxWin(const char* lpText, const char* lpCaption, unsigned int uType) {
  return MessageBoxA(g_hMainWnd, lpText, lpCaption, uType);
}
}  // namespace

void SetMainWindow(HWND hWnd) { g_hMainWnd = hWnd; }
HWND GetMainWindow() { return g_hMainWnd; }

void InstallWindowsHooks() {
  SetCloseMainWindowHook(CloseMainWindowWin);
  SetMessageBoxHook(MessageBoxWin);
}
