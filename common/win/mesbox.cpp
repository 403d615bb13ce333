#include "common/win/mesbox.h"

#include <cstdarg>
#include <cstdio>

#include "common/hooks.h"
#include "common/report.h"
#include "common/win/mainwindow.h"

namespace {
const char kErrorCaption[] = "エラー";
}  // namespace

int MesBox(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType) {
  // The route's box is owned by the main window.
  if (FullScreenBoxRoute route = GetFullScreenBoxRoute()) return route(lpText, lpCaption, uType);
  HWND hOld = SetMessageBoxOwner(hOwner);
  int nResult = ShowPlainMessageBox(lpText, lpCaption, uType);
  SetMessageBoxOwner(hOld);
  return nResult;
}

int MesBoxActive(const char* lpText, const char* lpCaption, UINT uType) {
  return MesBox(GetActiveWindow(), lpText, lpCaption, uType);
}

int ErrorMesBox(const char* lpText) { return MesBoxActive(lpText, kErrorCaption, MB_OK); }

int ErrorMesBoxF(const char* lpFormat, ...) {
  char buf[MESBOX_TEXT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);  // a text that does not fit is cut
  va_end(ap);
  return MesBoxActive(buf, kErrorCaption, MB_OK);
}

int ErrorMesBoxToF(HWND hOwner, const char* lpFormat, ...) {
  char buf[MESBOX_TEXT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);  // a text that does not fit is cut
  va_end(ap);
  return MesBox(hOwner, buf, kErrorCaption, MB_OK);
}

int DebugMesBoxF(const char* lpFormat, ...) {
  if (!IsErrorLogEnabled()) return 0;
  char buf[MESBOX_TEXT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);  // a text that does not fit is cut
  va_end(ap);
  return MesBoxActive(buf, kErrorCaption, MB_OK);
}

void OutOfMemoryExit() {
  ErrorMesBox("メモリが不足しています！");
  CloseMainWindow(CLOSE_POST);
}

void ResourceShortageExit() {
  DebugMesBoxF("システムリソース不足です！");
  MessageBeep(MB_OK);
  CloseMainWindow(CLOSE_POST);
}
