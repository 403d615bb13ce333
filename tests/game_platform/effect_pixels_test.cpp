// Blur, mosaic, lens and the screen fades on a 640x480 back buffer of each back end:
// read-back pixels match the portable arithmetic run on snapshots of the same surfaces.
#include <gtest/gtest.h>

#include "game/pixel/blur.h"
#include "game/pixel/fade.h"
#include "game/pixel/lens.h"
#include "game/pixel/mosaic.h"
#include "tests/game_platform/effect_fixture.h"

using namespace layer_test;

namespace {

// Points spread over the screen, corners included.
const POINT kProbes[] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {321, 237}, {17, 400}, {600, 33}};

TEST_P(EffectTest, FullScreenBlur) {
  Snapshot want(&sdBackBuffer);
  const Snapshot src(&m_capture);
  ASSERT_TRUE(want.Ok() && src.Ok());
  BlurPixels(want.Buf(), 0, 0, 640, 480, 3, 2, src.Buf(), 0, 0, PIXELKEY{}, DDEffectLayout(&sdBackBuffer));
  EXPECT_TRUE(DDBlurBlt(&sdBackBuffer, 0, 0, 640, 480, 3, 2, &m_capture, 0, 0, 0));
  for (const POINT& p : kProbes) EXPECT_EQ(want.Rgb(p.x, p.y), ReadPixel(&sdBackBuffer, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_NE(BackPattern(321, 237) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 321, 237));
}

TEST_P(EffectTest, BlurWithoutRadiusIsDoneWithoutDrawing) {
  EXPECT_TRUE(DDBlurBlt(&sdBackBuffer, 0, 0, 640, 480, 0, 2, &m_capture, 0, 0, 0));
  EXPECT_EQ(BackPattern(5, 5) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 5, 5));
}

TEST_P(EffectTest, FullScreenMosaic) {
  Snapshot want(&sdBackBuffer);
  const Snapshot src(&m_capture);
  MosaicPixels(want.Buf(), 0, 0, 640, 480, 24, src.Buf(), 0, 0, PIXELKEY{}, DDEffectLayout(&sdBackBuffer), true);
  EXPECT_TRUE(DDEffectBlt(&sdBackBuffer, 0, 0, 640, 480, 24, &m_capture, 0, 0, 0));
  for (const POINT& p : kProbes) EXPECT_EQ(want.Rgb(p.x, p.y), ReadPixel(&sdBackBuffer, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 24, 24), ReadPixel(&sdBackBuffer, 47, 47));  // one block
}

TEST_P(EffectTest, LensOverTheScreen) {
  Snapshot want(&sdBackBuffer);
  const Snapshot src(&m_capture);
  ASSERT_TRUE(LensPixels(want.Buf(), 320, 240, 150, 60, src.Buf(), 320, 240, DDEffectKey(&m_capture, true)));
  EXPECT_TRUE(DDLensBlt(&sdBackBuffer, 320, 240, 150, 60, &m_capture, 320, 240, 0));
  const POINT probes[] = {{320, 240}, {400, 300}, {250, 130}, {320, 91}, {100, 100}};
  for (const POINT& p : probes) EXPECT_EQ(want.Rgb(p.x, p.y), ReadPixel(&sdBackBuffer, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(BackPattern(100, 100) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 100, 100));  // outside the lens
  EXPECT_FALSE(DDLensBlt(&sdBackBuffer, 320, 240, 0, 0, &m_capture, 320, 240, 0));
}

// The lens reads only its own source: a 64x64 picture under a lens of radius 100 fills
// only the part of the disc that maps into it.
TEST_P(EffectTest, LensLargerThanItsSource) {
  Snapshot want(&sdBackBuffer);
  const Snapshot src(m_lpPicture);
  ASSERT_TRUE(LensPixels(want.Buf(), 320, 240, 100, 30, src.Buf(), 32, 32, DDEffectKey(m_lpPicture, true)));
  EXPECT_TRUE(DDLensBlt(&sdBackBuffer, 320, 240, 100, 30, m_lpPicture, 32, 32, 0));
  EXPECT_EQ(want.Rgb(320, 240), ReadPixel(&sdBackBuffer, 320, 240));
  EXPECT_EQ(BackPattern(320, 150) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 320, 150));  // maps above the picture
}

TEST_P(EffectTest, LensLeavesTransparentPixels) {
  ASSERT_TRUE(Paint(m_lpPicture, [](int x, int y) {
    // DirectDraw's transparent colour; for Direct3D a texel without alpha
    return (x + y) % 2 ? (lpD3DContext ? 0x00123456u : dwTransColor) : 0xFF204060u;
  }));
  EXPECT_TRUE(DDLensBlt(&sdBackBuffer, 100, 100, 10, 0, m_lpPicture, 33, 32, 1));  // centre transparent
  EXPECT_TRUE(DDLensBlt(&sdBackBuffer, 200, 100, 10, 0, m_lpPicture, 32, 32, 0));  // centre opaque, no flags
  EXPECT_EQ(BackPattern(100, 100) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 100, 100));
  EXPECT_EQ(0x204060u, ReadPixel(&sdBackBuffer, 200, 100));
}

// Fades keep their progress for the run: a jump to the end completes one and starts it again.
void RestartFades() {
  PALETTEENTRY t[256] = {};
  DDFadeOut(t, 0, 255, 0, 0, 0, 30, t, 1);
  DDFadeIn(t, 0, 255, 0, 0, 0, 30, t, 1);
}

TEST_P(EffectTest, FadeOutStepByStep) {
  RestartFades();
  Repaint();
  PALETTEENTRY table[256] = {}, out[256] = {};
  const double angles[] = {90, 60, 30, 0};
  const int x = 321, y = 237;
  const DWORD p = BackPattern(x, y) & 0xFFFFFF;
  for (int i = 0; i < 4; ++i) {
    // Direct3D covers what is there; DirectDraw works from the copy taken at the start.
    if (lpD3DContext) {
      ASSERT_TRUE(Paint(&sdBackBuffer, BackPattern));
    }
    EXPECT_EQ(i == 3, DDFadeOut(out, 0, 255, 0, 0, 0, 30, table, 0)) << i;
    DDEndScene();
    const DWORD got = ReadPixel(&sdBackBuffer, x, y);
    if (lpD3DContext) {
      const double keep = 1.0 - FadeCoverAlpha(angles[i]) / 255.0;
      const DWORD want = static_cast<DWORD>(((p >> 16) & 0xFF) * keep) << 16 |
                         static_cast<DWORD>(((p >> 8) & 0xFF) * keep) << 8 | static_cast<DWORD>((p & 0xFF) * keep);
      EXPECT_TRUE(Near(want, got, 2)) << i << ": " << std::hex << want << " " << got;
    } else {
      const int w = FadeWeight(angles[i]);
      const DWORD want = static_cast<DWORD>((((p >> 16) & 0xFF) * w) >> 8) << 16 |
                         static_cast<DWORD>((((p >> 8) & 0xFF) * w) >> 8) << 8 | static_cast<DWORD>(((p & 0xFF) * w) >> 8);
      EXPECT_EQ(want, got) << i;
    }
  }
  EXPECT_EQ(0u, ReadPixel(&sdBackBuffer, 5, 470));
}

TEST_P(EffectTest, FadeInFromBlackToThePicture) {
  RestartFades();
  Repaint();
  PALETTEENTRY table[256] = {}, out[256] = {};
  EXPECT_FALSE(DDFadeIn(out, 0, 255, 0, 0, 0, 50, table, 0));  // angle 0: all black
  DDEndScene();
  EXPECT_EQ(0u, ReadPixel(&sdBackBuffer, 300, 300));
  if (lpD3DContext) {
    ASSERT_TRUE(Paint(&sdBackBuffer, BackPattern));
  }
  EXPECT_FALSE(DDFadeIn(out, 0, 255, 0, 0, 0, 50, table, 0));  // 50
  if (lpD3DContext) {
    ASSERT_TRUE(Paint(&sdBackBuffer, BackPattern));
  }
  EXPECT_TRUE(DDFadeIn(out, 0, 255, 0, 0, 0, 50, table, 0));  // 90: the picture itself
  DDEndScene();
  EXPECT_EQ(BackPattern(300, 300) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 300, 300));
}

TEST_P(EffectTest, PixelFadeIsDirectDrawOnly) {
  if (lpD3DContext) {
    EXPECT_EQ(1, DDFade_UnPal(&sdBackBuffer, 128, 0, 0, 255, &m_capture));
    EXPECT_TRUE(ErrorLogHas("D3DではDDFade_UnPalは未対応"));
    EXPECT_EQ(BackPattern(9, 9) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 9, 9));
    return;
  }
  Snapshot want(&sdBackBuffer);
  const Snapshot src(&m_capture);
  FadePixels(want.Buf(), src.Buf(), 100, 0, 0, 255, pfSurface);
  EXPECT_EQ(1, DDFade_UnPal(&sdBackBuffer, 100, 0, 0, 255, &m_capture));
  for (const POINT& p : kProbes) EXPECT_EQ(want.Rgb(p.x, p.y), ReadPixel(&sdBackBuffer, p.x, p.y)) << p.x << "," << p.y;
  DDSURFACEDATA none;
  EXPECT_EQ(0, DDFade_UnPal(&sdBackBuffer, 100, 0, 0, 255, &none));  // a surface that cannot be locked
}

TEST_P(EffectTest, ColourTablesBlendAndRotateOnlyAtEightAndSixteenBits) {
  PALETTEENTRY src[256], dest[256];
  for (int i = 0; i < 256; ++i) src[i] = dest[i] = PALETTEENTRY{static_cast<BYTE>(i), 0, 0, 0};
  DDRotatePalette(dest, 208, 211, 1, 1, src);
  EXPECT_EQ(208, dest[208].peRed);  // 32 bits: the destination is untouched
  DDBlendPalette(dest, 0, 255, 128, 0, 0, 0, src);
  EXPECT_EQ(127, dest[255].peRed);
  EXPECT_EQ(1, dest[255].peFlags);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, EffectTest, testing::Values(kBackD3D, kBackDD),
                         [](const testing::TestParamInfo<int>& i) { return i.param == kBackD3D ? "D3D" : "DDraw"; });

}  // namespace
