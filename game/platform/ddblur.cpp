// Blur, mosaic and lens: software effects over locked pixels on both back ends, each
// kept to the real sizes of both surfaces.
#include "common/report.h"
#include "game/pixel/blur.h"
#include "game/pixel/lens.h"
#include "game/pixel/mosaic.h"
#include "game/platform/ddeffect.h"

namespace {
// Runs pixels(dest, x, y, src) over a chip of the destination when the layer draws one (x
// and y then taken relative to the chip), else over both surfaces locked.
template <class F>
bool RunEffect(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, int x, int y, int nWidth, int nHeight, F&& pixels) {
  if (DDEffectByChip(lpDest, lpSrc, x, y, nWidth, nHeight,
                     [&](PIXELBUFFER& chip, int ox, int oy, const PIXELBUFFER& src) {
                       pixels(chip, x - ox, y - oy, src);
                     }))
    return true;
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return false;
  return pixels(locks.Dest(), x, y, locks.Src());
}
}  // namespace

bool DDBlurBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int rx, int ry, DDSURFACEDATA* lpSrc,
               int sx, int sy, DWORD dwFlags) {
  if (rx == 0 || ry == 0) return true;
  if (DDState.nBpp == 8) {
    ErrorLogF("8ビットぼかしは不可能！");
    return true;
  }
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  const PIXELKEY key = DDEffectKey(lpSrc, dwFlags == 1);
  const PIXEL16 layout = DDEffectLayout(lpDest);
  return RunEffect(lpDest, lpSrc, dx, dy, nWidth, nHeight,
                   [&](PIXELBUFFER& dest, int x, int y, const PIXELBUFFER& src) {
                     BlurPixels(dest, x, y, nWidth, nHeight, rx, ry, src, sx, sy, key, layout);
                     return true;
                   });
}

bool DDEffectBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, int n, DDSURFACEDATA* lpSrc, int sx,
                 int sy, DWORD dwFlags) {
  if (n == 0) return true;
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  // Direct3D at 16 bits and the 8-bit palette take the block's corner; the others average.
  const bool bAverage = DDState.nBpp == 32 || (DDState.nBpp == 16 && !lpD3DContext);
  const PIXELKEY key = DDEffectKey(lpSrc, dwFlags == 1);
  const PIXEL16 layout = DDEffectLayout(lpDest);
  return RunEffect(lpDest, lpSrc, dx, dy, nWidth, nHeight,
                   [&](PIXELBUFFER& dest, int x, int y, const PIXELBUFFER& src) {
                     MosaicPixels(dest, x, y, nWidth, nHeight, n, src, sx, sy, key, layout, bAverage);
                     return true;
                   });
}

bool DDLensBlt(DDSURFACEDATA* lpDest, int cx, int cy, int r, int d, DDSURFACEDATA* lpSrc, int scx, int scy,
               DWORD dwFlags) {
  if (!LensHasArea(r, d)) return false;
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  // Transparent pixels are never copied, whatever the flags say.
  const PIXELKEY key = DDEffectKey(lpSrc, true);
  if (r <= 0xFFFF && DDEffectByChip(lpDest, lpSrc, cx - r, cy - r, 2 * r + 1, 2 * r + 1,
                     [&](PIXELBUFFER& chip, int ox, int oy, const PIXELBUFFER& src) {
                       LensPixels(chip, cx - ox, cy - oy, r, d, src, scx, scy, key);
                     }))
    return true;
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return false;
  return LensPixels(locks.Dest(), cx, cy, r, d, locks.Src(), scx, scy, DDEffectKey(lpSrc, true));
}
