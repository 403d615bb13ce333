/*
 * Builds byte-exact bitmaps in memory for the tests to load, supplies one window for the layer to
 * draw in, and reads pixels back through a surface lock. The bitmap writers share one header
 * builder and then append colour table and rows in file order. A layer set up once can serve
 * several tests: KeepLayer copies its contexts, ResetKeptLayer puts those copies back after a
 * test, and ReleaseKeptLayer ends the arrangement. KeepLayer must therefore run before a test
 * changes any setting.
 */
#include "tests/game_platform/layer_fixture.h"

#include <cstdint>
#include <vector>

#include "game/platform/surfacetable.h"
#include "tests/support/test_support.h"

namespace layer_test {

namespace {
LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hWnd, msg, wp, lp); }

// Low byte first, as the bitmap format stores its numbers: 0x1234 goes out as 34 12.
void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

std::string BmpHeaders(int w, int h, int bpp, int nColors, int nStride) {
  // Pixels start after both headers and the 4-byte colour entries: 54 + 256 * 4 = 1078 for 8-bit,
  // 54 for 24-bit.
  const uint32_t nOff = 14 + 40 + nColors * 4;
  std::string s = "BM";
  Put32(s, nOff + nStride * h);
  Put32(s, 0);
  Put32(s, nOff);
  Put32(s, 40);
  Put32(s, w);
  // A positive height means the bottom row is stored first, so the writers count rows down from h
  // - 1.
  Put32(s, h);
  Put16(s, 1);
  Put16(s, bpp);
  Put32(s, 0);
  Put32(s, nStride * h);
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, nColors);
  Put32(s, 0);
  return s;
}
}  // namespace

HWND GameWindow() {
  static HWND hWnd = nullptr;
  if (hWnd) return hWnd;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "KorvaneGameTest";
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  // CreateWindowA takes the outer size, so the rectangle grows by the frame to leave a 640x480
  // client area.
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  hWnd = CreateWindowA("KorvaneGameTest", "Korvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, rc.right - rc.left,
                       rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return hWnd;
}

int DesktopDepth() {
  HDC hdc = GetDC(nullptr);
  int n = GetDeviceCaps(hdc, BITSPIXEL);
  ReleaseDC(nullptr, hdc);
  return n;
}

// Red is k itself, which keeps entries 1 to 255 distinct; entry 100 is (100, 116, 155), since 3700
// & 0xFF is 116.
Rgb PaletteColor(int k) {
  if (k == 0) return {255, 0, 255};
  return {static_cast<BYTE>(k), static_cast<BYTE>((k * 37) & 0xFF), static_cast<BYTE>(255 - k)};
}

// Red goes in the high byte, the reverse of the Windows RGB macro: entry 5 gives 0x05B9FA.
COLORREF PaletteRGB(int k) {
  Rgb c = PaletteColor(k);
  return static_cast<COLORREF>(c.r) << 16 | static_cast<COLORREF>(c.g) << 8 | c.b;
}

void WritePaletteBitmap(const std::string& path) {
  const int w = 16, h = 24, stride = 16;
  std::string s = BmpHeaders(w, h, 8, 256, stride);
  for (int k = 0; k < 256; ++k) {
    Rgb c = PaletteColor(k);
    s += static_cast<char>(c.b);
    s += static_cast<char>(c.g);
    s += static_cast<char>(c.r);
    s += '\0';
  }
  // Entry 100 lands at column 4, row 14: (14 - 8) * 16 + 4 = 100.
  for (int row = h - 1; row >= 0; --row)
    for (int x = 0; x < w; ++x) s += static_cast<char>(row >= 8 ? (row - 8) * 16 + x : 0);
  testing_support::WriteFile(path, s);
}

void Write8BitBitmap(const std::string& path, int w, int h, const std::function<BYTE(int, int)>& pixel) {
  // Rows are padded to a multiple of 4 bytes: a width of 5 gives a stride of 8, with 3 zero bytes.
  const int stride = (w + 3) & ~3;
  std::string s = BmpHeaders(w, h, 8, 256, stride);
  for (int k = 0; k < 256; ++k) s.append({static_cast<char>(k), static_cast<char>(k), static_cast<char>(k), '\0'});
  for (int row = h - 1; row >= 0; --row) {
    for (int x = 0; x < w; ++x) s += static_cast<char>(pixel(x, row));
    s.append(stride - w, '\0');
  }
  testing_support::WriteFile(path, s);
}

void Write24BitBitmap(const std::string& path, int w, int h, const std::function<COLORREF(int, int)>& pixel) {
  const int stride = (w * 3 + 3) & ~3;
  std::string s = BmpHeaders(w, h, 24, 0, stride);
  for (int row = h - 1; row >= 0; --row) {
    for (int x = 0; x < w; ++x) {
      COLORREF c = pixel(x, row);
      s += static_cast<char>(c & 0xFF);
      s += static_cast<char>((c >> 8) & 0xFF);
      s += static_cast<char>((c >> 16) & 0xFF);
    }
    s.append(stride - w * 3, '\0');
  }
  testing_support::WriteFile(path, s);
}

namespace {
int s_nKeptBackEnd = -1;
D3DCONTEXT s_keptD3D;
DDCONTEXT s_keptDD;
}  // namespace

bool KeptLayerIsUp(int nBackEnd) {
  // The remembered number is not enough, because a test may call DDRelease itself; the live
  // pointer shows whether the layer still stands.
  return s_nKeptBackEnd == nBackEnd && (nBackEnd ? lpDevice != nullptr : lpDD != nullptr);
}

void KeepLayer(int nBackEnd) {
  s_nKeptBackEnd = nBackEnd;
  if (lpD3DContext) s_keptD3D = *lpD3DContext;
  if (lpDDContext) s_keptDD = *lpDDContext;
}

// The surfaces a test made go, and the settings it changed (texture rules, blend
// operations, colour keys, the virtual back buffer) return to those of a fresh set-up.
void ResetKeptLayer() {
  DDEndScene();
  DDUseVirBackBuffer(0);
  for (DDSURFACEDATA& sd : SurfaceData) DDReleaseSurface(&sd);
  if (lpD3DContext) *lpD3DContext = s_keptD3D;
  if (lpDDContext) *lpDDContext = s_keptDD;
}

void ReleaseKeptLayer() {
  DDRelease();
  // -1 matches neither back end, so the next check reports that no layer is kept.
  s_nKeptBackEnd = -1;
}

namespace {
DWORD ReadRaw(DDSURFACEDATA* lpSD, int x, int y) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD) || !lock.Pixels()) return 0xFFFFFFFF;
  // The pitch counts bytes, so the row is found through a byte pointer before x counts whole
  // pixels.
  const BYTE* row = static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch();
  return reinterpret_cast<const DWORD*>(row)[x];
}
}  // namespace

DWORD ReadPixel(DDSURFACEDATA* lpSD, int x, int y) {
  DWORD v = ReadRaw(lpSD, x, y);
  return v == 0xFFFFFFFF ? v : (v & 0xFFFFFF);
}

DWORD ReadWord(DDSURFACEDATA* lpSD, int x, int y) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD) || !lock.Pixels()) return 0xFFFFFFFF;
  const BYTE* row = static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch();
  return reinterpret_cast<const WORD*>(row)[x];
}

DWORD ReadAlpha(DDSURFACEDATA* lpSD, int x, int y) { return ReadRaw(lpSD, x, y) >> 24; }

}  // namespace layer_test
