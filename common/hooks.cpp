#include "common/hooks.h"

namespace {
CloseMainWindowHook g_closeHook = nullptr;
MessageBoxHook g_boxHook = nullptr;
ErrorBoxHook g_errorBoxHook = nullptr;
FullScreenBoxRoute g_fullScreenRoute = nullptr;
}  // namespace

CloseMainWindowHook SetCloseMainWindowHook(CloseMainWindowHook fn) {
  CloseMainWindowHook old = g_closeHook;
  g_closeHook = fn;
  return old;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook fn) {
  MessageBoxHook old = g_boxHook;
  g_boxHook = fn;
  return old;
}

void CloseMainWindow(int nWay) {
  if (g_closeHook) g_closeHook(nWay);
}

int ShowMessageBox(const char* lpText, const char* lpCaption, unsigned int uType) {
  if (g_fullScreenRoute) return g_fullScreenRoute(lpText ? lpText : "", lpCaption ? lpCaption : "", uType);
  return ShowPlainMessageBox(lpText, lpCaption, uType);
}

int ShowPlainMessageBox(const char* lpText, const char* lpCaption, unsigned int uType) {
  if (g_boxHook) return g_boxHook(lpText ? lpText : "", lpCaption ? lpCaption : "", uType);
  return 1;  // IDOK
}

FullScreenBoxRoute SetFullScreenBoxRoute(FullScreenBoxRoute fn) {
  FullScreenBoxRoute old = g_fullScreenRoute;
  g_fullScreenRoute = fn;
  return old;
}

FullScreenBoxRoute GetFullScreenBoxRoute() { return g_fullScreenRoute; }

ErrorBoxHook SetErrorBoxHook(ErrorBoxHook fn) {
  ErrorBoxHook old = g_errorBoxHook;
  g_errorBoxHook = fn;
  return old;
}

int ShowErrorBox(const char* lpText) {
  if (g_errorBoxHook) return g_errorBoxHook(lpText ? lpText : "");
  return ShowMessageBox(lpText, "エラー", 0);  // MB_OK
}
