// Software effects on Direct3D without read-back: the source's pixels come from a
// system-memory copy, the effect runs into a chip of its own, and the chip reaches the
// destination through one reusable dynamic texture.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/platform/ddeffect.h"

namespace {

IDirect3DTexture9* lpChipTexture = nullptr;
int nChipTexWidth = 0, nChipTexHeight = 0;
// The two runs' buffers, kept from one chip to the next.
std::vector<DWORD> vChipRun[2];

const DWORD kChipFill[2] = {0x00000000u, 0x00FFFFFFu};

bool TakeShadow(DDSURFACEDATA* lpSD) {
  DTDATA* lpDT = lpSD->lpDT;
  IDirect3DSurface9* lpFrom = lpDT->lpSurface;
  if (!lpFrom || lpSD->nWidth <= 0 || lpSD->nHeight <= 0) return false;
  if (lpDT->bRenderTarget) {
    DDSettleDraws();  // what was queued for it is in the surface first
    if (!lpDT->lpSystemSurface || FAILED(lpDevice->GetRenderTargetData(lpDT->lpSurface, lpDT->lpSystemSurface)))
      return false;
    lpFrom = lpDT->lpSystemSurface;
  }
  D3DLOCKED_RECT lock = {};
  if (FAILED(lpFrom->LockRect(&lock, nullptr, D3DLOCK_READONLY))) return false;
  const size_t w = static_cast<size_t>(lpSD->nWidth);
  lpDT->vShadow.resize(w * static_cast<size_t>(lpSD->nHeight));
  for (int y = 0; y < lpSD->nHeight; ++y)
    std::memcpy(&lpDT->vShadow[w * y], static_cast<const BYTE*>(lock.pBits) + static_cast<ptrdiff_t>(y) * lock.Pitch,
                w * 4);
  lpFrom->UnlockRect();
  lpDT->bShadowValid = true;
  return true;
}

int Pow2Above(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// The valid system-memory copy of lpSD as a 32-bit buffer kept to its size; false when
// it has none.
bool ValidShadow(DDSURFACEDATA* lpSD) {
  if (!lpD3DContext || DDState.nBpp != 32 || !lpSD || lpSD == &sdBackBuffer || !lpSD->lpDT) return false;
  const DTDATA* lpDT = lpSD->lpDT;
  return lpDT->bShadowValid && lpDT->LevelDesc.Format == D3DFMT_A8R8G8B8 &&
         lpDT->vShadow.size() == static_cast<size_t>(lpSD->nWidth) * static_cast<size_t>(lpSD->nHeight);
}

// A pixel blended over another as the quads blend: the source's alpha decides. False
// for a partial alpha, whose rounding is the device's own.
bool BlendOver(DWORD* lpDest, DWORD dwSrc) {
  const DWORD a = dwSrc >> 24;
  if (a == 0xFF) *lpDest = dwSrc;
  return a == 0xFF || a == 0;
}

IDirect3DTexture9* ChipTexture(int w, int h) {
  if (lpChipTexture && w <= nChipTexWidth && h <= nChipTexHeight) return lpChipTexture;
  int tw = Pow2Above(std::max(w, nChipTexWidth)), th = Pow2Above(std::max(h, nChipTexHeight));
  if (lpD3DContext->bSquareTextures) tw = th = std::max(tw, th);
  DDReleaseEffectTexture();
  if (FAILED(lpDevice->CreateTexture(static_cast<UINT>(tw), static_cast<UINT>(th), 1, D3DUSAGE_DYNAMIC,
                                     D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &lpChipTexture, nullptr))) {
    lpChipTexture = nullptr;
    return nullptr;
  }
  nChipTexWidth = tw;
  nChipTexHeight = th;
  return lpChipTexture;
}

}  // namespace

void DDShadowStale(DDSURFACEDATA* lpSD) {
  if (lpSD && lpSD->lpDT) lpSD->lpDT->bShadowValid = false;
}

bool DDShadowView(DDSURFACEDATA* lpSD, PIXELBUFFER* lpBuf) {
  if (!lpD3DContext || !lpDevice || DDState.nBpp != 32 || !lpSD || lpSD == &sdBackBuffer || !lpSD->lpDT) return false;
  if (!lpSD->lpDT->bShadowValid && !TakeShadow(lpSD)) return false;
  lpBuf->lpBits = reinterpret_cast<BYTE*>(lpSD->lpDT->vShadow.data());
  lpBuf->nPitch = lpSD->nWidth * 4;
  lpBuf->nWidth = lpSD->nWidth;
  lpBuf->nHeight = lpSD->nHeight;
  lpBuf->nBpp = 32;
  return true;
}

void DDShadowFill(DDSURFACEDATA* lpSD, const RECT& rc, D3DCOLOR dwColor, bool bClear) {
  if (!ValidShadow(lpSD)) {
    DDShadowStale(lpSD);
    return;
  }
  const LONG l = std::max<LONG>(rc.left, 0), t = std::max<LONG>(rc.top, 0);
  const LONG r = std::min<LONG>(rc.right, lpSD->nWidth), b = std::min<LONG>(rc.bottom, lpSD->nHeight);
  if (!bClear && (dwColor >> 24) == 0) return;  // blended away
  if (!bClear && (dwColor >> 24) != 0xFF) {
    DDShadowStale(lpSD);
    return;
  }
  if (r <= l) return;
  std::vector<DWORD>& v = lpSD->lpDT->vShadow;
  for (LONG y = t; y < b; ++y) std::fill_n(&v[static_cast<size_t>(y) * lpSD->nWidth + l], r - l, dwColor);
}

void DDShadowCopy(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                  int sh, bool bPlain) {
  if (!ValidShadow(lpDest)) {
    DDShadowStale(lpDest);
    return;
  }
  const long long l = std::max<long long>(x, 0), t = std::max<long long>(y, 0);
  const long long r = std::min<long long>(static_cast<long long>(x) + w, lpDest->nWidth);
  const long long b = std::min<long long>(static_cast<long long>(y) + h, lpDest->nHeight);
  if (r <= l || b <= t) return;
  // Only a plain copy of texels inside the source is told exactly: a scaled quad samples
  // by the device's own rounding, and texels beyond the picture are the texture's.
  PIXELBUFFER src;
  const bool bExact = bPlain && sw == w && sh == h && lpSrc != lpDest && sx + (l - x) >= 0 && sy + (t - y) >= 0 &&
                      sx + (r - x) <= lpSrc->nWidth && sy + (b - y) <= lpSrc->nHeight && lpSrc->lpDT &&
                      lpSrc->lpDT->LevelDesc.Format == D3DFMT_A8R8G8B8;
  if (!bExact || !DDShadowView(lpSrc, &src)) {
    DDShadowStale(lpDest);
    return;
  }
  std::vector<DWORD>& v = lpDest->lpDT->vShadow;
  const DWORD* s = reinterpret_cast<const DWORD*>(src.lpBits);
  for (long long py = t; py < b; ++py) {
    DWORD* drow = &v[static_cast<size_t>(py) * lpDest->nWidth];
    const DWORD* srow = s + static_cast<size_t>(sy + (py - y)) * lpSrc->nWidth;
    for (long long px = l; px < r; ++px)
      if (!BlendOver(&drow[px], srow[sx + (px - x)])) {
        DDShadowStale(lpDest);
        return;
      }
  }
}

void DDReleaseEffectTexture() {
  if (DDQuadsUse(lpChipTexture)) DDFlushQuads();
  if (lpChipTexture) lpChipTexture->Release();
  lpChipTexture = nullptr;
  nChipTexWidth = nChipTexHeight = 0;
}

bool DDBeginEffectChip(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, int x, int y, int w, int h, EFFECTCHIP* lpChip) {
  if (!lpD3DContext || !lpDevice || DDState.nBpp != 32 || lpDest != &sdBackBuffer || !lpSrc || lpSrc == lpDest ||
      !lpDest->lpDT || !lpSrc->lpDT || !DDQuadsCanDraw() || DDAnySystemTexture(lpDest, lpSrc))
    return false;
  const long long l = std::max<long long>(x, 0), t = std::max<long long>(y, 0);
  const long long r = std::min<long long>(static_cast<long long>(x) + w, lpDest->nWidth);
  const long long b = std::min<long long>(static_cast<long long>(y) + h, lpDest->nHeight);
  lpChip->nLeft = static_cast<int>(l);
  lpChip->nTop = static_cast<int>(t);
  lpChip->nWidth = r > l ? static_cast<int>(r - l) : 0;
  lpChip->nHeight = b > t ? static_cast<int>(b - t) : 0;
  if (lpChip->nWidth == 0 || lpChip->nHeight == 0) return true;
  if (!DDShadowView(lpSrc, &lpChip->Src)) return false;
  const size_t n = static_cast<size_t>(lpChip->nWidth) * lpChip->nHeight;
  for (int k = 0; k < 2; ++k) {
    vChipRun[k].assign(n, kChipFill[k]);
    PIXELBUFFER& p = lpChip->Run[k];
    p.lpBits = reinterpret_cast<BYTE*>(vChipRun[k].data());
    p.nPitch = lpChip->nWidth * 4;
    p.nWidth = lpChip->nWidth;
    p.nHeight = lpChip->nHeight;
    p.nBpp = 32;
  }
  return true;
}

void DDDrawEffectChip(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc, const EFFECTCHIP& chip) {
  const int w = chip.nWidth, h = chip.nHeight;
  IDirect3DTexture9* lpTexture = ChipTexture(w, h);
  if (!lpTexture) return;
  if (DDQuadsUse(lpTexture)) DDFlushQuads();  // the last chip is drawn before its texture is reused
  D3DLOCKED_RECT lock = {};
  if (FAILED(lpTexture->LockRect(0, &lock, nullptr, D3DLOCK_DISCARD))) return;
  const DWORD* a = vChipRun[0].data();
  const DWORD* b = vChipRun[1].data();
  for (int y = 0; y < h; ++y) {
    DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lock.pBits) + static_cast<ptrdiff_t>(y) * lock.Pitch);
    for (int x = 0; x < w; ++x, ++a, ++b)
      // A pixel the effect wrote has the same colour after either fill; one it left
      // keeps its fill, and the two fills differ in every colour bit.
      row[x] = ((*a ^ *b) & 0x00FFFFFFu) ? 0u : (*a | 0xFF000000u);
  }
  lpTexture->UnlockRect(0);
  const float T = static_cast<float>(nChipTexWidth), U = static_cast<float>(nChipTexHeight);
  const float l = chip.nLeft - 0.5f, t = chip.nTop - 0.5f, r = l + w, bt = t + h;
  const float u1 = w / T, v1 = h / U;
  const QUADVERTEX v[4] = {
      {l, t, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
      {l, bt, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, v1},
      {r, t, 0.0f, 1.0f, 0xFFFFFFFF, u1, 0.0f},
      {r, bt, 0.0f, 1.0f, 0xFFFFFFFF, u1, v1},
  };
  const QUADSTAGE stage = {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                           D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE};
  DDDrawEffectQuad(lpDest, v, lpTexture, stage);
}
