// Text drawing, program requests and input with no window: recorded or scripted.
#include "game/seam/program.h"

#include <cstdarg>
#include <string>

#include "game/seam/input.h"
#include "game/seam/null/recorder.h"
#include "game/seam/text.h"

using nullplatform::RecordCall;
using nullplatform::Recorder;

int DrawFontWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpText) {
  RecordCall("DrawFontWindow(%d,%s,%d,%d,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, nWidth, nHeight,
             lpText ? lpText : "");
  return 1;
}

namespace {
// The text a format gives, as the fonts would draw it.
std::string Formatted(const char* lpFormat, va_list ap) {
  char buf[REPORT_LINE_SIZE];
  FormatBoundedV(buf, sizeof buf, lpFormat ? lpFormat : "", ap);
  return buf;
}
}  // namespace

int FontDraw(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpText) {
  RecordCall("FontDraw(%d,%s,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, lpText ? lpText : "");
  return 0;
}

int FontDrawF(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpFormat, ...) {
  va_list ap;
  va_start(ap, lpFormat);
  const std::string text = Formatted(lpFormat, ap);
  va_end(ap);
  RecordCall("FontDrawF(%d,%s,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, text.c_str());
  return 0;
}

void FontDrawWindow(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight) {
  RecordCall("FontDrawWindow(%d,%s,%d,%d,%d,%d)", nFont, nullplatform::SurfaceName(lpSD), x, y, nWidth, nHeight);
}

void FontDrawWindowF(int nFont, DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, const char* lpFormat, ...) {
  va_list ap;
  va_start(ap, lpFormat);
  const std::string text = Formatted(lpFormat, ap);
  va_end(ap);
  RecordCall("FontDrawWindowF(%d,%s,%d,%d,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, nWidth, nHeight,
             text.c_str());
}

void RequestSound(int n) { RecordCall("RequestSound(%d)", n); }
void RequestMusic(int nKind, int nNumber) { RecordCall("RequestMusic(%d,%d)", nKind, nNumber); }
void RequestDeviceReset() { RecordCall("RequestDeviceReset()"); }
int RequestStageFileDialog() {
  RecordCall("RequestStageFileDialog()");
  return Recorder().nDialogAnswer;
}
int RequestReplayOpen() {
  RecordCall("RequestReplayOpen()");
  return Recorder().nDialogAnswer;
}
int RequestReplaySave(int nRecorder) {
  RecordCall("RequestReplaySave(%d)", nRecorder);
  return Recorder().nDialogAnswer;
}
void RequestNameEntry() { RecordCall("RequestNameEntry()"); }

bool IsKeyDown(int nVirtualKey) { return Recorder().KeysDown.count(nVirtualKey) != 0; }

bool PollJoystick(int nId, JOYSTATE* lpState) {
  ++Recorder().JoystickPolls[nId];
  auto it = Recorder().Joysticks.find(nId);
  if (it == Recorder().Joysticks.end()) return false;
  *lpState = it->second;
  return true;
}
