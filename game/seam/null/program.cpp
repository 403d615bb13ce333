// Text drawing, program requests and input with no window: recorded or scripted.
#include "game/seam/program.h"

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

int DrawFontText(int nFont, DDSURFACEDATA* lpSD, int x, int y, const char* lpText) {
  RecordCall("DrawFontText(%d,%s,%d,%d,%s)", nFont, nullplatform::SurfaceName(lpSD), x, y, lpText ? lpText : "");
  return 1;
}

void RequestSound(int n) { RecordCall("RequestSound(%d)", n); }
void RequestMusic(int nKind, int nNumber) { RecordCall("RequestMusic(%d,%d)", nKind, nNumber); }
void RequestDeviceReset() { RecordCall("RequestDeviceReset()"); }

bool IsKeyDown(int nVirtualKey) { return Recorder().KeysDown.count(nVirtualKey) != 0; }

bool PollJoystick(int nId, JOYSTATE* lpState) {
  ++Recorder().JoystickPolls[nId];
  auto it = Recorder().Joysticks.find(nId);
  if (it == Recorder().Joysticks.end()) return false;
  *lpState = it->second;
  return true;
}
