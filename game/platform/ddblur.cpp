// Blur, mosaic and lens: software effects over locked pixels on both back ends, each
// kept to the real sizes of both surfaces.
#include "common/report.h"
#include "game/pixel/blur.h"
#include "game/pixel/lens.h"
#include "game/pixel/mosaic.h"
#include "game/platform/ddeffect.h"

bool DDBlurBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int rx, int ry, DDSURFACEDATA* lpSrc,
               int sx, int sy, DWORD dwFlags) {
  if (rx == 0 || ry == 0) return true;
  if (DDState.nBpp == 8) {
    ErrorLogF("8ビットぼかしは不可能！");
    return true;
  }
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return false;
  BlurPixels(locks.Dest(), dx, dy, nWidth, nHeight, rx, ry, locks.Src(), sx, sy, DDEffectKey(lpSrc, dwFlags == 1),
             DDEffectLayout(lpDest));
  return true;
}

bool DDEffectBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int n, DDSURFACEDATA* lpSrc, int sx,
                 int sy, DWORD dwFlags) {
  if (n == 0) return true;
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return false;
  // Direct3D at 16 bits and the 8-bit palette take the block's corner; the others average.
  const bool bAverage = DDState.nBpp == 32 || (DDState.nBpp == 16 && !lpD3DContext);
  MosaicPixels(locks.Dest(), dx, dy, nWidth, nHeight, n, locks.Src(), sx, sy, DDEffectKey(lpSrc, dwFlags == 1),
               DDEffectLayout(lpDest), bAverage);
  return true;
}

bool DDLensBlt(DDSURFACEDATA* lpDest, int cx, int cy, int r, int d, DDSURFACEDATA* lpSrc, int scx, int scy,
               DWORD dwFlags) {
  if (!LensHasArea(r, d)) return false;
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return false;
  // Transparent pixels are never copied, whatever the flags say.
  return LensPixels(locks.Dest(), cx, cy, r, d, locks.Src(), scx, scy, DDEffectKey(lpSrc, true));
}
