// The graphics face with no display: each call is recorded and succeeds unless a
// test scripted otherwise.
#include <cstring>

#include "game/seam/null/recorder.h"

using nullplatform::RecordCall;
using nullplatform::Recorder;
using nullplatform::SurfaceName;

// DDLoadBlendTable below answers from the script without writing to its argument, so this table
// stays zero unless other code fills it. Its address is what BlendTableName compares against.
BYTE BlendTable[65536] = {};
// Starts as zeros too; its address is what ColourTableName looks for.
PALETTEENTRY PaletteTable[256] = {};

// Returns a copy: a test's later change to Recorder().Display shows at the next call, not in a
// copy already taken.
DDDISPLAYINFO DDGetDisplayInfo() { return Recorder().Display; }
// A null surface measures 0, here and in DDSurfaceHeight, so callers may ask without checking
// first.
int DDSurfaceWidth(const DDSURFACEDATA* lpSD) { return lpSD ? lpSD->nWidth : 0; }
int DDSurfaceHeight(const DDSURFACEDATA* lpSD) { return lpSD ? lpSD->nHeight : 0; }
// Points into the recorder's own string, so the pointer must not be kept across a change of that
// string or a ResetRecorder.
const char* DDPaletteBitmapPath() { return Recorder().strPaletteBitmap.c_str(); }

HRESULT DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nPalNum) {
  RecordCall("DDFillRect(%s,%d,%d,%d,%d,%d)", SurfaceName(lpSD), x, y, nWidth, nHeight, nPalNum);
  return 0;
}

HRESULT DDFillSurface(DDSURFACEDATA* lpSD, int nPalNum) {
  RecordCall("DDFillSurface(%s,%d)", SurfaceName(lpSD), nPalNum);
  return 0;
}

// The colour is written as eight lower-case hex digits: 0xFF00 reads "0000ff00".
HRESULT DDFillRectColor(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, DWORD dwColor) {
  RecordCall("DDFillRectColor(%s,%d,%d,%d,%d,%08lx)", SurfaceName(lpSD), x, y, nWidth, nHeight,
             static_cast<unsigned long>(dwColor));
  return 0;
}

HRESULT DDBltFast(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                  DWORD dwFlags) {
  RecordCall("DDBltFast(%s,%d,%d,%d,%d,%s,%d,%d,%lu)", SurfaceName(lpDest), x, y, nWidth, nHeight, SurfaceName(lpSrc),
             sx, sy, static_cast<unsigned long>(dwFlags));
  return 0;
}

HRESULT DDBltStretch(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                     int sw, int sh, DWORD dwFlags) {
  RecordCall("DDBltStretch(%s,%d,%d,%d,%d,%s,%d,%d,%d,%d,%lu)", SurfaceName(lpDest), x, y, nWidth, nHeight,
             SurfaceName(lpSrc), sx, sy, sw, sh, static_cast<unsigned long>(dwFlags));
  return 0;
}

HRESULT DDBltEx(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                DWORD dwFlags, const int* lpBlend) {
  // lpBlend, when given, must hold two ints: the first is recorded in hex, the second in decimal.
  // Without it both count as -1, and the line ends in "ffffffff,-1".
  RecordCall("DDBltEx(%s,%d,%d,%d,%d,%s,%d,%d,%lu,%08x,%d)", SurfaceName(lpDest), x, y, nWidth, nHeight,
             SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags),
             static_cast<unsigned>(lpBlend ? lpBlend[0] : -1), lpBlend ? lpBlend[1] : -1);
  return 0;
}

HRESULT DDBltStretchEx(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                       int sy, int sw, int sh, DWORD dwFlags, const int* lpBlend) {
  RecordCall("DDBltStretchEx(%s,%d,%d,%d,%d,%s,%d,%d,%d,%d,%lu,%08x,%d)", SurfaceName(lpDest), x, y, nWidth, nHeight,
             SurfaceName(lpSrc), sx, sy, sw, sh, static_cast<unsigned long>(dwFlags),
             static_cast<unsigned>(lpBlend ? lpBlend[0] : -1), lpBlend ? lpBlend[1] : -1);
  return 0;
}

void DDSetDiffuse(DWORD dwColor) { RecordCall("DDSetDiffuse(%08lx)", static_cast<unsigned long>(dwColor)); }
void DDResetDiffuse() { RecordCall("DDResetDiffuse()"); }
void DDSetColorOp(int nOp) { RecordCall("DDSetColorOp(%d)", nOp); }
void DDResetColorOp() { RecordCall("DDResetColorOp()"); }
void DDResetAlphaOp() { RecordCall("DDResetAlphaOp()"); }

void DDUseVirBackBuffer(int bOn) { RecordCall("DDUseVirBackBuffer(%d)", bOn); }

// The call is recorded even when the script makes it fail, so a test can count the attempts.
bool DDPresent() {
  RecordCall("DDPresent()");
  return Recorder().bPresentOk;
}

// Not recorded, so code that polls it adds nothing to the list of calls.
bool DDIsPrimaryLost() { return Recorder().bPrimaryLost; }

HRESULT DDBltToClient(int bWaitVBlank) {
  RecordCall("DDBltToClient(%d)", bWaitVBlank);
  return 0;
}

HRESULT DDFlip() {
  RecordCall("DDFlip()");
  return 0;
}

bool DDLoadPaletteFromFile(PALETTEENTRY* lpTable, const char* lpPath) {
  RecordCall("DDLoadPaletteFromFile(%s)", lpPath);
  // On a scripted failure lpTable keeps what it held.
  if (!Recorder().bPaletteFileOk) return false;
  // Copies the whole array, so lpTable needs room for 256 entries.
  std::memcpy(lpTable, Recorder().FilePalette, sizeof Recorder().FilePalette);
  return true;
}

void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue) {
  RecordCall("DDSetTransmit(%d,%d,%d)", cbRed, cbGreen, cbBlue);
}

bool DDSetTransmitFromFile(const char* lpPath) {
  RecordCall("DDSetTransmitFromFile(%s)", lpPath);
  return true;
}

// The number passes through unchanged, so a colour made from it can be recognised in the record:
// 16 given on to DDFillRectColor reads "00000010".
DWORD PalNumToRGB(DWORD dwPalNum) { return dwPalNum; }

DWORD DDTransparentPixel() { return Recorder().dwTransparentPixel; }

// The range is recorded and the scripted answer returned; the colours themselves are neither read
// nor kept.
bool DDSetPaletteEntries(const PALETTEENTRY* lpTable, int nFirst, int nCount) {
  RecordCall("DDSetPaletteEntries(%d,%d)", nFirst, nCount);
  return Recorder().bPaletteEntriesOk;
}

bool DDRestore() {
  RecordCall("DDRestore()");
  return Recorder().bRestoreOk;
}

// Answers from the script and leaves lpTable untouched, also when the answer is true.
bool DDLoadBlendTable(BYTE* lpTable, const char* lpPath) {
  RecordCall("DDLoadBlendTable(%s)", lpPath);
  return Recorder().bBlendTableOk;
}
