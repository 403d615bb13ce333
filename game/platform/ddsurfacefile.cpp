// Surfaces from bitmap files, the surface table and growable surface collections.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/report.h"
#include "game/platform/ddlayer.h"
#include "common/win/mesbox.h"

namespace {

void CopyPath(char* lpDest, const char* lpSrc) { FormatBounded(lpDest, DD_PATH_SIZE, "%s", lpSrc ? lpSrc : ""); }

int CreateFromFileDD(DDSURFACEDATA* lpSD, const char* lpPath, int bColorKey, int nBpp, int nMemory,
                     int bKeepIndexImage, int nMirrorWidth, int nMirrorHeight) {
  // The file is read once: its size makes the surface, then its pixels fill it (and
  // set the record's sizes, mirror cells and file name).
  HBITMAP hBmp = DDLoadBitmapFile(lpPath);
  if (!hBmp) {
    WriteErrorLog(lpPath);
    return 8;
  }
  BITMAP bm = {};
  GetObjectA(hBmp, sizeof bm, &bm);
  int nCode = 0;
  if (!DDCreateSurface(lpSD, bm.bmWidth, bm.bmHeight, bColorKey, nMemory, 0, 0, 0))
    nCode = 4;
  else if (!DDCopyBitmap(lpSD, hBmp, lpPath, nBpp, bKeepIndexImage, nMirrorWidth, nMirrorHeight))
    nCode = 8;
  DeleteObject(hBmp);
  return nCode;
}

D3DCOLOR FileColorKey() {
  const BYTE* bgr = DDState.nBpp == 16 ? lpD3DContext->Trans8BitRGB : lpD3DContext->TransRGB;
  return 0xFF000000u | static_cast<D3DCOLOR>(bgr[2]) << 16 | static_cast<D3DCOLOR>(bgr[1]) << 8 | bgr[0];
}

// What D3DX makes of a pixel of the key colour: transparent black by its documentation,
// the colour with its alpha cleared under Wine. Asked once of a one-pixel conversion.
bool KeyTexel(D3DCOLOR key, DWORD* lpTexel) {
  static D3DCOLOR s_asked = 0;
  static DWORD s_texel = 0;
  if (s_asked == key) {
    *lpTexel = s_texel;
    return true;
  }
  IDirect3DSurface9* lpOne = nullptr;
  if (FAILED(lpDevice->CreateOffscreenPlainSurface(1, 1, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &lpOne, nullptr)))
    return false;
  const DWORD dwPixel = key;
  const RECT rc = {0, 0, 1, 1};
  D3DLOCKED_RECT lock = {};
  const bool bOk = SUCCEEDED(D3DXLoadSurfaceFromMemory(lpOne, nullptr, nullptr, &dwPixel, D3DFMT_X8R8G8B8, 4, nullptr,
                                                       &rc, D3DX_FILTER_NONE, key)) &&
                   SUCCEEDED(lpOne->LockRect(&lock, nullptr, D3DLOCK_READONLY));
  if (bOk) {
    s_texel = *static_cast<const DWORD*>(lock.pBits);
    s_asked = key;
    lpOne->UnlockRect();
    *lpTexel = s_texel;
  }
  lpOne->Release();
  return bOk;
}

// The texels D3DX makes of an 8- or 24-bit bitmap for a 32-bit texture of nTexWidth x
// nTexHeight: the key colour as D3DX makes it (KeyTexel), every other pixel opaque, the
// rest of a larger texture transparent black. With nMirrorWidth (and no mirror height)
// those DDMirrorCells draws over a cleared texture: each whole cell of that width turned
// left-right, its transparent texels and the columns after the last whole cell
// transparent black. False for a bitmap of another depth.
bool BitmapTexels(HBITMAP hBmp, int nTexWidth, int nTexHeight, D3DCOLOR key, int nMirrorWidth, int nMirrorHeight,
                  std::vector<DWORD>* lpTexels) {
  DIBSECTION ds = {};
  if (GetObjectA(hBmp, sizeof ds, &ds) != sizeof ds || !ds.dsBm.bmBits) return false;
  const BITMAP& bm = ds.dsBm;
  if (bm.bmBitsPixel != 8 && bm.bmBitsPixel != 24) return false;
  const int w = bm.bmWidth, h = bm.bmHeight;
  if (w > nTexWidth || h > nTexHeight) return false;
  DWORD palette[256] = {};
  if (bm.bmBitsPixel == 8) {
    RGBQUAD q[256] = {};
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, hBmp);
    const UINT n = GetDIBColorTable(hdc, 0, 256, q);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    for (UINT i = 0; i < n; ++i)
      palette[i] = 0xFF000000u | static_cast<DWORD>(q[i].rgbRed) << 16 | static_cast<DWORD>(q[i].rgbGreen) << 8 |
                   q[i].rgbBlue;
  }
  const bool bMirror = nMirrorWidth > 0 && nMirrorHeight == 0;
  DWORD dwKeyTexel = 0;
  if (!bMirror && !KeyTexel(key, &dwKeyTexel)) return false;
  const bool bBottomUp = ds.dsBmih.biHeight > 0;
  const int nCellsEnd = bMirror ? w / nMirrorWidth * nMirrorWidth : w;
  lpTexels->assign(static_cast<size_t>(nTexWidth) * nTexHeight, 0);
  for (int y = 0; y < h; ++y) {
    const BYTE* row = static_cast<const BYTE*>(bm.bmBits) + static_cast<size_t>(bBottomUp ? h - 1 - y : y) * bm.bmWidthBytes;
    DWORD* out = lpTexels->data() + static_cast<size_t>(y) * nTexWidth;
    for (int x = 0; x < nCellsEnd; ++x) {
      const int sx = bMirror ? x - x % nMirrorWidth + nMirrorWidth - 1 - x % nMirrorWidth : x;
      const DWORD px = bm.bmBitsPixel == 8 ? palette[row[sx]]
                                           : 0xFF000000u | static_cast<DWORD>(row[sx * 3 + 2]) << 16 |
                                                 static_cast<DWORD>(row[sx * 3 + 1]) << 8 | row[sx * 3];
      out[x] = px == key ? dwKeyTexel : px;
    }
  }
  return true;
}

// A video-memory texture of a bitmap filled here rather than by D3DX, whose conversion of
// a 640 x 480 bitmap takes a tenth of a second under Wine: the same texels, made in one
// pass, mirrored cells included. False (nothing made) where D3DX is left to do it: a
// 16-bit layer, a bitmap of another depth, a device that will not make the texture.
bool MakeBitmapTexture(DDSURFACEDATA* lpSD, HBITMAP hBmp, int nTexWidth, int nTexHeight, D3DCOLOR key,
                       int nMirrorWidth, int nMirrorHeight, const char* lpPath) {
  DTDATA* lpDT = lpSD->lpDT;
  std::vector<DWORD> texels;
  if (DDState.nBpp != 32 || lpD3DContext->TextureFormat != D3DFMT_A8R8G8B8 ||
      !BitmapTexels(hBmp, nTexWidth, nTexHeight, key, nMirrorWidth, nMirrorHeight, &texels))
    return false;
  if (FAILED(lpDevice->CreateTexture(nTexWidth, nTexHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                     D3DPOOL_DEFAULT, &lpDT->lpTexture, nullptr))) {
    lpDT->lpTexture = nullptr;
    return false;
  }
  D3DSURFACE_DESC desc = {};
  IDirect3DSurface9* lpLevel = nullptr;
  IDirect3DSurface9* lpStage = nullptr;
  bool bOk = SUCCEEDED(lpDT->lpTexture->GetLevelDesc(0, &desc)) && desc.Format == D3DFMT_A8R8G8B8 &&
             SUCCEEDED(lpDT->lpTexture->GetSurfaceLevel(0, &lpLevel)) &&
             SUCCEEDED(lpDevice->CreateOffscreenPlainSurface(nTexWidth, nTexHeight, D3DFMT_A8R8G8B8,
                                                             D3DPOOL_SYSTEMMEM, &lpStage, nullptr));
  D3DLOCKED_RECT lock = {};
  if (bOk && SUCCEEDED(lpStage->LockRect(&lock, nullptr, 0))) {
    for (int y = 0; y < nTexHeight; ++y)
      std::memcpy(static_cast<BYTE*>(lock.pBits) + static_cast<size_t>(y) * lock.Pitch,
                  texels.data() + static_cast<size_t>(y) * nTexWidth, static_cast<size_t>(nTexWidth) * 4);
    lpStage->UnlockRect();
    bOk = SUCCEEDED(lpDevice->UpdateSurface(lpStage, nullptr, lpLevel, nullptr));
  } else {
    bOk = false;
  }
  if (lpStage) lpStage->Release();
  if (lpLevel) lpLevel->Release();
  if (!bOk) {
    lpDT->lpTexture->Release();
    lpDT->lpTexture = nullptr;
    ReportAndErrorLogF("the texture of %s could not be filled; D3DX makes it", lpPath);
  }
  return bOk;
}

int CreateFromFileD3D(DDSURFACEDATA* lpSD, const char* lpPath, int bColorKey, int nMemory, int bSystemMemTexture,
                      int bNoTexture, int nMirrorWidth, int nMirrorHeight, int bRecreate) {
  if (!lpDevice) return 4;
  DDPrepareSurface(lpSD);
  DTDATA* lpDT = lpSD->lpDT;
  if (!bRecreate) {
    FormatBounded(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "%s", "OffScreenFromFile");
    CopyPath(lpSD->szFileName, lpPath);
    *lpDT = DTDATA();
    lpDT->bSystemMemTexture = bSystemMemTexture;
    lpDT->bColorKey = bColorKey == 1;
    if (!bNoTexture) lpDT->nTextureNo = lpD3DContext->nNextTextureNo++;
  }
  // Read once: its size, and its pixels where the texture is filled here.
  struct BITMAPFILE {
    HBITMAP h;
    ~BITMAPFILE() {
      if (h) DeleteObject(h);
    }
  } bmp = {DDLoadBitmapFile(lpPath)};
  if (!bmp.h) {
    if (lpPath && lpPath[0]) ReportAndErrorLogF("LoadImage Err %s", lpPath);
    return 8;
  }
  BITMAP bm = {};
  GetObjectA(bmp.h, sizeof bm, &bm);
  const int nWidth = bm.bmWidth, nHeight = bm.bmHeight;
  lpDT->bRenderTarget = 1;
  bool bMadeHere = false;  // with its cells mirrored
  if (bNoTexture) {
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
  } else {
    int nTexWidth = nWidth, nTexHeight = nHeight;
    DDFitTextureSize(&nTexWidth, &nTexHeight);
    if (!DDCheckTextureSize(nTexWidth, nTexHeight))
      ReportAndErrorLogF("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", lpPath);
    const D3DCOLOR key = FileColorKey();
    const D3DFORMAT fmt = lpD3DContext->TextureFormat;
    HRESULT hr;
    if (!lpDT->bSystemMemTexture &&
        MakeBitmapTexture(lpSD, bmp.h, nTexWidth, nTexHeight, key, nMirrorWidth, nMirrorHeight, lpPath)) {
      bMadeHere = true;
    } else if (!lpDT->bSystemMemTexture) {
      hr = D3DXCreateTextureFromFileExA(lpDevice, lpPath, nTexWidth, nTexHeight, 1, D3DUSAGE_RENDERTARGET, fmt,
                                        D3DPOOL_DEFAULT, D3DX_FILTER_NONE, D3DX_DEFAULT, key, nullptr, nullptr,
                                        &lpDT->lpTexture);
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        ReportAndErrorLogF("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", lpPath);
        lpDT->bSystemMemTexture = 1;
      } else if (FAILED(hr)) {
        lpDT->lpTexture = nullptr;
        return static_cast<int>(hr);
      }
    }
    if (lpDT->bSystemMemTexture && !bRecreate) {
      lpDT->bRenderTarget = 0;
      // Unscaled like the video-memory texture: blits and pixel copies address the
      // texels 1:1, so a texture fitted larger than the bitmap must not stretch it.
      hr = D3DXCreateTextureFromFileExA(lpDevice, lpPath, nTexWidth, nTexHeight, 1, D3DUSAGE_DYNAMIC, fmt,
                                        D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE, D3DX_DEFAULT, key, nullptr, nullptr,
                                        &lpDT->lpTexture);
      if (FAILED(hr)) {
        lpDT->lpTexture = nullptr;
        ReportAndErrorLogF("D3DXCreateTextureFromFileEx Err %lx %s", static_cast<unsigned long>(hr), lpPath);
        TextureFailureExit();
        return static_cast<int>(hr);
      }
    }
    if (!lpDT->lpTexture) return 4;
    hr = DDTakeTextureSurface(lpSD, bRecreate, lpPath);
    if (FAILED(hr)) return static_cast<int>(hr);
    lpSD->nWidth = nWidth;
    lpSD->nHeight = nHeight;
  }
  // A record without a texture of its own draws its owner's, mirrored there already.
  if (!bNoTexture && !bMadeHere && (nMirrorWidth || nMirrorHeight)) {
    DDSURFACEDATA temp;
    int nCode = CreateFromFileD3D(&temp, lpPath, bColorKey, nMemory, bSystemMemTexture, bNoTexture, 0, 0, 0);
    bool bOk = nCode == 0 && DDMirrorCells(lpSD, &temp, nMirrorWidth, nMirrorHeight);
    DDReleaseSurface(&temp);
    if (!bOk) {
      ReportAndErrorLogF("CreateMirror Err");
      return 1;
    }
  }
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  lpSD->nMemory = nMemory;
  if (!bRecreate && !bNoTexture) DDListSurface(lpSD);
  return 0;
}

template <class SurfaceColl, class DefColl>
bool AddSurface(SurfaceColl* lpSurfaces, DefColl* lpDefs, int nWidth, int nHeight, int bColorKey, int nMemory,
                int bSystemMemTexture, int bNoTexture) {
  lpSurfaces->push_back(DDSURFACEDATA());
  DDSURFACEDEF def = {};
  def.bColorKey = bColorKey;
  def.nMemory = nMemory;
  def.bSystemMemTexture = bSystemMemTexture;
  def.bNoTexture = bNoTexture;
  lpDefs->push_back(def);
  if (!DDCreateSurface(&lpSurfaces->back(), nWidth, nHeight, bColorKey, nMemory, bSystemMemTexture, bNoTexture,
                       0)) {
    WriteErrorLog("CREATESURFACE_ERR");
    return false;
  }
  return true;
}

}  // namespace

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpPath, int bColorKey, int nBpp, int nMemory,
                            int bSystemMemTexture, int bNoTexture, int bKeepIndexImage, int nMirrorWidth,
                            int nMirrorHeight, int bRecreate) {
  if (lpD3DContext)
    return CreateFromFileD3D(lpSD, lpPath, bColorKey, nMemory, bSystemMemTexture, bNoTexture, nMirrorWidth,
                             nMirrorHeight, bRecreate);
  return CreateFromFileDD(lpSD, lpPath, bColorKey, nBpp, nMemory, bKeepIndexImage, nMirrorWidth, nMirrorHeight);
}

// Every non-zero code is a failure: the named ones, a negative D3DX result and the
// mirror failure 1 all leave the record without a usable image.
bool DDCheckSurfaceError(int nCode) {
  switch (nCode) {
    case 0:
      return true;
    case 4:
      WriteErrorLog("CREATESURFACE_ERR");
      break;
    case 8:
      WriteErrorLog("LOADIMAGE_ERR");
      break;
    case 9:
      WriteErrorLog("SETCOLORKEY_ERR");
      break;
    default:
      ErrorLogF("SURFACE_ERR %x", static_cast<unsigned>(nCode));
      break;
  }
  return false;
}

bool DDMirrorCells(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nCellWidth, int nCellHeight) {
  if (!lpD3DContext || nCellWidth == 0 || nCellHeight != 0) return true;
  if (DDSetRenderTarget(lpSD)) {
    lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, lpD3DContext->dwTexKey32, 1.0f, 0);
    DDRestRenderTarget();
  }
  const int nCells = lpSrc->nWidth / nCellWidth;
  for (int i = 0; i < nCells; ++i) {
    const int x = i * nCellWidth;
    HRESULT hr = DDBltStretch(lpSD, x, 0, nCellWidth, lpSrc->nHeight, lpSrc, x + nCellWidth, 0, -nCellWidth,
                              lpSrc->nHeight, 0);
    if (FAILED(hr)) return false;
  }
  return true;
}

bool DDCreateTableSurfaces(DDSURFACEDATA* lpTable, const int* lpIndexList, int nCount) {
  for (int k = 0; k < nCount; ++k) {
    const int i = lpIndexList[k];
    if (i < 0 || i >= DDState.nSurfaceCount || !DDState.lpSurfaceDef) {
      ErrorLogF("DDCreateTableSurfaces index %d", i);
      return false;
    }
    DDSURFACEDATA* lpSD = &lpTable[i];
    const DDSURFACEDEF& row = DDState.lpSurfaceDef[i];
    DDReleaseSurface(lpSD);
    if (std::strcmp(row.szPath, DD_EMPTY_SURFACE_PATH) != 0) {
      int nCode = DDCreateSurfaceFromFile(lpSD, row.szPath, row.bColorKey, DDState.nBpp, row.nMemory,
                                          row.bSystemMemTexture, row.bNoTexture, row.bKeepIndexImage,
                                          row.nMirrorWidth, row.nMirrorHeight, 0);
      if (!DDCheckSurfaceError(nCode)) {
        if (!row.bOptional) {
          ErrorMesBoxF("%s の読み込みに失敗！", row.szPath);
          return false;
        }
        DDReleaseSurface(lpSD);
      }
    } else if (!DDCreateSurface(lpSD, row.nWidth, row.nHeight, row.bColorKey, row.nMemory, row.bSystemMemTexture,
                                row.bNoTexture, 0)) {
      if (!row.bOptional) {
        OutOfMemoryExit();
        return false;
      }
      DDReleaseSurface(lpSD);
    }
  }
  return true;
}

bool DDAddSurface(cCheckedVector<DDSURFACEDATA, CLOSE_POST>* lpSurfaces,
                  cCheckedVector<DDSURFACEDEF, CLOSE_POST>* lpDefs, int nWidth, int nHeight, int bColorKey,
                  int nMemory, int bSystemMemTexture, int bNoTexture) {
  return AddSurface(lpSurfaces, lpDefs, nWidth, nHeight, bColorKey, nMemory, bSystemMemTexture, bNoTexture);
}

bool DDAddListSurface(cCheckedList<DDSURFACEDATA, CLOSE_POST>* lpSurfaces,
                      cCheckedList<DDSURFACEDEF, CLOSE_POST>* lpDefs, int nWidth, int nHeight, int bColorKey,
                      int nMemory, int bSystemMemTexture, int bNoTexture) {
  return AddSurface(lpSurfaces, lpDefs, nWidth, nHeight, bColorKey, nMemory, bSystemMemTexture, bNoTexture);
}

bool DDRemoveSurface(cCheckedList<DDSURFACEDATA, CLOSE_POST>* lpSurfaces,
                     cCheckedList<DDSURFACEDEF, CLOSE_POST>* lpDefs, DDSURFACEDATA* lpSD) {
  int i = 0;
  for (auto it = lpSurfaces->begin(); it != lpSurfaces->end(); ++it, ++i) {
    if (&*it != lpSD) continue;
    DDReleaseSurface(lpSD);
    lpSurfaces->erase(it);
    if (i < lpDefs->Size()) {
      auto d = lpDefs->begin();
      std::advance(d, i);
      lpDefs->erase(d);
    }
    return true;
  }
  return false;
}
