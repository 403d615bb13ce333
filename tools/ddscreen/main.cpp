// ddscreen [--text] d3d|dd OUT.bmp [HOLD_MS]
// Opens the game's 640x480 window, draws a fixed pattern through the graphics layer
// (fills, keyed sprites, a stretched and a mirrored sprite; with --text the fonts:
// Japanese text, fixed cells with glyphs, a text window and numbers from a digit
// strip), shows the frame and writes the back buffer as a 24-bit BMP.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/bmpfile.h"
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/platform/ddfont.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"

namespace {

// Rows of SurfaceData and SurfaceDef; main defines them before DDInit, which is handed both
// tables.
enum { ROW_SPRITE = 1, ROW_SKIN, ROW_GLYPHS };

const int kFontCount = 3;
Font g_fonts[kFontCount];
DDSURFACEDATA g_strips[kFontCount];

// The n lowest bytes, lowest first: 0xFFD020 with n = 3 appends 20, D0, FF, which is the blue,
// green, red order of a BMP.
void Put(std::vector<BYTE>& v, DWORD x, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}

// False when the file could not be written whole.
bool WriteBmp(const char* lpPath, int w, int h, int bpp, const std::vector<RGBQUAD>& colors,
              const std::vector<BYTE>& rows) {
  static_assert(sizeof(RGBQUAD) == 4, "a colour table entry is 4 bytes, blue first");
  // Callers give the bottom row first and add no padding: widths of 16 at 8 bits and 32 and 640 at
  // 24 bits make 16, 96 and 1920 bytes, all multiples of 4. Another width needs a look at this.
  return WriteWholeFile(lpPath, MakeBmpFile(w, h, bpp, reinterpret_cast<const BYTE*>(colors.data()),
                                            static_cast<int>(colors.size()), rows.data(), rows.size()));
}

// A palette of hue bands; entry 0 is the transparent magenta.
RGBQUAD PaletteColor(int k) {
  if (k == 0) return {255, 0, 255, 0};
  // Eight bands of 32 entries, t running from 0 to 248. Entry 37 is band 1 with t = 40: red and
  // green 40 + 33 = 73, blue 40 / 4 = 10, a dark yellow. The brightest value is 249, so a byte
  // holds it. Bands 6 and 7 are the same greys.
  const int band = k / 32, t = (k % 32) * 8;
  const BYTE ramps[8][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}};
  RGBQUAD q = {};
  q.rgbRed = static_cast<BYTE>(ramps[band][0] ? 40 + t * 215 / 255 : t / 4);
  q.rgbGreen = static_cast<BYTE>(ramps[band][1] ? 40 + t * 215 / 255 : t / 4);
  q.rgbBlue = static_cast<BYTE>(ramps[band][2] ? 40 + t * 215 / 255 : t / 4);
  return q;
}

void WriteAssets() {
  // One level at a time, the outer folder first. A folder that already exists only makes the call
  // fail, which does no harm here.
  CreateDirectoryA("bmp", nullptr);
  CreateDirectoryA("bmp\\plt", nullptr);
  std::vector<RGBQUAD> colors;
  for (int k = 0; k < 256; ++k) colors.push_back(PaletteColor(k));
  std::vector<BYTE> rows;
  // Below 8 rows of entry 0 come all 256 entries, 16 to a row: y = 23, x = 15 gives 15 * 16 + 15 =
  // 255.
  for (int y = 23; y >= 0; --y)
    for (int x = 0; x < 16; ++x) rows.push_back(static_cast<BYTE>(y >= 8 ? (y - 8) * 16 + x : 0));
  WriteBmp(PALETTE_BITMAP_PATH, 16, 24, 8, colors, rows);

  // A 32x32 sprite: an arrow pointing right on magenta, so mirroring shows.
  rows.clear();
  for (int y = 31; y >= 0; --y) {
    for (int x = 0; x < 32; ++x) {
      // Distance from the middle line, which runs between rows 15 and 16, so both have 0. The head
      // narrows from dy up to 13 at x = 16 to dy 0 at x = 29.
      const int dy = y < 16 ? 15 - y : y - 16;
      bool head = x >= 16 && x < 30 && dy <= 29 - x;
      bool shaft = x >= 2 && x < 16 && dy < 5;
      DWORD c = head ? 0xFFD020 : shaft ? 0x2060FF : 0xFF00FF;
      if ((head || shaft) && (x == 2 || dy == 0)) c = 0xFFFFFF;
      Put(rows, c, 3);
    }
  }
  WriteBmp("sprite.bmp", 32, 32, 24, {}, rows);
}

// No WM_QUIT is posted when the window is closed; main's loops end by their counts.
LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hWnd, msg, wp, lp); }

HWND OpenWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "KorvaneGame";
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  // Grows the rectangle by frame and caption so that the client area is 640x480. Its left and top
  // turn negative, hence the differences below.
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  return CreateWindowA("KorvaneGame", "Korvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, rc.right - rc.left,
                       rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void DrawPattern() {
  DDSURFACEDATA* bb = &sdBackBuffer;
  DDSURFACEDATA* sprite = &SurfaceData[ROW_SPRITE];
  for (int i = 0; i < 16; ++i) DDFillRect(bb, i * 40, 0, 40, 480, 192 + (i % 2) * 2);
  // Each row is one band of PaletteColor: entry 37 stands in column 5, row 1, at (122, 42). Entry
  // 0, the transparent one, is left out.
  for (int k = 1; k < 256; ++k) DDFillRect(bb, 32 + (k % 32) * 18, 24 + (k / 32) * 18, 16, 16, k);
  for (int i = 0; i < 8; ++i) DDBltFast(bb, 32 + i * 72, 200, 32, 32, sprite, 0, 0, 1);
  DDBltStretch(bb, 32, 260, 128, 128, sprite, 0, 0, 32, 32, 1);
  // The source starts at its right edge with a negative width, so it is read from right to left.
  // Without a Direct3D context this place stays empty, and the two back ends' pictures differ
  // here.
  if (lpD3DContext) DDBltStretch(bb, 192, 260, 128, 128, sprite, 32, 0, -32, 32, 1);
  DDBltFast(bb, 360, 260, 32, 32, sprite, 0, 0, 0);      // opaque copy keeps the key colour
  DDBltFast(bb, -16, 420, 32, 32, sprite, 0, 0, 1);      // clipped at the left edge
  DDBltFast(bb, 624, 420, 32, 32, sprite, 0, 0, 1);      // clipped at the right edge
  DDFillRect(bb, 400, 300, 200, 120, 100);
  DDFillRect(bb, 420, 320, 160, 80, 228);
}

// The game's kind of font table: a proportional face, fixed cells with picture glyphs
// for the letters, and large digits.
void CreateFonts() {
  DDSURFACEDATA* glyphs = &SurfaceData[ROW_GLYPHS];
  for (int i = 0; i < 26; ++i) {
    DDFillRect(glyphs, i * 16, 0, 16, 20, 0);
    // A 12x16 box whose 6x10 middle is cleared again leaves a frame 3 pixels thick. The colours
    // run from entry 48 to 208 in steps of 32, so letters six apart share one.
    DDFillRect(glyphs, i * 16 + 2, 2, 12, 16, 32 + (i % 6) * 32 + 16);
    DDFillRect(glyphs, i * 16 + 5, 5, 6, 10, 0);
  }
  FONTROW rows[kFontCount] = {
      {"ＭＳ ゴシック", 0, 16, 0, 20, 223, ROW_SKIN, 2, 216, ROW_GLYPHS},
      {"ＭＳ ゴシック", 0, 16, 16, 20, 63, ROW_SKIN, 2, 216, ROW_GLYPHS},
      {"ＭＳ 明朝", 0, 24, 24, 26, 95, ROW_SKIN, 3, 127, ROW_GLYPHS},
  };
  // Before the digit strips, since CreateDigitStrips is handed these fonts.
  CreateTableFonts(g_fonts, rows, kFontCount);
  DDSURFACEDEF defs[kFontCount];
  for (DDSURFACEDEF& d : defs) d = EmptySurfaceDef(0, 0, 1, 0);
  CreateDigitStrips(g_strips, defs, kFontCount, g_fonts, rows);
}

void DrawText() {
  DDSURFACEDATA* bb = &sdBackBuffer;
  DDFillRect(bb, 0, 0, 640, 480, 194);
  g_fonts[0].Draw(bb, 24, 20, "日本語のテキスト：ゲームの文字はこう描かれます。", 0);
  g_fonts[0].DrawF(bb, 24, 48, "得点 %d　残り %d", 12345, 3);
  g_fonts[1].Draw(bb, 24, 84, "ＡＢＣ abc xyz 123\nかなカナ　漢字", 0);
  g_fonts[2].Draw(bb, 24, 140, "大きな文字 0123", 0);
  g_fonts[1].DrawTextWindow(bb, FONT_CENTRE, 220, 0, 0, "ウィンドウの中の文章です。\n二行目もあります。", 8);
  for (int i = 0; i < kFontCount; ++i) {
    // The strip holds the ten digits side by side, so a tenth of its width is one digit.
    const int dw = g_strips[i].nWidth / 10;
    DDDrawNumber(bb, 24, 320 + i * 36, dw, g_strips[i].nHeight, &g_strips[i], 0, 0, 1, 2147483647, 10, 0);
    DDDrawNumber(bb, 360, 320 + i * 36, dw, g_strips[i].nHeight, &g_strips[i], 0, 0, 1, 42, 5, 0);
  }
}

void Show(HWND hWnd) {
  if (lpD3DContext) {
    DDPresent();
    return;
  }
  // The primary surface is the whole screen, so the copy has to be aimed at the window's client
  // area.
  RECT rc = DDState.rcClient;
  sdPrimary.lpDD->lpSurface->Blt(&rc, sdBackBuffer.lpDD->lpSurface, nullptr, DDBLT_WAIT, nullptr);
}

bool SaveBackBuffer(const char* lpPath) {
  const int w = sdBackBuffer.nWidth, h = sdBackBuffer.nHeight;
  cSurfaceLock lock;
  // Only 32-bit pixels can be read below. The dd back end takes the desktop's depth, so on a
  // 16-bit desktop nothing is saved.
  if (!lock.Lock(&sdBackBuffer) || !lock.Pixels() || DDState.nBytesPerPixel != 4) return false;
  std::vector<BYTE> rows;
  for (int y = h - 1; y >= 0; --y) {
    // The pitch is in bytes and may be more than w * 4, so the row is found on a byte pointer
    // before the cast.
    const DWORD* p = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch());
    for (int x = 0; x < w; ++x) Put(rows, p[x], 3);
  }
  return WriteBmp(lpPath, w, h, 24, {}, rows);
}

}  // namespace

int main(int argc, char** argv) {
  const bool bText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  // Dropping the option puts the back end at argv[1] and the output at argv[2] in both modes.
  if (bText) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: ddscreen [--text] d3d|dd OUT.bmp [HOLD_MS]\n");
    return 2;
  }
  const int nBackEnd = std::strcmp(argv[1], "d3d") == 0 ? 1 : 0;
  InitReport("Report_Game.txt");
  InstallWindowsHooks();
  // Before the surfaces are set up, because the palette and the sprite are loaded from these
  // files.
  WriteAssets();
  SurfaceDef[ROW_SPRITE] = FileSurfaceDef("sprite.bmp", 1, 0);
  SurfaceDef[ROW_SKIN] = EmptySurfaceDef(640, 480, 0, 0);
  SurfaceDef[ROW_GLYPHS] = EmptySurfaceDef(26 * 16, 20, 1, 0);

  HWND hWnd = OpenWindow();
  SetMainWindow(hWnd);
  Pump();
  HDC hdc = GetDC(nullptr);
  const int nBpp = nBackEnd ? 32 : GetDeviceCaps(hdc, BITSPIXEL);
  ReleaseDC(nullptr, hdc);
  if (!DDInit(nBackEnd, hWnd, 640, 480, nBpp, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT)) {
    std::fprintf(stderr, "DDInit failed\n");
    return 1;
  }
  WriteDisplayReport();
  const int rows[] = {ROW_SPRITE, ROW_SKIN, ROW_GLYPHS};
  if (!DDLoadPaletteFromFile(PaletteTable, SurfaceDef[SURFACE_PALETTE].szPath) ||
      !DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath) || !DDCreateTableSurfaces(SurfaceData, rows, 3)) {
    std::fprintf(stderr, "surfaces failed\n");
    DDRelease();
    return 1;
  }
  if (bText) {
    // Has to follow DDCreateTableSurfaces: the skin is filled with one grey, and CreateFonts draws
    // into the glyph surface.
    DDFillSurface(&SurfaceData[ROW_SKIN], 228);
    CreateFonts();
  }
  auto draw = [bText] { bText ? DrawText() : DrawPattern(); };
  for (int frame = 0; frame < 3; ++frame) {
    draw();
    Show(hWnd);
    Pump();
    Sleep(100);
  }
  // An optional third argument keeps the shown frame up for an outside screen grab.
  const int nHoldMs = argc > 3 ? std::atoi(argv[3]) : 0;
  // Rounded up to whole steps: 250 runs three times, about 300 ms. Text that is no number gives 0.
  for (int t = 0; t < nHoldMs; t += 100) {
    Pump();
    Sleep(100);
  }
  // Drawn again and not shown, because a presented back buffer need not still hold its frame. The
  // scene is ended before the pixels are read.
  draw();
  DDEndScene();
  const bool bSaved = SaveBackBuffer(argv[2]);
  // Runs without --text too, when CreateFonts was not called. Fonts and strips go before DDRelease
  // ends the layer they belong to.
  for (int i = 0; i < kFontCount; ++i) {
    g_fonts[i].Release();
    DDReleaseSurface(&g_strips[i]);
  }
  DDRelease();
  DestroyWindow(hWnd);
  std::printf("%s %s\n", bSaved ? "saved" : "not saved", argv[2]);
  return bSaved ? 0 : 1;
}
