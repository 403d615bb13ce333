// Fades: the steps a fade takes, its weights, and the per-pixel mix toward a colour.
#include "game/pixel/fade.h"

#include <gtest/gtest.h>

#include "tests/game_pixel/noise.h"

using namespace pixel_test;

namespace {

// What one call of a fade shows: the angle its picture is drawn at, and whether that was the last
// picture. A fade out runs from 90 down to 0 and a fade in from 0 up to 90.
struct Step {
  double dAngle;
  bool bDone;
};

// One fade call as the layer makes it: the angle drawn at, then the advance.
Step Call(FADEANGLE* lpAngle, double dStep, bool bJump) {
  // The jump must come before the angle is read, or the old angle would be drawn once more.
  if (bJump) FadeJumpToEnd(lpAngle);
  // Read before the advance, because FadeAdvance changes the angle and puts it back to the start
  // once the end has been drawn.
  const double drawn = lpAngle->dAngle;
  return {drawn, FadeAdvance(lpAngle, dStep)};
}

// A step past the end stops at the end: 15 - 25 gives 0, and a step of 100 goes straight from 90
// to 0. The call that draws the end angle returns true, not the one before it that moves there.
TEST(Fade, StepsOfAFadeOut) {
  struct Case {
    double dStep;
    std::vector<double> angles;  // drawn, the last one returning true
  } cases[] = {{30, {90, 60, 30, 0}}, {100, {90, 0}}, {25, {90, 65, 40, 15, 0}}, {90, {90, 0}}};
  for (const Case& c : cases) {
    FADEANGLE a = FadeOutStart();
    for (size_t i = 0; i < c.angles.size(); ++i) {
      const Step s = Call(&a, c.dStep, false);
      EXPECT_DOUBLE_EQ(c.angles[i], s.dAngle) << c.dStep << " call " << i;
      EXPECT_EQ(i + 1 == c.angles.size(), s.bDone) << c.dStep << " call " << i;
    }
    EXPECT_TRUE(FadeAtStart(a)) << "a finished fade starts again";
  }
}

TEST(Fade, StepsOfAFadeInAndItsRestart) {
  FADEANGLE a = FadeInStart();
  const double want[] = {0, 40, 80, 90};
  // The second round uses the same angle without setting it up again, which checks the return to 0
  // after 90. The step from 80 would reach 120 and is held at 90.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(i == 0, FadeAtStart(a)) << round << "/" << i;  // when the screen copy is taken
      const Step s = Call(&a, 40, false);
      EXPECT_DOUBLE_EQ(want[i], s.dAngle) << round << "/" << i;
      EXPECT_EQ(i == 3, s.bDone) << round << "/" << i;
    }
  }
}

TEST(Fade, JumpToTheEndDrawsTheLastStepAtOnce) {
  FADEANGLE out = FadeOutStart(), in = FadeInStart();
  const Step o = Call(&out, 5, true), i = Call(&in, 5, true);
  EXPECT_EQ(0.0, o.dAngle);
  EXPECT_TRUE(o.bDone);
  EXPECT_EQ(90.0, i.dAngle);
  EXPECT_TRUE(i.bDone);
}

TEST(Fade, AnAbandonedFadeGoesOnFromWhereItStopped) {
  FADEANGLE a = FadeOutStart();
  // Draws at 90 and moves on to 60, the angle the next call must draw at.
  Call(&a, 30, false);
  EXPECT_FALSE(FadeAtStart(a));
  EXPECT_DOUBLE_EQ(60, Call(&a, 30, false).dAngle);
}

TEST(Fade, WeightsAndCoverAlpha) {
  struct Case {
    double dAngle;
    int nWeight, nAlpha;
  } cases[] = {{90, 256, 0}, {60, 221, 35}, {30, 127, 128}, {0, 0, 255}};
  // The weights fit 256 x sin(angle) cut to a whole number: 221.7 gives 221 at 60 degrees. At 30
  // the computed sine falls just short of one half, hence 127 and not 128. The alpha fits 255 less
  // 255 x sin(angle), also cut: 255 - 220 = 35.
  for (const Case& c : cases) {
    EXPECT_EQ(c.nWeight, FadeWeight(c.dAngle)) << c.dAngle;
    EXPECT_EQ(c.nAlpha, FadeCoverAlpha(c.dAngle)) << c.dAngle;
  }
}

TEST(Fade, ThirtyTwoBitPixelsMixTowardTheColourAndKeepTheirFourthByte) {
  Image src(2, 2, 32, {0x11FF8000, 0x22000000, 0x33FFFFFF, 0x44102030});
  Image dest(2, 2, 32, 0x99999999);
  // For the last pixel, blue is (255 x 128 + 128 x 48) >> 8 = 151, or 0x97. The fourth byte 0x99
  // is the destination's.
  FadePixels(dest.Buf(), src.Buf(), 128, 0, 0, 255, {});
  // per channel (colour x 128 + 128 x picture) >> 8
  EXPECT_EQ((std::vector<DWORD>{0x997F407F, 0x9900007F, 0x997F7FFF, 0x99081097}), dest.Pixels());
}

TEST(Fade, SixteenBitPixelsMixThroughEightBitChannels) {
  struct Case {
    PIXELFORMATINFO pf;
    DWORD src;
    int w;
    DWORD want;
  } cases[] = {
      {kR5G6B5, Rgb16(kR5G6B5, 31, 63, 31), 256, Rgb16(kR5G6B5, 31, 63, 31)},
      {kR5G6B5, Rgb16(kR5G6B5, 31, 0, 10), 0, 0},
      {kR5G6B5, Rgb16(kR5G6B5, 20, 40, 10), 128, Rgb16(kR5G6B5, 9, 19, 4)},
      {kA1R5G5B5, 0x8000u | Rgb16(kA1R5G5B5, 20, 20, 20), 128, Rgb16(kA1R5G5B5, 9, 9, 9)},  // no alpha bit
  };
  // Weight 256 keeps the picture and weight 0 gives the pure colour. Between them the rounding
  // costs a little: red 20 widens to 164, halves to 82 and returns as 9, where halving 20 directly
  // would give 10.
  for (const Case& c : cases) {
    // Starts with all bits set, so an alpha bit kept from the destination would show.
    Image src(1, 1, 16, {c.src}), dest(1, 1, 16, 0xFFFF);
    FadePixels(dest.Buf(), src.Buf(), c.w, 0, 0, 0, c.pf);
    EXPECT_EQ(c.want, dest.At(0, 0)) << std::hex << c.src << " w " << std::dec << c.w;
  }
}

// Every 16-bit value against the formula written out per channel.
TEST(Fade, SixteenBitPixelsMatchTheFormulaForEveryValue) {
  Image src(256, 256, 16);
  // 256 rows of 256 give each 16-bit value exactly once.
  src.Generate([](int x, int y) { return static_cast<DWORD>(y * 256 + x); });
  for (int w : {0, 77, 256}) {
    Image dest(256, 256, 16, 0);
    FadePixels(dest.Buf(), src.Buf(), w, 10, 200, 30, kR5G6B5);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const DWORD px = src.At(x, y);
        DWORD want = 0;
        const int colour[3] = {10, 200, 30}, shift[3] = {11, 5, 0}, max[3] = {31, 63, 31};
        for (int c = 0; c < 3; ++c) {
          // The channel is widened to 8 bits, mixed, then narrowed, with a cut at each stage. The
          // order matters, since mixing at the channel's own width would round differently.
          const int e = static_cast<int>((px >> shift[c]) & max[c]) * 255 / max[c];
          want |= static_cast<DWORD>(((colour[c] * (256 - w) + w * e) >> 8) * max[c] / 255) << shift[c];
        }
        // ASSERT stops at the first wrong pixel instead of reporting up to 65536 of them.
        ASSERT_EQ(want, dest.At(x, y)) << "w " << w << " pixel " << std::hex << px;
      }
    }
  }
}

TEST(Fade, OnlyThePixelsBothBuffersHoldAndNoOtherDepth) {
  const Image src = Noise(3, 5, 32, 1);
  Image dest(5, 3, 32, 0x01010101);
  // The source is 3 by 5 and the destination 5 by 3, so they share 3 by 3 pixels. Weight 256
  // copies the picture's colour there, and columns 3 and 4 must stay untouched.
  FadePixels(dest.Buf(), src.Buf(), 256, 0, 0, 0, {});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(x < 3 ? (0x01000000u | (src.At(x, y) & 0xFFFFFF)) : 0x01010101u, dest.At(x, y)) << x << "," << y;
  Image src8(2, 2, 8, 9), dest8(2, 2, 8, 4);
  // Weight 0 would replace the whole picture with the colour, so the unchanged 4s show that 8-bit
  // buffers are left alone.
  FadePixels(dest8.Buf(), src8.Buf(), 0, 1, 2, 3, {});
  EXPECT_EQ(Image(2, 2, 8, 4).Pixels(), dest8.Pixels());
}

}  // namespace
