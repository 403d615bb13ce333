// Lens: a table of one small lens, the degenerate radii and distances, the transparent
// value and clipping at every edge of both surfaces.
#include "game/pixel/lens.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// A source whose pixels tell their own position.
Image Positions(int w, int h) {
  Image im(w, h, 32);
  im.Generate([](int x, int y) { return static_cast<DWORD>(0x10000 | y << 8 | x); });
  return im;
}
DWORD P(int x, int y) { return static_cast<DWORD>(0x10000 | y << 8 | x); }

TEST(Lens, RadiusTwoAtDistanceOne) {
  const Image src = Positions(11, 11);
  Image dest(5, 5, 32, 0xEEEEEEEE);
  EXPECT_TRUE(LensPixels(dest.Buf(), 2, 2, 2, 1, src.Buf(), 5, 5, Key(0xFF00FF)));
  const DWORD E = 0xEEEEEEEE;
  // R = 2; offsets i x d / z rounded by adding a half and truncating toward zero, so the
  // negative ones shrink: (-1, 0) comes from (0, 0). On the rim z is 0: the offset itself.
  const std::vector<DWORD> want = {
      E,       E,       P(5, 3), E,       E,         //
      E,       P(5, 5), P(5, 5), P(6, 5), E,         //
      P(3, 5), P(5, 5), P(5, 5), P(6, 5), P(7, 5),   //
      E,       P(5, 6), P(5, 6), P(6, 6), E,         //
      E,       E,       P(5, 7), E,       E,
  };
  EXPECT_EQ(want, dest.Pixels());
}

TEST(Lens, DistanceZeroShowsTheCentreInsideTheRim) {
  const Image src = Positions(20, 20);
  Image dest(11, 11, 32, 0);
  EXPECT_TRUE(LensPixels(dest.Buf(), 5, 5, 5, 0, src.Buf(), 10, 10, NoKey()));
  EXPECT_EQ(P(10, 10), dest.At(5, 5));
  EXPECT_EQ(P(10, 10), dest.At(7, 8));
  EXPECT_EQ(P(13, 14), dest.At(8, 9));  // 3 x 3 + 4 x 4 = 5 x 5: on the rim z is 0
  EXPECT_EQ(P(10, 15), dest.At(5, 10));
  EXPECT_EQ(0u, dest.At(9, 9));  // outside the circle
}

TEST(Lens, NothingDrawnWithoutARadiusOrWithADistanceBeyondIt) {
  const Image src = Noise(8, 8, 32, 1), before = Noise(8, 8, 32, 2);
  struct Case {
    int r, d;
  } cases[] = {{0, 0}, {0, 3}, {-1, 1}, {3, -1}};
  for (const Case& c : cases) {
    Image dest = before;
    EXPECT_FALSE(LensPixels(dest.Buf(), 4, 4, c.r, c.d, src.Buf(), 4, 4, NoKey())) << c.r << "," << c.d;
    EXPECT_EQ(before.Pixels(), dest.Pixels()) << c.r << "," << c.d;
  }
}

TEST(Lens, TransparentPixelsAreNeverCopied) {
  for (int bpp : {8, 16, 32}) {
    Image src(9, 9, bpp, 7);
    src.Put(4, 4, 3);
    Image dest(9, 9, bpp, 1);
    EXPECT_TRUE(LensPixels(dest.Buf(), 4, 4, 3, 0, src.Buf(), 4, 4, Key(3, ColourBits(bpp))));
    EXPECT_EQ(1u, dest.At(4, 4)) << bpp;        // the centre, transparent
    EXPECT_EQ(7u, dest.At(4, 1)) << bpp;        // the rim
    EXPECT_EQ(1u, dest.At(0, 0)) << bpp;        // outside
  }
}

TEST(Lens, ClippedAtEveryEdgeOfBothSurfaces) {
  const int r = 5;
  for (int bpp : {8, 16, 32}) {
    const DWORD K = 0x3C & ColourBits(bpp);
    const Image src = Noise(24, 20, bpp, 31), dest = Noise(24, 20, bpp, 32);
    ExpectClippedAtEveryEdge(
        dest, src, 2 * r + 1, 2 * r + 1, K,
        [&](PIXELBUFFER& d, int dx, int dy, const PIXELBUFFER& s, int sx, int sy) {
          LensPixels(d, dx + r, dy + r, r, 3, s, sx + r, sy + r, Key(K, ColourBits(bpp)));
        },
        std::to_string(bpp) + " bits");
  }
}

// The lens is bounded by its source, not by a screen size: a lens larger than a small
// source reads only that source.
TEST(Lens, SourceSmallerThanTheLens) {
  const Image src = Positions(6, 4);
  Image dest(40, 40, 32, 0);
  EXPECT_TRUE(LensPixels(dest.Buf(), 20, 20, 15, 4, src.Buf(), 3, 2, NoKey()));
  int drawn = 0;
  for (DWORD v : dest.Pixels()) {
    if (!v) continue;
    ++drawn;
    EXPECT_LT(v & 0xFF, 6u);
    EXPECT_LT((v >> 8) & 0xFF, 4u);
  }
  EXPECT_GT(drawn, 0);
}

}  // namespace
