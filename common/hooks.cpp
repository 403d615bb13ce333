/*
 * Sends requests for boxes and for closing the main window to installed functions, with a harmless
 * answer when none is there. An error box falls back to ShowMessageBox, which takes the
 * full-screen route if one is set and otherwise goes to ShowPlainMessageBox. The hooks are shared
 * by the whole program, while the box owner, the box count and the stack of modals belong to each
 * thread.
 */
#include "common/hooks.h"

#include <cstdarg>
#include <vector>

namespace {
CloseMainWindowHook g_closeHook = nullptr;
MessageBoxHook g_boxHook = nullptr;
ErrorBoxHook g_errorBoxHook = nullptr;
FullScreenBoxRoute g_fullScreenRoute = nullptr;
// Boxes belong to the thread that shows them.
thread_local BOXOWNER g_lpBoxOwner = nullptr;
thread_local int g_nOpenBoxes = 0;
// Made by the first EnterModal and deleted when the last entry leaves, so it is either null or not
// empty.
thread_local std::vector<const void*>* g_lpModals = nullptr;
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
  // The route is answered for here without counting a box; g_nOpenBoxes changes only in
  // ShowPlainMessageBox, which the route can call for its own box.
  if (g_fullScreenRoute) return g_fullScreenRoute(lpText ? lpText : "", lpCaption ? lpCaption : "", uType);
  return ShowPlainMessageBox(lpText, lpCaption, uType);
}

int ShowPlainMessageBox(const char* lpText, const char* lpCaption, unsigned int uType) {
  if (!g_boxHook) return 1;  // IDOK
  ++g_nOpenBoxes;
  // Null marks a box on the stack. Both the mark and the count are set before the hook runs, so
  // code that runs while the box is open sees it.
  EnterModal(nullptr);
  const int nAnswer = g_boxHook(lpText ? lpText : "", lpCaption ? lpCaption : "", uType);
  LeaveModal();
  --g_nOpenBoxes;
  return nAnswer;
}

FullScreenBoxRoute SetFullScreenBoxRoute(FullScreenBoxRoute fn) {
  FullScreenBoxRoute old = g_fullScreenRoute;
  g_fullScreenRoute = fn;
  return old;
}

FullScreenBoxRoute GetFullScreenBoxRoute() { return g_fullScreenRoute; }

BOXOWNER SetBoxOwner(BOXOWNER lpOwner) {
  const BOXOWNER old = g_lpBoxOwner;
  g_lpBoxOwner = lpOwner;
  return old;
}

BOXOWNER GetBoxOwner() { return g_lpBoxOwner; }

int ShowOwnedMessageBox(BOXOWNER lpOwner, const char* lpText, const char* lpCaption, unsigned int uType) {
  // The old owner is put back afterwards, so a box asked for from inside another leaves the outer
  // owner as it was.
  const BOXOWNER old = SetBoxOwner(lpOwner);
  const int nAnswer = ShowMessageBox(lpText, lpCaption, uType);
  SetBoxOwner(old);
  return nAnswer;
}

int OpenMessageBoxes() { return g_nOpenBoxes; }

void EnterModal(const void* lpWindow) {
  if (!g_lpModals) g_lpModals = new std::vector<const void*>;
  g_lpModals->push_back(lpWindow);
}

void LeaveModal() {
  // A call without a matching EnterModal does nothing.
  if (!g_lpModals || g_lpModals->empty()) return;
  g_lpModals->pop_back();
  if (g_lpModals->empty()) {
    delete g_lpModals;
    g_lpModals = nullptr;
  }
}

int OpenModals() { return g_lpModals ? static_cast<int>(g_lpModals->size()) : 0; }

// back() needs no test for an empty list, because LeaveModal deletes the list with its last entry.
// Null therefore means a box or nothing open; OpenModals tells the two apart.
const void* InnermostModal() { return g_lpModals ? g_lpModals->back() : nullptr; }

ErrorBoxHook SetErrorBoxHook(ErrorBoxHook fn) {
  ErrorBoxHook old = g_errorBoxHook;
  g_errorBoxHook = fn;
  return old;
}

int ShowErrorBox(const char* lpText) {
  if (g_errorBoxHook) return g_errorBoxHook(lpText ? lpText : "");
  return ShowMessageBox(lpText, "エラー", 0);  // MB_OK
}

int ShowDebugBoxF(const char* lpFormat, ...) {
  // Tested before any formatting, so a disabled log costs no work on the arguments.
  if (!IsErrorLogEnabled()) return 0;
  char text[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(text, sizeof text, lpFormat, ap);  // a text that does not fit is cut
  va_end(ap);
  return ShowErrorBox(text);
}
