// Frames, composite blits, colour tables, fades and the software effects with no display:
// each is recorded. Colour tables are real arithmetic, and a fade takes as many calls as
// it does on the layer, so game code that waits for one goes on.
#include "game/pixel/fade.h"
#include "game/pixel/lens.h"
#include "game/pixel/palette.h"
#include "game/seam/null/recorder.h"

using nullplatform::RecordCall;
using nullplatform::Recorder;
using nullplatform::SurfaceName;

namespace {
// Which tables a blend was handed: the layer's own, or another.
const char* ColourTableName(const PALETTEENTRY* lpTable) { return lpTable == PaletteTable ? "colours" : "other"; }
// The table is told by its address, not its contents: a copy holding the same bytes is recorded as
// "other", and so is a null pointer. The record gets a word in place of an address, so its text
// stays the same from run to run.
const char* BlendTableName(const BYTE* lpTable) { return lpTable == BlendTable ? "blend" : "other"; }

// Angles of the two fades, kept from call to call and shared by the whole process. Having one for
// each direction means that a step of DDFadeOut leaves DDFadeIn where it was. They live outside
// cRecorder, so replacing the recorder alone doesn't restart them.
FADEANGLE g_fadeOut = FadeOutStart(), g_fadeIn = FadeInStart();

// One step of a fade, for DDFadeOut and DDFadeIn, which pass their own angle and name. The order
// matters: jump, record, blend, advance. The recorded angle is therefore the one this step blends
// with, and the first call after ResetFades without a jump shows the start angle. The caller gets
// what FadeAdvance answers.
bool Fade(FADEANGLE& a, const char* lpName, PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b,
          double dStep, const PALETTEENTRY* lpSrc, BYTE bJump) {
  // The jump comes before the record and the blend, so the same call already shows and uses the
  // end angle.
  if (bJump) FadeJumpToEnd(&a);
  // The BYTE colours and bJump reach the variable arguments as int, hence %d. Neither lpDest nor
  // lpSrc appears in the text.
  RecordCall("%s(%d,%d,%d,%d,%d,%g,%d) at %g", lpName, nFirst, nLast, r, g, b, dStep, bJump, a.dAngle);
  const DDDISPLAYINFO& di = Recorder().Display;
  // Entries are computed just for back end 0 at 8 bits per pixel. With another display lpDest
  // keeps its colours, while the angle below still moves, so a loop waiting for the fade takes the
  // same number of calls.
  if (di.nBackEnd == 0 && di.nBpp == 8) BlendPaletteEntries(lpDest, nFirst, nLast, FadeWeight(a.dAngle), r, g, b, lpSrc);
  // Advancing last moves the angle for the next call, after this one has used it.
  return FadeAdvance(&a, dStep);
}
}  // namespace

namespace nullplatform {
// Called by ResetRecorder. Without it a test that stopped in the middle of a fade would hand its
// angle to the next test, whose fades would then take a different number of calls.
void ResetFades() {
  g_fadeOut = FadeOutStart();
  g_fadeIn = FadeInStart();
}
}  // namespace nullplatform

// Arguments are recorded in parameter order, with surfaces by name: a frame on sdBackBuffer might
// read "DDFrameRect(back,0,0,640,480,2,16)". A test comparing whole lines depends on this order
// and spacing.
void DDFrameRect(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int t, int nPalNum) {
  RecordCall("DDFrameRect(%s,%d,%d,%d,%d,%d,%d)", SurfaceName(lpDest), x, y, nWidth, nHeight, t, nPalNum);
}

void DDDrawFrame(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int t,
                 int nPalNum) {
  RecordCall("DDDrawFrame(%s,%d,%d,%d,%d,%s,%d,%d)", SurfaceName(lpDest), x, y, nWidth, nHeight, SurfaceName(lpSrc), t,
             nPalNum);
}

// One line for the whole number: nValue is recorded as it came, not split into a blit per digit.
// The cast of dwFlags makes the argument match %lu whatever integer type DWORD is on the platform.
void DDDrawNumber(DDSURFACEDATA* lpDest, int x, int y, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy,
                  DWORD dwFlags, int nValue, int nField, int bCentre) {
  RecordCall("DDDrawNumber(%s,%d,%d,%d,%d,%s,%d,%d,%lu,%d,%d,%d)", SurfaceName(lpDest), x, y, dw, dh,
             SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags), nValue, nField, bCentre);
}

// %g writes dAmplitude without trailing zeros and to six significant digits, so 2.0 is recorded as
// "2" and 2.5 as "2.5".
void DDBltWave(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int k, double dAmplitude, int nPhase,
               int nStrip, DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bVertical) {
  RecordCall("DDBltWave(%s,%d,%d,%d,%d,%d,%g,%d,%d,%s,%d,%d,%lu,%d)", SurfaceName(lpDest), x, y, nWidth, nHeight, k,
             dAmplitude, nPhase, nStrip, SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags), bVertical);
}

void DDBltStripe(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int nStrip, int nOffset,
                 DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bVertical) {
  RecordCall("DDBltStripe(%s,%d,%d,%d,%d,%d,%d,%s,%d,%d,%lu,%d)", SurfaceName(lpDest), x, y, nWidth, nHeight, nStrip,
             nOffset, SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags), bVertical);
}

// Two sources are named here, front then back, each followed by its own corner; the one size sw,
// sh comes after both.
void DDBltSqueeze(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFront, int fx,
                  int fy, DDSURFACEDATA* lpBack, int bx, int by, int sw, int sh, DWORD dwFlags, int nPhase,
                  int nDirection) {
  RecordCall("DDBltSqueeze(%s,%d,%d,%d,%d,%s,%d,%d,%s,%d,%d,%d,%d,%lu,%d,%d)", SurfaceName(lpDest), x, y, nWidth,
             nHeight, SurfaceName(lpFront), fx, fy, SurfaceName(lpBack), bx, by, sw, sh,
             static_cast<unsigned long>(dwFlags), nPhase, nDirection);
}

void DDBltSplit(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                int nGap, DWORD dwFlags) {
  RecordCall("DDBltSplit(%s,%d,%d,%d,%d,%s,%d,%d,%d,%lu)", SurfaceName(lpDest), x, y, nWidth, nHeight,
             SurfaceName(lpSrc), sx, sy, nGap, static_cast<unsigned long>(dwFlags));
}

void DDBltCircle(DDSURFACEDATA* lpDest, int cx, int cy, int hw, int hh, int r, int nBand, DDSURFACEDATA* lpSrc,
                 int scx, int scy, DWORD dwFlags) {
  RecordCall("DDBltCircle(%s,%d,%d,%d,%d,%d,%d,%s,%d,%d,%lu)", SurfaceName(lpDest), cx, cy, hw, hh, r, nBand,
             SurfaceName(lpSrc), scx, scy, static_cast<unsigned long>(dwFlags));
}

// Unlike Fade, this blends whatever the display is, with the weight the caller gives, and moves no
// fade angle. The text leaves out both tables, so a test checks the resulting colours in lpDest
// itself.
void DDBlendPalette(PALETTEENTRY* lpDest, int nFirst, int nLast, int w, BYTE r, BYTE g, BYTE b,
                    const PALETTEENTRY* lpSrc) {
  RecordCall("DDBlendPalette(%d,%d,%d,%d,%d,%d)", nFirst, nLast, w, r, g, b);
  BlendPaletteEntries(lpDest, nFirst, nLast, w, r, g, b, lpSrc);
}

void DDRotatePalette(PALETTEENTRY* lpDest, int nFirst, int nLast, int nCount, int nDirection,
                     const PALETTEENTRY* lpSrc) {
  RecordCall("DDRotatePalette(%d,%d,%d,%d)", nFirst, nLast, nCount, nDirection);
  const int nBpp = Recorder().Display.nBpp;
  // The table turns at 8 and 16 bits per pixel. At 32, for example, the call is recorded and
  // lpDest stays as it was.
  if (nBpp == 8 || nBpp == 16) RotatePaletteEntries(lpDest, nFirst, nLast, nCount, nDirection, lpSrc);
}

// Game code calls this once a frame and looks at the answer; the angle between the calls is kept
// in g_fadeOut.
bool DDFadeOut(PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
               const PALETTEENTRY* lpSrc, BYTE bJump) {
  return Fade(g_fadeOut, "DDFadeOut", lpDest, nFirst, nLast, r, g, b, dStep, lpSrc, bJump);
}

bool DDFadeIn(PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* lpSrc, BYTE bJump) {
  return Fade(g_fadeIn, "DDFadeIn", lpDest, nFirst, nLast, r, g, b, dStep, lpSrc, bJump);
}

// Succeeds for whatever it is given, a null surface or an empty size included, as no pixels are
// touched.
bool DDBlurBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int rx, int ry, DDSURFACEDATA* lpSrc,
               int sx, int sy, DWORD dwFlags) {
  RecordCall("DDBlurBlt(%s,%d,%d,%d,%d,%d,%d,%s,%d,%d,%lu)", SurfaceName(lpDest), dx, dy, nWidth, nHeight, rx, ry,
             SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags));
  return true;
}

bool DDEffectBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int n, DDSURFACEDATA* lpSrc, int sx,
                 int sy, DWORD dwFlags) {
  RecordCall("DDEffectBlt(%s,%d,%d,%d,%d,%d,%s,%d,%d,%lu)", SurfaceName(lpDest), dx, dy, nWidth, nHeight, n,
             SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags));
  return true;
}

bool DDLensBlt(DDSURFACEDATA* lpDest, int cx, int cy, int r, int d, DDSURFACEDATA* lpSrc, int scx, int scy,
               DWORD dwFlags) {
  RecordCall("DDLensBlt(%s,%d,%d,%d,%d,%s,%d,%d,%lu)", SurfaceName(lpDest), cx, cy, r, d, SurfaceName(lpSrc), scx,
             scy, static_cast<unsigned long>(dwFlags));
  // The answer is worked out from r and d by the lens code rather than fixed at true. A lens
  // without area still leaves its line in the record, since recording comes first.
  return LensHasArea(r, d);
}

bool DDColorBlendBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                     int sy, DWORD dwFlags, const PALETTEENTRY* lpColorTable, const BYTE* lpBlendTable, int nColor,
                     int nStrength) {
  // The two tables are written as "colours" or "other" and "blend" or "other", which lets a test
  // see whether the layer's own tables were passed.
  RecordCall("DDColorBlendBlt(%s,%d,%d,%d,%d,%s,%d,%d,%lu,%s,%s,%d,%d)", SurfaceName(lpDest), dx, dy, nWidth, nHeight,
             SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags), ColourTableName(lpColorTable),
             BlendTableName(lpBlendTable), nColor, nStrength);
  return true;
}

bool DDHalfBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
               DWORD dwFlags, const BYTE* lpBlendTable) {
  RecordCall("DDHalfBlt(%s,%d,%d,%d,%d,%s,%d,%d,%lu,%s)", SurfaceName(lpDest), dx, dy, nWidth, nHeight,
             SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags), BlendTableName(lpBlendTable));
  return true;
}

int DDChangeColor(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue) {
  RecordCall("DDChangeColor(%s,%d,%d,%d,%d,%d,%d,%d,%d)", SurfaceName(lpSD), x, y, nWidth, nHeight, nAlpha, bRed,
             bGreen, bBlue);
  // A fixed nonzero int, where the neighbouring effects answer bool.
  return 1;
}

bool DDBltRotate(DDSURFACEDATA* lpDest, int dcx, int dcy, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags) {
  RecordCall("DDBltRotate(%s,%d,%d,%d,%d,%d,%d,%d,%s,%d,%d,%lu)", SurfaceName(lpDest), dcx, dcy, nWidth, nHeight, px,
             py, nAngle, SurfaceName(lpSrc), sx, sy, static_cast<unsigned long>(dwFlags));
  return true;
}
