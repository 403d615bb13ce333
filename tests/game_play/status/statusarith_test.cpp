// The arithmetic of status operations on each field width, and the comparisons.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "game/play/status/statusop.h"

namespace {

// The base is multiplied by the percentage in full, and only then divided by 100 and rounded, so
// 10 x 15 gives 1.5 and ends at 2, while 1 x 49 gives 0.49 and ends at 0. A result that does not
// fit an int stops at INT_MAX or INT_MIN instead of wrapping.
TEST(StatusArith, PercentOfRoundsHalfAwayFromZeroOnTheWholeProduct) {
  const struct {
    int nBase, n, nWant;
  } cases[] = {
      {7, 50, 4},   {-7, 50, -4}, {7, -50, -4},  {-7, -50, 4},  // 3.5 either way
      {1, 49, 0},   {1, 50, 1},   {-1, 50, -1},  {10, 15, 2},   {10, -15, -2}, {3, 17, 1},
      {0, 500, 0},  {200, 0, 0},  {80, 50, 40},
      // The product leaves 32 bits: 4,999,995,000 / 100.
      {999999, 5000, 49999950},   {-999999, 5000, -49999950},
      {INT_MAX, INT_MAX, INT_MAX},  {INT_MIN, INT_MAX, INT_MIN},  {INT_MIN, INT_MIN, INT_MAX},
      {INT_MAX, 100, INT_MAX},    {INT_MIN, 100, INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(c.nWant, PercentOf(c.nBase, c.n)) << c.nBase << " x " << c.n;
}

// The result is worked out in more than 32 bits before nMin and nMax apply, so 0 - INT_MIN becomes
// 2147483648 and stops at INT_MAX. Division cuts toward zero and the remainder takes the sign of
// the dividend: -7 by 2 gives -3 and -1. INT_MIN by -1 overflows 32 bits, so its quotient has to
// clamp while its remainder is 0.
TEST(StatusArith, FourByteOperationsComputeWideThenClamp) {
  const int M = 999999;
  const struct {
    int v, a, nCode, nMin, nMax, nWant;
  } cases[] = {
      {5, 300, STATUSOP_SET, 0, 99, 99},
      {999999, 999999, STATUSOP_ADD, -M, M, M},
      {INT_MAX, 1, STATUSOP_ADD, INT_MIN, INT_MAX, INT_MAX},
      {0, INT_MIN, STATUSOP_SUB, INT_MIN, INT_MAX, INT_MAX},
      {INT_MIN, 1, STATUSOP_SUB, INT_MIN, INT_MAX, INT_MIN},
      {65536, 65536, STATUSOP_MUL, -M, M, M},  // wraps to 0 in 32 bits
      {500000, 5000, STATUSOP_MUL, -M, M, M},
      {-500000, 5000, STATUSOP_MUL, -M, M, -M},
      {65536, -65536, STATUSOP_MUL, -M, M, -M},
      {-3, -4, STATUSOP_MUL, -M, M, 12},
      {7, 2, STATUSOP_DIV, -M, M, 3},
      {-7, 2, STATUSOP_DIV, -M, M, -3},
      {INT_MIN, -1, STATUSOP_DIV, INT_MIN, INT_MAX, INT_MAX},
      {-7, 2, STATUSOP_MOD, -M, M, -1},
      {7, -2, STATUSOP_MOD, -M, M, 1},
      {INT_MIN, -1, STATUSOP_MOD, INT_MIN, INT_MAX, 0},
      // A divisor of 0 leaves the value as it was, even outside the range.
      {5000, 0, STATUSOP_DIV, 0, 99, 5000},
      {5000, 0, STATUSOP_MOD, 0, 99, 5000},
      {7, 50, STATUSOP_PERCENT, -M, M, 4},
      {-7, 50, STATUSOP_PERCENT, -M, M, -4},
      {999999, 5000, STATUSOP_PERCENT, -M, M, M},
      {5000, 3, 7, 0, 99, 5000},  // no such operation
      {-5, 2, STATUSOP_ADD, 0, 99, 0},
  };
  for (const auto& c : cases) {
    // ApplyStatusOp changes its first argument in place, and the type of that argument sets the
    // width, so each row works on a fresh int32_t copy.
    int32_t v = c.v;
    ApplyStatusOp(v, c.a, c.nCode, c.nMin, c.nMax);
    EXPECT_EQ(c.nWant, v) << c.v << " op " << c.nCode << " " << c.a;
  }
}

// The order is cut, compute, clamp. The operand 246 is -10 as a signed byte, so 10 + 246 gives 0.
// The product is not cut: 100 x 3 stays 300 and clamps to 99, where a byte would have held 44.
TEST(StatusArith, NarrowFieldsCutTheOperandToTheirWidthFirst) {
  const struct {
    int v, a, nCode, nMin, nMax, nWant;
  } bytes[] = {
      {0, 300, STATUSOP_SET, 0, 99, 44},     // 300 is 44 as a signed byte
      {0, 99, STATUSOP_SET, 0, 99, 99},
      {0, 200, STATUSOP_SET, 0, 99, 0},      // -56
      {0, 8, STATUSOP_SET, 0, 7, 7},
      {10, 246, STATUSOP_ADD, -20, 20, 0},   // -10
      {100, 3, STATUSOP_MUL, 0, 99, 99},
      {-20, -1, STATUSOP_MUL, -20, 20, 20},
      {-128, -1, STATUSOP_DIV, -128, 127, 127},
      {9, 256, STATUSOP_DIV, 0, 99, 9},      // a divisor of 0 once cut
  };
  for (const auto& c : bytes) {
    int8_t v = static_cast<int8_t>(c.v);
    ApplyStatusOp(v, c.a, c.nCode, c.nMin, c.nMax);
    EXPECT_EQ(c.nWant, v) << "byte " << c.v << " op " << c.nCode << " " << c.a;
  }
  // Cutting to a word takes 65536 off: 65541 becomes 5, and 70000 becomes 4464, which then clamps
  // to 200. 200 x 300 is 60000, beyond a signed word, so it has to be clamped before it is stored.
  const struct {
    int v, a, nCode, nMin, nMax, nWant;
  } words[] = {
      {0, 65541, STATUSOP_SET, 0, 119, 5},
      {100, 65535, STATUSOP_SET, 0, 200, 0},  // -1, not 65535 clamped to 200
      {100, 70000, STATUSOP_SET, 0, 200, 200},
      {200, 300, STATUSOP_MUL, 0, 200, 200},
      {-32768, -1, STATUSOP_DIV, -32768, 32767, 32767},
  };
  for (const auto& c : words) {
    int16_t v = static_cast<int16_t>(c.v);
    ApplyStatusOp(v, c.a, c.nCode, c.nMin, c.nMax);
    EXPECT_EQ(c.nWant, v) << "word " << c.v << " op " << c.nCode << " " << c.a;
  }
}

// Codes 0 to 5 mean equal, not equal, at least, at most, greater and less. A code outside them,
// such as 6 or -1, gives false even for equal values.
TEST(StatusArith, ComparisonsTakeTheOperandAtTheValuesWidth) {
  const struct {
    int v, a, nCode;
    bool bWant;
  } cases[] = {
      {5, 5, 0, true},  {5, 4, 0, false}, {5, 4, 1, true},  {5, 5, 1, false}, {5, 5, 2, true},
      {4, 5, 2, false}, {5, 5, 3, true},  {6, 5, 3, false}, {6, 5, 4, true},  {5, 5, 4, false},
      {4, 5, 5, true},  {5, 5, 5, false}, {5, 5, 6, false}, {5, 5, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.bWant, CompareStatus(static_cast<int32_t>(c.v), c.a, c.nCode)) << c.v << " " << c.nCode << " " << c.a;

  EXPECT_TRUE(CompareStatus(static_cast<int8_t>(44), 300, 0));
  EXPECT_FALSE(CompareStatus(static_cast<int8_t>(44), 300, 4));
  // At four bytes 300 stays 300, so the match seen at one byte is gone.
  EXPECT_FALSE(CompareStatus(static_cast<int32_t>(44), 300, 0));
  EXPECT_TRUE(CompareStatus(static_cast<int8_t>(0), 255, 4));  // 255 is -1 as a byte
  EXPECT_TRUE(CompareStatus(static_cast<int16_t>(4464), 70000, 0));
  EXPECT_TRUE(CompareStatus(static_cast<int16_t>(0), 65535, 4));
  EXPECT_FALSE(CompareStatus(static_cast<int32_t>(0), 65535, 4));
}

}  // namespace
