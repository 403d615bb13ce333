// A picture area of a dialog: the page draws into an off-screen DIB and blits it onto
// the control's window.
#pragma once

#include "common/win/ctrl.h"
#include "common/win/dib.h"

class DLG_CLASS;

struct BMPSETUP {
  DWORD wId;
  DWORD dwWidth;   // 0: keep the template's size
  DWORD dwHeight;
  void Set(WORD id, int nWidth, int nHeight) {
    wId = id;
    dwWidth = static_cast<DWORD>(nWidth);
    dwHeight = static_cast<DWORD>(nHeight);
  }
};

class cBitmapCtrl : public CTRL_CLASS {
 public:
  typedef BMPSETUP SETUP;
  cBitmapCtrl();
  cBitmapCtrl(const cBitmapCtrl& other);
  cBitmapCtrl& operator=(const cBitmapCtrl& other);
  ~cBitmapCtrl() override;

  // 1 when the drawing DIB was made.
  int Attach(DLG_CLASS* lpOwner, const BMPSETUP* lpSetup);
  // Copies the drawing DIB onto the control.
  void Present();

  cDibBitmap& Canvas() { return m_Dib; }
  HDC GetWindowDC() const { return m_hWndDC; }

 private:
  void ReleaseWindowDC();

  HDC m_hWndDC;  // the control window's, held while attached
  HWND m_hDCOwner;
  cDibBitmap m_Dib;
  RECT m_rcArea;
};
