// Waves, stripes, the turning card, the split and the circle, made of the layer's blits.
#include "game/pixel/transitions.h"
#include "game/platform/ddlayer.h"

namespace {
// The wave, the stripes and the split each hand this helper a list of rectangles worked out
// elsewhere, and it copies them unscaled in list order, so a later piece covers an earlier one
// where they overlap. An empty list draws nothing. The card and the circle do not come through
// here, because they may need a stretching blit.
void BltAll(DDSURFACEDATA* lpDest, const std::vector<BLITRECT>& rects, DDSURFACEDATA* lpSrc, DWORD dwFlags) {
  for (const BLITRECT& r : rects) DDBltFast(lpDest, r.dx, r.dy, r.w, r.h, lpSrc, r.sx, r.sy, dwFlags);
}
}  // namespace

void DDBltWave(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int k, double dAmplitude, int nPhase,
               int nStrip, DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bVertical) {
  BltAll(lpDest, WaveStrips(x, y, nWidth, nHeight, k, dAmplitude, nPhase, nStrip, sx, sy, bVertical != 0), lpSrc,
         dwFlags);
}

void DDBltStripe(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, int nStrip, int nOffset,
                 DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags, int bVertical) {
  BltAll(lpDest, StripeStrips(x, y, nWidth, nHeight, nStrip, nOffset, sx, sy, bVertical != 0), lpSrc, dwFlags);
}

void DDBltSqueeze(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFront, int fx,
                  int fy, DDSURFACEDATA* lpBack, int bx, int by, int sw, int sh, DWORD dwFlags, int nPhase,
                  int nDirection) {
  int dx, dy, dw, dh;
  bool bBack = false;
  // A false answer means there is nothing to draw at this phase. Otherwise the call also picks the
  // face, and the same sw x sh source size serves front and back.
  if (!SqueezeRect(x, y, nWidth, nHeight, nPhase, nDirection, &dx, &dy, &dw, &dh, &bBack)) return;
  if (bBack)
    DDBltStretch(lpDest, dx, dy, dw, dh, lpBack, bx, by, sw, sh, dwFlags);
  else
    DDBltStretch(lpDest, dx, dy, dw, dh, lpFront, fx, fy, sw, sh, dwFlags);
}

void DDBltSplit(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                int nGap, DWORD dwFlags) {
  BltAll(lpDest, SplitQuarters(x, y, nWidth, nHeight, sx, sy, nGap), lpSrc, dwFlags);
}

void DDBltCircle(DDSURFACEDATA* lpDest, int cx, int cy, int hw, int hh, int r, int nBand, DDSURFACEDATA* lpSrc,
                 int scx, int scy, DWORD dwFlags) {
  if (!lpDest || !lpSrc) return;
  // Both pointers may be replaced here, so this comes after the null check and before
  // lpSrc->nWidth is read: the runs must be worked out with the width of the surface really
  // blitted from.
  DDUseSubstitute(&lpDest);
  DDUseSubstitute(&lpSrc);
  for (const BLITRECT& run : CircleRuns(cx, cy, hw, hh, r, nBand, scx, scy, lpSrc->nWidth)) {
    // Source and target sizes are equal in the stretching call too, so both branches copy a run at
    // its own size.
    if (lpD3DContext)
      DDBltStretch(lpDest, run.dx, run.dy, run.w, run.h, lpSrc, run.sx, run.sy, run.w, run.h, dwFlags);
    else
      DDBltFast(lpDest, run.dx, run.dy, run.w, run.h, lpSrc, run.sx, run.sy, dwFlags);
  }
}
