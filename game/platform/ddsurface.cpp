// Surface records: empty surfaces on both back ends, texture sizes and release.
#include <cstdio>
#include <cstring>

#include "common/report.h"
#include "game/platform/ddlayer.h"
#include "game/platform/ddquad.h"
#include "common/win/mesbox.h"

namespace {

// Makes, lists and releases surface records for both back ends. DDCreateSurface goes through
// CreateSurfaceDD on DirectDraw; on Direct3D it makes a texture of fitted size and
// DDTakeTextureSurface fetches its surface. DDListSurface then puts the texture's part on
// D3DSurfaceList with the facts needed to make it again after a device reset, and DDReleaseSurface
// takes it off before deleting it. The presence of lpD3DContext decides which part a record gets,
// so it must be settled before records are made.
int FitPow2(int n) {
  if (n <= 0 || (n & (n - 1)) == 0) return n;
  int nHigh = 1;
  while (nHigh <= n / 2) nHigh <<= 1;
  // nHigh is now the greatest power of two below n, so its double is the next one up: 640 stops at
  // 512 and gives 1024.
  return nHigh * 2;
}

bool CreateSurfaceDD(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemory) {
  DDPrepareSurface(lpSD);
  if (!lpDD) return false;
  DDSURFACEDESC2 sd = {};
  sd.dwSize = sizeof sd;
  sd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  sd.dwWidth = nWidth;
  sd.dwHeight = nHeight;
  sd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (nMemory == 1 ? DDSCAPS_SYSTEMMEMORY : 0);
  if (FAILED(lpDD->CreateSurface(&sd, &lpSD->lpDD->lpSurface, nullptr))) {
    lpSD->lpDD->lpSurface = nullptr;
    // Only a request for memory 0 falls back to system memory. The record then says 1, so nMemory
    // tells where the surface really is.
    if (nMemory != 0) return false;
    nMemory = 1;
    sd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(lpDD->CreateSurface(&sd, &lpSD->lpDD->lpSurface, nullptr))) {
      lpSD->lpDD->lpSurface = nullptr;
      return false;
    }
  }
  if (bColorKey == 1) {
    // Low and high ends are equal, so exactly one colour is keyed.
    DDCOLORKEY key = {dwTransColor, dwTransColor};
    if (FAILED(lpSD->lpDD->lpSurface->SetColorKey(DDCKEY_SRCBLT, &key))) return false;
  }
  lpSD->nWidth = lpSD->nTexWidth = nWidth;
  lpSD->nHeight = lpSD->nTexHeight = nHeight;
  lpSD->nMemory = nMemory;
  // A new DirectDraw surface has undefined contents until it is filled.
  DDFillRect(lpSD, 0, 0, nWidth, nHeight, 0);
  return true;
}

}  // namespace

// Adds the back end's part only where there is none, so an existing part and its contents stay.
void DDPrepareSurface(DDSURFACEDATA* lpSD) {
  if (lpD3DContext) {
    if (!lpSD->lpDT) lpSD->lpDT = new DTDATA();
  } else if (!lpSD->lpDD) {
    lpSD->lpDD = new DDDATA();
  }
}

// With bRecreate the part keeps its flags, texture number, system-memory copy and place on the
// list, and only the video-memory texture is made again.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nMemory,
                     int bSystemMemTexture, int bNoTexture, int bRecreate) {
  if (!lpD3DContext) return CreateSurfaceDD(lpSD, nWidth, nHeight, bColorKey, nMemory);
  if (!lpDevice) return false;

  DDPrepareSurface(lpSD);
  DTDATA* lpDT = lpSD->lpDT;
  if (!bRecreate) {
    FormatBounded(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "%s", "OffScreen");
    FormatBounded(lpSD->szFileName, sizeof lpSD->szFileName, "%s", DD_EMPTY_SURFACE_PATH);
    *lpDT = DTDATA();
    lpDT->bSystemMemTexture = bSystemMemTexture;
    lpDT->bColorKey = bColorKey == 1;
    if (!bNoTexture) lpDT->nTextureNo = lpD3DContext->nNextTextureNo++;
  }
  lpDT->bRenderTarget = 1;
  lpSD->nMemory = nMemory;
  // A record without its own texture gets sizes only; it is never put on the list, so a device
  // reset passes it by.
  if (bNoTexture) {
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    return true;
  }

  int nTexWidth = nWidth, nTexHeight = nHeight;
  DDFitTextureSize(&nTexWidth, &nTexHeight);
  if (!DDCheckTextureSize(nTexWidth, nTexHeight))
    ReportAndErrorLogF("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");

  const D3DFORMAT fmt = lpD3DContext->TextureFormat;
  HRESULT hr;
  if (!lpDT->bSystemMemTexture) {
    hr = D3DXCreateTexture(lpDevice, nTexWidth, nTexHeight, 1, D3DUSAGE_RENDERTARGET, fmt, D3DPOOL_DEFAULT,
                           &lpDT->lpTexture);
    // For a new surface this is no failure: the flag set here leads into the system-memory branch
    // below.
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      ReportAndErrorLogF("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
      lpDT->bSystemMemTexture = 1;
    } else if (FAILED(hr)) {
      lpDT->lpTexture = nullptr;
      return false;
    }
  }
  if (lpDT->bSystemMemTexture && !bRecreate) {
    // Direct3D allows render targets only in the default pool, so a system-memory texture cannot
    // be one.
    lpDT->bRenderTarget = 0;
    hr = D3DXCreateTexture(lpDevice, nTexWidth, nTexHeight, 1, D3DUSAGE_DYNAMIC, fmt, D3DPOOL_SYSTEMMEM,
                           &lpDT->lpTexture);
    if (FAILED(hr)) {
      lpDT->lpTexture = nullptr;
      ReportAndErrorLogF("D3DXCreateTexture Err hr = %lx", static_cast<unsigned long>(hr));
      TextureFailureExit();
      return false;
    }
  }
  if (!lpDT->lpTexture) return false;
  if (FAILED(DDTakeTextureSurface(lpSD, bRecreate, nullptr))) return false;
  // The asked size, while nTexWidth and nTexHeight hold the texture's: 640 x 480 on a card that
  // needs powers of two lies in 1024 x 512.
  lpSD->nWidth = nWidth;
  lpSD->nHeight = nHeight;
  if (DDSetRenderTarget(lpSD)) {
    // Made all key, as a DirectDraw surface is: a keyed one with the texture key, which
    // keyed blits leave out; the display's key colour would be drawn, opaque.
    const D3DCONTEXT& c = *lpD3DContext;
    const D3DCOLOR clear = !lpDT->bColorKey      ? c.dwKeyColor32
                           : DDState.nBpp == 16 ? DDKeyWordToColor(c.wTexKey16)
                                                : c.dwTexKey32;
    lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, clear, 1.0f, 0);
    DDRestRenderTarget();
  }
  if (!bRecreate) DDListSurface(lpSD);
  return true;
}

// The facts are copied into the part because the record may move with its vector while the part
// stays put. They are refreshed even for a part already listed, which is not added twice.
void DDListSurface(DDSURFACEDATA* lpSD) {
  DTDATA* lpDT = lpSD->lpDT;
  if (!lpDT) return;
  D3DRECREATE& r = lpDT->Recreate;
  r.strSurfaceType = lpSD->szSurfaceType;
  r.strFileName = lpSD->szFileName;
  r.nWidth = lpSD->nWidth;
  r.nHeight = lpSD->nHeight;
  r.nMemory = lpSD->nMemory;
  r.nMirrorWidth = lpSD->nMirrorWidth;
  r.nMirrorHeight = lpSD->nMirrorHeight;
  for (DTDATA* p : D3DSurfaceList)
    if (p == lpDT) return;
  D3DSurfaceList.push_back(lpDT);
}

void DDSetSurfaceType(DDSURFACEDATA* lpSD, const char* lpType) {
  FormatBounded(lpSD->szSurfaceType, sizeof lpSD->szSurfaceType, "%s", lpType);
  // The copy kept for re-creation must follow, or a reset would bring the former type back.
  if (lpSD->lpDT) lpSD->lpDT->Recreate.strSurfaceType = lpType;
}

HRESULT DDTakeTextureSurface(DDSURFACEDATA* lpSD, int bRecreate, const char* lpPath) {
  DTDATA* lpDT = lpSD->lpDT;
  // Loaded or made again: the system-memory copy is taken anew when next read.
  DDShadowStale(lpSD);
  HRESULT hr = lpDT->lpTexture->GetSurfaceLevel(0, &lpDT->lpSurface);
  if (FAILED(hr)) {
    lpDT->lpSurface = nullptr;
    ReportAndErrorLogF("GetSurfaceLevel Err hr = %lx", static_cast<unsigned long>(hr));
    return hr;
  }
  hr = lpDT->lpTexture->GetLevelDesc(0, &lpDT->LevelDesc);
  if (FAILED(hr)) {
    ReportAndErrorLogF("GetLevelDesc Err hr = %lx", static_cast<unsigned long>(hr));
    return hr;
  }
  // On re-creation the earlier copy is still there, since system-memory surfaces outlive a reset;
  // making another would lose the pointer to it.
  if (!lpDT->bSystemMemTexture && !bRecreate) {
    hr = lpDevice->CreateOffscreenPlainSurface(lpDT->LevelDesc.Width, lpDT->LevelDesc.Height,
                                               lpDT->LevelDesc.Format, D3DPOOL_SYSTEMMEM,
                                               &lpDT->lpSystemSurface, nullptr);
    if (FAILED(hr)) {
      lpDT->lpSystemSurface = nullptr;
      ReportAndErrorLogF("CreateOffscreenPlainSurface Err hr = %lx%s%s", static_cast<unsigned long>(hr),
                         lpPath ? " " : "", lpPath ? lpPath : "");
      TextureFailureExit();
      return hr;
    }
  }
  // Read back from the texture because D3DX may adjust the size it was asked for.
  lpSD->nTexWidth = static_cast<int>(lpDT->LevelDesc.Width);
  lpSD->nTexHeight = static_cast<int>(lpDT->LevelDesc.Height);
  return S_OK;
}

void DDFitTextureSize(int* lpWidth, int* lpHeight) {
  if (!lpD3DContext) return;
  if (lpD3DContext->bPow2Textures) {
    *lpWidth = FitPow2(*lpWidth);
    *lpHeight = FitPow2(*lpHeight);
  }
  // Comes after the rounding, so the larger side is already a power of two where one is needed:
  // 1024 x 512 becomes 1024 x 1024.
  if (lpD3DContext->bSquareTextures) {
    if (*lpWidth < *lpHeight)
      *lpWidth = *lpHeight;
    else
      *lpHeight = *lpWidth;
  }
}

// Only reports: DDCreateSurface logs a warning on false and still tries to make the texture.
bool DDCheckTextureSize(int nWidth, int nHeight) {
  if (!lpD3DContext) return true;
  bool bOk = true;
  const int nMaxW = static_cast<int>(lpD3DContext->Caps.MaxTextureWidth);
  const int nMaxH = static_cast<int>(lpD3DContext->Caps.MaxTextureHeight);
  if (nWidth > nMaxW) {
    ReportAndErrorLogF("このビデオカードでは横幅%dを超える画像はサポートされていません！", nMaxW);
    bOk = false;
  }
  if (nHeight > nMaxH) {
    ReportAndErrorLogF("このビデオカードでは縦幅%dを超える画像はサポートされていません！", nMaxH);
    bOk = false;
  }
  return bOk;
}

// Takes null and may be called again on the same record, since each part's pointer is cleared once
// it is deleted.
void DDReleaseSurface(DDSURFACEDATA* lpSD) {
  if (!lpSD) return;
  if (DTDATA* lpDT = lpSD->lpDT) {
    if (lpDevice) DDFlushQuads();  // a queued quad may read it
    DDShadowStale(lpSD);
    // With a substitute the textures belong to another record, so only the part itself is deleted.
    if (!lpSD->lpSubstitute) {
      if (lpDT->lpTexture) lpDT->lpTexture->Release();
      if (lpDT->lpExtra) lpDT->lpExtra->Release();
      if (lpDT->lpSystemSurface) lpDT->lpSystemSurface->Release();
      if (lpDT->lpSurface) lpDT->lpSurface->Release();
    }
    // Taken off the list in every case: the part is deleted here, substitute or not.
    D3DSurfaceList.remove(lpDT);
    delete lpDT;
    lpSD->lpDT = nullptr;
  }
  if (DDDATA* lpPart = lpSD->lpDD) {
    DDForgetDrawn(lpPart);
    if (lpPart->lpSurface) lpPart->lpSurface->Release();
    delete[] lpPart->lpIndexImage;
    delete lpPart;
    lpSD->lpDD = nullptr;
  }
}

// Empties the records but leaves them in the collection, so its size does not change.
void DDReleaseSurfaceVector(cCheckedVector<DDSURFACEDATA, CLOSE_POST>* lpSurfaces) {
  for (int i = 0; i < lpSurfaces->Size(); ++i) DDReleaseSurface(&lpSurfaces->At(i));
}

void DDReleaseSurfaceList(cCheckedList<DDSURFACEDATA, CLOSE_POST>* lpSurfaces) {
  for (DDSURFACEDATA& sd : *lpSurfaces) DDReleaseSurface(&sd);
}
