#include "editor/app/placement.h"

#include <algorithm>
#include <vector>

#include "common/win/window.h"

namespace {
std::vector<const cWindowPlacement*>& PlacedWindows() {
  static std::vector<const cWindowPlacement*> placed;
  return placed;
}

// The restored rectangle of a window in screen coordinates: the system keeps it in those
// of the work area of the monitor the window stands on, but for a tool window's. The
// rectangle as kept is no guide to that monitor: it lies shifted by the very offset sought.
RECT RestoredRect(HWND hWnd, const WINDOWPLACEMENT& wp) {
  RECT rc = wp.rcNormalPosition;
  if (GetWindowLongPtrA(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return rc;
  const POINT offset = WorkAreaOffsetOf(hWnd);
  OffsetRect(&rc, offset.x, offset.y);
  return rc;
}
}  // namespace

cWindowPlacement::cWindowPlacement(const BASE_WINDOW_CLASS& wnd, cWindowPos& pos) : m_wnd(wnd), m_pos(pos) {
  PlacedWindows().push_back(this);
}

cWindowPlacement::~cWindowPlacement() {
  std::vector<const cWindowPlacement*>& placed = PlacedWindows();
  placed.erase(std::remove(placed.begin(), placed.end(), this), placed.end());
}

void cWindowPlacement::Store(HWND hWnd) const {
  RECT rc;
  if (!hWnd || !::GetWindowRect(hWnd, &rc)) return;
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof wp;
  if ((IsIconic(hWnd) || IsZoomed(hWnd)) && GetWindowPlacement(hWnd, &wp)) {
    const RECT restored = RestoredRect(hWnd, wp);
    m_pos.Set(restored.left, restored.top, m_wnd.GetRestoredUsableWidth(), m_wnd.GetRestoredUsableHeight());
    return;
  }
  m_pos.Set(rc.left, rc.top, m_wnd.GetUsableWidth(), m_wnd.GetUsableHeight());
}

void cWindowPlacement::StoreAll() {
  for (const cWindowPlacement* p : PlacedWindows()) p->Store(p->m_wnd.GetHwnd());
}
