// What portable game code asks of the layer beyond the drawing calls: the display it
// runs on, surface sizes, and the DirectDraw steps of showing a frame.
#include "common/win/filedlg.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "game/seam/graphics.h"

namespace {
// Null either when the record has no DirectDraw data or when that data has no surface, so callers
// need test only one pointer.
IDirectDrawSurface7* PrimaryDD() { return sdPrimary.lpDD ? sdPrimary.lpDD->lpSurface : nullptr; }
IDirectDrawSurface7* BackDD() { return sdBackBuffer.lpDD ? sdBackBuffer.lpDD->lpSurface : nullptr; }

int DialogOverDirect3D() { return lpD3DContext ? 1 : 0; }
// Requires DirectDraw without a Direct3D context, so this and DialogOverDirect3D are never both 1.
int DialogOverPalette8() { return lpDD && !lpD3DContext && DDState.nBpp == 8 && DDState.lpPalette ? 1 : 0; }
// With no palette the entry stays all zeros.
PALETTEENTRY DialogEntry0() {
  PALETTEENTRY e = {0, 0, 0, 0};
  if (DDState.lpPalette) DDState.lpPalette->GetEntries(0, 0, 1, &e);
  return e;
}
void SetDialogEntry0(PALETTEENTRY e) {
  if (DDState.lpPalette) DDState.lpPalette->SetEntries(0, 0, 1, &e);
}
const FILEDIALOGDISPLAY kDialogDisplay = {DialogOverDirect3D, DialogOverPalette8, DialogEntry0, SetDialogEntry0};
}  // namespace

const FILEDIALOGDISPLAY* DDDialogDisplay() { return &kDialogDisplay; }

DDDISPLAYINFO DDGetDisplayInfo() {
  return DDDISPLAYINFO{DDState.nBackEnd, DDState.nBpp, DDState.nWindowMode, DDState.nVSync};
}

int DDSurfaceWidth(const DDSURFACEDATA* lpSD) { return lpSD ? lpSD->nWidth : 0; }
int DDSurfaceHeight(const DDSURFACEDATA* lpSD) { return lpSD ? lpSD->nHeight : 0; }

const char* DDPaletteBitmapPath() { return SurfaceDef[SURFACE_PALETTE].szPath; }

// A missing primary counts as not lost, and so does any IsLost result other than
// DDERR_SURFACELOST.
bool DDIsPrimaryLost() {
  IDirectDrawSurface7* lpPrimary = PrimaryDD();
  return lpPrimary && lpPrimary->IsLost() == DDERR_SURFACELOST;
}

HRESULT DDBltToClient(int bWaitVBlank) {
  IDirectDrawSurface7* lpPrimary = PrimaryDD();
  IDirectDrawSurface7* lpBack = BackDD();
  if (!lpDD || !lpPrimary || !lpBack) return E_FAIL;
  // Waiting for the start of the blank lets the copy begin between two refreshes; a failed wait
  // does not stop the copy.
  if (bWaitVBlank) lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
  // A copy: the blit reads the rectangle while the window may move.
  RECT rc = DDClientRect();
  // The null source rectangle takes the whole back buffer, so it is stretched when the client area
  // has another size.
  return lpPrimary->Blt(&rc, lpBack, nullptr, DDBLT_WAIT, nullptr);
}

HRESULT DDFlip() {
  IDirectDrawSurface7* lpPrimary = PrimaryDD();
  if (!lpDD || !lpPrimary) return E_FAIL;
  return lpPrimary->Flip(nullptr, DDFLIP_WAIT);
}

bool DDSetPaletteEntries(const PALETTEENTRY* lpTable, int nFirst, int nCount) {
  // nFirst + nCount may reach 256 but not pass it: 250 and 6 are accepted, 250 and 7 are refused.
  if (!lpDD || !DDState.lpPalette || nFirst < 0 || nCount < 0 || nFirst + nCount > 256) return false;
  // lpTable is the start of the whole table, not of the range: nFirst 10 and nCount 5 send
  // lpTable[10] to lpTable[14] into the same palette slots. The cast is there because SetEntries
  // takes a non-const pointer.
  return SUCCEEDED(DDState.lpPalette->SetEntries(0, nFirst, nCount, const_cast<PALETTEENTRY*>(lpTable + nFirst)));
}
