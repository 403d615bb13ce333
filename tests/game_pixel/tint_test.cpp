// Tint in place: the mix at both depths and the rectangle kept inside the buffer.
#include "game/pixel/tint.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// Applies TintPixels to a buffer in place and checks the mix and the area it touches. The alpha
// argument is the weight of the existing pixel out of 256, so 0 gives the pure colour and 256
// keeps the pixel's colour. At 32 bits the top byte comes out as 0xFF.
TEST(Tint, MixesEachPixelTowardTheColour) {
  struct Case {
    int nAlpha;
    DWORD want;  // 0x00804020 toward (255, 0, 100)
  } cases[] = {{0, 0xFFFF0064}, {255, 0xFF803F20}, {128, 0xFFBF2042}, {256, 0xFF804020}};
  for (const Case& c : cases) {
    Image im(1, 1, 32, {0x00804020});
    TintPixels(im.Buf(), 0, 0, 1, 1, c.nAlpha, 255, 0, 100, {});
    EXPECT_EQ(c.want, im.At(0, 0)) << c.nAlpha;
  }
  struct Case16 {
    const char* name;
    PIXEL16 f;
    DWORD px, want;
  } cases16[] = {
      {"surface layout", Same16(kA1R5G5B5, true), Rgb16(kA1R5G5B5, 10, 20, 30), 0x8000u | Rgb16(kA1R5G5B5, 20, 10, 15)},
      {"back-buffer layout", PIXEL16{kA1R5G5B5, kR5G6B5, false, false}, Rgb16(kR5G6B5, 10, 40, 30),
       Rgb16(kR5G6B5, 20, 20, 15)},
  };
  // At weight 128, red 10 and full red 31 give 20. The back-buffer row reads and writes with the
  // second layout, as its green of 40 needs six bits.
  for (const Case16& c : cases16) {
    Image im(1, 1, 16, {c.px});
    TintPixels(im.Buf(), 0, 0, 1, 1, 128, 255, 0, 0, c.f);
    EXPECT_EQ(c.want, im.At(0, 0)) << c.name;
  }
}

TEST(Tint, OnlyTheRectangleInsideTheBuffer) {
  for (int bpp : {16, 32}) {
    const Image before = Noise(8, 6, bpp, 3);
    struct Case {
      int x, y, w, h;
    } cases[] = {{-3, 1, 5, 2}, {6, 1, 5, 2}, {2, -4, 3, 5}, {2, 5, 3, 5}, {-100, -100, 300, 300}, {9, 0, 4, 4}};
    for (const Case& c : cases) {
      Image im = before;
      // Weight 0 makes each touched pixel the plain colour, so the expected value does not depend
      // on the noise beneath.
      TintPixels(im.Buf(), c.x, c.y, c.w, c.h, 0, 1, 2, 3, Same16(kR5G6B5));
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
          const bool in = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
          const DWORD colour = bpp == 32 ? 0xFF010203 : 0;  // 1, 2, 3 reduce to nothing at 5 and 6 bits
          EXPECT_EQ(in ? colour : before.At(x, y), im.At(x, y)) << bpp << " bits " << c.x << "," << c.y;
        }
      }
    }
  }
}

}  // namespace
