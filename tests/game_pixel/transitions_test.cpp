// Geometry of the composite blits: waves, stripes, the turning card, the split and the circle.
#include "game/pixel/transitions.h"

#include <gtest/gtest.h>

#include <ostream>

// Compares the rectangle lists computed by the composite blits with lists worked out by hand; no
// pixels are drawn. A BLITRECT pairs a destination position and size with a source position, and
// this comparison with the printer after it lets gtest check whole vectors and show the ones that
// differ. The tests cover strip order, rounding, leftover columns and rows, and arguments that
// must yield an empty list or a refusal.
inline bool operator==(const BLITRECT& a, const BLITRECT& b) {
  return a.dx == b.dx && a.dy == b.dy && a.w == b.w && a.h == b.h && a.sx == b.sx && a.sy == b.sy;
}
// Both operators stand outside the unnamed namespace so that argument-dependent lookup finds them
// from inside gtest and std::vector.
inline std::ostream& operator<<(std::ostream& os, const BLITRECT& r) {
  return os << "(" << r.dx << "," << r.dy << " " << r.w << "x" << r.h << " from " << r.sx << "," << r.sy << ")";
}

namespace {

using Rects = std::vector<BLITRECT>;

TEST(Wave, StripsDisplacedByTheSine) {
  struct Case {
    const char* name;
    int w, h, k;
    double A;
    int p, s;
    bool bVertical;
    Rects want;
  } cases[] = {
      // Steps of 90 degrees; the first strip already takes one.
      {"columns", 4, 3, 1, 10, 0, 1, true, {{100, 60, 1, 3, 5, 6}, {101, 50, 1, 3, 6, 6}, {102, 40, 1, 3, 7, 6},
                                            {103, 50, 1, 3, 8, 6}}},
      {"rows", 3, 4, 1, 10, 0, 1, false, {{110, 50, 3, 1, 5, 6}, {100, 51, 3, 1, 5, 7}, {90, 52, 3, 1, 5, 8},
                                          {100, 53, 3, 1, 5, 9}}},
      // Thick strips, steps of 135 degrees, the last strip narrowed.
      {"thick columns", 8, 2, 1, 10, 0, 3, true, {{100, 57, 3, 2, 5, 6}, {103, 40, 3, 2, 8, 6}, {106, 57, 2, 2, 11, 6}}},
      // k doubles the angle; the phase moves it.
      {"two waves with a phase", 4, 1, 2, 10, 45, 1, true, {{100, 40, 1, 1, 5, 6}, {101, 60, 1, 1, 6, 6},
                                                            {102, 40, 1, 1, 7, 6}, {103, 60, 1, 1, 8, 6}}},
  };
  // The angle of strip i, counted from 1, is k x (360 x s x i / w + p), with h in place of w for
  // rows. So k multiplies the phase too: 2 x (90 + 45) = 270 degrees, sine -1, which puts the
  // first strip of the last case at 50 - 10 = 40.
  for (const Case& c : cases)
    EXPECT_EQ(c.want, WaveStrips(100, 50, c.w, c.h, c.k, c.A, c.p, c.s, 5, 6, c.bVertical)) << c.name;
}

TEST(Wave, NoStripsWithoutThickness) {
  EXPECT_TRUE(WaveStrips(0, 0, 640, 480, 1, 8, 0, 0, 0, 0, true).empty());
  EXPECT_TRUE(WaveStrips(0, 0, 640, 480, 1, 8, 0, -2, 0, 0, false).empty());
  EXPECT_TRUE(WaveStrips(0, 0, 0, 480, 1, 8, 0, 1, 0, 0, true).empty());
  EXPECT_EQ(640u, WaveStrips(0, 0, 640, 480, 2, 8, 17, 1, 0, 0, true).size());
  EXPECT_EQ(480u, WaveStrips(0, 0, 640, 480, 2, 8, 17, 1, 0, 0, false).size());
}

TEST(Stripe, AlternateStripsShiftApart) {
  // Strips move by +3 and -3 in turn. 13 columns hold three strips of 4, and the odd column left
  // over is not drawn.
  EXPECT_EQ((Rects{{10, 23, 4, 6, 0, 1}, {14, 17, 4, 6, 4, 1}, {18, 23, 4, 6, 8, 1}}),
            StripeStrips(10, 20, 13, 6, 4, 3, 0, 1, true));
  EXPECT_EQ((Rects{{13, 20, 5, 2, 0, 1}, {7, 22, 5, 2, 0, 3}}), StripeStrips(10, 20, 5, 5, 2, 3, 0, 1, false));
  // Thickness 0 gives the whole rectangle in one piece, unshifted, whereas a negative thickness
  // gives no strips.
  EXPECT_EQ((Rects{{10, 20, 13, 6, 0, 1}}), StripeStrips(10, 20, 13, 6, 0, 3, 0, 1, true));
  const Rects full = StripeStrips(0, 0, 640, 480, 69, 5, 0, 0, true);
  ASSERT_EQ(9u, full.size());
  EXPECT_EQ(621, full.back().dx + full.back().w);  // the last 19 columns are not drawn
  EXPECT_TRUE(StripeStrips(0, 0, 640, 480, -4, 5, 0, 0, true).empty());
}

TEST(Squeeze, TheCardTurnsOver) {
  struct Case {
    int p;
    bool bBack;
    int x, w;
  } cases[] = {{0, false, 0, 64},  {31, false, 31, 2}, {32, true, 31, 2},  {63, true, 0, 64},
               {64, true, 0, 64},  {96, false, 31, 2}, {16, false, 16, 32}, {-1, false, -1, 66}};
  // Half of 64 is 32, so the front narrows for p 0..31, the back widens for 32..63 and narrows
  // from 64, and the front returns at 96. A negative p is not wrapped: -1 makes the card one pixel
  // wider on each side.
  for (const Case& c : cases) {
    int x, y, w, h;
    bool bBack;
    ASSERT_TRUE(SqueezeRect(0, 5, 64, 20, c.p, 0, &x, &y, &w, &h, &bBack)) << c.p;
    EXPECT_EQ(c.bBack, bBack) << c.p;
    EXPECT_EQ(c.x, x) << c.p;
    EXPECT_EQ(c.w, w) << c.p;
    EXPECT_EQ(5, y) << c.p;
    EXPECT_EQ(20, h) << c.p;
  }
  int x, y, w, h;
  bool bBack;
  // Half of 20 is 10, so p = 31 is step 1 of the fourth phase, the front widening again: inset 9 -
  // 1 = 8, height 20 - 2 x 8 = 4.
  ASSERT_TRUE(SqueezeRect(3, 5, 64, 20, 31, 1, &x, &y, &w, &h, &bBack));  // vertical: halves of h = 20
  EXPECT_FALSE(bBack);
  EXPECT_EQ(3, x);
  EXPECT_EQ(5 + 8, y);
  EXPECT_EQ(64, w);
  EXPECT_EQ(4, h);
  EXPECT_FALSE(SqueezeRect(0, 0, 64, 20, 5, 2, &x, &y, &w, &h, &bBack));
  // A side shorter than 2 has no half to turn over (the halving would divide by zero).
  EXPECT_FALSE(SqueezeRect(0, 0, 1, 20, 5, 0, &x, &y, &w, &h, &bBack));
  EXPECT_FALSE(SqueezeRect(0, 0, 64, 0, 5, 1, &x, &y, &w, &h, &bBack));
}

TEST(Split, QuartersMoveOutward) {
  // Halves of 11 and 7 truncate to 5 and 3, leaving out the last column and row. The left quarters
  // go to 10 - 3 = 7 and the right ones to 10 + 5 + 3 = 18, while their source parts still adjoin.
  EXPECT_EQ((Rects{{7, 17, 5, 3, 1, 2}, {18, 17, 5, 3, 6, 2}, {7, 26, 5, 3, 1, 5}, {18, 26, 5, 3, 6, 5}}),
            SplitQuarters(10, 20, 11, 7, 1, 2, 3));
}

TEST(Circle, RowsFromTheBottomUp) {
  // Half chords at rows 4 .. -4 of radius 5: 3, 4, 4, 4, 5 - 1, 4, 4, 4, 3; row -5 is empty.
  const int c[] = {3, 4, 4, 4, 4, 4, 4, 4, 3};
  const Rects got = CircleRuns(50, 60, 100, 100, 5, 1, 20, 30, 100);
  ASSERT_EQ(9u, got.size());
  for (int k = 0; k < 9; ++k) {
    const int j = 4 - k;
    EXPECT_EQ((BLITRECT{50 - c[k], 60 + j, 2 * c[k], 1, 20 - c[k], 30 + j}), got[k]) << j;
  }
  EXPECT_TRUE(CircleRuns(50, 60, 100, 100, 1, 1, 20, 30, 100).empty());  // widths 0 only
  EXPECT_TRUE(CircleRuns(50, 60, 100, 100, 0, 1, 20, 30, 100).empty());
  EXPECT_TRUE(CircleRuns(50, 60, 100, 100, 5, 0, 20, 30, 100).empty());
}

TEST(Circle, RunsAreCutAtTheSourceAndTheHalfSizes) {
  // Row 0 of radius 5 spans 8 columns from scx - 4.
  auto row0 = [](const Rects& rs) {
    for (const BLITRECT& r : rs)
      if (r.sy == 30) return r;
    // An all-zero rectangle matches none of the expected ones, so a missing row fails the
    // comparison.
    return BLITRECT{};
  };
  // Source columns would start at 2 - 4 = -2. The two cut off also move the destination from 46 to
  // 48, which keeps the picture in place.
  EXPECT_EQ((BLITRECT{48, 60, 6, 1, 0, 30}), row0(CircleRuns(50, 60, 100, 100, 5, 1, 2, 30, 100)));    // left edge
  EXPECT_EQ((BLITRECT{46, 60, 5, 1, 95, 30}), row0(CircleRuns(50, 60, 100, 100, 5, 1, 99, 30, 100)));  // width
  // A half width of 2 limits the run to offsets -2..1 around the centre: four columns, not five.
  EXPECT_EQ((BLITRECT{48, 60, 4, 1, 18, 30}), row0(CircleRuns(50, 60, 2, 100, 5, 1, 20, 30, 100)));    // hw
  const Rects rows = CircleRuns(50, 60, 100, 2, 5, 1, 20, 30, 100);  // rows -2 .. 1 only
  ASSERT_EQ(4u, rows.size());
  EXPECT_EQ(61, rows.front().dy);
  EXPECT_EQ(58, rows.back().dy);
}

TEST(Circle, Bands) {
  struct Case {
    int hh, b;
    std::vector<int> js;  // band tops
    std::vector<int> cs;  // half chords at their middles
  } cases[] = {
      {100, 2, {3, 1, -1, -3, -5}, {3, 4, 4, 4, 3}},
      {3, 2, {1, -1, -3}, {4, 4, 4}},
      {3, 4, {-1, -3}, {4, 4}},  // moved up to hh - b, then down to -hh
  };
  for (const Case& c : cases) {
    // Each band takes its chord at top + b / 2, so a top of 3 with b = 2 uses row 4 and its half
    // chord 3. In the last case the tops -1 and -3 are closer than the height 4, so the bands
    // overlap in rows -1 and 0.
    const Rects got = CircleRuns(50, 60, 100, c.hh, 5, c.b, 20, 30, 100);
    ASSERT_EQ(c.js.size(), got.size()) << c.hh << "/" << c.b;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ((BLITRECT{50 - c.cs[k], 60 + c.js[k], 2 * c.cs[k], c.b, 20 - c.cs[k], 30 + c.js[k]}), got[k])
          << c.hh << "/" << c.b << " band " << k;
    }
  }
}

}  // namespace
