/*
 * Centres a window on the desktop by halving the width and height left over.
 */
#include "common/win/window.h"

void BASE_WINDOW_CLASS::CenterOnDesktop() {
  RECT desk = {}, win = {};
  GetWindowRect(GetDesktopWindow(), &desk);
  GetWindowRect(m_hWnd, &win);
  MoveTo((desk.right + win.left - win.right) / 2, (desk.bottom + win.top - win.bottom) / 2);
}
