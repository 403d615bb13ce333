#include "editor/app/placement.h"

#include <algorithm>
#include <vector>

#include "common/win/window.h"

namespace {
std::vector<const cWindowPlacement*>& PlacedWindows() {
  static std::vector<const cWindowPlacement*> placed;
  return placed;
}
}  // namespace

cWindowPlacement::cWindowPlacement(const BASE_WINDOW_CLASS& wnd, cWindowPos& pos, int nKeep)
    : m_wnd(wnd), m_pos(pos), m_nKeep(nKeep) {
  PlacedWindows().push_back(this);
}

cWindowPlacement::~cWindowPlacement() {
  std::vector<const cWindowPlacement*>& placed = PlacedWindows();
  placed.erase(std::remove(placed.begin(), placed.end(), this), placed.end());
}

void cWindowPlacement::Store(HWND hWnd) const {
  RECT rc;
  if (!hWnd || !::GetWindowRect(hWnd, &rc)) return;
  if (m_nKeep == KEEP_USABLE) {
    m_pos.Set(rc.left, rc.top, m_wnd.GetUsableWidth(), m_wnd.GetUsableHeight());
    return;
  }
  RECT client = {0, 0, 0, 0};
  ::GetClientRect(hWnd, &client);
  m_pos.Set(rc.left, rc.top, client.right - client.left, client.bottom - client.top);
}

void cWindowPlacement::StoreAll() {
  for (const cWindowPlacement* p : PlacedWindows()) p->Store(p->m_wnd.GetHwnd());
}
