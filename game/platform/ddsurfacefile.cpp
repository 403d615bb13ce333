// Surfaces from bitmap files, the surface table and growable surface collections.
#include <cstdio>
#include <iterator>
#include <cstring>

#include "common/report.h"
#include "game/platform/ddlayer.h"
#include "common/win/mesbox.h"

namespace {

void CopyPath(char* lpDest, const char* lpSrc) { std::snprintf(lpDest, DD_PATH_SIZE, "%s", lpSrc ? lpSrc : ""); }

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

int CreateFromFileD3D(DDSURFACEDATA* lpSD, const char* lpPath, int bColorKey, int nMemory, int bSystemMemTexture,
                      int bNoTexture, int nMirrorWidth, int nMirrorHeight, int bRecreate) {
  if (!lpDevice) return 4;
  DDPrepareSurface(lpSD);
  DTDATA* lpDT = lpSD->lpDT;
  if (!bRecreate) {
    std::strcpy(lpSD->szSurfaceType, "OffScreenFromFile");
    CopyPath(lpSD->szFileName, lpPath);
    *lpDT = DTDATA();
    lpDT->bSystemMemTexture = bSystemMemTexture;
    lpDT->bColorKey = bColorKey == 1;
    if (!bNoTexture) lpDT->nTextureNo = lpD3DContext->nNextTextureNo++;
  }
  int nWidth = 0, nHeight = 0;
  if (!DDBitmapFileSize(lpPath, &nWidth, &nHeight)) {
    if (lpPath && lpPath[0]) ReportAndErrorLogF("LoadImage Err %s", lpPath);
    return 8;
  }
  lpDT->bRenderTarget = 1;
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
    if (!lpDT->bSystemMemTexture) {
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
  if (!bNoTexture && (nMirrorWidth || nMirrorHeight)) {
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
