// The client rectangle a windowed frame is shown in: the main window sets it as the
// window moves, the thread presenting a frame reads it; each takes it whole.
#include <mutex>

#include "game/platform/ddlayer.h"

namespace {
std::mutex g_clientLock;
}  // namespace

void DDMoveClient(HWND hWnd) {
  RECT rc;
  GetClientRect(hWnd, &rc);
  POINT tl = {rc.left, rc.top}, br = {rc.right, rc.bottom};
  ClientToScreen(hWnd, &tl);
  ClientToScreen(hWnd, &br);
  std::lock_guard<std::mutex> lock(g_clientLock);
  DDState.rcClient = {tl.x, tl.y, br.x, br.y};
}

RECT DDClientRect() {
  std::lock_guard<std::mutex> lock(g_clientLock);
  return DDState.rcClient;
}
