// Rotation: the unturned copy, a quarter turn, a half turn, the transparent value and
// clipping at every edge of both surfaces.
#include "game/pixel/rotate.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// 4 x 2 source, pixels 1..8 row by row, at (1, 1) of a larger source.
Image Source() {
  Image src(6, 4, 32, 0xEE);
  for (int i = 0; i < 8; ++i) src.Put(1 + i % 4, 1 + i / 4, static_cast<DWORD>(i + 1));
  return src;
}

TEST(Rotate, TurnsAboutThePivot) {
  const DWORD o = 0;
  struct Case {
    int nAngle;
    std::vector<DWORD> want;  // 6 x 6 destination, pivot (2, 1) on (3, 3)
  } cases[] = {
      {0, {o, o, o, o, o, o,  //
           o, o, o, o, o, o,  //
           o, 1, 2, 3, 4, o,  //
           o, 5, 6, 7, 8, o,  //
           o, o, o, o, o, o,  //
           o, o, o, o, o, o}},
      // A quarter turn: 2 wide and 4 high, the pivot's pixel (7) on (3, 3).
      {90, {o, o, o, o, o, o,  //
            o, o, o, 5, 1, o,  //
            o, o, o, 6, 2, o,  //
            o, o, o, 7, 3, o,  //
            o, o, o, 8, 4, o,  //
            o, o, o, o, o, o}},
      // The pivot's own pixel (7) stays on (3, 3).
      {180, {o, o, o, o, o, o,  //
             o, o, o, o, o, o,  //
             o, o, o, o, o, o,  //
             o, o, 8, 7, 6, 5,  //
             o, o, 4, 3, 2, 1,  //
             o, o, o, o, o, o}},
      {-270, {o, o, o, o, o, o,  //
              o, o, o, 5, 1, o,  //
              o, o, o, 6, 2, o,  //
              o, o, o, 7, 3, o,  //
              o, o, o, 8, 4, o,  //
              o, o, o, o, o, o}},
  };
  const Image src = Source();
  for (const Case& c : cases) {
    Image dest(6, 6, 32, 0);
    RotatePixels(dest.Buf(), 3, 3, 4, 2, 2, 1, c.nAngle, src.Buf(), 1, 1, NoKey());
    EXPECT_EQ(c.want, dest.Pixels()) << c.nAngle;
  }
}

TEST(Rotate, TransparentPixelsAreSkipped) {
  Image src(2, 1, 16, {7, 9}), dest(2, 1, 16, 1);
  RotatePixels(dest.Buf(), 1, 0, 2, 1, 1, 0, 0, src.Buf(), 0, 0, Key(7, 0xFFFF));
  EXPECT_EQ((std::vector<DWORD>{1, 9}), dest.Pixels());
}

TEST(Rotate, OtherDepthsDrawNothing) {
  Image src(2, 2, 8, 3), dest(2, 2, 8, 1);
  RotatePixels(dest.Buf(), 1, 1, 2, 2, 1, 1, 0, src.Buf(), 0, 0, NoKey());
  EXPECT_EQ(Image(2, 2, 8, 1).Pixels(), dest.Pixels());
}

TEST(Rotate, ClippedAtEveryEdgeOfBothSurfaces) {
  for (int bpp : {16, 32}) {
    for (int nAngle : {0, 30, 200}) {
      const DWORD K = 0x31 & ColourBits(bpp);
      const Image src = Noise(24, 20, bpp, 61), dest = Noise(24, 20, bpp, 62);
      ExpectClippedAtEveryEdge(
          dest, src, 10, 8, K,
          [&](PIXELBUFFER& d, int dx, int dy, const PIXELBUFFER& s, int sx, int sy) {
            RotatePixels(d, dx + 5, dy + 4, 10, 8, 5, 4, nAngle, s, sx, sy, Key(K, ColourBits(bpp)));
          },
          std::to_string(bpp) + " bits at " + std::to_string(nAngle));
    }
  }
}

}  // namespace
