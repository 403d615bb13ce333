/*
 * Gives the effects their common ground: it resolves a surface to the record really drawn, locks
 * it as a pixel buffer, and tells which pixels are transparent and how 16-bit pixels are laid out.
 * An effect calls DDEffectSurface first, as keys and layouts depend on the resolved record. It
 * then either draws one quad or works on the buffers of cEffectLocks. The display depth and the
 * presence of Direct3D are global state that steers each choice.
 */
#include "game/platform/ddeffect.h"

#include <cstring>

DDSURFACEDATA* DDEffectSurface(DDSURFACEDATA* lpSD) {
  if (!lpD3DContext || !lpSD) return lpSD;
  DDUseSubstitute(&lpSD);
  DDRedirectBackBuffer(&lpSD);
  return lpSD;
}

cEffectLocks::~cEffectLocks() {
  m_srcLock.Unlock();
  m_destLock.Unlock();
}

namespace {
bool View(cSurfaceLock& lock, DDSURFACEDATA* lpSD, PIXELBUFFER* lpBuf) {
  if (!lock.Lock(lpSD) || !lock.Pixels()) return false;
  // The picture's size is passed on, not the texture's, which may be larger.
  lpBuf->lpBits = static_cast<BYTE*>(lock.Pixels());
  lpBuf->nPitch = lock.Pitch();
  lpBuf->nWidth = lpSD->nWidth;
  lpBuf->nHeight = lpSD->nHeight;
  lpBuf->nBpp = DDState.nBpp;
  return true;
}
}  // namespace

// A missing destination fails, while a missing source is allowed and leaves m_src untouched.
bool cEffectLocks::Lock(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc) {
  if (!lpDest || !View(m_destLock, lpDest, &m_dest)) return false;
  if (lpSrc && !View(m_srcLock, lpSrc, &m_src)) {
    m_destLock.Unlock();
    return false;
  }
  return true;
}

PIXELKEY DDEffectKey(const DDSURFACEDATA* lpSD, bool bOn) {
  PIXELKEY key;
  key.bOn = bOn;
  const int nBpp = DDState.nBpp;
  if (!lpD3DContext) {
    key.dwMask = ColourBits(nBpp);
    key.dwValue = dwTransColor & key.dwMask;
  } else if (lpSD == &sdBackBuffer) {
    // The back buffer holds no alpha: only black itself counts.
    key.dwMask = nBpp == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    key.dwValue = 0;
  } else {
    // The texture key is transparent black; some texture loaders keep a keyed texel's
    // colour beside its zero alpha, so the alpha alone decides.
    key.dwMask = nBpp == 16 ? static_cast<DWORD>(pfSurface.nAlphaMax) << pfSurface.nAlphaShift : 0xFF000000u;
    key.dwValue = 0;
  }
  return key;
}

PIXEL16 DDEffectLayout(const DDSURFACEDATA* lpDest) {
  PIXEL16 f;
  f.pfRead = f.pfWrite = pfSurface;
  if (!lpD3DContext) return f;
  if (DDUsesBackBufferFormat(lpDest)) {
    f.pfWrite = pfBackBuffer;
    f.bDoubleGreen = true;
  } else {
    // Without the alpha bit a written pixel would count as transparent to DDEffectKey.
    f.bAlphaBit = true;
  }
  return f;
}

bool DDAnySystemTexture(const DDSURFACEDATA* lpA, const DDSURFACEDATA* lpB) {
  return (lpA && lpA->lpDT && lpA->lpDT->bSystemMemTexture) || (lpB && lpB->lpDT && lpB->lpDT->bSystemMemTexture);
}

void DDRectVertices(QUADVERTEX* v, const DDSURFACEDATA* lpSrc, int x, int y, int w, int h, int sx, int sy, int sw,
                    int sh, D3DCOLOR dwDiffuse) {
  const float T = lpSrc && lpSrc->nTexWidth ? static_cast<float>(lpSrc->nTexWidth) : 1.0f;
  const float U = lpSrc && lpSrc->nTexHeight ? static_cast<float>(lpSrc->nTexHeight) : 1.0f;
  // Direct3D 9 has pixel centres at whole coordinates, so the half-pixel shift lines texels up
  // with pixels: x = 10, w = 4 spans 9.5 to 13.5 and covers pixels 10 to 13.
  const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
  const float u0 = sx / T, v0 = sy / U, u1 = (sx + sw) / T, v1 = (sy + sh) / U;
  v[0] = {l, t, 0.0f, 1.0f, dwDiffuse, u0, v0};
  v[1] = {l, b, 0.0f, 1.0f, dwDiffuse, u0, v1};
  v[2] = {r, t, 0.0f, 1.0f, dwDiffuse, u1, v0};
  v[3] = {r, b, 0.0f, 1.0f, dwDiffuse, u1, v1};
}

HRESULT DDDrawEffectQuad(DDSURFACEDATA* lpTarget, const QUADVERTEX* lpVertices, IDirect3DTexture9* lpTexture,
                         const QUADSTAGE& stage, D3DCOLOR dwFactor) {
  if (!DDQuadsCanDraw() || !DDBeginScene()) return E_FAIL;
  HRESULT hr = DDQueueQuad(lpTarget, lpVertices, lpTexture, stage, dwFactor);
  if (FAILED(hr)) return hr;
  // The copy is marked stale only once the quad is queued; a failed queue leaves it valid.
  DDShadowStale(lpTarget);
  return DDRestRenderTarget() ? hr : E_FAIL;
}
