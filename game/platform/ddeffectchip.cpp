// Software effects on Direct3D without read-back: the source's pixels come from a
// system-memory copy, the effect runs into a chip of its own, and the chip reaches the
// destination through one reusable dynamic texture.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/platform/ddeffect.h"

namespace {

// The textures chips are drawn through, by size: each chip takes one of its own
// power-of-two size, so an upload moves little more than the chip, and the next of a
// few of that size in turn, so a lock need not wait for the draw of the chip before.
const int kChipTurns = 16;
struct CHIPTEXTURES {
  int nWidth, nHeight;
  IDirect3DTexture9* lpTexture[kChipTurns];
  int nNext;
};
std::vector<CHIPTEXTURES> vChipTextures;
// The two runs' buffers, kept from one chip to the next.
std::vector<DWORD> vChipRun[2];

const DWORD kChipFill[2] = {0x00000000u, 0x00FFFFFFu};

// The surfaces whose copy holds draws they have not had yet.
std::vector<DTDATA*> vBehind;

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
  lpDT->nShadowWidth = lpSD->nWidth;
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

// The part of the rectangle (x, y, w, h) inside lpSD; false when none is.
bool ClipToSurface(const DDSURFACEDATA* lpSD, long long x, long long y, long long w, long long h, RECT* lpRect) {
  const long long l = std::max<long long>(x, 0), t = std::max<long long>(y, 0);
  const long long r = std::min<long long>(x + w, lpSD->nWidth), b = std::min<long long>(y + h, lpSD->nHeight);
  if (r <= l || b <= t) return false;
  *lpRect = {static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
  return true;
}

void MarkBehind(DTDATA* lpDT, const RECT& rc) {
  if (!lpDT->bDeviceBehind) {
    lpDT->bDeviceBehind = true;
    lpDT->rcBehind = rc;
    vBehind.push_back(lpDT);
    return;
  }
  RECT& u = lpDT->rcBehind;
  u = {std::min(u.left, rc.left), std::min(u.top, rc.top), std::max(u.right, rc.right), std::max(u.bottom, rc.bottom)};
}

void DropBehind(DTDATA* lpDT) {
  if (!lpDT->bDeviceBehind) return;
  lpDT->bDeviceBehind = false;
  vBehind.erase(std::remove(vBehind.begin(), vBehind.end(), lpDT), vBehind.end());
}

// Uploads the part of the copy the surface lacks through its system-memory surface.
bool Upload(DTDATA* lpDT) {
  const RECT rc = lpDT->rcBehind;
  const int w = lpDT->nShadowWidth;
  if (!lpDevice || !lpDT->lpSurface || !lpDT->lpSystemSurface || w <= 0 || rc.left < 0 || rc.top < 0 ||
      rc.right > w || static_cast<size_t>(rc.bottom) * w > lpDT->vShadow.size() || rc.right <= rc.left ||
      rc.bottom <= rc.top)
    return false;
  D3DLOCKED_RECT lock = {};
  if (FAILED(lpDT->lpSystemSurface->LockRect(&lock, &rc, 0))) return false;
  for (LONG y = rc.top; y < rc.bottom; ++y)
    std::memcpy(static_cast<BYTE*>(lock.pBits) + static_cast<ptrdiff_t>(y - rc.top) * lock.Pitch,
                &lpDT->vShadow[static_cast<size_t>(y) * w + rc.left], static_cast<size_t>(rc.right - rc.left) * 4);
  lpDT->lpSystemSurface->UnlockRect();
  const POINT at = {rc.left, rc.top};
  return SUCCEEDED(lpDevice->UpdateSurface(lpDT->lpSystemSurface, &rc, lpDT->lpSurface, &at));
}

bool CatchUpPart(DTDATA* lpDT) {
  if (!lpDT->bDeviceBehind) return true;
  DropBehind(lpDT);
  DDFlushQuads();  // queued draws read and write the surface as it was
  if (Upload(lpDT)) return true;
  lpDT->bShadowValid = false;
  ErrorLogF("UpdateSurface Err (copy to surface)");
  return false;
}

IDirect3DTexture9* ChipTexture(int w, int h, int* lpTexWidth, int* lpTexHeight) {
  int tw = Pow2Above(w), th = Pow2Above(h);
  if (lpD3DContext->bSquareTextures) tw = th = std::max(tw, th);
  CHIPTEXTURES* lpSize = nullptr;
  for (CHIPTEXTURES& t : vChipTextures)
    if (t.nWidth == tw && t.nHeight == th) lpSize = &t;
  if (!lpSize) {
    vChipTextures.push_back({tw, th, {}, 0});
    lpSize = &vChipTextures.back();
  }
  IDirect3DTexture9*& lpTexture = lpSize->lpTexture[lpSize->nNext];
  lpSize->nNext = (lpSize->nNext + 1) % kChipTurns;
  if (!lpTexture && FAILED(lpDevice->CreateTexture(static_cast<UINT>(tw), static_cast<UINT>(th), 1, D3DUSAGE_DYNAMIC,
                                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &lpTexture, nullptr))) {
    lpTexture = nullptr;
    return nullptr;
  }
  *lpTexWidth = tw;
  *lpTexHeight = th;
  return lpTexture;
}

}  // namespace

void DDShadowStale(DDSURFACEDATA* lpSD) {
  if (!lpSD || !lpSD->lpDT) return;
  DropBehind(lpSD->lpDT);
  lpSD->lpDT->bShadowValid = false;
  lpSD->lpDT->bAlphaTilesValid = false;
}

bool DDCatchUp(DDSURFACEDATA* lpSD) { return !lpSD || !lpSD->lpDT || CatchUpPart(lpSD->lpDT); }

void DDCatchUpTexture(IDirect3DTexture9* lpTexture) {
  if (!lpTexture || vBehind.empty()) return;
  for (DTDATA* lpDT : vBehind)
    if (lpDT->lpTexture == lpTexture) {
      CatchUpPart(lpDT);
      return;
    }
}

bool DDShadowOnly(DDSURFACEDATA* lpSD) {
  if (!ValidShadow(lpSD) || lpSD == &sdVirBackBuffer || lpSD == lpD3DContext->lpRestTarget) return false;
  const DTDATA* lpDT = lpSD->lpDT;
  return lpDT->bRenderTarget && !lpDT->bSystemMemTexture && lpDT->lpSurface && lpDT->lpSystemSurface &&
         lpDT->nShadowWidth == lpSD->nWidth;
}

bool DDShadowOnlyFill(DDSURFACEDATA* lpSD, const RECT& rc, D3DCOLOR dwColor, bool bClear) {
  const DWORD a = dwColor >> 24;
  if (!DDShadowOnly(lpSD) || (!bClear && a != 0 && a != 0xFF)) return false;
  RECT part;
  if (!ClipToSurface(lpSD, rc.left, rc.top, static_cast<long long>(rc.right) - rc.left,
                     static_cast<long long>(rc.bottom) - rc.top, &part))
    return true;
  if (!bClear && a == 0) return true;  // blended away
  DDShadowFill(lpSD, part, dwColor, bClear);
  MarkBehind(lpSD->lpDT, part);
  return true;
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
  if (lpSD && lpSD->lpDT) lpSD->lpDT->bAlphaTilesValid = false;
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

namespace {

// A copy of lpSrc onto lpDest that lpDest's copy can take exactly: the clipped rectangle
// and the source's pixels.
struct EXACTCOPY {
  RECT rc;
  const DWORD* lpSrc;
  int nSrcWidth;
  int nDx, nDy;  // source pixel = destination pixel + (nDx, nDy)
};

// Whether the copy of (sx, sy, sw, sh) of lpSrc onto (x, y, w, h) of lpDest can be told
// exactly in lpDest's copy; an empty one can (lpCopy->rc then empty).
bool ExactCopy(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
               int sh, bool bPlain, EXACTCOPY* lpCopy) {
  lpCopy->rc = {0, 0, 0, 0};
  RECT rc;
  if (!ClipToSurface(lpDest, x, y, w, h, &rc)) return true;
  // Only a plain copy of texels inside the source is told exactly: a scaled quad samples
  // by the device's own rounding, and texels beyond the picture are the texture's.
  const long long nDx = static_cast<long long>(sx) - x, nDy = static_cast<long long>(sy) - y;
  const bool bExact = bPlain && sw == w && sh == h && lpSrc != lpDest && rc.left + nDx >= 0 && rc.top + nDy >= 0 &&
                      rc.right + nDx <= lpSrc->nWidth && rc.bottom + nDy <= lpSrc->nHeight && lpSrc->lpDT &&
                      lpSrc->lpDT->LevelDesc.Format == D3DFMT_A8R8G8B8;
  PIXELBUFFER src;
  if (!bExact || !DDShadowView(lpSrc, &src)) return false;
  const DWORD* s = reinterpret_cast<const DWORD*>(src.lpBits);
  // A partial alpha is blended by the device's own rounding.
  for (LONG py = rc.top; py < rc.bottom; ++py) {
    const DWORD* srow = s + static_cast<size_t>(py + nDy) * lpSrc->nWidth;
    for (LONG px = rc.left; px < rc.right; ++px) {
      const DWORD a = srow[px + nDx] >> 24;
      if (a != 0 && a != 0xFF) return false;
    }
  }
  *lpCopy = {rc, s, lpSrc->nWidth, static_cast<int>(nDx), static_cast<int>(nDy)};
  return true;
}

// The copy blended over lpDest's copy as the quads blend: an opaque texel replaces, a
// transparent one leaves.
void ApplyCopy(DDSURFACEDATA* lpDest, const EXACTCOPY& c) {
  lpDest->lpDT->bAlphaTilesValid = false;
  std::vector<DWORD>& v = lpDest->lpDT->vShadow;
  for (LONG py = c.rc.top; py < c.rc.bottom; ++py) {
    DWORD* drow = &v[static_cast<size_t>(py) * lpDest->nWidth];
    const DWORD* srow = c.lpSrc + static_cast<size_t>(py + c.nDy) * c.nSrcWidth + c.nDx;
    for (LONG px = c.rc.left; px < c.rc.right; ++px)
      if (srow[px] >> 24) drow[px] = srow[px];
  }
}

}  // namespace

void DDShadowCopy(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                  int sh, bool bPlain) {
  EXACTCOPY c;
  if (!ValidShadow(lpDest) || !ExactCopy(lpDest, x, y, w, h, lpSrc, sx, sy, sw, sh, bPlain, &c)) {
    DDShadowStale(lpDest);
    return;
  }
  ApplyCopy(lpDest, c);
}

bool DDShadowOnlyCopy(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                      int sw, int sh, bool bPlain) {
  EXACTCOPY c;
  if (!DDShadowOnly(lpDest) || !ExactCopy(lpDest, x, y, w, h, lpSrc, sx, sy, sw, sh, bPlain, &c)) return false;
  if (c.rc.right <= c.rc.left) return true;
  ApplyCopy(lpDest, c);
  MarkBehind(lpDest->lpDT, c.rc);
  return true;
}

namespace {

// Sorts the tiles of w x h pixels (nPitch bytes a row) by the alpha of their texels.
void SortAlphaTiles(DTDATA* lpDT, const BYTE* lpBits, int nPitch, int w, int h) {
  const int nWide = (w + ALPHATILE_SIZE - 1) / ALPHATILE_SIZE, nHigh = (h + ALPHATILE_SIZE - 1) / ALPHATILE_SIZE;
  std::vector<BYTE> vSeen(static_cast<size_t>(nWide) * nHigh, 0);  // 1: a texel not clear, 2: one not opaque
  for (int y = 0; y < h; ++y) {
    const DWORD* row = reinterpret_cast<const DWORD*>(lpBits + static_cast<ptrdiff_t>(y) * nPitch);
    BYTE* lpSeen = &vSeen[static_cast<size_t>(y / ALPHATILE_SIZE) * nWide];
    for (int x = 0; x < w; ++x) {
      const DWORD a = row[x] >> 24;
      lpSeen[x / ALPHATILE_SIZE] |= static_cast<BYTE>((a != 0 ? 1 : 0) | (a != 0xFF ? 2 : 0));
    }
  }
  for (BYTE& b : vSeen) b = b == 0 || b == 2 ? ALPHATILE_CLEAR : b == 1 ? ALPHATILE_OPAQUE : ALPHATILE_MIXED;
  lpDT->vAlphaTiles.swap(vSeen);
  lpDT->nAlphaTilesWidth = nWide;
  lpDT->bAlphaTilesValid = true;
}

}  // namespace

bool DDAlphaTiles(DDSURFACEDATA* lpSD, const BYTE** lplpTiles, int* lpTilesWide) {
  if (!lpD3DContext || !lpDevice || DDState.nBpp != 32 || !lpSD || lpSD == &sdBackBuffer || !lpSD->lpDT ||
      lpSD->nWidth <= 0 || lpSD->nHeight <= 0)
    return false;
  DTDATA* lpDT = lpSD->lpDT;
  if (lpDT->LevelDesc.Format != D3DFMT_A8R8G8B8 || lpDT->bSystemMemTexture) return false;
  if (!lpDT->bAlphaTilesValid) {
    // A surface drawn into again and again is not worth reading each time.
    if (lpDT->nAlphaTileBuilds >= 3) return false;
    ++lpDT->nAlphaTileBuilds;
    if (ValidShadow(lpSD)) {
      SortAlphaTiles(lpDT, reinterpret_cast<const BYTE*>(lpDT->vShadow.data()), lpSD->nWidth * 4, lpSD->nWidth,
                     lpSD->nHeight);
    } else {
      if (!lpDT->bRenderTarget || !lpDT->lpSurface || !lpDT->lpSystemSurface) return false;
      if (DDQuadsDrawInto(lpDT->lpSurface)) DDSettleDraws();  // what was queued for it is in it first
      if (FAILED(lpDevice->GetRenderTargetData(lpDT->lpSurface, lpDT->lpSystemSurface))) return false;
      D3DLOCKED_RECT lock = {};
      if (FAILED(lpDT->lpSystemSurface->LockRect(&lock, nullptr, D3DLOCK_READONLY))) return false;
      SortAlphaTiles(lpDT, static_cast<const BYTE*>(lock.pBits), lock.Pitch, lpSD->nWidth, lpSD->nHeight);
      lpDT->lpSystemSurface->UnlockRect();
    }
  }
  *lplpTiles = lpDT->vAlphaTiles.data();
  *lpTilesWide = lpDT->nAlphaTilesWidth;
  return true;
}

void DDReleaseEffectTexture() {
  for (CHIPTEXTURES& t : vChipTextures)
    for (IDirect3DTexture9*& lpTexture : t.lpTexture) {
      if (DDQuadsUse(lpTexture)) DDFlushQuads();
      if (lpTexture) lpTexture->Release();
      lpTexture = nullptr;
    }
  vChipTextures.clear();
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
  int nTexWidth = 0, nTexHeight = 0;
  IDirect3DTexture9* lpTexture = ChipTexture(w, h, &nTexWidth, &nTexHeight);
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
  const float T = static_cast<float>(nTexWidth), U = static_cast<float>(nTexHeight);
  const float l = chip.nLeft - 0.5f, t = chip.nTop - 0.5f, r = l + w, bt = t + h;
  const float u1 = w / T, v1 = h / U;
  const QUADVERTEX v[4] = {
      {l, t, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
      {l, bt, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, v1},
      {r, t, 0.0f, 1.0f, 0xFFFFFFFF, u1, 0.0f},
      {r, bt, 0.0f, 1.0f, 0xFFFFFFFF, u1, v1},
  };
  const QUADSTAGE stage = {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                           D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0};
  DDDrawEffectQuad(lpDest, v, lpTexture, stage);
}
