/*
 * Binds an object to a dialog item by id and wraps the window calls made on it. Attach looks the
 * handle up once and the other methods work from that stored handle. A control the template lacks
 * keeps a null handle, which most calls here test for and then skip.
 */
#include "common/win/ctrl.h"

#include <cstdarg>
#include <cstdio>

#include "common/report.h"
#include "common/win/dialog.h"
#include "common/win/textedit.h"

CTRL_CLASS::CTRL_CLASS()
    : m_hWnd(nullptr), m_lpfnOldProc(nullptr), m_lpOwner(nullptr), m_hOwner(nullptr), m_nKind(CTRL_KIND_PLAIN),
      m_wId(0), m_nScreenX(0), m_nScreenY(0), m_nClientX(0), m_nClientY(0) {}

void CTRL_CLASS::Enable(int bEnable) {
  if (m_hWnd) EnableWindow(m_hWnd, bEnable ? TRUE : FALSE);
}

// The owner's window must exist by now, or the lookup is skipped and the control stays without a
// handle until it is attached again.
void CTRL_CLASS::Attach(DLG_CLASS* lpOwner, WORD wId) {
  m_lpOwner = lpOwner;
  m_hOwner = lpOwner ? lpOwner->GetHwnd() : nullptr;
  m_wId = wId;
  m_hWnd = m_hOwner ? GetDlgItem(m_hOwner, wId) : nullptr;
  UpdatePosition();
}

void CTRL_CLASS::UpdatePosition() {
  RECT rc;
  if (!m_hWnd || !GetWindowRect(m_hWnd, &rc)) return;
  m_nScreenX = rc.left;
  m_nScreenY = rc.top;
  // Turns the screen position into one inside the owner by taking off its corner and frame: screen
  // x 130, owner left 100 and frame 8 give 22.
  if (m_hOwner && m_lpOwner) {
    RECT rcOwner;
    GetWindowRect(m_hOwner, &rcOwner);
    m_nClientX = m_nScreenX - rcOwner.left - m_lpOwner->GetFrameLeft();
    m_nClientY = m_nScreenY - rcOwner.top - m_lpOwner->GetFrameTop();
  }
}

void CTRL_CLASS::Resize(int w, int h) {
  if (!m_hWnd) return;
  // SetWindowPos sets position and size together here, so the current position is read afresh and
  // passed back unchanged.
  UpdatePosition();
  SetWindowPos(m_hWnd, nullptr, m_nClientX, m_nClientY, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTRL_CLASS::MoveTo(int x, int y) {
  if (!m_hWnd) return;
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The stored coordinates would otherwise still describe the place before the move.
  UpdatePosition();
}

int CTRL_CLASS::HitTest(POINT pt) {
  RECT rc;
  if (!m_hWnd || !GetWindowRect(m_hWnd, &rc)) return 0;
  return pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom;
}

void CTRL_CLASS::Show(int bShow) {
  if (m_hWnd) ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}

void CTRL_CLASS::RemoveStyle(DWORD dwBits) {
  if (!m_hWnd) return;
  LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
  // Only the style bits change; no redraw or frame update is asked for here.
  SetWindowLongPtrA(m_hWnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(dwBits));
}

void CTRL_CLASS::SetText(const char* lpText) {
  if (m_hWnd) SetWindowTextA(m_hWnd, lpText ? lpText : "");
}

void CTRL_CLASS::SetTextString(const cString& str) { SetText(str.GetStr()); }

void CTRL_CLASS::SetTextF(const char* lpFormat, ...) {
  char buf[CTRL_TEXT_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  SetTextString(cString(buf));
}

void CTRL_CLASS::GetText(cString* lpStr) {
  if (m_hWnd)
    GetDlgItemString(m_hOwner, m_wId, lpStr, CTRL_TEXT_SIZE);
  else
    lpStr->Set("");
}

void CTRL_CLASS::SetString(const cString& str) { SetDlgItemString(m_hOwner, m_wId, str); }
