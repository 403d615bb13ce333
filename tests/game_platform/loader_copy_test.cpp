// The DirectDraw loader's own pixel copies: palette indices at 8 bits and 24-bit
// pictures into 16-bit surfaces, both with mirrored cells.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game_platform/depth_fixture.h"
#include "tests/game_platform/layer_fixture.h"

using namespace layer_test;

namespace {

const BYTE kUntouched = 0xEE;

struct Point {
  int x, y;
  DWORD pixel;
};

TEST_F(DirectDrawDepthTest, EightBitIndicesAreCopiedWithMirroredCells) {
  UseDepth(8);
  // Index of source pixel (x, y): 50 y + x, so rows and columns both show.
  Write8BitBitmap("wide.bmp", 100, 4, [](int x, int y) { return static_cast<BYTE>(y * 50 + x); });
  Write8BitBitmap("tall.bmp", 8, 20, [](int x, int y) { return static_cast<BYTE>(y * 8 + x); });
  struct Case {
    const char* path;
    int w, h, mirrorW, mirrorH;
    std::vector<Point> points;
  } cases[] = {
      {"wide.bmp", 100, 4, 0, 0, {{0, 0, 0}, {99, 0, 99}, {5, 3, 155}}},
      // Three whole cells of 32 flip; the last 4 columns are not copied.
      {"wide.bmp", 100, 4, 32, 0,
       {{0, 0, 31}, {31, 0, 0}, {32, 2, 163}, {95, 3, 214}, {96, 1, kUntouched}, {99, 0, kUntouched}}},
      // Two whole cells of 8 rows flip; the copy ends at the partial last cell.
      {"tall.bmp", 8, 20, 0, 8, {{0, 7, 0}, {3, 0, 59}, {5, 8, 125}, {5, 15, 69}, {0, 16, kUntouched}, {7, 19, kUntouched}}},
  };
  for (const Case& c : cases) {
    DDSURFACEDATA sd;
    ASSERT_TRUE(MakeSurface(&sd, c.w, c.h));
    FillBytes(&sd, kUntouched);
    ASSERT_TRUE(DDLoadBitmap(&sd, c.path, 8, 0, c.mirrorW, c.mirrorH));
    EXPECT_EQ(sd.nMirrorWidth, c.mirrorW);
    for (const Point& p : c.points)
      EXPECT_EQ(Read(&sd, p.x, p.y), p.pixel) << c.path << " " << c.mirrorW << "x" << c.mirrorH << " at " << p.x
                                              << "," << p.y;
    DDReleaseSurface(&sd);
  }
}

TEST_F(DirectDrawDepthTest, TwentyFourBitPicturesBecomeSixteenBitPixelsWithTheKeyExact) {
  UseDepth(16);
  dwTransColor = 0xF81F;
  lpDDContext->Trans16[0] = 255;  // blue, green, red of the transparent colour
  lpDDContext->Trans16[1] = 0;
  lpDDContext->Trans16[2] = 255;
  const COLORREF row[8] = {0xFF00FF, 0xFF03FF, 0xFFFFFF, 0x0000FF, 0x00FF00, 0x000000, 0xFF0000, 0x808080};
  Write24BitBitmap("pic.bmp", 8, 2, [&row](int x, int) { return row[x]; });
  struct Case {
    int mirrorW;
    std::vector<Point> points;
  } cases[] = {
      // The key stays the key; a colour that only converts to it moves one blue step down.
      {0, {{0, 0, 0xF81F}, {1, 0, 0xF81E}, {2, 1, 0xFFFF}, {3, 0, 0x001F}, {4, 0, 0x07E0}, {7, 1, 0x7BEF}}},
      {4, {{3, 0, 0xF81F}, {2, 0, 0xF81E}, {1, 1, 0xFFFF}, {0, 0, 0x001F}, {7, 0, 0x07E0}, {6, 0, 0x0000}, {4, 1, 0x7BEF}}},
  };
  for (const Case& c : cases) {
    DDSURFACEDATA sd;
    ASSERT_TRUE(MakeSurface(&sd, 8, 2));
    ASSERT_TRUE(DDLoadBitmap(&sd, "pic.bmp", 16, 0, c.mirrorW, 0));
    for (const Point& p : c.points)
      EXPECT_EQ(Read(&sd, p.x, p.y), p.pixel) << c.mirrorW << " at " << p.x << "," << p.y;
    DDReleaseSurface(&sd);
  }
}

}  // namespace
