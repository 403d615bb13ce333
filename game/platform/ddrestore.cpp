// Bringing the surfaces back after the display was taken away: the Direct3D device
// reset and the DirectDraw surface restore.
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/report.h"
#include "game/platform/ddfont.h"
#include "game/platform/ddquad.h"

namespace {

template <class T>
void ReleaseCom(T** lplp) {
  if (*lplp) (*lplp)->Release();
  *lplp = nullptr;
}

bool IsEmptySurfaceName(const std::string& strName) { return strName.empty() || strName == DD_EMPTY_SURFACE_PATH; }

// Makes a listed part's texture again. The record itself may have moved with its
// vector, so a stand-in record carries the part through the creation calls.
void Remake(DTDATA* lpDT) {
  const D3DRECREATE& r = lpDT->Recreate;
  DDSURFACEDATA shell;
  shell.lpDT = lpDT;
  FormatBounded(shell.szSurfaceType, sizeof shell.szSurfaceType, "%s", r.strSurfaceType.c_str());
  FormatBounded(shell.szFileName, sizeof shell.szFileName, "%s", r.strFileName.c_str());
  shell.nWidth = r.nWidth;
  shell.nHeight = r.nHeight;
  shell.nMemory = r.nMemory;
  shell.nMirrorWidth = r.nMirrorWidth;
  shell.nMirrorHeight = r.nMirrorHeight;
  // A listed part owns its textures: a record with a substitute owns none and is never
  // listed, so "no texture" is 0 here.
  if (IsEmptySurfaceName(r.strFileName)) {
    DDCreateSurface(&shell, r.nWidth, r.nHeight, lpDT->bColorKey, r.nMemory, lpDT->bSystemMemTexture, 0, 1);
    lpDT->bRecreated = 1;
  } else {
    DDCreateSurfaceFromFile(&shell, shell.szFileName, lpDT->bColorKey, DDState.nBpp, r.nMemory,
                            lpDT->bSystemMemTexture, 0, 0, r.nMirrorWidth, r.nMirrorHeight, 1);
  }
  shell.lpDT = nullptr;  // the part stays with its record
}

bool IsLost(DDSURFACEDATA* lpSD) {
  return lpSD->lpDD && lpSD->lpDD->lpSurface && lpSD->lpDD->lpSurface->IsLost() == DDERR_SURFACELOST;
}

}  // namespace

// System-memory textures survive a reset and the re-creation makes only video-memory
// ones, so they are kept as they are.
int DDRestoreSurface() {
  if (!lpD3DContext) {
    ErrorLogF("DDではDDRestoreSurfaceは未対応");
    return 1;
  }
  if (!lpDevice) return 0;
  DDFlushQuads();
  DDReleaseQuads();
  for (DTDATA* lpDT : D3DSurfaceList) {
    if (lpDT->bSystemMemTexture) continue;
    ReleaseCom(&lpDT->lpTexture);
    ReleaseCom(&lpDT->lpSurface);
  }
  for (Font* lpFont : FontList()) {
    if (lpFont->lpD3DXFont) lpFont->lpD3DXFont->OnLostDevice();
    if (lpFont->lpSprite) lpFont->lpSprite->OnLostDevice();
  }
  if (sdBackBuffer.lpDT) ReleaseCom(&sdBackBuffer.lpDT->lpSurface);
  DDReleaseEffectTexture();
  if (lpDevice->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) return 0;

  WriteErrorLog("a");
  DDEndScene();
  D3DPRESENT_PARAMETERS pp = lpD3DContext->PresentParams;
  if (FAILED(lpDevice->Reset(&pp))) return 0;
  DDSetRenderStates();
  DDMakeQuadBuffer();  // without it nothing draws, which the draws report
  if (sdBackBuffer.lpDT && FAILED(lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &sdBackBuffer.lpDT->lpSurface)))
    sdBackBuffer.lpDT->lpSurface = nullptr;

  // A copy: re-making a mirrored bitmap lists and unlists a temporary part meanwhile.
  const std::vector<DTDATA*> parts(D3DSurfaceList.begin(), D3DSurfaceList.end());
  for (size_t i = 0; i < parts.size(); ++i) {
    const D3DRECREATE& r = parts[i]->Recreate;
    ErrorLogF("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)", static_cast<int>(i),
              r.strSurfaceType.c_str(), r.strFileName.c_str(), r.nWidth, r.nHeight);
    if (!parts[i]->bSystemMemTexture) Remake(parts[i]);
  }
  DDSettleDraws();
  for (Font* lpFont : FontList()) lpFont->Restore();
  if (DDState.nWindowMode == 0) ShowWindow(DDState.hWnd, SW_SHOWNORMAL);
  return 1;
}

bool DDRestore() {
  if (lpD3DContext) {
    ErrorLogF("D3DではDDRestoreは未対応");
    return true;
  }
  if (!IsLost(&sdPrimary)) return true;
  sdPrimary.lpDD->lpSurface->Restore();
  if (IsLost(&sdBackBuffer)) sdBackBuffer.lpDD->lpSurface->Restore();
  for (int i = 0; DDState.lpSurfaceData && i < DDState.nSurfaceCount; ++i) {
    DDSURFACEDATA* lpSD = &DDState.lpSurfaceData[i];
    if (!lpSD->lpDD || !lpSD->lpDD->lpSurface) continue;
    if (IsLost(lpSD)) lpSD->lpDD->lpSurface->Restore();
    if (lpSD->nMemory == 0 && !IsEmptySurfaceName(lpSD->szFileName)) DDReloadSurface(lpSD, DDState.nBpp);
  }
  if (DDState.nBpp == 8 && DDState.lpPalette) DDState.lpPalette->SetEntries(0, 0, 256, PaletteTable);
  for (Font* lpFont : FontList()) lpFont->Restore();
  return true;
}
