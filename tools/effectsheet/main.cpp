// effectsheet d3d|dd OUT.bmp
// Opens the game's 640x480 window and draws one frame of every effect of the graphics
// layer into its own 160x120 tile, from a small picture made here, each tile labelled;
// then writes the back buffer as a 24-bit BMP.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/bmpfile.h"
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/platform/ddfont.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"

namespace {

// Rows of SurfaceDef and SurfaceData: main fills the first, and DDCreateTableSurfaces then loads
// exactly these three into the second.
enum { ROW_SCENE = 1, ROW_SPRITE, ROW_OTHER };
// Four tiles fit across (640 / 160) and four down (480 / 120), so the sheet has 16 slots.
const int TW = 160, TH = 120;

// Appends the low n bytes, lowest first. A 0xRRGGBB colour with n = 3 therefore comes out as blue,
// green, red, the order a 24-bit BMP wants.
void Put(std::vector<BYTE>& v, DWORD x, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}

// A 24-bit (or, with colours, 8-bit) BMP; false when it could not be written whole.
bool WriteBmp(const char* lpPath, int w, int h, int bpp, const std::vector<RGBQUAD>& colors,
              const std::vector<BYTE>& rows) {
  static_assert(sizeof(RGBQUAD) == 4, "a colour table entry is 4 bytes, blue first");
  return WriteWholeFile(lpPath, MakeBmpFile(w, h, bpp, reinterpret_cast<const BYTE*>(colors.data()),
                                            static_cast<int>(colors.size()), rows.data(), rows.size()));
}

// A 24-bit picture from a function of (x, y), top row first.
bool WritePicture(const char* lpPath, int w, int h, DWORD (*f)(int, int)) {
  std::vector<BYTE> rows;
  // BMP rows are stored bottom up, so the walk starts at the last row and f still sees y = 0 as
  // the top.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) Put(rows, f(x, y), 3);
    // Each BMP row must end on a 4-byte boundary. A width of 50 gives 150 bytes and 2 of padding;
    // the outer % 4 turns a padding of 4 into 0 for widths such as 48.
    rows.insert(rows.end(), (4 - (w * 3) % 4) % 4, 0);
  }
  return WriteBmp(lpPath, w, h, 24, {}, rows);
}

// Palette: entry 0 the transparent magenta, then ramps of hues.
RGBQUAD PaletteColor(int k) {
  if (k == 0) return {255, 0, 255, 0};
  // Eight bands of 32 entries, t running from 0 to 248 within each. Entry 16 is band 0 with t =
  // 128: red is 40 + 107 = 147, green and blue are 32. The highest value is 40 + 209 = 249, so a
  // byte holds it.
  const int band = k / 32, t = (k % 32) * 8;
  const BYTE ramps[8][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}};
  auto c = [&](int i) { return static_cast<BYTE>(ramps[band][i] ? 40 + t * 215 / 255 : t / 4); };
  return {c(2), c(1), c(0), 0};  // blue, green, red
}

// A landscape: sky, sun, hills, a brick ground and a house.
DWORD Scene(int x, int y) {
  // The tests run front to back, and the first that matches wins: sun, house, ground, hill, then
  // sky.
  const int dx = x - 120, dy = y - 30;
  if (dx * dx + dy * dy < 14 * 14) return 0xFFD840;
  // The two waves keep the crest between about y 62 and 94, always above the ground that starts at
  // y 100.
  const int hill = 78 + static_cast<int>(10 * std::sin(x / 17.0)) + static_cast<int>(6 * std::sin(x / 7.0));
  if (x >= 28 && x < 62 && y >= 62 && y < 92) {
    // The roof's lower edge slopes from y 70 at x = 45 down to y 78 at both walls.
    if (y < 70 + (x < 45 ? 45 - x : x - 45) / 2) return 0x6090FF;
    if (x >= 40 && x < 50 && y >= 78) return 0x603010;
    return (x / 4 + y / 4) % 2 ? 0xE0E0E0 : 0xC8C8D0;
  }
  // Bricks of 10x5 pixels; the row's parity swaps the two colours so that the joints don't line
  // up.
  if (y >= 100) return ((x / 10 + (y / 5) % 2) % 2) ? 0xB04828 : 0x903820;
  if (y >= hill) return 0x208020 + static_cast<DWORD>((y - hill) * 3) * 0x000300;
  // Red and green gain 1 per row. Rows from 100 on have already returned, so neither byte can
  // carry into the next.
  return 0x3070F0 + static_cast<DWORD>(y) * 0x010100;
}

// A 48x48 star on the transparent colour.
DWORD Sprite(int x, int y) {
  // 23.5 is the middle of pixels 0 to 47, which keeps the star centred.
  const double cx = x - 23.5, cy = y - 23.5, a = std::atan2(cy, cx), r = std::sqrt(cx * cx + cy * cy);
  // The cosine peaks five times per turn, giving five points. The edge swings between radius 5 and
  // 23, so the tips stay inside the 48x48 picture.
  const double edge = 14 + 9 * std::cos(5 * a);
  if (r > edge) return 0xFF00FF;
  // The 3-pixel rim is tested before the white core, so it also wins in the notches, where the
  // edge comes closer than 6 pixels to the centre.
  return r > edge - 3 ? 0x402000 : (r < 6 ? 0xFFFFFF : 0xFFC020);
}

DWORD Other(int x, int y) { return ((x / 20 + y / 20) % 2) ? 0xF0F0F0 : 0x2040A0; }

void WriteAssets() {
  // The parent folder has to come first. The results are ignored because a folder left by an
  // earlier run makes the call fail harmlessly.
  CreateDirectoryA("bmp", nullptr);
  CreateDirectoryA("bmp\\plt", nullptr);
  std::vector<RGBQUAD> colors;
  for (int k = 0; k < 256; ++k) colors.push_back(PaletteColor(k));
  std::vector<BYTE> rows;
  // The top 8 rows hold index 0 and the 16 below hold each index once: y = 8 gives 0 to 15, and y
  // = 23 ends at 255. Rows of 16 bytes need no padding.
  for (int y = 23; y >= 0; --y)
    for (int x = 0; x < 16; ++x) rows.push_back(static_cast<BYTE>(y >= 8 ? (y - 8) * 16 + x : 0));
  WriteBmp(PALETTE_BITMAP_PATH, 16, 24, 8, colors, rows);
  WritePicture("scene.bmp", TW, TH, Scene);
  WritePicture("sprite.bmp", 48, 48, Sprite);
  WritePicture("other.bmp", TW, TH, Other);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hWnd, msg, wp, lp); }

HWND OpenWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "KorvaneGame";
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  // Grows the rectangle by the frame and caption so that the client area is 640x480. Left and top
  // turn negative, hence the differences taken below.
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  return CreateWindowA("KorvaneGame", "Korvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, rc.right - rc.left,
                       rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
}

// Empties the message queue without waiting, so the window handles what its creation posted before
// the graphics layer starts on it.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The back buffer's pixels (0x00RRGGBB), read through the layer's lock; empty when it cannot be read.
std::vector<DWORD> ReadBack() {
  std::vector<DWORD> v;
  DDEndScene();
  cSurfaceLock lock;
  // The code below reads pixels as DWORDs, so any other depth counts as unreadable. Callers test
  // for the empty vector.
  if (!lock.Lock(&sdBackBuffer) || !lock.Pixels() || DDState.nBytesPerPixel != 4) return v;
  for (int y = 0; y < 480; ++y) {
    // Pitch is in bytes and may exceed 640 * 4, so the row is found on a BYTE pointer before the
    // cast.
    const DWORD* p = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch());
    for (int x = 0; x < 640; ++x) v.push_back(p[x] & 0xFFFFFF);
  }
  return v;
}

// A fade shown full screen, taken at its second step and shrunk into a tile.
std::vector<DWORD> FadeFrame(bool bIn, double dStep) {
  DDSURFACEDATA* scene = &SurfaceData[ROW_SCENE];
  PALETTEENTRY out[256];
  // The fades get this scratch table to work on, apart from the PaletteTable they also take as a
  // source.
  std::memcpy(out, PaletteTable, sizeof out);
  DDFadeOut(out, 0, 255, 0, 0, 0, dStep, PaletteTable, 1);  // start both fades afresh
  DDFadeIn(out, 0, 255, 0, 0, 0, dStep, PaletteTable, 1);
  for (int i = 0; i < 2; ++i) {
    // Drawn again before each step, so the step starts from the plain picture and not from the
    // result of the one before.
    DDBltStretch(&sdBackBuffer, 0, 0, 640, 480, scene, 0, 0, TW, TH, 0);
    if (bIn)
      DDFadeIn(out, 0, 255, 0, 0, 0, dStep, PaletteTable, 0);
    else
      DDFadeOut(out, 0, 255, 0, 0, 0, dStep, PaletteTable, 0);
  }
  const std::vector<DWORD> full = ReadBack();
  std::vector<DWORD> tile;
  if (full.empty()) return tile;
  // Takes one pixel from each 4x4 block. The last tile pixel (159, 119) reads (637, 477), still
  // inside the frame.
  for (int y = 0; y < TH; ++y)
    for (int x = 0; x < TW; ++x) tile.push_back(full[(y * 4 + 1) * 640 + x * 4 + 1]);
  return tile;
}

bool PutTile(int tx, int ty, const std::vector<DWORD>& tile) {
  if (tile.empty()) return false;
  cSurfaceLock lock;
  if (!lock.Lock(&sdBackBuffer) || !lock.Pixels() || DDState.nBytesPerPixel != 4) return false;
  for (int y = 0; y < TH; ++y) {
    DWORD* p = reinterpret_cast<DWORD*>(static_cast<BYTE*>(lock.Pixels()) + (ty + y) * lock.Pitch());
    // ReadBack masked off the top byte; here it is set to full again.
    for (int x = 0; x < TW; ++x) p[tx + x] = 0xFF000000u | tile[y * TW + x];
  }
  return true;
}

struct TILE {
  const char* lpLabel;
  int x, y;
};

void DrawSheet(Font* font) {
  DDSURFACEDATA* bb = &sdBackBuffer;
  DDSURFACEDATA* scene = &SurfaceData[ROW_SCENE];
  DDSURFACEDATA* sprite = &SurfaceData[ROW_SPRITE];
  DDSURFACEDATA* other = &SurfaceData[ROW_OTHER];
  // Both fades use the whole back buffer, so they are captured before anything is laid out, and
  // the clear below removes their traces.
  const std::vector<DWORD> fadeOut = FadeFrame(false, 45), fadeIn = FadeFrame(true, 30);
  DDFillRect(bb, 0, 0, 640, 480, 16);
  std::vector<TILE> tiles;
  int nSlot = 0;
  const int kTintSlot = 12;  // bottom left
  // Hands out slots left to right, top to bottom: slot 5 lies at (160, 120). It returns a copy, so
  // t stays valid when the vector grows. Fifteen calls plus the reserved tint slot fill the sheet.
  auto tile = [&](const char* lpLabel) {
    if (nSlot == kTintSlot) ++nSlot;
    tiles.push_back({lpLabel, (nSlot % 4) * TW, (nSlot / 4) * TH});
    ++nSlot;
    return tiles.back();
  };
  // Direct3D tints its whole target, so the tint goes first and the others cover it.
  const TILE tint = {lpD3DContext ? "tint" : "tint (Direct3D only)", (kTintSlot % 4) * TW, (kTintSlot / 4) * TH};
  DDBltFast(bb, tint.x, tint.y, TW, TH, scene, 0, 0, 0);
  DDChangeColor(bb, 0, 0, 640, 480, 110, 255, 40, 0);
  // These two fills cover everything but the tint tile at (0, 360): first the rest of the bottom
  // row, then the three rows above.
  DDFillRect(bb, TW, 3 * TH, 3 * TW, TH, 16);
  DDFillRect(bb, 0, 0, 640, 3 * TH, 16);

  TILE t = tile("picture");
  DDBltFast(bb, t.x, t.y, TW, TH, scene, 0, 0, 0);
  t = tile("wave");
  // Leaves 6 rows free at top and bottom as room for the wave, and starts 6 rows down in the
  // source so the picture keeps its place.
  DDBltWave(bb, t.x, t.y + 6, TW, TH - 12, 2, 6.0, 40, 1, scene, 0, 6, 0, 1);
  t = tile("stripe");
  DDBltStripe(bb, t.x + 6, t.y, TW - 12, TH, 10, 5, scene, 6, 0, 0, 0);
  t = tile("squeeze");
  DDBltSqueeze(bb, t.x, t.y, TW, TH, scene, 0, 0, other, 0, 0, TW, TH, 0, 100, 0);
  t = tile("split");
  DDBltSplit(bb, t.x + 8, t.y + 8, TW - 16, TH - 16, scene, 8, 8, 5, 0);
  t = tile("circle");
  DDBltCircle(bb, t.x + 80, t.y + 60, 80, 60, 46, 1, scene, 80, 60, 0);
  t = tile("fade out");
  PutTile(t.x, t.y, fadeOut);
  t = tile("fade in");
  PutTile(t.x, t.y, fadeIn);
  t = tile("blur");
  DDBlurBlt(bb, t.x, t.y, TW, TH, 3, 3, scene, 0, 0, 0);
  t = tile("mosaic");
  DDEffectBlt(bb, t.x, t.y, TW, TH, 8, scene, 0, 0, 0);
  t = tile("lens");
  DDBltFast(bb, t.x, t.y, TW, TH, scene, 0, 0, 0);
  // Laid over the plain picture with the same offset (60, 70) in target and source, so the lens
  // shows the spot it covers.
  DDLensBlt(bb, t.x + 60, t.y + 70, 42, 20, scene, 60, 70, 0);
  t = tile("colour blend");
  DDColorBlendBlt(bb, t.x, t.y, TW, TH, scene, 0, 0, 0, PaletteTable, BlendTable, 150, 2);
  t = tile("half");
  DDBltFast(bb, t.x, t.y, TW, TH, scene, 0, 0, 0);
  DDHalfBlt(bb, t.x + 20, t.y + 20, TW - 40, TH - 40, other, 0, 0, 0, BlendTable);
  // Added directly because its place was fixed beforehand; going through tile() would use up
  // another slot.
  tiles.push_back(tint);
  t = tile("rotate");
  DDBltFast(bb, t.x, t.y, TW, TH, scene, 0, 0, 0);
  DDBltRotate(bb, t.x + 80, t.y + 60, 48, 48, 24, 24, 30, sprite, 0, 0, 1);
  t = tile("frame");
  DDDrawFrame(bb, t.x + 24, t.y + 24, TW - 48, TH - 48, scene, 4, 231);
  // Labels come after all effects so that none is drawn over. The plate allows 7 pixels per
  // character, half the font's height of 14, plus a margin: "wave" gets 4 * 7 + 6 = 34.
  for (const TILE& l : tiles) {
    DDFillRect(bb, l.x + 2, l.y + TH - 19, static_cast<int>(std::strlen(l.lpLabel)) * 7 + 6, 17, 16);
    font->Draw(bb, l.x + 5, l.y + TH - 18, l.lpLabel, 1);
  }
  // Each line is 2 pixels thick and straddles a border: i = 1 covers columns 159 and 160.
  for (int i = 1; i < 4; ++i) {
    DDFillRect(bb, i * TW - 1, 0, 2, 480, 224);
    DDFillRect(bb, 0, i * TH - 1, 640, 2, 224);
  }
}

bool SaveBackBuffer(const char* lpPath) {
  const std::vector<DWORD> px = ReadBack();
  if (px.empty()) return false;
  std::vector<BYTE> rows;
  // Bottom row first again; 640 * 3 = 1920 bytes is a multiple of 4, so no padding is added.
  for (int y = 479; y >= 0; --y)
    for (int x = 0; x < 640; ++x) Put(rows, px[y * 640 + x], 3);
  return WriteBmp(lpPath, 640, 480, 24, {}, rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: effectsheet d3d|dd OUT.bmp\n");
    return 2;
  }
  // Any word other than "d3d" selects back end 0.
  const int nBackEnd = std::strcmp(argv[1], "d3d") == 0 ? 1 : 0;
  InitReport("Report_Game.txt");
  InstallWindowsHooks();
  // The pictures must be on disk before the palette and surfaces are loaded from them below.
  WriteAssets();
  SurfaceDef[ROW_SCENE] = FileSurfaceDef("scene.bmp", 0, 0);
  SurfaceDef[ROW_SPRITE] = FileSurfaceDef("sprite.bmp", 1, 0);
  SurfaceDef[ROW_OTHER] = FileSurfaceDef("other.bmp", 0, 0);

  HWND hWnd = OpenWindow();
  SetMainWindow(hWnd);
  Pump();
  if (!DDInit(nBackEnd, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT)) {
    std::fprintf(stderr, "DDInit failed\n");
    return 1;
  }
  const int rows[] = {ROW_SCENE, ROW_SPRITE, ROW_OTHER};
  // The || chain stops at the first failure, so surfaces are created only once the palette and the
  // transparent colour are set.
  if (!DDLoadPaletteFromFile(PaletteTable, SurfaceDef[SURFACE_PALETTE].szPath) ||
      !DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath) || !DDCreateTableSurfaces(SurfaceData, rows, 3)) {
    std::fprintf(stderr, "surfaces failed\n");
    DDRelease();
    return 1;
  }
  Font font;
  font.Create("ＭＳ ゴシック", 0, 14, 0, 16, 254, nullptr, 0, 0, nullptr);
  DrawSheet(&font);
  // The pixels must be read while the layer still exists, so saving precedes both releases, and
  // the window goes last.
  const bool bSaved = SaveBackBuffer(argv[2]);
  font.Release();
  DDRelease();
  DestroyWindow(hWnd);
  std::printf("%s %s\n", bSaved ? "saved" : "not saved", argv[2]);
  return bSaved ? 0 : 1;
}
