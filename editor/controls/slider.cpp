/*
 * Attach copies the setup, configures the trackbar and the partner edit, and then pushes the bound
 * int into both. DataToCtrl repeats that push, while CtrlToData reads only the trackbar back. A
 * scroll updates the partner but not the bound int, which keeps its old value until CtrlToData
 * runs.
 */
#include "editor/controls/slider.h"

#include <commctrl.h>

cSliderCtrl::cSliderCtrl() : m_lpValue(nullptr), m_nMin(0), m_nMax(0), m_nPage(0), m_nLine(0), m_nDecimals(0) {
  m_nKind = CTRL_KIND_SLIDER;
}

void cSliderCtrl::Attach(DLG_CLASS* lpOwner, const SLIDERSETUP* s) {
  CTRL_CLASS::Attach(lpOwner, s->wId);
  m_lpValue = s->lpValue;
  m_nMin = s->nMin;
  m_nMax = s->nMax;
  m_nPage = s->nPage;
  m_nLine = s->nLine;
  m_nDecimals = DecimalsOf(static_cast<double>(m_nLine));
  if (m_hWnd) {
    // The trackbar takes its range packed: the minimum in the low word, the maximum in the high.
    SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM(m_nMin, m_nMax));
    SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_nPage);
    SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_nLine);
    if (m_lpValue) SendMessageA(m_hWnd, TBM_SETPOS, TRUE, *m_lpValue);
  }
  if (s->wEditId) {
    EDITVALSETUP<int> e;
    e.Set(s->wEditId, m_lpValue, m_nMin, m_nMax, 0, 1);
    m_partner.Attach(lpOwner, &e);
    if (m_lpValue) m_partner.SetValue(*m_lpValue);
  }
  if (m_lpValue) SetValue(*m_lpValue);
}

void cSliderCtrl::SetValue(int nValue) {
  if (m_hWnd) SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nValue);
  m_partner.SetValue(nValue);
}

void cSliderCtrl::Enable(int bEnable) {
  CTRL_CLASS::Enable(bEnable);
  m_partner.Enable(bEnable);
}

void cSliderCtrl::DataToCtrl() {
  if (m_lpValue) SetValue(*m_lpValue);
}

void cSliderCtrl::CtrlToData() {
  if (m_lpValue && m_hWnd) *m_lpValue = static_cast<int>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0));
}

int cSliderCtrl::OnScroll(WPARAM, LPARAM lParam) {
  // A window's own scroll bar sends a null lParam, which would match a slider without a window if
  // the handle were not tested first.
  if (!m_hWnd || reinterpret_cast<HWND>(lParam) != m_hWnd) return 0;
  m_partner.SetValue(static_cast<int>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)));
  return 1;
}
