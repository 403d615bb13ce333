// The three blits: 1:1 clipped, stretched, and the blend blits.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/platform/ddlayer.h"
#include "game/platform/ddeffect.h"

namespace {

IDirectDrawSurface7* SurfaceOf(DDSURFACEDATA* lpSD) {
  return (lpSD && lpSD->lpDD) ? lpSD->lpDD->lpSurface : nullptr;
}

HRESULT BltFastDD(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                  DWORD dwFlags) {
  IDirectDrawSurface7* lpDst = SurfaceOf(lpDest);
  IDirectDrawSurface7* lpSurf = SurfaceOf(lpSrc);
  if (!lpDst || !lpSurf) return DDERR_GENERIC;
  RECT rs = {sx, sy, sx + w, sy + h};
  if (rs.left < 0) rs.left = 0;
  if (rs.top < 0) rs.top = 0;
  rs.right = std::min<LONG>(rs.right, lpSrc->nWidth);
  rs.bottom = std::min<LONG>(rs.bottom, lpSrc->nHeight);
  if (x < 0) {
    rs.left -= x;
    x = 0;
  } else if (x + (rs.right - rs.left) > lpDest->nWidth) {
    rs.right = rs.left + lpDest->nWidth - x;
  }
  if (y < 0) {
    rs.top -= y;
    y = 0;
  } else if (y + (rs.bottom - rs.top) > lpDest->nHeight) {
    rs.bottom = rs.top + lpDest->nHeight - y;
  }
  DDNoteDrawn(lpDest);
  return lpDst->BltFast(x, y, lpSurf, &rs, dwFlags | DDBLTFAST_WAIT);
}

// A scaled DirectDraw copy, point-sampled like the Direct3D quads. Blt may filter a
// stretch (Wine does), which blends the key colour into the edges of a keyed image and
// palette indices into each other.
HRESULT StretchBySoftwareDD(DDSURFACEDATA* lpDest, const RECT& rd, DDSURFACEDATA* lpSrc, const RECT& rs,
                            bool bKeyed) {
  const int nBytes = DDState.nBytesPerPixel;
  if (nBytes < 1 || nBytes > 4) return DDERR_GENERIC;
  cSurfaceLock dst, src;
  if (!dst.Lock(lpDest) || !dst.Pixels() || !src.Lock(lpSrc) || !src.Pixels()) return DDERR_GENERIC;
  const DWORD dwMask = nBytes >= 3 ? 0xFFFFFF : (1u << (8 * nBytes)) - 1;
  const int dw = rd.right - rd.left, dh = rd.bottom - rd.top;
  const int sw = rs.right - rs.left, sh = rs.bottom - rs.top;
  for (int row = 0; row < dh; ++row) {
    const int sy = rs.top + static_cast<int>(static_cast<long long>(row) * sh / dh);
    const BYTE* srow = static_cast<const BYTE*>(src.Pixels()) + sy * src.Pitch();
    BYTE* drow = static_cast<BYTE*>(dst.Pixels()) + (rd.top + row) * dst.Pitch();
    for (int col = 0; col < dw; ++col) {
      const int sx = rs.left + static_cast<int>(static_cast<long long>(col) * sw / dw);
      const BYTE* s = srow + sx * nBytes;
      if (bKeyed) {
        DWORD px = 0;
        std::memcpy(&px, s, nBytes);
        if ((px & dwMask) == (dwTransColor & dwMask)) continue;
      }
      std::memcpy(drow + (rd.left + col) * nBytes, s, nBytes);
    }
  }
  return DD_OK;
}

HRESULT BltStretchDD(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                     int sw, int sh, DWORD dwFlags) {
  if (w <= 0 || h <= 0) return DD_OK;
  IDirectDrawSurface7* lpDst = SurfaceOf(lpDest);
  IDirectDrawSurface7* lpSurf = SurfaceOf(lpSrc);
  if (!lpDst || !lpSurf) return DDERR_GENERIC;
  RECT rd = {x, y, x + w, y + h}, rs = {sx, sy, sx + sw, sy + sh};
  const double rx = static_cast<double>(sw) / w, ry = static_cast<double>(sh) / h;
  if (rs.left < 0) rs.left = 0;
  if (rs.top < 0) rs.top = 0;
  if (rs.right - rs.left > lpSrc->nWidth) rs.right = lpSrc->nWidth;
  if (rs.bottom - rs.top > lpSrc->nHeight) rs.bottom = lpSrc->nHeight;
  if (rd.left < 0) {
    rs.left -= static_cast<LONG>(rx * rd.left);
    rd.left = 0;
  }
  if (rd.right > lpDest->nWidth) {
    rs.right -= static_cast<LONG>(rx * (rd.right - lpDest->nWidth));
    rd.right = lpDest->nWidth;
  }
  if (rd.top < 0) {
    rs.top -= static_cast<LONG>(ry * rd.top);
    rd.top = 0;
  }
  if (rd.bottom > lpDest->nHeight) {
    rs.bottom -= static_cast<LONG>(ry * (rd.bottom - lpDest->nHeight));
    rd.bottom = lpDest->nHeight;
  }
  const LONG dw = rd.right - rd.left, dh = rd.bottom - rd.top, sw2 = rs.right - rs.left, sh2 = rs.bottom - rs.top;
  // Rectangles still outside a surface are left to Blt, which refuses them.
  const bool bInside = rs.left >= 0 && rs.top >= 0 && rs.right <= lpSrc->nWidth && rs.bottom <= lpSrc->nHeight &&
                       rd.left >= 0 && rd.top >= 0 && rd.right <= lpDest->nWidth && rd.bottom <= lpDest->nHeight;
  const bool bScaled = dw != sw2 || dh != sh2;
  if (bScaled && bInside && dw > 0 && dh > 0 && sw2 > 0 && sh2 > 0 && lpDest != lpSrc &&
      (dwFlags == 0 || dwFlags == 1))
    return StretchBySoftwareDD(lpDest, rd, lpSrc, rs, dwFlags == 1);
  const DWORD dwBlt = dwFlags == 1 ? (DDBLT_WAIT | DDBLT_KEYSRC) : (dwFlags | DDBLT_WAIT);
  DDNoteDrawn(lpDest);
  return lpDst->Blt(&rd, lpSurf, &rs, dwBlt, nullptr);
}

// Pixel copy when a system-memory texture takes part (16 and 32 bits). A keyed copy
// skips texels without alpha, as the blended quad does: the texture key is transparent
// black, and some texture loaders keep the colour of a keyed texel beside its zero alpha.
HRESULT SoftwareCopy(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                     int sh, DWORD dwFlags) {
  const int nBpp = DDState.nBpp;
  if ((nBpp != 16 && nBpp != 32) || w <= 0 || h <= 0) return E_FAIL;
  cSurfaceLock dst, src;
  if (!dst.Lock(lpDest) || !dst.Pixels()) return E_FAIL;
  if (!src.Lock(lpSrc) || !src.Pixels()) return E_FAIL;
  const bool bConvert = nBpp == 16 && lpDest == &sdBackBuffer && DDState.nWindowMode == 0;
  const int nAbsW = sw < 0 ? -sw : sw;
  // The back buffer has no alpha: there only the key value itself is transparent.
  const bool bSrcAlpha = lpSrc != &sdBackBuffer;
  for (int row = 0; row < h; ++row) {
    const int dy = y + row;
    const int syy = sy + (sh == h ? row : static_cast<int>(static_cast<long long>(row) * sh / h));
    if (dy < 0 || dy >= lpDest->nHeight || syy < 0 || syy >= lpSrc->nHeight) continue;
    BYTE* drow = static_cast<BYTE*>(dst.Pixels()) + dy * dst.Pitch();
    const BYTE* srow = static_cast<const BYTE*>(src.Pixels()) + syy * src.Pitch();
    for (int col = 0; col < w; ++col) {
      const int dx = x + col;
      const int nOff = sw == w ? col : static_cast<int>(static_cast<long long>(col) * sw / w);
      if (sw < 0 && -nOff >= nAbsW) continue;
      const int sxx = sx + nOff - (sw < 0 ? 1 : 0);
      if (dx < 0 || dx >= lpDest->nWidth || sxx < 0 || sxx >= lpSrc->nWidth) continue;
      if (nBpp == 32) {
        const DWORD px = reinterpret_cast<const DWORD*>(srow)[sxx];
        if (dwFlags == 1 && (bSrcAlpha ? (px >> 24) == 0 : px == 0)) continue;
        reinterpret_cast<DWORD*>(drow)[dx] = px;
      } else {
        WORD px = reinterpret_cast<const WORD*>(srow)[sxx];
        if (dwFlags == 1 && (bSrcAlpha ? (px & 0x8000) == 0 : px == 0)) continue;
        if (bConvert) {
          const int r = (px >> 10) & 31, g = (px >> 5) & 31, b = px & 31;
          px = static_cast<WORD>(r << pfBackBuffer.nRedShift | (g * 2) << pfBackBuffer.nGreenShift |
                                 b << pfBackBuffer.nBlueShift);
        }
        reinterpret_cast<WORD*>(drow)[dx] = px;
      }
    }
  }
  return S_OK;
}

// A plain 1:1 copy of (sx, sy, w, h) of lpSrc queued in pieces by the alpha of its
// tiles: wholly transparent ones are left out (the blend would keep the destination),
// wholly opaque ones written without blending (it would give the texels themselves).
// The pieces share no pixel, so their order is free: the opaque ones go first, then the
// mixed ones, each piece as many rows of tiles high as keep its columns and kind.
// False when the source's tiles are not known or the copy is not such; nothing queued.
bool QueueByAlphaTiles(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                       const QUADSTAGE& stage, D3DCOLOR dwDiffuse, HRESULT* lpResult) {
  if (w <= 0 || h <= 0 || lpSrc == lpDest || sx < 0 || sy < 0 || sx > lpSrc->nWidth - w || sy > lpSrc->nHeight - h)
    return false;
  const BYTE* lpTiles = nullptr;
  int nWide = 0;
  if (!DDAlphaTiles(lpSrc, &lpTiles, &nWide)) return false;
  const int T = ALPHATILE_SIZE;
  const int tx0 = sx / T, tx1 = (sx + w - 1) / T, ty0 = sy / T, ty1 = (sy + h - 1) / T;
  bool bAllMixed = true, bAllClear = true, bAllOpaque = true;
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      const BYTE kind = lpTiles[static_cast<size_t>(ty) * nWide + tx];
      bAllMixed = bAllMixed && kind == ALPHATILE_MIXED;
      bAllClear = bAllClear && kind == ALPHATILE_CLEAR;
      bAllOpaque = bAllOpaque && kind == ALPHATILE_OPAQUE;
    }
  if (bAllClear) {
    *lpResult = S_OK;
    return true;
  }
  QUADSTAGE opaque = stage;
  opaque.dwNoBlend = 1;
  // A small picture in pieces would cost more draws than the pixels it saves.
  if (!bAllOpaque && (bAllMixed || w * h < 64 * 64)) return false;
  struct PIECE {
    int s0, s1, t0, t1;
    BYTE kind;
  };
  // Kept between calls: a frame queues dozens of copies (the layer draws on one thread).
  static std::vector<PIECE> vOpen, vRow, vDone;
  vOpen.clear();
  vDone.clear();
  for (int ty = ty0; ty <= ty1 + 1; ++ty) {
    vRow.clear();
    if (ty <= ty1) {
      const int t0 = std::max(sy, ty * T), t1 = std::min(sy + h, (ty + 1) * T);
      const BYTE* lpRow = lpTiles + static_cast<size_t>(ty) * nWide;
      for (int tx = tx0; tx <= tx1;) {
        const BYTE kind = lpRow[tx];
        int te = tx + 1;
        while (te <= tx1 && lpRow[te] == kind) ++te;
        if (kind != ALPHATILE_CLEAR) vRow.push_back({std::max(sx, tx * T), std::min(sx + w, te * T), t0, t1, kind});
        tx = te;
      }
    }
    for (const PIECE& o : vOpen) {
      bool bGoesOn = false;
      for (PIECE& n : vRow)
        if (n.s0 == o.s0 && n.s1 == o.s1 && n.kind == o.kind) {
          n.t0 = o.t0;
          bGoesOn = true;
          break;
        }
      if (!bGoesOn) vDone.push_back(o);
    }
    vOpen.swap(vRow);
  }
  HRESULT hr = S_OK;
  for (const BYTE kind : {BYTE{ALPHATILE_OPAQUE}, BYTE{ALPHATILE_MIXED}})
    for (const PIECE& p : vDone) {
      if (p.kind != kind || FAILED(hr)) continue;
      QUADVERTEX v[4];
      DDRectVertices(v, lpSrc, x + (p.s0 - sx), y + (p.t0 - sy), p.s1 - p.s0, p.t1 - p.t0, p.s0, p.t0, p.s1 - p.s0,
                     p.t1 - p.t0, dwDiffuse);
      hr = DDQueueQuad(lpDest, v, lpSrc->lpDT->lpTexture, kind == ALPHATILE_OPAQUE ? opaque : stage);
    }
  *lpResult = hr;
  return true;
}

HRESULT BltStretchD3D(DDSURFACEDATA* lpDest, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                      int sw, int sh, DWORD dwFlags) {
  if (!lpDest || !lpSrc || !lpDevice) return E_FAIL;
  DDUseSubstitute(&lpDest);
  DDUseSubstitute(&lpSrc);
  D3DCONTEXT& c = *lpD3DContext;
  if (c.bCopyingVirBackBuffer) {
    lpDest = &sdBackBuffer;
    lpSrc = &sdVirBackBuffer;
  } else {
    DDRedirectBackBuffer(&lpDest);
    DDRedirectBackBuffer(&lpSrc);
  }
  DTDATA* lpDT = lpSrc->lpDT;
  if (!lpDT || !lpDest->lpDT) return E_FAIL;
  if (lpDT->bSystemMemTexture || lpDest->lpDT->bSystemMemTexture)
    return SoftwareCopy(lpDest, x, y, w, h, lpSrc, sx, sy, sw, sh, dwFlags);
  if (!lpDT->lpTexture) return E_FAIL;

  if (!DDQuadsCanDraw() || !DDBeginScene()) return E_FAIL;
  const bool bKeyClear = dwFlags == 0 && lpDT->bColorKey;
  // The texel's own colour and alpha, as the blend of the quad takes them.
  const bool bPlain = c.dwDiffuse == 0xFFFFFFFF && (c.nColorOp == D3DTOP_MODULATE || c.nColorOp == D3DTOP_SELECTARG1) &&
                      (c.nAlphaOp == D3DTOP_MODULATE || c.nAlphaOp == D3DTOP_SELECTARG1);
  if (!bKeyClear && DDShadowOnlyCopy(lpDest, x, y, w, h, lpSrc, sx, sy, sw, sh, bPlain)) return S_OK;
  if (bKeyClear) {
    // The clear is drawn at once, so what was queued goes first; the copy goes stale.
    if (!DDSetRenderTarget(lpDest)) return E_FAIL;
    const D3DCOLOR key = lpDest == &sdBackBuffer
                             ? (DDState.nBpp == 16 ? DDKeyWordToColor(c.wKeyColor16) : c.dwKeyColor32)
                             : (DDState.nBpp == 16 ? DDKeyWordToColor(c.wTexKey16) : c.dwTexKey32);
    D3DRECT r = {x, y, x + w, y + h};
    lpDevice->Clear(1, &r, D3DCLEAR_TARGET, key, 1.0f, 0);
  }
  const QUADSTAGE stage = {static_cast<DWORD>(c.nColorOp), D3DTA_TEXTURE, D3DTA_DIFFUSE,
                           static_cast<DWORD>(c.nAlphaOp), D3DTA_TEXTURE, D3DTA_DIFFUSE, 0};
  HRESULT hr = S_OK;
  if (!bPlain || sw != w || sh != h || !QueueByAlphaTiles(lpDest, x, y, w, h, lpSrc, sx, sy, stage, c.dwDiffuse, &hr)) {
    QUADVERTEX v[4];
    DDRectVertices(v, lpSrc, x, y, w, h, sx, sy, sw, sh, c.dwDiffuse);
    hr = DDQueueQuad(lpDest, v, lpDT->lpTexture, stage);
  }
  if (FAILED(hr)) return hr;
  if (!bKeyClear) DDShadowCopy(lpDest, x, y, w, h, lpSrc, sx, sy, sw, sh, bPlain);
  return DDRestRenderTarget() ? S_OK : E_FAIL;
}

}  // namespace

HRESULT DDBltFast(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                  int sy, DWORD dwFlags) {
  if (lpD3DContext) return BltStretchD3D(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, dwFlags);
  return BltFastDD(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
}

HRESULT DDBltStretch(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                     int sy, int sw, int sh, DWORD dwFlags) {
  if (lpD3DContext) return BltStretchD3D(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, sw, sh, dwFlags);
  return BltStretchDD(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, sw, sh, dwFlags);
}

HRESULT DDBltEx(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                DWORD dwFlags, const int* lpBlend) {
  if (lpD3DContext)
    return DDBltStretchEx(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, dwFlags, lpBlend);
  return DDBltFast(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
}

HRESULT DDBltStretchEx(DDSURFACEDATA* lpDest, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                       int sy, int sw, int sh, DWORD dwFlags, const int* lpBlend) {
  if (!lpD3DContext) return DDBltStretch(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, sw, sh, dwFlags);
  DDSetDiffuse(static_cast<D3DCOLOR>(lpBlend[0]));
  DDSetColorOp(lpBlend[1]);
  HRESULT hr = DDBltStretch(lpDest, x, y, nWidth, nHeight, lpSrc, sx, sy, sw, sh, dwFlags);
  DDResetDiffuse();
  DDResetColorOp();
  return hr;
}

void DDSetDiffuse(D3DCOLOR dwColor) {
  if (lpD3DContext) lpD3DContext->dwDiffuse = dwColor;
}
void DDResetDiffuse() { DDSetDiffuse(0xFFFFFFFF); }
void DDSetColorOp(int nOp) {
  if (lpD3DContext) lpD3DContext->nColorOp = nOp;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDResetAlphaOp() {
  if (lpD3DContext) lpD3DContext->nAlphaOp = D3DTOP_SELECTARG1;
}

void DDUseSubstitute(DDSURFACEDATA** lplpSD) {
  if (lpD3DContext && *lplpSD && (*lplpSD)->lpSubstitute) *lplpSD = (*lplpSD)->lpSubstitute;
}
