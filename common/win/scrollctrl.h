// A scroll bar bound to a control object: a scroll-bar item of a dialog template, or
// the standard bar of another window.
#pragma once

#include <windows.h>

#include "common/win/ctrl.h"

struct SCROLLSETUP {
  WORD wId;
  HWND* lpTarget;  // when set, the bar of that window is used instead of the control
  int nBar;        // SB_HORZ or SB_VERT, with a target
  int nExtra;
  int nMin;
  int nMax;
  int nPage;
  int bRedraw;
};

class CTRL_SCROLL_CLASS : public CTRL_CLASS {
 public:
  typedef SCROLLSETUP SETUP;
  CTRL_SCROLL_CLASS();
  CTRL_SCROLL_CLASS(const CTRL_SCROLL_CLASS&) = default;
  CTRL_SCROLL_CLASS& operator=(const CTRL_SCROLL_CLASS&) = default;
  ~CTRL_SCROLL_CLASS() override;
  void Attach(DLG_CLASS* lpOwner, const SCROLLSETUP* lpSetup);
  int GetPos();
  void SetPos(int nPos);
  int Scroll(int nDelta);
  void SetPage(int nPage);
  // The window and bar kind the object works on.
  HWND BarWindow() const { return m_lpTarget ? *m_lpTarget : m_hWnd; }
  int BarKind() const { return m_lpTarget ? m_nBar : SB_CTL; }

 private:
  static LRESULT CALLBACK ScrollProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  HWND* m_lpTarget;
  int m_nBar;
  int m_nExtra;
  int m_nMin, m_nMax, m_nPage, m_bRedraw;
};

// A control object followed by its set-up record.
template <class T>
struct cCtrlGroup {
  T m_Ctrl;
  typename T::SETUP m_Setup;
  cCtrlGroup() : m_Ctrl(), m_Setup() {}
};
