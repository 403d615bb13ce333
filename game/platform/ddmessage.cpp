#include "game/platform/ddmessage.h"

#include <cstdarg>
#include <cstdio>

#include "common/hooks.h"
#include "common/report.h"
#include "game/platform/ddlayer.h"

namespace ddmessage {

int ErrorMesBoxF(const char* lpFormat, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  return ShowMessageBox(buf, "エラー", MB_OK);
}

int DebugMesBoxF(const char* lpFormat, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  WriteErrorLog(buf);
  return 0;
}

void OutOfMemoryExit() {
  ShowMessageBox("メモリが不足しています！", "エラー", MB_OK);
  CloseMainWindow(CLOSE_POST);
}

void TextureFailureExit() {
  if (lpD3DContext && !lpD3DContext->strTextureFailure.empty())
    ErrorMesBoxF("%s", lpD3DContext->strTextureFailure.c_str());
  CloseMainWindow(CLOSE_POST);
}

}  // namespace ddmessage
