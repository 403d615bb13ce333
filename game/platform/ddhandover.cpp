// Handing the drawing to another thread. Under Wine without its command-stream thread
// each thread draws through a GL context of its own, and a context runs its commands
// only when flushed: a text drawn into a surface and left there is not in it when
// another thread shows the surface.
#include <algorithm>
#include <vector>

#include "game/platform/ddlayer.h"

namespace {
enum { FINISH_LIMIT_MS = 1000 };

// DirectDraw surfaces drawn into since the last hand-over. Only the drawing thread
// changes it, and one thread draws at a time.
std::vector<DDDATA*> g_vDrawn;

// An event at the end of the device's commands: once it has passed, they are done.
void FinishDirect3D() {
  DDSettleDraws();
  IDirect3DQuery9* lpQuery = nullptr;
  if (FAILED(lpDevice->CreateQuery(D3DQUERYTYPE_EVENT, &lpQuery))) return;
  if (SUCCEEDED(lpQuery->Issue(D3DISSUE_END))) {
    const DWORD dwStart = GetTickCount();
    while (lpQuery->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE && GetTickCount() - dwStart < FINISH_LIMIT_MS)
      Sleep(0);
  }
  lpQuery->Release();
}

// DirectDraw has no such event: a lock reads each surface back, which waits for what
// was drawn into it, and the unlock makes those pixels the ones the next thread takes.
void FinishDirectDraw() {
  for (DDDATA* lpPart : g_vDrawn) {
    lpPart->bDrawnInto = false;
    if (!lpPart->lpSurface) continue;
    DDSURFACEDESC2 sd = {};
    sd.dwSize = sizeof sd;
    if (SUCCEEDED(lpPart->lpSurface->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr))) lpPart->lpSurface->Unlock(nullptr);
  }
  g_vDrawn.clear();
}
}  // namespace

void DDHandOver() {
  if (lpD3DContext) {
    if (lpDevice) FinishDirect3D();
    return;
  }
  FinishDirectDraw();
}

void DDNoteDrawn(DDSURFACEDATA* lpSD) {
  if (lpD3DContext || !lpSD || !lpSD->lpDD || lpSD->lpDD->bDrawnInto) return;
  lpSD->lpDD->bDrawnInto = true;
  g_vDrawn.push_back(lpSD->lpDD);
}

void DDForgetDrawn(DDDATA* lpPart) {
  if (!lpPart->bDrawnInto) return;
  lpPart->bDrawnInto = false;
  g_vDrawn.erase(std::remove(g_vDrawn.begin(), g_vDrawn.end(), lpPart), g_vDrawn.end());
}

void DDForgetAllDrawn() {
  for (DDDATA* lpPart : g_vDrawn) lpPart->bDrawnInto = false;
  g_vDrawn.clear();
}

int DDDrawnCount() { return static_cast<int>(g_vDrawn.size()); }
