// DirectDraw set-ups (exclusive full screen and window with clipper) and pixel masks.
#include <cstring>

#include "common/report.h"
#include "game/platform/ddlayer.h"

namespace {

// Brings up DirectDraw, either as an exclusive full screen with a flip chain or as a window with a
// clipper, and works out the pixel masks. Both set-ups go in the same order: record sizes,
// DirectDraw object, primary, back buffer, work surface, then palette or masks, which are set on
// or read from the primary. A step answers 0 or an error code, and the first code ends the set-up
// with whatever was already made left in the globals.
void SetStaticSizes(int nWidth, int nHeight) {
  DDSURFACEDATA* sds[] = {&sdPrimary, &sdBackBuffer, &sdScreenWork};
  const int nMemory[] = {0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    sds[i]->nWidth = sds[i]->nTexWidth = nWidth;
    sds[i]->nHeight = sds[i]->nTexHeight = nHeight;
    sds[i]->nMemory = nMemory[i];
  }
}

int CreateDirectDraw(HWND hWnd, DWORD dwCoop) {
  if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&lpDD), IID_IDirectDraw7, nullptr))) {
    lpDD = nullptr;
    ReportAndErrorLogF("DirectDrawCreateEx Err");
    return 1;
  }
  // Code 2 leaves lpDD set, unlike code 1, because the object exists by now.
  if (FAILED(lpDD->SetCooperativeLevel(hWnd, dwCoop))) {
    ReportAndErrorLogF("SetCooperativeLevel Err");
    return 2;
  }
  return 0;
}

int CreatePrimary(DDSURFACEDESC2* lpDesc) {
  DDPrepareSurface(&sdPrimary);
  if (FAILED(lpDD->CreateSurface(lpDesc, &sdPrimary.lpDD->lpSurface, nullptr))) {
    sdPrimary.lpDD->lpSurface = nullptr;
    ReportAndErrorLogF("Primary CreateSurface Err");
    return 4;
  }
  return 0;
}

int CreateLayerPalette(bool bWindow) {
  PALETTEENTRY pe[256];
  for (int i = 0; i < 256; ++i) {
    // In a window the first and last ten entries stay the system's. PC_EXPLICIT reads red and
    // green as a hardware palette index, so entry 250 has red 250 and green 0.
    bool bSystem = bWindow && (i < 10 || i > 245);
    pe[i].peRed = static_cast<BYTE>(i);
    pe[i].peGreen = bSystem ? 0 : static_cast<BYTE>(i);
    pe[i].peBlue = 0;
    pe[i].peFlags = bSystem ? PC_EXPLICIT : PC_RESERVED;
  }
  if (!bWindow) pe[0].peBlue = 255;
  if (FAILED(lpDD->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, pe, &DDState.lpPalette, nullptr))) {
    DDState.lpPalette = nullptr;
    ReportAndErrorLogF("CreatePalette Err");
    return 6;
  }
  return 0;
}

// Only an 8-bit primary takes the palette; deeper ones need the masks that DDRGBToPixel uses.
int AttachPaletteOrMasks(int nDepth) {
  if (nDepth > 8) {
    // The masks are counted up from zero; a failed Direct3D try may have left a format here.
    pfSurface = {};
    DDGetPixelMasks(&pfSurface);
    return 0;
  }
  if (FAILED(sdPrimary.lpDD->lpSurface->SetPalette(DDState.lpPalette))) {
    ReportAndErrorLogF("SetPalette Err");
    return 7;
  }
  return 0;
}

}  // namespace

int DDFullScreenSetup(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackBufferCount) {
  SetStaticSizes(nWidth, nHeight);
  if (int n = CreateDirectDraw(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE)) return n;
  HRESULT hr = DDERR_GENERIC;
  if (DDState.nVSyncDD) hr = lpDD->SetDisplayMode(nWidth, nHeight, nBpp, DDState.nRefreshRate, 0);
  // Reached when the wanted refresh rate was refused, or not asked for, since hr starts as a
  // failure; rate 0 leaves the choice to the driver.
  if (FAILED(hr)) hr = lpDD->SetDisplayMode(nWidth, nHeight, nBpp, 0, 0);
  if (FAILED(hr)) {
    ReportAndErrorLogF("SetDisplayMode Err");
    return 3;
  }
  DDSURFACEDESC2 sd = {};
  sd.dwSize = sizeof sd;
  sd.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  sd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  sd.dwBackBufferCount = nBackBufferCount == 1 ? 1 : 2;
  if (int n = CreatePrimary(&sd)) return n;
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  DDPrepareSurface(&sdBackBuffer);
  // The back buffer came with the primary's flip chain, so it is fetched and not created.
  if (FAILED(sdPrimary.lpDD->lpSurface->GetAttachedSurface(&caps, &sdBackBuffer.lpDD->lpSurface))) {
    sdBackBuffer.lpDD->lpSurface = nullptr;
    ReportAndErrorLogF("GetAttachedSurface Err");
    return 5;
  }
  if (!DDCreateSurface(&sdScreenWork, nWidth, nHeight, 0, 1, 0, 0, 0)) return 4;
  if (int n = CreateLayerPalette(false)) return n;
  if (int n = AttachPaletteOrMasks(nBpp)) return n;
  DDHideCursor();
  return 0;
}

int DDWindowSetup(HWND hWnd) {
  DDMoveClient(hWnd);
  const RECT rc = DDClientRect();
  const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
  SetStaticSizes(nWidth, nHeight);
  HDC hdc = GetDC(hWnd);
  DDState.nDesktopBpp = GetDeviceCaps(hdc, BITSPIXEL);
  ReleaseDC(hWnd, hdc);

  if (int n = CreateDirectDraw(hWnd, DDSCL_NORMAL)) return n;
  DDSURFACEDESC2 sd = {};
  sd.dwSize = sizeof sd;
  sd.dwFlags = DDSD_CAPS;
  sd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (int n = CreatePrimary(&sd)) return n;
  if (!DDCreateSurface(&sdBackBuffer, nWidth, nHeight, 0, 0, 0, 0, 0)) return 4;
  if (!DDCreateSurface(&sdScreenWork, nWidth, nHeight, 0, 1, 0, 0, 0)) return 4;
  if (int n = CreateLayerPalette(true)) return n;
  // A windowed primary is the desktop itself, so the desktop's depth decides here.
  if (int n = AttachPaletteOrMasks(DDState.nDesktopBpp)) return n;
  if (FAILED(lpDD->CreateClipper(0, &DDState.lpClipper, nullptr))) {
    DDState.lpClipper = nullptr;
    ReportAndErrorLogF("CreateClipper Err");
    return 10;
  }
  if (FAILED(DDState.lpClipper->SetHWnd(0, hWnd))) {
    ReportAndErrorLogF("SetHWnd Err");
    return 11;
  }
  if (FAILED(sdPrimary.lpDD->lpSurface->SetClipper(DDState.lpClipper))) {
    ReportAndErrorLogF("SetClipper Err");
    return 12;
  }
  DDShowCursor();
  return 0;
}

// Adds to the shifts it is given, so they must start at zero. A 565 green mask 0x07E0 has five
// clear bits below it, which gives shift 5 and maximum 63. Without a primary nothing is changed.
void DDGetPixelMasks(PIXELFORMATINFO* lpInfo) {
  if (!lpDD || !sdPrimary.lpDD || !sdPrimary.lpDD->lpSurface) return;
  DDPIXELFORMAT pf = {};
  pf.dwSize = sizeof pf;
  if (FAILED(sdPrimary.lpDD->lpSurface->GetPixelFormat(&pf))) return;
  const DWORD masks[3] = {pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask};
  int* shifts[3] = {&lpInfo->nRedShift, &lpInfo->nGreenShift, &lpInfo->nBlueShift};
  int* maxima[3] = {&lpInfo->nRedMax, &lpInfo->nGreenMax, &lpInfo->nBlueMax};
  for (int c = 0; c < 3; ++c) {
    for (DWORD bit = 0; bit < pf.dwRGBBitCount && bit < 32; ++bit) {
      if (masks[c] & (1u << bit)) {
        *maxima[c] = static_cast<int>(masks[c] >> bit);
        break;
      }
      ++*shifts[c];
    }
  }
}

// Channels are masked, not scaled, so they must already be in the surface's range: on 565, 31, 0,
// 0 gives 0xF800. Under Direct3D the answer is 0.
int DDRGBToPixel(const BYTE* lpRGB) {
  if (lpD3DContext) return 0;
  const PIXELFORMATINFO& pf = pfSurface;
  return (lpRGB[0] & pf.nRedMax) << pf.nRedShift | (lpRGB[1] & pf.nGreenMax) << pf.nGreenShift |
         (lpRGB[2] & pf.nBlueMax) << pf.nBlueShift;
}
