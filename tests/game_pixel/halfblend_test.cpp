// Half-transparency: the 8-bit table, the averages at 16 and 32 bits, a transparent
// destination, the full-screen back buffer's layout and clipping at every edge.
#include "game/pixel/halfblend.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// Feeds HalfBlendPixels tiny images and compares the destination with pixels worked out by hand,
// for the three ways of mixing: a lookup table at 8 bits, an average through expanded channels and
// a raw average. The kind argument selects the way, and the table serves HALF_TABLE alone, so
// other kinds also run with nullptr. The two keys play different parts: the source key decides
// which pixels are skipped, the destination key where the source replaces what is there. The last
// test sends each depth and kind through the shared edge helper.
TEST(HalfBlend, EightBitsThroughTheTable) {
  static BYTE table[65536];
  for (int i = 0; i < 65536; ++i) table[i] = static_cast<BYTE>((i >> 8) ^ (i & 0xFF));
  Image src(4, 1, 8, {7, 0, 9, 200}), dest(4, 1, 8, {0, 5, 5, 6});
  HalfBlendPixels(dest.Buf(), 0, 0, 4, 1, src.Buf(), 0, 0, Key(0, 0xFF), NoKey(), {}, HALF_TABLE, table);
  // index 0 below takes the source; a source index 0 is skipped; else entry [dest x 256 + src]
  EXPECT_EQ((std::vector<DWORD>{7, 5, 5 ^ 9, 6 ^ 200}), dest.Pixels());
}

TEST(HalfBlend, AveragesAndTransparentDestinations) {
  const DWORD K32 = 0xFF00FF;
  const DWORD K16 = Rgb16(kR5G6B5, 31, 0, 31);
  struct Case {
    const char* name;
    int bpp;
    HALFBLENDKIND kind;
    PIXEL16 f;
    DWORD s, d, want;
  } cases[] = {
      {"32 bits", 32, HALF_EXPANDED, {}, 0x00FF8001, 0x55000040, 0x557F4020},
      {"32 bits over the transparent colour", 32, HALF_EXPANDED, {}, 0x00102030, 0x66000000 | K32, 0x66102030},
      {"32 bits raw over the transparent colour", 32, HALF_RAW, {}, 0x00000000, 0x66000000 | K32, 0x667F007F},
      {"16 bits through 8-bit channels", 16, HALF_EXPANDED, Same16(kR5G6B5), Rgb16(kR5G6B5, 31, 63, 1),
       Rgb16(kR5G6B5, 0, 0, 0), Rgb16(kR5G6B5, 15, 31, 0)},
      {"16 bits over the transparent colour", 16, HALF_EXPANDED, Same16(kR5G6B5), Rgb16(kR5G6B5, 3, 4, 5), K16,
       Rgb16(kR5G6B5, 3, 4, 5)},
      {"16 bits raw with the alpha bit", 16, HALF_RAW, Same16(kA1R5G5B5, true), Rgb16(kA1R5G5B5, 31, 3, 1),
       0x8000u | Rgb16(kA1R5G5B5, 0, 8, 1), 0x8000u | Rgb16(kA1R5G5B5, 15, 5, 1)},
      {"16 bits raw into the full-screen back buffer", 16, HALF_RAW, PIXEL16{kA1R5G5B5, kR5G6B5, false, true},
       Rgb16(kA1R5G5B5, 31, 17, 1), Rgb16(kR5G6B5, 1, 40, 3), Rgb16(kR5G6B5, 16, 37, 2)},
  };
  for (const Case& c : cases) {
    Image src(1, 1, c.bpp, {c.s}), dest(1, 1, c.bpp, {c.d});
    // Raw kinds get this key too and ignore it: raw black over 0xFF00FF gives 0x7F007F, where the
    // expanded kind writes the source unmixed. The mask leaves out the top byte, so 0x66FF00FF
    // still matches.
    const PIXELKEY destKey = Key(c.bpp == 32 ? K32 : K16, ColourBits(c.bpp));
    HalfBlendPixels(dest.Buf(), 0, 0, 1, 1, src.Buf(), 0, 0, NoKey(), destKey, c.f, c.kind, nullptr);
    EXPECT_EQ(c.want, dest.At(0, 0)) << c.name;
  }
}

TEST(HalfBlend, TransparentSourcePixelsAreSkipped) {
  Image src(2, 1, 32, {0x00FF00FF, 0x00000000}), dest(2, 1, 32, 0x01404040);
  // The second pixel is black, not the key, so it is mixed: 0x40 halves to 0x20, and the
  // destination's top byte 0x01 stays.
  HalfBlendPixels(dest.Buf(), 0, 0, 2, 1, src.Buf(), 0, 0, Key(0xFF00FF, 0xFFFFFF), NoKey(), {}, HALF_RAW, nullptr);
  EXPECT_EQ((std::vector<DWORD>{0x01404040, 0x01202020}), dest.Pixels());
}

TEST(HalfBlend, ClippedAtEveryEdgeOfBothSurfaces) {
  static BYTE table[65536];
  // With the index dest x 256 + src this stores 7 x src + dest, modulo 256: dest 2 and src 3 give
  // 23, while the swapped pair gives 17.
  for (int i = 0; i < 65536; ++i) table[i] = static_cast<BYTE>(i * 7 + (i >> 8));
  struct Case {
    int bpp;
    HALFBLENDKIND kind;
  } cases[] = {{8, HALF_TABLE}, {16, HALF_EXPANDED}, {16, HALF_RAW}, {32, HALF_EXPANDED}, {32, HALF_RAW}};
  for (const Case& c : cases) {
    const DWORD K = 0x19 & ColourBits(c.bpp);
    const Image src = Noise(24, 20, c.bpp, 51), dest = Noise(24, 20, c.bpp, 52);
    ExpectClippedAtEveryEdge(
        dest, src, 10, 8, K,
        [&](PIXELBUFFER& d, int dx, int dy, const PIXELBUFFER& s, int sx, int sy) {
          // The source key must be K, because the helper pads the source with K and expects that
          // border to draw nothing.
          HalfBlendPixels(d, dx, dy, 10, 8, s, sx, sy, Key(K, ColourBits(c.bpp)), Key(7, ColourBits(c.bpp)),
                          Same16(kR5G6B5), c.kind, table);
        },
        std::to_string(c.bpp) + " bits, kind " + std::to_string(c.kind));
  }
}

}  // namespace
