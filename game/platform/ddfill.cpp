// Rectangle fills on both back ends.
#include "game/platform/ddlayer.h"
#include "game/platform/ddeffect.h"

namespace {

// The fill rectangle: a negative origin moves the near edge to 0, otherwise the far
// edge is limited to the surface.
RECT FillRect(const DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight) {
  // Right and bottom are exclusive and come from the origin before it is clamped, so a negative
  // origin shortens the fill: x = -5 with width 20 gives 0 to 15. On a surface 640 wide, x = 630
  // with width 20 gives 630 to 640.
  RECT rc = {x, y, x + nWidth, y + nHeight};
  if (x < 0)
    rc.left = 0;
  else if (rc.right > lpSD->nWidth)
    rc.right = lpSD->nWidth;
  if (y < 0)
    rc.top = 0;
  else if (rc.bottom > lpSD->nHeight)
    rc.bottom = lpSD->nHeight;
  return rc;
}

HRESULT FillDD(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, DWORD dwColor) {
  if (!lpSD || !lpSD->lpDD || !lpSD->lpDD->lpSurface) return DDERR_GENERIC;
  RECT rc = FillRect(lpSD, x, y, nWidth, nHeight);
  DDBLTFX fx = {};
  fx.dwSize = sizeof fx;
  // Blt writes this value into the pixels as it stands, so the caller must already have put it in
  // the surface's own format.
  fx.dwFillColor = dwColor;
  DDNoteDrawn(lpSD);
  return lpSD->lpDD->lpSurface->Blt(&rc, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

// Writes the pixels with the CPU through a lock. Each row and column is tested against the
// surface, so parts outside it are skipped.
HRESULT FillSystemTexture(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, DWORD dwColor) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD) || !lock.Pixels()) return E_FAIL;
  if (DDState.nBpp != 32) return S_OK;
  for (int py = y; py < y + nHeight; ++py) {
    if (py < 0 || py >= lpSD->nHeight) continue;
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lock.Pixels()) + py * lock.Pitch());
    for (int px = x; px < x + nWidth; ++px)
      if (px >= 0 && px < lpSD->nWidth) row[px] = dwColor;
  }
  return S_OK;
}

}  // namespace

HRESULT DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, int nPalNum) {
  if (lpD3DContext) return DDFillRectColor(lpSD, x, y, nWidth, nHeight, PalNumToRGB(static_cast<DWORD>(nPalNum)));
  DWORD dwColor = 0;
  const PALETTEENTRY& e = PaletteTable[nPalNum & 0xFF];
  const PIXELFORMATINFO& pf = pfSurface;
  // Turns the palette number into a raw pixel for DirectDraw. At 8 bits the number is the pixel
  // itself.
  switch (DDState.nBpp) {
    case 8:
      dwColor = static_cast<DWORD>(nPalNum);
      break;
    case 16:
      // The table holds raw channel values at this depth, so they are only masked and shifted, not
      // scaled. In a 5-6-5 format, red 31, green 0 and blue 31 give 0xF81F.
      dwColor = static_cast<DWORD>((e.peBlue & pf.nBlueMax) << pf.nBlueShift |
                                   (e.peGreen & pf.nGreenMax) << pf.nGreenShift |
                                   (e.peRed & pf.nRedMax) << pf.nRedShift);
      break;
    case 24:
    case 32:
      // Red 0x12, green 0x34 and blue 0x56 give 0x123456.
      dwColor = static_cast<DWORD>(e.peRed) << 16 | static_cast<DWORD>(e.peGreen) << 8 | e.peBlue;
      break;
  }
  return FillDD(lpSD, x, y, nWidth, nHeight, dwColor);
}

HRESULT DDFillSurface(DDSURFACEDATA* lpSD, int nPalNum) {
  if (!lpSD) return E_FAIL;
  return DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, nPalNum);
}

// dwColor is a raw pixel value on DirectDraw and a D3DCOLOR on Direct3D, so the same number can
// mean different colours on the two.
HRESULT DDFillRectColor(DDSURFACEDATA* lpSD, int x, int y, int nWidth, int nHeight, DWORD dwColor) {
  if (!lpD3DContext) return FillDD(lpSD, x, y, nWidth, nHeight, dwColor);
  if (!lpSD) return E_FAIL;
  DDUseSubstitute(&lpSD);
  DDRedirectBackBuffer(&lpSD);
  DTDATA* lpDT = lpSD->lpDT;
  if (!lpDT) return E_FAIL;
  // Handled before the scene and target steps, because a system-memory texture cannot be a render
  // target.
  if (lpDT->bSystemMemTexture) return FillSystemTexture(lpSD, x, y, nWidth, nHeight, dwColor);
  if (!DDBeginScene()) return E_FAIL;
  RECT rc = FillRect(lpSD, x, y, nWidth, nHeight);
  const D3DCONTEXT& c = *lpD3DContext;
  const bool bBack = lpSD == &sdBackBuffer;
  const D3DCOLOR key = bBack ? c.dwKeyColor32 : c.dwTexKey32;
  HRESULT hr;
  // A fill with the key colour must leave exactly that colour behind, so it is done as a clear and
  // not as a drawn quad.
  if (lpDT->bColorKey && dwColor == key) {
    // The test above uses the 32-bit key, but at 16 bits a texture is cleared with the colour
    // rebuilt from its 16-bit key word.
    D3DCOLOR clear = bBack ? c.dwKeyColor32 : (DDState.nBpp == 16 ? DDKeyWordToColor(c.wTexKey16) : c.dwTexKey32);
    if (DDShadowOnlyFill(lpSD, rc, clear, true)) return S_OK;
    // A clear is drawn at once: what was queued goes first.
    DDFlushQuads();
    if (!DDBindTarget(lpSD)) return E_FAIL;
    D3DRECT r = {rc.left, rc.top, rc.right, rc.bottom};
    // Only the colour target is cleared; the depth and stencil arguments have no effect without
    // their flags.
    hr = lpDevice->Clear(1, &r, D3DCLEAR_TARGET, clear, 1.0f, 0);
    DDShadowFill(lpSD, rc, clear, true);
  } else {
    if (DDShadowOnlyFill(lpSD, rc, dwColor, false)) return S_OK;
    QUADVERTEX v[4];
    DDRectVertices(v, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0, 0, 0, 0, dwColor);
    // Colour and alpha both select their second argument, the texture factor, so the quad is one
    // flat colour and needs no texture.
    const QUADSTAGE stage = {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR,
                             D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR};
    hr = DDQueueQuad(lpSD, v, nullptr, stage, dwColor);
    if (SUCCEEDED(hr)) DDShadowFill(lpSD, rc, dwColor, false);
  }
  DDRestRenderTarget();
  return hr;
}
