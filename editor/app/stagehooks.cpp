/*
 * Forwards progress and undo requests to the function pointers in g_hooks; a null pointer is
 * skipped, though CloseProgress still restores the arrow cursor.
 */
#include "editor/app/stagehooks.h"

#include <windows.h>

namespace {
STAGEHOOKS g_hooks;
}

STAGEHOOKS SetStageHooks(const STAGEHOOKS& hooks) {
  STAGEHOOKS old = g_hooks;
  g_hooks = hooks;
  return old;
}

void ShowProgress(const char* lpText, const char* lpCaption) {
  if (g_hooks.lpShowProgress) g_hooks.lpShowProgress(lpText, lpCaption);
}

void CloseProgress() {
  if (g_hooks.lpCloseProgress) g_hooks.lpCloseProgress();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void ResetUndoHistory() {
  if (g_hooks.lpResetUndo) g_hooks.lpResetUndo();
}
