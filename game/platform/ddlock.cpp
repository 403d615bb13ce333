// Pixel locks on both back ends.
#include "common/report.h"
#include "game/platform/ddlayer.h"
#include "common/win/mesbox.h"

// Gives the CPU direct access to a surface's pixels, through DirectDraw when there is no Direct3D
// context and through Direct3D 9 otherwise. cSurfaceLock holds one surface at a time: Lock records
// the surface, pixel pointer and pitch once the back end has locked, and Unlock uses that record
// to undo it by the same route. An ordinary Direct3D render target goes through its system-memory
// copy, so changes reach it only on Unlock.
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** lplpPixels, int nBpp) {
  if (lpD3DContext) {
    ErrorLogF("D3DではDDLockは未対応");
    return true;
  }
  if (!lpSD || !lpSD->lpDD || !lpSD->lpDD->lpSurface) return false;
  // DirectDraw rejects a descriptor whose dwSize is not filled in.
  lpDesc->dwSize = sizeof *lpDesc;
  if (FAILED(lpSD->lpDD->lpSurface->Lock(nullptr, lpDesc, DDLOCK_WAIT, nullptr))) return false;
  if (nBpp == 8 || nBpp == 16 || nBpp == 24 || nBpp == 32) *lplpPixels = lpDesc->lpSurface;
  return true;
}

bool cSurfaceLock::Lock(DDSURFACEDATA* lpSD) {
  // Lets go of a surface still held, so a call that then fails leaves no earlier one recorded.
  Unlock();
  if (!lpSD) return false;
  if (!lpD3DContext) {
    DDSURFACEDESC2 desc = {};
    void* p = nullptr;
    if (!DDLock(lpSD, &desc, &p, DDState.nBpp)) return false;
    m_lpSD = lpSD;
    m_lpPixels = p;
    m_nPitch = static_cast<int>(desc.lPitch);
    return true;
  }
  DTDATA* lpDT = lpSD->lpDT;
  if (!lpDT || !lpDevice) return false;
  DDSettleDraws();  // the surface holds every queued draw before it is read
  DDCatchUp(lpSD);
  DDShadowStale(lpSD);  // the holder may write
  D3DLOCKED_RECT lock = {};
  // The back buffer is locked directly even when it is flagged as a render target.
  if (lpDT->bRenderTarget && lpSD != &sdBackBuffer) {
    if (!lpDT->lpSurface || !lpDT->lpSystemSurface ||
        FAILED(lpDevice->GetRenderTargetData(lpDT->lpSurface, lpDT->lpSystemSurface))) {
      DebugMesBoxF(
          "FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
      return false;
    }
    if (FAILED(lpDT->lpSystemSurface->LockRect(&lock, nullptr, 0))) {
      DebugMesBoxF("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
      return false;
    }
    m_bSystemSurface = true;
  } else {
    if (!lpDT->lpSurface || FAILED(lpDT->lpSurface->LockRect(&lock, nullptr, 0))) {
      DebugMesBoxF("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
      return false;
    }
    m_bSystemSurface = false;
  }
  m_lpSD = lpSD;
  m_lpPixels = lock.pBits;
  m_nPitch = lock.Pitch;
  return true;
}

HRESULT cSurfaceLock::Unlock() {
  // A null m_lpSD means nothing is held, so a repeated call does nothing and succeeds.
  if (!m_lpSD) return S_OK;
  HRESULT hr = S_OK;
  if (lpD3DContext) {
    DTDATA* lpDT = m_lpSD->lpDT;
    if (lpDT && !m_bSystemSurface) {
      hr = lpDT->lpSurface->UnlockRect();
    } else if (lpDT) {
      // The copy must be unlocked before UpdateSurface can read it; hr reports the upload, not
      // this unlock.
      lpDT->lpSystemSurface->UnlockRect();
      hr = lpDevice->UpdateSurface(lpDT->lpSystemSurface, nullptr, lpDT->lpSurface, nullptr);
      if (FAILED(hr))
        DebugMesBoxF(
            "FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, m_lpSD->lpDT->lpSurface, NULL)");
    }
  } else if (m_lpSD->lpDD && m_lpSD->lpDD->lpSurface) {
    hr = m_lpSD->lpDD->lpSurface->Unlock(nullptr);
  }
  m_lpSD = nullptr;
  m_lpPixels = nullptr;
  m_nPitch = 0;
  m_bSystemSurface = false;
  return hr;
}
