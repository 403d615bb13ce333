// Colour blend, half-transparency and tint: one textured quad on Direct3D, locked pixels
// otherwise.
#include "common/report.h"
#include "game/pixel/colourblend.h"
#include "game/pixel/halfblend.h"
#include "game/pixel/tint.h"
#include "game/platform/ddeffect.h"

namespace {

// Texture-factor alpha of the strengths 1 to 4: the picture's share of the mix.
DWORD BlendAlpha(int nStrength) {
  // The rest of the mix is the colour: at strength 2 a texel channel of 200 and a colour channel
  // of 100 give about 200 * 80/255 + 100 * 175/255 = 131. Strengths outside 1 to 4 give 0, the
  // colour alone.
  static const DWORD kAlpha[] = {128, 80, 48, 16};
  return nStrength >= 1 && nStrength <= 4 ? kAlpha[nStrength - 1] : 0;
}

// Source and destination share one size, so the picture is not scaled. A source without a texture
// gives E_FAIL and draws nothing.
HRESULT SourceQuad(DDSURFACEDATA* lpDest, int dx, int dy, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                   D3DCOLOR dwDiffuse, const QUADSTAGE& stage, D3DCOLOR dwFactor = 0) {
  if (!lpSrc->lpDT || !lpSrc->lpDT->lpTexture) return E_FAIL;
  QUADVERTEX v[4];
  DDRectVertices(v, lpSrc, dx, dy, w, h, sx, sy, w, h, dwDiffuse);
  return DDDrawEffectQuad(lpDest, v, lpSrc->lpDT->lpTexture, stage, dwFactor);
}

}  // namespace

// Mixes a picture with one palette colour. Strength 0 draws nothing, and negative strengths go on
// only without Direct3D. The result is true even when a lock or the draw fails.
bool DDColorBlendBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                     int sy, DWORD dwFlags, const PALETTEENTRY* lpColorTable, const BYTE* lpBlendTable, int nColor,
                     int nStrength) {
  if (nStrength == 0 || (lpD3DContext && nStrength < 0) || !lpDest || !lpSrc) return true;
  const PALETTEENTRY& e = lpColorTable[nColor & 0xFF];
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  if (lpD3DContext && !DDAnySystemTexture(lpDest, lpSrc)) {
    const D3DCOLOR dwFactor = BlendAlpha(nStrength) << 24 | static_cast<DWORD>(e.peRed) << 16 |
                              static_cast<DWORD>(e.peGreen) << 8 | e.peBlue;
    // Only the colour is blended with the factor; alpha comes from the texture alone, so the
    // factor's alpha, which is the mixing share, does not change how transparent a texel is.
    const QUADSTAGE stage = {D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR,
                             D3DTOP_SELECTARG1,       D3DTA_TEXTURE, D3DTA_DIFFUSE};
    SourceQuad(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, 0xFFFFFFFF, stage, dwFactor);
    return true;
  }
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return true;
  COLOURBLEND c;
  c.nStrength = nStrength;
  c.r = e.peRed, c.g = e.peGreen, c.b = e.peBlue;
  if (!lpD3DContext && DDState.nBpp == 16) {  // held reduced to the channel widths
    // DDGetPaletteFromSurface stores raw channels in this mode, for example 0 to 31 for a 5-bit
    // field, so they are widened here. Direct3D entries are 8-bit already and must skip this step.
    c.r = static_cast<BYTE>(DDExpandChannel(e.peRed, pfSurface.nRedMax));
    c.g = static_cast<BYTE>(DDExpandChannel(e.peGreen, pfSurface.nGreenMax));
    c.b = static_cast<BYTE>(DDExpandChannel(e.peBlue, pfSurface.nBlueMax));
  }
  c.lpTable = lpBlendTable;
  c.nIndex = nColor & 0xFF;
  c.bFactor = lpD3DContext != nullptr;
  // The source key is on only when dwFlags is exactly 1.
  ColourBlendPixels(locks.Dest(), dx, dy, nWidth, nHeight, locks.Src(), sx, sy, DDEffectKey(lpSrc, dwFlags == 1),
                    DDEffectLayout(lpDest), c);
  return true;
}

bool DDHalfBlt(DDSURFACEDATA* lpDest, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
               DWORD dwFlags, const BYTE* lpBlendTable) {
  if (!lpDest || !lpSrc) return true;
  lpDest = DDEffectSurface(lpDest);
  lpSrc = DDEffectSurface(lpSrc);
  // While the virtual back buffer is in use, or a system-memory texture takes part, the work goes
  // to the locked pixels below instead of a quad.
  if (lpD3DContext && !DDAnySystemTexture(lpDest, lpSrc) && !lpD3DContext->bVirBackBuffer) {
    // White leaves the texel's colour alone and alpha 0x80 halves its alpha: an opaque texel goes
    // from 255 to 128, while one with alpha 0 stays at 0.
    const QUADSTAGE stage = {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                             D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE};
    SourceQuad(lpDest, dx, dy, nWidth, nHeight, lpSrc, sx, sy, 0x80FFFFFF, stage);
    return true;
  }
  cEffectLocks locks;
  if (!locks.Lock(lpDest, lpSrc)) return true;
  const int nBpp = DDState.nBpp;
  const HALFBLENDKIND kind = lpD3DContext ? HALF_RAW : nBpp == 8 ? HALF_TABLE : HALF_EXPANDED;
  // The 8-bit palette's index 0 is its transparent one.
  PIXELKEY key = DDEffectKey(lpSrc, dwFlags == 1);
  // Replaces the key built from dwTransColor: the whole byte is compared with index 0.
  if (kind == HALF_TABLE) key = PIXELKEY{dwFlags == 1, 0xFF, 0};
  // The destination's key is on whatever dwFlags says; the flag governs the source alone.
  HalfBlendPixels(locks.Dest(), dx, dy, nWidth, nHeight, locks.Src(), sx, sy, key, DDEffectKey(lpDest, true),
                  DDEffectLayout(lpDest), kind, lpBlendTable);
  return true;
}

// Tints a surface, under Direct3D only. The result is 1 on every path, so it does not tell whether
// anything was drawn.
int DDChangeColor(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue) {
  if (!lpD3DContext) {
    ErrorLogF(
        "DDrawでは DDChangeColor(DDSURFACEDATA *lpSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE bRed,BYTE "
        "bGreen,BYTE bBlue) は未対応");
    return 1;
  }
  if (!lpSD) return 1;
  lpSD = DDEffectSurface(lpSD);
  // The virtual back buffer is tinted in place through a lock, with no source, which cEffectLocks
  // allows.
  if (lpD3DContext->bVirBackBuffer) {
    cEffectLocks locks;
    if (!locks.Lock(lpSD, nullptr)) return 1;
    TintPixels(locks.Dest(), x, y, nWidth, nHeight, nAlpha, bRed, bGreen, bBlue, DDEffectLayout(lpSD));
    return 1;
  }
  if (!lpSD->lpDT) return 1;
  // nAlpha runs against the vertex alpha: 0 gives 255, 55 gives 200 and 255 gives 0.
  const D3DCOLOR dwColor = static_cast<D3DCOLOR>((255 - nAlpha) & 0xFF) << 24 | static_cast<DWORD>(bRed) << 16 |
                           static_cast<DWORD>(bGreen) << 8 | bBlue;
  QUADVERTEX v[4];
  DDRectVertices(v, lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor);
  // For the back buffer no texture is bound, and the operation below then passes the vertex colour
  // through.
  IDirect3DTexture9* lpTexture = lpSD == &sdBackBuffer ? nullptr : lpSD->lpDT->lpTexture;
  // Without a texture the vertex colour stands alone (a texture of white would give the same).
  const DWORD op = lpTexture ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
  const QUADSTAGE stage = {op, D3DTA_TEXTURE, D3DTA_DIFFUSE, op, D3DTA_TEXTURE, D3DTA_DIFFUSE};
  DDDrawEffectQuad(lpSD, v, lpTexture, stage);
  return 1;
}
