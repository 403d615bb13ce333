// A dark keyed mask with a round hole cut by copying a surface filled with the layer's
// transparent pixel value, as the stage's sight mask is made: below the hole the picture
// shows, elsewhere the dark.
#include <gtest/gtest.h>

#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

TEST_P(LayerTest, AHoleOfTheTransparentPixelShowsThePictureBelow) {
  LoadRows({ROW_EMPTY});
  DDSURFACEDATA* lpPicture = &SurfaceData[ROW_EMPTY];
  DDSURFACEDATA mask, circle;
  // Both keyed, in system memory on DirectDraw, as the stage makes them.
  ASSERT_TRUE(DDCreateSurface(&mask, 96, 80, 1, 1, 0, 0, 0));
  ASSERT_TRUE(DDCreateSurface(&circle, 32, 32, 1, 1, 0, 0, 0));
  EXPECT_EQ(DDSurfaceWidth(&mask), 96);
  EXPECT_EQ(DDSurfaceHeight(&mask), 80);
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpPicture, 12)));
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(&mask, 16)));
  ASSERT_TRUE(SUCCEEDED(DDFillRectColor(&circle, 0, 0, 32, 32, DDTransparentPixel())));
  DDBltCircle(&mask, 48, 40, 16, 16, 16, 1, &circle, 16, 16, 0);
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpPicture, 0, 0, 64, 64, &mask, 16, 8, 1)));
  DDEndScene();
  const struct Case {
    int x, y;
    COLORREF rgb;
  } cases[] = {
      {32, 32, PaletteRGB(12)},  // the middle of the hole
      {20, 32, PaletteRGB(12)},  // inside near its left edge
      {32, 44, PaletteRGB(12)},  // inside near its bottom
      {2, 2, PaletteRGB(16)},    // far outside
      {18, 18, PaletteRGB(16)},  // a corner of the square around the circle
      {45, 45, PaletteRGB(16)},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPixel(lpPicture, c.x, c.y), c.rgb) << c.x << "," << c.y;
  DDReleaseSurface(&mask);
  DDReleaseSurface(&circle);
}

}  // namespace
