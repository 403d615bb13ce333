/*
 * Brings up windowed DirectDraw, then lets a test overwrite the layer's depth and pixel format
 * while the display keeps its own. SetUp saves the values DDInit chose, and TearDown puts them
 * back before releasing the layer. UseDepth has to run before surfaces are made, filled or read,
 * because those steps take the pixel size from DDState.
 */
#include "tests/game_platform/depth_fixture.h"

#include <cstring>

#include "common/win/mainwindow.h"
#include "game/platform/surfacetable.h"
#include "tests/game_platform/layer_fixture.h"

namespace layer_test {

void DirectDrawDepthTest::SetUp() {
  SetMainWindow(GameWindow());
  ASSERT_TRUE(
      DDInit(0, GameWindow(), 640, 480, DesktopDepth(), 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT));
  m_nOldBpp = DDState.nBpp;
  m_oldFormat = pfSurface;
}

void DirectDrawDepthTest::TearDown() {
  DDState.nBpp = m_nOldBpp;
  DDState.nBytesPerPixel = m_nOldBpp / 8;
  pfSurface = m_oldFormat;
  dwTransColor = 0;
  DDRelease();
  SetMainWindow(nullptr);
}

void DirectDrawDepthTest::UseDepth(int nBpp) {
  DDState.nBpp = nBpp;
  DDState.nBytesPerPixel = nBpp / 8;
  // At 8 bits pfSurface keeps what DDInit left, since pixels there are palette indices without
  // channels.
  if (nBpp == 16) pfSurface = {11, 5, 0, 0, 31, 63, 31, 0};
}

bool DirectDrawDepthTest::MakeSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight) {
  DDPrepareSurface(lpSD);
  DDSURFACEDESC2 sd = {};
  sd.dwSize = sizeof sd;
  sd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  sd.dwWidth = nWidth;
  sd.dwHeight = nHeight;
  sd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  DDPIXELFORMAT& pf = sd.ddpfPixelFormat;
  pf.dwSize = sizeof pf;
  pf.dwFlags = DDPF_RGB;
  pf.dwRGBBitCount = DDState.nBpp;
  if (DDState.nBpp == 8) {
    pf.dwFlags |= DDPF_PALETTEINDEXED8;
  } else {
    // These masks must agree with UseDepth's format: 31 << 11 is 0xF800 and 63 << 5 is 0x07E0.
    pf.dwRBitMask = 0xF800;
    pf.dwGBitMask = 0x07E0;
    pf.dwBBitMask = 0x001F;
  }
  if (FAILED(lpDD->CreateSurface(&sd, &lpSD->lpDD->lpSurface, nullptr))) {
    lpSD->lpDD->lpSurface = nullptr;
    return false;
  }
  lpSD->nWidth = lpSD->nTexWidth = nWidth;
  lpSD->nHeight = lpSD->nTexHeight = nHeight;
  lpSD->nMemory = 1;
  return true;
}

void DirectDrawDepthTest::FillBytes(DDSURFACEDATA* lpSD, BYTE value) {
  cSurfaceLock lock;
  ASSERT_TRUE(lock.Lock(lpSD));
  for (int y = 0; y < lpSD->nHeight; ++y)
    std::memset(static_cast<BYTE*>(lock.Pixels()) + y * lock.Pitch(), value,
                static_cast<size_t>(lpSD->nWidth) * DDState.nBytesPerPixel);
}

DWORD DirectDrawDepthTest::Read(DDSURFACEDATA* lpSD, int x, int y) {
  cSurfaceLock lock;
  // A failed read cannot be mistaken for a pixel, as a byte or word never exceeds 0xFFFF.
  if (!lock.Lock(lpSD) || !lock.Pixels()) return 0xFFFFFFFF;
  const BYTE* row = static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch();
  return DDState.nBpp == 8 ? row[x] : reinterpret_cast<const WORD*>(row)[x];
}

}  // namespace layer_test
