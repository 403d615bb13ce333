// Colour blend: the table at 8 bits, repeated halving at 16 and 32, the weighted mix,
// the strengths that draw nothing, the transparent value and clipping at every edge.
#include "game/pixel/colourblend.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// A made-up 256 by 256 table: the row is the picture's index, the column the blend colour's. The
// two count differently, so swapping them would be noticed: row 10, column 5 gives 35, but row 5,
// column 10 gives 25.
struct BlendTable {
  BYTE t[65536];
  BlendTable() {
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) t[a * 256 + b] = static_cast<BYTE>(a * 3 + b);
  }
};

COLOURBLEND Halving(int nStrength, BYTE r, BYTE g, BYTE b) {
  COLOURBLEND c;
  c.nStrength = nStrength;
  c.r = r, c.g = g, c.b = b;
  return c;
}
// Same fields as Halving, with bFactor choosing the weighted mix over repeated halving.
COLOURBLEND Factor(int nStrength, BYTE r, BYTE g, BYTE b) {
  COLOURBLEND c = Halving(nStrength, r, g, b);
  c.bFactor = true;
  return c;
}

TEST(ColourBlend, EightBitsLookUpTheTableStrengthTimes) {
  static const BlendTable table;
  struct Case {
    int nStrength;
    DWORD want;  // for source index 10 and colour 5
  } cases[] = {{1, 35}, {2, 110}, {3, (110 * 3 + 5) & 0xFF}, {-1, 10}};
  // Each pass feeds its result back in as the row: 10 gives 35, 35 gives 110, and 110 gives 335,
  // cut to a byte as 79. A negative strength makes no pass and copies the index 10.
  for (const Case& c : cases) {
    Image src(2, 1, 8, {10, 10}), dest(2, 1, 8, 0);
    COLOURBLEND cb = Halving(c.nStrength, 0, 0, 0);
    cb.lpTable = table.t;
    cb.nIndex = 0x105;  // the low byte is the index
    ColourBlendPixels(dest.Buf(), 0, 0, 2, 1, src.Buf(), 0, 0, NoKey(), {}, cb);
    EXPECT_EQ((std::vector<DWORD>{c.want, c.want}), dest.Pixels()) << c.nStrength;
  }
}

TEST(ColourBlend, RepeatedHalving) {
  struct Case {
    int nStrength;
    DWORD want32;  // 0x??FF8040 toward (0, 0, 255), fourth byte kept
    DWORD want16;  // R5G6B5 (31, 32, 8) toward (0, 0, 255)
  } cases[] = {
      {1, 0x777F409F, Rgb16(kR5G6B5, 15, 15, 19)},
      {2, 0x773F20CF, Rgb16(kR5G6B5, 7, 7, 25)},
      {3, 0x771F10E7, Rgb16(kR5G6B5, 3, 3, 28)},
      // Halves no time; 16 bits still pass through 8-bit channels and back, which loses.
      {-2, 0x77FF8040, Rgb16(kR5G6B5, 31, 31, 7)},
  };
  // Each halving rounds down before the next. Blue goes 64, 159, 207, 231 toward 255, and red 255,
  // 127, 63, 31 toward 0. At 16 bits green 32 of 63 widens to 129, and with no halving at all
  // returns as 31.
  for (const Case& c : cases) {
    // The source's fourth byte differs from the destination's, to show which of them survives.
    Image src(1, 1, 32, {0x11FF8040}), dest(1, 1, 32, 0x77000000);
    ColourBlendPixels(dest.Buf(), 0, 0, 1, 1, src.Buf(), 0, 0, NoKey(), {}, Halving(c.nStrength, 0, 0, 255));
    EXPECT_EQ(c.want32, dest.At(0, 0)) << c.nStrength;
    Image src16(1, 1, 16, {Rgb16(kR5G6B5, 31, 32, 8)}), dest16(1, 1, 16, 0);
    ColourBlendPixels(dest16.Buf(), 0, 0, 1, 1, src16.Buf(), 0, 0, NoKey(), Same16(kR5G6B5),
                      Halving(c.nStrength, 0, 0, 255));
    EXPECT_EQ(c.want16, dest16.At(0, 0)) << c.nStrength;
  }
}

TEST(ColourBlend, WeightedMix) {
  struct Case {
    int nStrength;
    BYTE want;  // picture 200 toward colour 100
  } cases[] = {{1, 150}, {2, 125}, {3, 112}, {4, 106}, {5, 100}, {40, 100}};
  // The picture's share halves with each strength: 200 toward 100 leaves 50, 25, 12 and 6 above
  // the colour. From strength 5 on the colour replaces the picture outright, although another
  // halving would still leave 3.
  for (const Case& c : cases) {
    Image src(1, 1, 32, {0x00C8C8C8}), dest(1, 1, 32, 0x12345678);
    ColourBlendPixels(dest.Buf(), 0, 0, 1, 1, src.Buf(), 0, 0, NoKey(), {}, Factor(c.nStrength, 100, 100, 100));
    // The weighted mix sets the fourth byte to 0xFF, where halving keeps the destination's.
    EXPECT_EQ(0xFF000000u | Grey(c.want), dest.At(0, 0)) << c.nStrength;
  }
  // 16 bits: the colour reduced to the read layout (255 to 31), packed into the write one.
  Image src(1, 1, 16, {Rgb16(kA1R5G5B5, 1, 17, 31)});
  Image a(1, 1, 16, 0), b(1, 1, 16, 0);
  // The colour becomes (31, 0, 31), so strength 1 gives (1 + 31) / 2 = 16, 17 / 2 = 8 and 31. In
  // the six-bit green of the second call that 8 is written as 16.
  ColourBlendPixels(a.Buf(), 0, 0, 1, 1, src.Buf(), 0, 0, NoKey(), Same16(kA1R5G5B5, true), Factor(1, 255, 0, 255));
  EXPECT_EQ(0x8000u | Rgb16(kA1R5G5B5, 16, 8, 31), a.At(0, 0));
  ColourBlendPixels(b.Buf(), 0, 0, 1, 1, src.Buf(), 0, 0, NoKey(), PIXEL16{kA1R5G5B5, kR5G6B5, false, true},
                    Factor(1, 255, 0, 255));
  EXPECT_EQ(Rgb16(kR5G6B5, 16, 16, 31), b.At(0, 0));
}

// A halving of strength -1 is absent on purpose: negative halvings still copy the picture, as the
// tests above expect, while a negative weighted strength draws nothing.
TEST(ColourBlend, StrengthsThatDrawNothing) {
  const Image src = Noise(4, 4, 32, 1), before = Noise(4, 4, 32, 2);
  struct Case {
    COLOURBLEND c;
  } cases[] = {{Halving(0, 1, 2, 3)}, {Factor(0, 1, 2, 3)}, {Factor(-1, 1, 2, 3)}};
  for (const Case& c : cases) {
    Image dest = before;
    ColourBlendPixels(dest.Buf(), 0, 0, 4, 4, src.Buf(), 0, 0, NoKey(), {}, c.c);
    EXPECT_EQ(before.Pixels(), dest.Pixels()) << c.c.nStrength << (c.c.bFactor ? " weighted" : " halved");
  }
}

TEST(ColourBlend, TransparentSourcePixelsAreSkipped) {
  Image src(2, 1, 32, {0xFF00FF, 0x000000}), dest(2, 1, 32, 0x01010101);
  ColourBlendPixels(dest.Buf(), 0, 0, 2, 1, src.Buf(), 0, 0, Key(0xFF00FF, 0xFFFFFF), {}, Halving(1, 0, 0, 0));
  // The second pixel is black blended toward black, so its colour bytes are written as zero and
  // the fourth byte stays 01. The skipped pixel keeps all four bytes.
  EXPECT_EQ((std::vector<DWORD>{0x01010101, 0x01000000}), dest.Pixels());
}

TEST(ColourBlend, ClippedAtEveryEdgeOfBothSurfaces) {
  static const BlendTable table;
  for (int bpp : {8, 16, 32}) {
    for (bool bFactor : {false, true}) {
      // The 8-bit blend works from the table, so it is run once, in the halving form.
      if (bpp == 8 && bFactor) continue;
      const DWORD K = 0x2A & ColourBits(bpp);
      const Image src = Noise(24, 20, bpp, 41), dest = Noise(24, 20, bpp, 42);
      COLOURBLEND cb = bFactor ? Factor(2, 10, 200, 90) : Halving(2, 10, 200, 90);
      // The table and index serve the 8-bit run; the deeper ones go by r, g and b, and work with
      // no table set in the tests above.
      cb.lpTable = table.t;
      cb.nIndex = 77;
      ExpectClippedAtEveryEdge(
          dest, src, 10, 8, K,
          [&](PIXELBUFFER& d, int dx, int dy, const PIXELBUFFER& s, int sx, int sy) {
            // The key is compared under the colour bits of the depth, so a fourth byte in the
            // noise does not hide a match.
            ColourBlendPixels(d, dx, dy, 10, 8, s, sx, sy, Key(K, ColourBits(bpp)), Same16(kR5G6B5), cb);
          },
          std::to_string(bpp) + (bFactor ? " bits weighted" : " bits halved"));
    }
  }
}

}  // namespace
