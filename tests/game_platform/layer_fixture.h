// A 640x480 game window on the virtual display, bitmaps written by the tests, and
// pixel read-back through the layer's own lock.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "game/platform/ddlayer.h"

namespace layer_test {

HWND GameWindow();
int DesktopDepth();

struct Rgb {
  BYTE r, g, b;
};
// The test palette: entry 0 is the transparent magenta, the others distinct colours.
Rgb PaletteColor(int k);
COLORREF PaletteRGB(int k);  // 0xRRGGBB

// An 8-bit palette bitmap: entry k of the colour table at column k % 16, row 8 + k / 16;
// every other pixel is index 0.
void WritePaletteBitmap(const std::string& path);
// An 8-bit bitmap with a grey colour table (entry k is k, k, k); pixel(x, y) gives the
// index, y counted from the top.
void Write8BitBitmap(const std::string& path, int w, int h, const std::function<BYTE(int, int)>& pixel);
// A 24-bit bitmap; pixel(x, y) gives 0xRRGGBB, y counted from the top.
void Write24BitBitmap(const std::string& path, int w, int h, const std::function<COLORREF(int, int)>& pixel);

// The layer kept from one test to the next: whether it is up for the back end, keeping
// the state just set up, putting that state back after a test, and releasing it.
bool KeptLayerIsUp(int nBackEnd);
void KeepLayer(int nBackEnd);
void ResetKeptLayer();
void ReleaseKeptLayer();

// 0xRRGGBB of a pixel (32-bit surfaces), or 0xFFFFFFFF when the surface cannot be locked.
DWORD ReadPixel(DDSURFACEDATA* lpSD, int x, int y);
// A pixel of a 16-bit surface, or 0xFFFFFFFF when the surface cannot be locked.
DWORD ReadWord(DDSURFACEDATA* lpSD, int x, int y);
// Alpha byte of a 32-bit Direct3D texel.
DWORD ReadAlpha(DDSURFACEDATA* lpSD, int x, int y);

}  // namespace layer_test
