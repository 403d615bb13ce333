// Direct3D scene, render targets, the virtual back buffer and Present.
#include "common/report.h"
#include "game/platform/ddlayer.h"
#include "game/platform/ddquad.h"

void DDUseVirBackBuffer(int bOn) {
  if (!lpD3DContext) return;
  D3DCONTEXT& c = *lpD3DContext;
  if (c.bVirBackBuffer && !bOn && sdVirBackBuffer.lpDT && sdVirBackBuffer.lpDT->lpSurface)
    DDCopyVirBackBuffer(&sdBackBuffer, &sdVirBackBuffer);
  c.bVirBackBuffer = bOn;
  // Between draws the device rests on the surface that nothing draws into at that time.
  c.lpRestTarget = bOn ? &sdBackBuffer : &sdVirBackBuffer;
  DDSettleDraws();
}

bool DDRedirectBackBuffer(DDSURFACEDATA** lplpSD) {
  if (!lpD3DContext || !lpD3DContext->bVirBackBuffer || *lplpSD != &sdBackBuffer) return false;
  *lplpSD = &sdVirBackBuffer;
  return true;
}

void DDCopyVirBackBuffer(DDSURFACEDATA* lpDest, DDSURFACEDATA* lpSrc) {
  if (!lpD3DContext) return;
  lpD3DContext->bCopyingVirBackBuffer = 1;
  DDBltFast(lpDest, 0, 0, lpSrc->nWidth, lpSrc->nHeight, lpSrc, 0, 0, 0);
  lpD3DContext->bCopyingVirBackBuffer = 0;
}

bool DDPresent() {
  if (!lpD3DContext) return true;
  if (lpD3DContext->bVirBackBuffer) DDCopyVirBackBuffer(&sdBackBuffer, &sdVirBackBuffer);
  DDSettleDraws();
  DDEndScene();
  if (!lpDevice) return true;
  HRESULT hr = lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  if (hr == D3DERR_DEVICELOST) {
    if (DDState.nWindowMode == 0) ShowWindow(DDState.hWnd, SW_SHOWMINNOACTIVE);
    return false;
  }
  return true;
}

bool DDBeginScene() {
  if (!lpDevice || !lpD3DContext) return false;
  if (lpD3DContext->bInScene) return true;
  HRESULT hr = lpDevice->BeginScene();
  if (FAILED(hr)) {
    ReportAndErrorLogF("BeginScene Err %lx", static_cast<unsigned long>(hr));
    return false;
  }
  lpD3DContext->bInScene = 1;
  return true;
}

void DDEndScene() {
  if (lpDevice && lpD3DContext && lpD3DContext->bInScene) {
    DDSettleDraws();
    lpDevice->EndScene();
    lpD3DContext->bInScene = 0;
  }
}

bool DDSetRenderTarget(DDSURFACEDATA* lpSD) {
  DDFlushQuads();  // what was queued for the target is drawn before what comes now
  if (!DDBindTarget(lpSD)) return false;
  DDShadowStale(lpSD);  // whatever is drawn next changes it
  return true;
}

// The resting target is taken when the draws settle, not after each draw: a layer of
// blits into one surface sets it once.
bool DDRestRenderTarget() {
  if (!lpD3DContext) return false;
  const DDSURFACEDATA* lpRest = lpD3DContext->lpRestTarget;
  return lpRest && lpRest->lpDT && lpRest->lpDT->bRenderTarget && lpRest->lpDT->lpSurface;
}

void DDSettleDraws() {
  if (!lpDevice || !lpD3DContext) return;
  DDFlushQuads();
  DDSURFACEDATA* lpRest = lpD3DContext->lpRestTarget;
  if (DDRestRenderTarget()) {
    DDBindTarget(lpRest);
    DDShadowStale(lpRest);
  }
}
