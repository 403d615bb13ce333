// Rotated blits: one turned quad on Direct3D, fixed-point pixels otherwise.
#include <cmath>

#include "game/pixel/rotate.h"
#include "game/platform/ddeffect.h"

namespace {

// Draws a rectangle of the source turned by nAngle degrees about a pivot. DDBltRotate first
// replaces both records with what DDEffectSurface gives for them, then chooses the path. With a
// Direct3D context and no system texture on either side, RotateD3D turns the four corners and
// draws one quad; otherwise RotatePixels works on both surfaces locked.
void RotateD3D(DDSURFACEDATA* lpDest, int dcx, int dcy, int w, int h, int px, int py, int nAngle,
               DDSURFACEDATA* lpSrc, int sx, int sy) {
  if (!lpSrc->lpDT || !lpSrc->lpDT->lpTexture) return;
  const D3DCONTEXT& c = *lpD3DContext;
  const double a = nAngle * kPi / 180.0, cs = std::cos(a), sn = std::sin(a);
  QUADVERTEX v[4];
  DDRectVertices(v, lpSrc, 0, 0, w, h, sx, sy, w, h, c.dwDiffuse);
  // Corners about the pivot in the order of the strip: top-left, bottom-left, top-right, bottom-right.
  const double l = -static_cast<double>(px), t = -static_cast<double>(py);
  const double cx[4] = {l, l, l + w, l + w};
  const double cy[4] = {t, t + h, t, t + h};
  // The pivot on the target, less the half pixel that lines texels up with Direct3D 9 pixels. With
  // dcx 100, w 64 and px 16 it is 83.5, so the unturned left edge lies at 67.5.
  const double ox = dcx - 0.5 + px - (w >> 1), oy = dcy - 0.5 + py - (h >> 1);
  for (int k = 0; k < 4; ++k) {
    v[k].x = static_cast<float>(ox + cx[k] * cs - cy[k] * sn);
    v[k].y = static_cast<float>(oy + cx[k] * sn + cy[k] * cs);
  }
  const QUADSTAGE stage = {static_cast<DWORD>(c.nColorOp), D3DTA_TEXTURE, D3DTA_DIFFUSE,
                           static_cast<DWORD>(c.nAlphaOp), D3DTA_TEXTURE, D3DTA_DIFFUSE};
  DDDrawEffectQuad(lpDest, v, lpSrc->lpDT->lpTexture, stage);
}

}  // namespace

// Returns true even when nothing is drawn, as for a null surface or a failed lock.
bool DDBltRotate(DDSURFACEDATA* lpDest, int dcx, int dcy, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrc, int sx, int sy, DWORD dwFlags) {
  if (!lpDest || !lpSrc) return true;
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  if (lpD3DContext && !DDAnySystemTexture(lpDest, lpSrc)) {
    RotateD3D(lpDest, dcx, dcy, nWidth, nHeight, px, py, nAngle, lpSrc, sx, sy);
    return true;
  }
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return true;
  RotatePixels(locks.Dest(), dcx, dcy, nWidth, nHeight, px, py, nAngle, locks.Src(), sx, sy,
               DDEffectKey(lpSrc, dwFlags == 1));
  return true;
}
