// Boxes and exits the layer shows; they go through the common message-box and
// close hooks so that tests can record them.
#pragma once

#include "common/report.h"

namespace ddmessage {
// A box captioned "エラー".
int ErrorMesBoxF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// Diagnostic text: written to the error log (a no-op while the log is switched off).
int DebugMesBoxF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// "メモリが不足しています！" and WM_CLOSE to the main window.
void OutOfMemoryExit();
// The texture-failure text (when set), then WM_CLOSE to the main window.
void TextureFailureExit();
}  // namespace ddmessage
