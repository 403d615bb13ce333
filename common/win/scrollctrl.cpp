/*
 * Position, range and page calls go through BarWindow() and BarKind(), so the same code serves a
 * dialog item and the bar of another window. The position lives in the bar itself and is read from
 * there each time, while Attach keeps copies of the set-up values. Attach has to come first. It
 * also subclasses the control, and a window property leads ScrollProc back to the object until
 * WM_DESTROY or the destructor undoes both.
 */
#include "common/win/scrollctrl.h"

namespace {
const char kScrollProp[] = "CTRL_SCROLL_CLASS";
}

CTRL_SCROLL_CLASS::CTRL_SCROLL_CLASS()
    : m_lpTarget(nullptr), m_nBar(SB_HORZ), m_nExtra(0), m_nMin(0), m_nMax(0), m_nPage(0), m_bRedraw(0) {
  m_nKind = CTRL_KIND_SCROLL;
}

// A bar whose object goes while its window stays keeps no subclass pointing at it.
CTRL_SCROLL_CLASS::~CTRL_SCROLL_CLASS() {
  // Objects can be copied, so only the one the property names may undo the subclass.
  if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kScrollProp) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldProc));
    RemovePropA(m_hWnd, kScrollProp);
  }
}

void CTRL_SCROLL_CLASS::Attach(DLG_CLASS* lpOwner, const SCROLLSETUP* lpSetup) {
  CTRL_CLASS::Attach(lpOwner, lpSetup->wId);
  m_lpTarget = lpSetup->lpTarget;
  m_nBar = lpSetup->nBar;
  m_nExtra = lpSetup->nExtra;
  m_nMin = lpSetup->nMin;
  m_nMax = lpSetup->nMax;
  m_nPage = lpSetup->nPage;
  m_bRedraw = lpSetup->bRedraw;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = m_nMin;
  si.nMax = m_nMax;
  si.nPage = static_cast<UINT>(m_nPage);
  if (BarWindow()) SetScrollInfo(BarWindow(), BarKind(), &si, m_bRedraw);
  // A second Attach must not subclass again: ScrollProc would be saved as the old procedure and
  // call itself.
  if (m_hWnd && !GetPropA(m_hWnd, kScrollProp)) {
    SetPropA(m_hWnd, kScrollProp, this);
    m_lpfnOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScrollProc)));
  }
}

LRESULT CALLBACK CTRL_SCROLL_CLASS::ScrollProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  CTRL_SCROLL_CLASS* self = static_cast<CTRL_SCROLL_CLASS*>(GetPropA(hWnd, kScrollProp));
  if (!self) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  // Read before WM_DESTROY clears the member, since the message is still passed on below.
  WNDPROC old = self->m_lpfnOldProc;
  if (uMsg == WM_DESTROY) {
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropA(hWnd, kScrollProp);
    self->m_lpfnOldProc = nullptr;
  } else if (uMsg == WM_RBUTTONUP) {
    return 0;  // right clicks belong to the dialog's context actions
  }
  return CallWindowProcA(old, hWnd, uMsg, wParam, lParam);
}

int CTRL_SCROLL_CLASS::GetPos() {
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  if (!BarWindow() || !GetScrollInfo(BarWindow(), BarKind(), &si)) return 0;
  return si.nPos;
}

void CTRL_SCROLL_CLASS::SetPos(int nPos) {
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  si.nPos = nPos;
  if (BarWindow()) SetScrollInfo(BarWindow(), BarKind(), &si, TRUE);
}

// Reads the position back because the system clamps it: with range 0 to 100 and page 10 the last
// position is 91, so scrolling 10 from 85 returns 91.
int CTRL_SCROLL_CLASS::Scroll(int nDelta) {
  SetPos(GetPos() + nDelta);
  return GetPos();
}

void CTRL_SCROLL_CLASS::SetPage(int nPage) {
  m_nPage = nPage;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_PAGE;
  si.nPage = static_cast<UINT>(nPage);
  if (BarWindow()) SetScrollInfo(BarWindow(), BarKind(), &si, TRUE);
}
