// Colour-table blends and rotations, and the screen fades on every back end and depth.
#include "common/report.h"
#include "game/pixel/fade.h"
#include "game/pixel/palette.h"
#include "game/platform/ddeffect.h"
#include "game/seam/graphics.h"

namespace {

// Each fade keeps its own progress on each back end for the whole run, so a fade left
// halfway goes on from there the next time.
struct FADESTATE {
  FADEANGLE Direct3D, DirectDraw;
};
FADESTATE g_fadeOut = {FadeOutStart(), FadeOutStart()};
FADESTATE g_fadeIn = {FadeInStart(), FadeInStart()};

// A black cover of the given alpha over the whole draw target.
bool CoverD3D(int nAlpha) {
  DDSURFACEDATA* lpTarget = DDEffectSurface(&sdBackBuffer);
  if (!lpTarget->lpDT) return false;
  QUADVERTEX v[4];
  DDRectVertices(v, nullptr, 0, 0, lpTarget->nWidth, lpTarget->nHeight, 0, 0, 0, 0,
                 static_cast<D3DCOLOR>(nAlpha & 0xFF) << 24);
  const QUADSTAGE stage = {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                           D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE};
  return DDDrawEffectQuad(lpTarget, v, nullptr, stage) != E_FAIL;
}

bool FadeStep(FADESTATE& state, PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* lpSrc, BYTE bJump) {
  FADEANGLE& a = lpD3DContext ? state.Direct3D : state.DirectDraw;
  const int nBpp = DDState.nBpp;
  // The fade works from the picture as it was when it began.
  if (!lpD3DContext && nBpp >= 16 && FadeAtStart(a))
    DDBltFast(&sdScreenWork, 0, 0, sdBackBuffer.nWidth, sdBackBuffer.nHeight, &sdBackBuffer, 0, 0, 0);
  if (bJump) FadeJumpToEnd(&a);
  if (lpD3DContext) {
    if (!CoverD3D(FadeCoverAlpha(a.dAngle))) return false;
  } else if (nBpp == 8) {
    DDBlendPalette(lpDest, nFirst, nLast, FadeWeight(a.dAngle), r, g, b, lpSrc);
    DDSetPaletteEntries(lpDest, nFirst, nLast - nFirst + 1);
  } else {
    DDFade_UnPal(&sdBackBuffer, FadeWeight(a.dAngle), r, g, b, &sdScreenWork);
  }
  return FadeAdvance(&a, dStep);
}

}  // namespace

void DDBlendPalette(PALETTEENTRY* lpDest, int nFirst, int nLast, int w, BYTE r, BYTE g, BYTE b,
                    const PALETTEENTRY* lpSrc) {
  BlendPaletteEntries(lpDest, nFirst, nLast, w, r, g, b, lpSrc);
}

void DDRotatePalette(PALETTEENTRY* lpDest, int nFirst, int nLast, int nCount, int nDirection,
                     const PALETTEENTRY* lpSrc) {
  if (DDState.nBpp != 8 && DDState.nBpp != 16) return;
  RotatePaletteEntries(lpDest, nFirst, nLast, nCount, nDirection, lpSrc);
}

bool DDFadeOut(PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
               const PALETTEENTRY* lpSrc, BYTE bJump) {
  return FadeStep(g_fadeOut, lpDest, nFirst, nLast, r, g, b, dStep, lpSrc, bJump);
}

bool DDFadeIn(PALETTEENTRY* lpDest, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* lpSrc, BYTE bJump) {
  return FadeStep(g_fadeIn, lpDest, nFirst, nLast, r, g, b, dStep, lpSrc, bJump);
}

int DDFade_UnPal(DDSURFACEDATA* lpDest, int w, BYTE r, BYTE g, BYTE b, DDSURFACEDATA* lpSrc) {
  if (lpD3DContext) {
    ErrorLogF("D3DではDDFade_UnPalは未対応");
    return 1;
  }
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return 0;
  FadePixels(locks.Dest(), locks.Src(), w, r, g, b, pfSurface);
  return 1;
}
