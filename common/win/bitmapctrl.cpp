/*
 * Holds an off-screen DIB as large as the control and copies it to the window through a DC that
 * Attach gets and keeps. Until Attach has run, Present has neither and does nothing.
 */
#include "common/win/bitmapctrl.h"

#include "common/win/dialog.h"

cBitmapCtrl::cBitmapCtrl() : m_hWndDC(nullptr), m_hDCOwner(nullptr), m_rcArea{0, 0, 0, 0} {
  m_nKind = CTRL_KIND_BITMAP;
}

// Copies are made of unattached prototypes: the drawing surfaces are not shared.
cBitmapCtrl::cBitmapCtrl(const cBitmapCtrl& other)
    : CTRL_CLASS(other), m_hWndDC(nullptr), m_hDCOwner(nullptr), m_rcArea(other.m_rcArea) {}

// Leaves this object without a DC or DIB of its own, so it needs an Attach before it can present
// again.
cBitmapCtrl& cBitmapCtrl::operator=(const cBitmapCtrl& other) {
  if (this == &other) return *this;
  ReleaseWindowDC();
  m_Dib.Release();
  CTRL_CLASS::operator=(other);
  m_rcArea = other.m_rcArea;
  return *this;
}

cBitmapCtrl::~cBitmapCtrl() { ReleaseWindowDC(); }

void cBitmapCtrl::ReleaseWindowDC() {
  // The DC goes back to the window it came from, remembered apart from m_hWnd because
  // CTRL_CLASS::Attach and the base assignment replace that handle first or next.
  if (m_hWndDC && m_hDCOwner && IsWindow(m_hDCOwner)) ReleaseDC(m_hDCOwner, m_hWndDC);
  m_hWndDC = nullptr;
  m_hDCOwner = nullptr;
}

int cBitmapCtrl::Attach(DLG_CLASS* lpOwner, const BMPSETUP* lpSetup) {
  CTRL_CLASS::Attach(lpOwner, static_cast<WORD>(lpSetup->wId));
  ReleaseWindowDC();
  if (m_hWnd) {
    m_hWndDC = ::GetDC(m_hWnd);
    m_hDCOwner = m_hWnd;
  }
  int w = static_cast<int>(lpSetup->dwWidth), h = static_cast<int>(lpSetup->dwHeight);
  // Both sizes must be above 0; otherwise the control's current client area sets the size of the
  // DIB.
  if (w > 0 && h > 0) {
    RECT rc = {0, 0, 0, 0}, rcOwner = {0, 0, 0, 0};
    if (m_hWnd) GetWindowRect(m_hWnd, &rc);
    if (m_hOwner) GetWindowRect(m_hOwner, &rcOwner);
    if (m_hWnd)
      SetWindowPos(m_hWnd, nullptr, rc.left - rcOwner.left, rc.top - rcOwner.top, w, h,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_rcArea = {0, 0, w, h};
  } else {
    m_rcArea = {0, 0, 0, 0};
    if (m_hWnd) ::GetClientRect(m_hWnd, &m_rcArea);
  }
  m_Dib.Release();
  return m_Dib.Create(m_rcArea.right - m_rcArea.left, m_rcArea.bottom - m_rcArea.top, 32, 0);
}

void cBitmapCtrl::Present() {
  if (m_hWndDC && m_Dib.GetDC())
    BitBlt(m_hWndDC, 0, 0, m_rcArea.right - m_rcArea.left, m_rcArea.bottom - m_rcArea.top, m_Dib.GetDC(), 0, 0,
           SRCCOPY);
}
