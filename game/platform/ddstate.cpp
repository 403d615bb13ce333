// The layer's one global state and its own surfaces.
#include "game/platform/ddlayer.h"

DDSTATE DDState = {};
DWORD dwTransColor = 0;
IDirectDraw7* lpDD = nullptr;
IDirect3D9* lpD3D = nullptr;
IDirect3DDevice9* lpDevice = nullptr;
D3DCONTEXT* lpD3DContext = nullptr;
DDCONTEXT* lpDDContext = nullptr;
PIXELFORMATINFO pfSurface = {}, pfBackBuffer = {};
cCheckedList<DTDATA*, CLOSE_POST> D3DSurfaceList;
DDSURFACEDATA sdPrimary, sdBackBuffer, sdScreenWork, sdVirBackBuffer, sdWorkSD;
PALETTEENTRY PaletteTable[256] = {};

namespace {
// The contexts outlive a missing DDRelease; COM objects are left to the system at exit.
struct ContextCleanup {
  ~ContextCleanup() {
    delete lpD3DContext;
    lpD3DContext = nullptr;
    delete lpDDContext;
    lpDDContext = nullptr;
  }
} g_cleanup;
}  // namespace

void DDHideCursor() {
  // A cursor already hidden keeps its count: one more step would outlast the next show
  // (a box inside a dialog, a dialog mode that did not come on). The step down tells.
  int n = ShowCursor(FALSE);
  if (n < -1) {
    ShowCursor(TRUE);
    return;
  }
  while (n >= 0) n = ShowCursor(FALSE);
}

void DDShowCursor() {
  while (ShowCursor(TRUE) < 0) {
  }
}
