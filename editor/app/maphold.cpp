#include "editor/app/maphold.h"

namespace {
bool IsPress(UINT uMsg) {
  return uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK || uMsg == WM_RBUTTONDOWN || uMsg == WM_RBUTTONDBLCLK;
}
bool IsRelease(UINT uMsg) { return uMsg == WM_LBUTTONUP || uMsg == WM_RBUTTONUP; }
}  // namespace

int cMapHold::Take(HWND hWnd, UINT uMsg, POINT pt, int nViewW, int nViewH) {
  const bool onMap = pt.x >= 0 && pt.y >= 0 && pt.x < nViewW && pt.y < nViewH;
  if (IsPress(uMsg)) {
    if (!onMap) return HOLD_PRESS_OFF;
    SetCapture(hWnd);
    return HOLD_ON_MAP;
  }
  if (onMap) return HOLD_ON_MAP;
  return IsRelease(uMsg) ? HOLD_RELEASE_OFF : HOLD_MOVE_OFF;
}

void cMapHold::AfterMessage(HWND hWnd, UINT uMsg, WPARAM wParam) {
  // The drag ends here wherever the button comes up, also outside the window; the hold
  // goes once the map has had the release, so it is no hold lost.
  if (!IsRelease(uMsg) || (wParam & (MK_LBUTTON | MK_RBUTTON)) || GetCapture() != hWnd) return;
  m_bLettingGo = 1;
  ReleaseCapture();
  m_bLettingGo = 0;
}

int cMapHold::Lost(HWND hWnd, HWND hNewHolder) const { return !m_bLettingGo && hNewHolder != hWnd; }

void cMapHold::Activated(HWND hWnd, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE && GetCapture() == hWnd) ReleaseCapture();
}
