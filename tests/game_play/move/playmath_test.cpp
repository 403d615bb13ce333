// Play's own sin, cos and atan2: close to the runtime's, and bit for bit the same on every
// build (the checksum below is checked natively and under Wine alike).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "game/play/move/playmath.h"
#include "game/play/scene/random.h"

namespace {

uint64_t Bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

// Distance in units in the last place, for values of one sign.
double Ulps(double a, double b) {
  if (a == b) return 0;
  const double scale = std::ldexp(1.0, std::ilogb(std::fmax(std::fabs(a), std::fabs(b))) - 52);
  return std::fabs(a - b) / scale;
}

// Inputs of the kind play feeds: degrees turned to radians, and a spread of others.
std::vector<double> Inputs() {
  std::vector<double> v;
  for (int deg = -7200; deg <= 7200; deg += 7) v.push_back(deg * PLAY_DEG);
  for (int i = 1; i < 2000; ++i) v.push_back(i * 0.0371 - 37.0);
  for (double x : {1e-9, 1e-300, 0.5, 0.7853981633974483, 1.5707963267948966, 3.141592653589793, 100.0, 12345.678,
                   2.5e5, 1e7})
    v.push_back(x);
  return v;
}

TEST(PlayMath, SinAndCosAgreeWithTheRuntime) {
  for (double x : Inputs()) {
    // Beyond a million radians (far outside play) only determinism is promised.
    if (std::fabs(x) > 1e6) continue;
    const double s = PlaySin(x), c = PlayCos(x);
    EXPECT_NEAR(1.0, s * s + c * c, 4e-16) << x;
    // The Windows runtime's own sin and cos lose accuracy far from 0: compared near it.
    if (std::fabs(x) > 1e3) continue;
    // Near a zero the result is small and its relative error means little.
    if (std::fabs(s) > 1e-3) {
      EXPECT_LE(Ulps(s, std::sin(x)), 2.0) << x;
    }
    EXPECT_NEAR(std::sin(x), s, 1e-15) << x;
    if (std::fabs(c) > 1e-3) {
      EXPECT_LE(Ulps(c, std::cos(x)), 2.0) << x;
    }
    EXPECT_NEAR(std::cos(x), c, 1e-15) << x;
  }
}

TEST(PlayMath, ExactPointsAndSpecialValues) {
  EXPECT_EQ(0.0, PlaySin(0.0));
  EXPECT_TRUE(std::signbit(PlaySin(-0.0)));
  EXPECT_EQ(1.0, PlayCos(0.0));
  EXPECT_EQ(1e-300, PlaySin(1e-300));
  EXPECT_TRUE(std::isnan(PlaySin(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(PlayCos(std::numeric_limits<double>::quiet_NaN())));
  // sin(90 degrees) rounds to 1 exactly; cos(90 degrees) is the tiny rest of pi / 2.
  EXPECT_EQ(1.0, PlaySin(90 * PLAY_DEG));
  EXPECT_NEAR(6.123233995736766e-17, PlayCos(90 * PLAY_DEG), 1e-30);
}

TEST(PlayMath, Atan2AgreesWithTheRuntimeInEveryQuadrant) {
  const double values[] = {-1e300, -250.0, -3.0, -1.0, -0.4375, -1e-5, 0.0, -0.0, 1e-5, 0.4375, 0.69,
                           1.0,    1.2,    2.4,  3.0,  250.0,   1e300};
  for (double y : values)
    for (double x : values) {
      const double a = PlayAtan2(y, x), b = std::atan2(y, x);
      EXPECT_LE(Ulps(a, b), 2.0) << y << ", " << x;
      EXPECT_EQ(std::signbit(a), std::signbit(b)) << y << ", " << x;
    }
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double y, x, want;
  } edges[] = {{inf, inf, PLAY_PI / 4},    {inf, -inf, 3 * PLAY_PI / 4}, {-inf, -inf, -3 * PLAY_PI / 4},
               {1.0, -inf, PLAY_PI},       {-1.0, inf, -0.0},            {inf, 1.0, PLAY_PI / 2},
               {0.0, -1.0, PLAY_PI},       {-0.0, -1.0, -PLAY_PI},       {1.0, 0.0, PLAY_PI / 2}};
  for (const auto& e : edges) EXPECT_EQ(e.want, PlayAtan2(e.y, e.x)) << e.y << ", " << e.x;
  EXPECT_TRUE(std::isnan(PlayAtan2(std::nan(""), 1.0)));
}

// The same inputs give the same bits on glibc and on the mingw runtime: this sum is
// checked by the native and the Windows test programs against one number.
TEST(PlayMath, ResultsAreTheSameOnEveryBuild) {
  uint64_t sum = 0;
  for (double x : Inputs()) sum = sum * 1000003u + Bits(PlaySin(x)) * 3u + Bits(PlayCos(x));
  for (double x : Inputs()) sum = sum * 1000003u + Bits(PlayAtan2(x, 0.75 - x / 3));
  EXPECT_EQ(UINT64_C(7779265996772987490), sum);
}

TEST(PlayRandom, SequenceFromASeed) {
  // The documented generator: state x 214013 + 2531011, bits 16 to 30.
  SeedRandom(12345);
  uint32_t state = 12345;
  for (int i = 0; i < 1000; ++i) {
    state = state * 214013u + 2531011u;
    ASSERT_EQ(static_cast<int>((state >> 16) & 0x7FFF), NextRandom()) << i;
  }
  EXPECT_EQ(state, RandomState());
  // Seed 1 starts 41, 18467, 6334: the sequence every build must draw.
  SeedRandom(1);
  EXPECT_EQ(41, NextRandom());
  EXPECT_EQ(18467, NextRandom());
  EXPECT_EQ(6334, NextRandom());
}

TEST(PlayRandom, ReseedingRepeatsTheSequence) {
  SeedRandom(777);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(NextRandom());
  SeedRandom(777);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], NextRandom());
  for (int i = 0; i < 200; ++i) {
    int r = NextRandom();
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 32767);
  }
}

}  // namespace
