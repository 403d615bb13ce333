// Mosaic: block averages and corners at each depth, block edges, the transparent value
// and clipping at every edge.
#include "game/pixel/mosaic.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// Runs MosaicPixels on small images and checks that each block of n x n pixels comes out in one
// colour, taken either from the average of the block or from its top-left corner. The last
// argument chooses between the two; averaging is used here at 16 and 32 bits, and at 8 bits it
// must leave the destination alone. The key works on two levels, leaving single pixels out of an
// average and whole blocks out of the drawing. Expected values are literals or are recomputed from
// the source, and the edge cases go through the shared helper.
TEST(Mosaic, BlocksOfTwoTakeTheAverageOfTheirFourPixels) {
  const int c[16] = {0, 40, 80, 120, 160, 200, 240, 20, 60, 100, 140, 180, 220, 4, 9, 12};
  Image src(4, 4, 32);
  src.Generate([&](int x, int y) { return Grey(c[y * 4 + x]); });
  Image dest(4, 4, 32, 0xAB000000u);
  MosaicPixels(dest.Buf(), 0, 0, 4, 4, 2, src.Buf(), 0, 0, NoKey(), {}, true);
  // The top-left block sums 0 + 40 + 160 + 200 = 400, so 100. The bottom-right one sums 140 + 180
  // + 9 + 12 = 341, and 85.25 is truncated to 85.
  const int expected[16] = {100, 100, 115, 115, 100, 100, 115, 115, 96, 96, 85, 85, 96, 96, 85, 85};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(0xAB000000u | Grey(expected[i]), dest.At(i % 4, i / 4)) << i;
}

TEST(Mosaic, BlockOfOneCopiesPixelForPixelExceptTransparentOnes) {
  struct Case {
    int bpp;
    bool bAverage;
  } cases[] = {{8, false}, {16, false}, {32, true}};
  for (const Case& c : cases) {
    Image src = Noise(6, 5, c.bpp, 11);
    // Taking the key from a source pixel guarantees that at least one pixel of the noise is
    // transparent.
    const DWORD K = src.At(2, 2) & ColourBits(c.bpp);
    const Image before = Noise(6, 5, c.bpp, 12);
    Image dest = before;
    MosaicPixels(dest.Buf(), 0, 0, 6, 5, 1, src.Buf(), 0, 0, Key(K, ColourBits(c.bpp)), Same16(kR5G6B5), c.bAverage);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        const DWORD s = src.At(x, y);
        // A transparent pixel leaves the destination as it was. The 32-bit average replaces the
        // three colour bytes and keeps the destination's top byte, while the corner copy takes the
        // source value whole.
        const DWORD want = (s & ColourBits(c.bpp)) == K ? before.At(x, y)
                           : c.bpp == 32               ? (before.At(x, y) & 0xFF000000u) | (s & 0xFFFFFF)
                                                       : s;
        EXPECT_EQ(want, dest.At(x, y)) << c.bpp << " bits at " << x << "," << y;
      }
    }
  }
}

TEST(Mosaic, BlocksAtTheRightEdgeAreCutOff) {
  Image src(10, 1, 8);
  src.Generate([](int x, int) { return static_cast<DWORD>(10 + x); });
  Image dest(12, 1, 8, 0);
  // Ten columns in blocks of four make widths 4, 4 and 2, with corners 10, 14 and 18. Drawing
  // starts at column 1, so columns 0 and 11 must stay 0.
  MosaicPixels(dest.Buf(), 1, 0, 10, 1, 4, src.Buf(), 0, 0, NoKey(), {}, false);
  EXPECT_EQ((std::vector<DWORD>{0, 10, 10, 10, 10, 14, 14, 14, 14, 18, 18, 0}), dest.Pixels());
}

TEST(Mosaic, SixteenBitColours) {
  struct Case {
    const char* name;
    PIXEL16 f;
    bool bAverage;
    DWORD a, b, want;
  } cases[] = {
      // Averages go through 8-bit channels: a channel of 1 comes back as 0.
      {"average through 8 bits", Same16(kR5G6B5), true, Rgb16(kR5G6B5, 1, 1, 1), Rgb16(kR5G6B5, 1, 1, 1), 0},
      {"average", Same16(kR5G6B5), true, Rgb16(kR5G6B5, 31, 63, 0), Rgb16(kR5G6B5, 0, 0, 31),
       Rgb16(kR5G6B5, 15, 31, 15)},
      {"corner kept as it is", Same16(kA1R5G5B5), false, 0x8000u | Rgb16(kA1R5G5B5, 3, 17, 30), 0,
       0x8000u | Rgb16(kA1R5G5B5, 3, 17, 30)},
      {"corner into the full-screen back buffer", PIXEL16{kA1R5G5B5, kR5G6B5, false, true}, false,
       0x8000u | Rgb16(kA1R5G5B5, 3, 17, 30), 0, Rgb16(kR5G6B5, 3, 34, 30)},
  };
  for (const Case& c : cases) {
    Image src(2, 1, 16, {c.a, c.b});
    Image dest(2, 1, 16, 0x1234);
    // One block covers both pixels, so both get the same value. In the corner rows b is 0 and has
    // no influence. Into the back buffer, five-bit green 17 becomes six-bit 34 and the alpha bit
    // is dropped, since that layout uses bit 15 for red.
    MosaicPixels(dest.Buf(), 0, 0, 2, 1, 2, src.Buf(), 0, 0, NoKey(), c.f, c.bAverage);
    EXPECT_EQ((std::vector<DWORD>{c.want, c.want}), dest.Pixels()) << c.name;
  }
}

TEST(Mosaic, TransparentBlocksAreLeftAsTheyWere) {
  const DWORD K = 0x808080;
  struct Case {
    const char* name;
    DWORD a, b;
    PIXELKEY key;
    bool bWritten;
    DWORD want;
  } cases[] = {
      {"every pixel transparent", K, K, Key(K, 0xFFFFFF), false, 0},
      {"average is the transparent colour", 0x707070, 0x909090, Key(K, 0xFFFFFF), false, 0},
      {"transparent pixel left out", K, 0x101010, Key(K, 0xFFFFFF), true, 0x101010},
      {"no key: every pixel counts", 0x707070, 0x909090, NoKey(), true, 0x808080},
      // An alpha key leaves out texels without alpha; an average of the others is opaque.
      {"alpha key", 0x00FFFFFF, 0xFF000000, Key(0, 0xFF000000), true, 0x000000},
  };
  for (const Case& c : cases) {
    Image src(2, 1, 32, {c.a, c.b});
    Image dest(2, 1, 32, 0x55555555);
    MosaicPixels(dest.Buf(), 0, 0, 2, 1, 2, src.Buf(), 0, 0, c.key, {}, true);
    // Every pixel of a drawn block is written, even where the source was transparent: K beside
    // 0x101010 gives 0x101010 twice. The top byte 0x55 survives. 0x70 and 0x90 average to 0x80,
    // which equals the colour key, so that block is skipped although neither pixel is transparent.
    const DWORD want = c.bWritten ? 0x55000000u | c.want : 0x55555555u;
    EXPECT_EQ((std::vector<DWORD>{want, want}), dest.Pixels()) << c.name;
  }
  Image src8(2, 1, 8, {0, 9}), dest8(2, 1, 8, 5);
  // The corner alone decides: index 0 is transparent, so the opaque 9 beside it is not drawn
  // either.
  MosaicPixels(dest8.Buf(), 0, 0, 2, 1, 2, src8.Buf(), 0, 0, Key(0, 0xFF), {}, false);
  EXPECT_EQ((std::vector<DWORD>{5, 5}), dest8.Pixels()) << "transparent corner";
}

TEST(Mosaic, NoBlockSizeOrAnEightBitAverageChangesNothing) {
  const Image src = Noise(6, 6, 8, 1), before = Noise(6, 6, 8, 2);
  for (int n : {0, -3}) {
    Image dest = before;
    MosaicPixels(dest.Buf(), 0, 0, 6, 6, n, src.Buf(), 0, 0, NoKey(), {}, false);
    EXPECT_EQ(before.Pixels(), dest.Pixels()) << n;
  }
  Image dest = before;
  MosaicPixels(dest.Buf(), 0, 0, 6, 6, 2, src.Buf(), 0, 0, NoKey(), {}, true);
  EXPECT_EQ(before.Pixels(), dest.Pixels());
}

TEST(Mosaic, ClippedAtEveryEdgeOfBothSurfaces) {
  struct Case {
    int bpp;
    bool bAverage;
  } cases[] = {{8, false}, {16, false}, {16, true}, {32, true}};
  for (const Case& c : cases) {
    const DWORD K = 0x5F & ColourBits(c.bpp);
    const Image src = Noise(24, 20, c.bpp, 21), dest = Noise(24, 20, c.bpp, 22);
    ExpectClippedAtEveryEdge(
        dest, src, 10, 8, K,
        [&](PIXELBUFFER& d, int dx, int dy, const PIXELBUFFER& s, int sx, int sy) {
          // Blocks of 3 do not divide 10 x 8, so edges also cut through blocks. Past the right
          // edge of the destination 7 columns remain, and the third block shows only its column 6,
          // yet its average must still include source columns 7 and 8.
          MosaicPixels(d, dx, dy, 10, 8, 3, s, sx, sy, Key(K, ColourBits(c.bpp)), Same16(kR5G6B5), c.bAverage);
        },
        std::to_string(c.bpp) + (c.bAverage ? " bits, average" : " bits, corner"));
  }
}

}  // namespace
