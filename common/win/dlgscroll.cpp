// The dialog's own two scroll bars: placement, scrolling by code and by dragging.
#include "common/win/dialog.h"

namespace {
// One counter per side, shared by all windows: a slow drag steps every 8th call.
int g_nAutoLeft = 0, g_nAutoRight = 0, g_nAutoUp = 0, g_nAutoDown = 0;
const int kFastDistance = 32;
const int kSlowCalls = 8;

// A distance of 33 steps on every call, while 32 still waits for the eighth. The count survives
// between drags, so a new slow drag may step sooner.
bool CountStep(int* lpCounter, int nDistance) {
  ++*lpCounter;
  if (nDistance > kFastDistance || *lpCounter >= kSlowCalls) {
    *lpCounter = 0;
    return true;
  }
  return false;
}
}  // namespace

// The bars lie just outside the usable area, one below it and one to its right, with the system's
// thickness.
void DLG_CLASS::PlaceScrollBars() {
  CTRL_SCROLL_CLASS& h = m_hscroll.m_Ctrl;
  if (h.GetHwnd()) {
    h.MoveTo(m_nOriginX, m_nOriginY + m_nUsableH);
    h.UpdatePosition();
    h.Resize(m_nUsableW, GetSystemMetrics(SM_CYHSCROLL));
  }
  CTRL_SCROLL_CLASS& v = m_vscroll.m_Ctrl;
  if (v.GetHwnd()) {
    v.MoveTo(m_nOriginX + m_nUsableW, m_nOriginY);
    v.UpdatePosition();
    v.Resize(GetSystemMetrics(SM_CXVSCROLL), m_nUsableH);
  }
}

void DLG_CLASS::ScrollByCode(CTRL_SCROLL_CLASS* lpBar, int nCode) {
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  // Without scroll data there is no position to start from, so nothing moves.
  if (!GetScrollInfo(lpBar->BarWindow(), lpBar->BarKind(), &si)) return;
  int before = si.nPos, pos = si.nPos;
  switch (nCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
  }
  lpBar->SetPos(pos);
  // The position is read back after setting, so a step that changes nothing causes no repaint.
  if (lpBar->GetPos() != before) OnPaint();
}

// Both axes are handled independently, so a corner scrolls both ways. An output is written only
// when its bar steps; the caller has to preset both.
void DLG_CLASS::AutoScroll(int* lpOutX, int* lpOutY) {
  int x = m_mouse.x, y = m_mouse.y;
  CTRL_SCROLL_CLASS& h = m_hscroll.m_Ctrl;
  CTRL_SCROLL_CLASS& v = m_vscroll.m_Ctrl;
  if (x < 0) {
    if (CountStep(&g_nAutoLeft, -x)) *lpOutX = h.Scroll(-1);
  } else if (x >= m_nUsableW) {
    if (CountStep(&g_nAutoRight, x - m_nUsableW)) *lpOutX = h.Scroll(+1);
  }
  if (y < 0) {
    if (CountStep(&g_nAutoUp, -y)) *lpOutY = v.Scroll(-1);
  } else if (y >= m_nUsableH) {
    if (CountStep(&g_nAutoDown, y - m_nUsableH)) *lpOutY = v.Scroll(+1);
  }
}
