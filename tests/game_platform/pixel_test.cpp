// Software pixel access: writes through the lock reach the surface on both back ends,
// the back-buffer format test, the palette image and the half-blend table.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/game_platform/depth_fixture.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

// Writes 0xRRGGBB (opaque) at (x, y) of a 32-bit surface through the layer's lock.
bool WritePixel(DDSURFACEDATA* lpSD, int x, int y, DWORD rgb) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD) || !lock.Pixels()) return false;
  reinterpret_cast<DWORD*>(static_cast<BYTE*>(lock.Pixels()) + y * lock.Pitch())[x] = 0xFF000000u | rgb;
  return SUCCEEDED(lock.Unlock());
}

// The pixel must be in the surface itself, not only in a copy made for the lock: a blit
// from it (done by the device on Direct3D) carries it.
TEST_P(LayerTest, PixelWrittenThroughTheLockReachesTheSurface) {
  if (m_nBpp != 32) GTEST_SKIP() << "pixels are written as 32-bit here";
  LoadRows({ROW_EMPTY, ROW_EMPTY_KEYED, ROW_CHARA_SYSMEM});
  struct Case {
    const char* name;
    DDSURFACEDATA* lpSD;
  } cases[] = {{"render target", &SurfaceData[ROW_EMPTY]}, {"system memory", &SurfaceData[ROW_CHARA_SYSMEM]}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WritePixel(c.lpSD, 10, 10, 0x123456)) << c.name;
    EXPECT_EQ(ReadPixel(c.lpSD, 10, 10), 0x123456u) << c.name;
    DDSURFACEDATA* lpCopy = &SurfaceData[ROW_EMPTY_KEYED];
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpCopy, 7)));
    ASSERT_TRUE(SUCCEEDED(DDBltFast(lpCopy, 0, 0, 32, 32, c.lpSD, 0, 0, 0))) << c.name;
    DDEndScene();
    EXPECT_EQ(ReadPixel(lpCopy, 10, 10), 0x123456u) << c.name;
    EXPECT_EQ(ReadPixel(lpCopy, 40, 40), PaletteRGB(7)) << c.name;
  }
  ASSERT_TRUE(WritePixel(&sdBackBuffer, 639, 479, 0x654321));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 639, 479), 0x654321u);
}

TEST_P(LayerTest, OnlyAFullScreenBackBufferUsesTheBackBufferFormat) {
  LoadRows({ROW_EMPTY});
  struct Case {
    int nWindowMode;
    DDSURFACEDATA* lpSD;
    bool bResult;
  } cases[] = {{1, &sdBackBuffer, false}, {1, &SurfaceData[ROW_EMPTY], false}, {1, &sdScreenWork, false},
               {0, &sdBackBuffer, true},  {0, &SurfaceData[ROW_EMPTY], false}, {0, &sdVirBackBuffer, false}};
  for (const Case& c : cases) {
    DDState.nWindowMode = c.nWindowMode;
    EXPECT_EQ(DDUsesBackBufferFormat(c.lpSD), c.bResult) << c.nWindowMode;
  }
  DDState.nWindowMode = 1;
}

TEST_P(LayerTest, BlendTableIsReadOnlyOnDirectDraw) {
  BYTE saved[sizeof BlendTable];
  std::memcpy(saved, BlendTable, sizeof saved);
  std::memset(BlendTable, 0x33, sizeof BlendTable);
  testing_support::WriteFile("hbt1.dat", std::string(sizeof BlendTable, '\x44'));
  EXPECT_TRUE(DDLoadBlendTable(BlendTable, "hbt1.dat"));
  EXPECT_EQ(BlendTable[12345], GetParam() == kBackD3D ? 0x33 : 0x44);
  EXPECT_EQ(DDLoadBlendTable(BlendTable, "missing.dat"), GetParam() == kBackD3D);
  std::memcpy(BlendTable, saved, sizeof saved);
}

// A table the test makes: b over a gives (3a + b) mod 256, so swapped indices show.
BYTE Blend(int a, int b) { return static_cast<BYTE>((3 * a + b) & 0xFF); }

TEST_F(DirectDrawDepthTest, HalfBlendTableFileIsLoadedWholeAndLooksUpBOverA) {
  UseDepth(8);
  std::filesystem::create_directories("bmp/hbt");
  std::string bytes(65536, '\0');
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) bytes[a * 256 + b] = static_cast<char>(Blend(a, b));
  testing_support::WriteFile("bmp/hbt/hbt1.dat", bytes);
  std::memset(BlendTable, 0, sizeof BlendTable);
  ASSERT_TRUE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt1.dat"));
  EXPECT_EQ(std::memcmp(BlendTable, bytes.data(), bytes.size()), 0);

  // Applied over an 8-bit surface: destination index a, source index b, through the lock.
  DDSURFACEDATA dest;
  ASSERT_TRUE(MakeSurface(&dest, 16, 16));
  {
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(&dest));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        BYTE& px = static_cast<BYTE*>(lock.Pixels())[y * lock.Pitch() + x];
        px = static_cast<BYTE>(y * 16 + x);
        px = BlendTable[px * 256 + 200];
      }
  }
  struct Point {
    int x, y;
  } points[] = {{0, 0}, {15, 0}, {3, 7}, {15, 15}};
  for (const Point& p : points) EXPECT_EQ(Read(&dest, p.x, p.y), Blend(p.y * 16 + p.x, 200)) << p.x << "," << p.y;
  DDReleaseSurface(&dest);

  // A short file replaces its own bytes only; a missing one nothing.
  testing_support::WriteFile("bmp/hbt/hbt2.dat", std::string(1000, '\x11'));
  ASSERT_TRUE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt2.dat"));
  EXPECT_EQ(BlendTable[999], 0x11);
  EXPECT_EQ(BlendTable[1000], Blend(3, 232));
  EXPECT_FALSE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt3.dat"));
  EXPECT_EQ(BlendTable[999], 0x11);
  std::memset(BlendTable, 0, sizeof BlendTable);
}

TEST_F(DirectDrawDepthTest, PaletteImageGivesRawChannelsAt16BitsAndNothingAt8Or24) {
  PALETTEENTRY table[256];
  UseDepth(16);
  DDSURFACEDATA image;
  ASSERT_TRUE(MakeSurface(&image, 16, 24));
  {
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(&image));
    for (int k = 0; k < 256; ++k) {
      WORD* row = reinterpret_cast<WORD*>(static_cast<BYTE*>(lock.Pixels()) + (8 + k / 16) * lock.Pitch());
      row[k % 16] = static_cast<WORD>((k % 32) << 11 | (k % 64) << 5 | (31 - k % 32));
    }
  }
  for (PALETTEENTRY& e : table) e = {9, 9, 9, 7};
  EXPECT_EQ(DDGetPaletteFromSurface(table, &image), 1);
  struct Case {
    int k;
    BYTE r, g, b;
  } cases[] = {{0, 0, 0, 31}, {1, 1, 1, 30}, {63, 31, 63, 0}, {255, 31, 63, 0}, {100, 4, 36, 27}};
  for (const Case& c : cases) {
    EXPECT_EQ(table[c.k].peRed, c.r) << c.k;
    EXPECT_EQ(table[c.k].peGreen, c.g) << c.k;
    EXPECT_EQ(table[c.k].peBlue, c.b) << c.k;
    EXPECT_EQ(table[c.k].peFlags, 7) << c.k;  // left
  }
  for (int nBpp : {8, 24}) {
    UseDepth(nBpp);
    for (PALETTEENTRY& e : table) e = {9, 9, 9, 7};
    EXPECT_EQ(DDGetPaletteFromSurface(table, &image), 1);
    EXPECT_EQ(table[100].peRed, 9) << nBpp;
    EXPECT_EQ(table[0].peBlue, 9) << nBpp;
  }
  UseDepth(16);
  DDReleaseSurface(&image);
}

}  // namespace
