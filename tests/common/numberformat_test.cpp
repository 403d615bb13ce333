/*
 * Checks the digit count and the two number formatters against tables of values, covering signs,
 * padding and the ends of the int range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/numberformat.h"

TEST(CountDigits, SignIgnoredAndCappedAtTen) {
  // INT_MIN has no positive counterpart in an int, yet its ten digits must be counted.
  struct Case {
    int value, want;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {-10, 2}, {99999, 5}, {100000, 6}, {INT_MAX, 10}, {INT_MIN, 10}};
  for (const Case& c : cases) EXPECT_EQ(CountDigits(c.value), c.want) << c.value;
}

TEST(FormatNumber, WidthPaddingAndSigns) {
  // digits is a minimum width that leaves out the sign: -5 in three digits gives -005, while 123
  // in two stays whole. The sign stands before the padding, even when that is blanks.
  struct Case {
    int value, digits, zero, plus;
    const char* want;
  } cases[] = {
      {7, 3, 0, 0, "  7"},   {7, 3, 1, 0, "007"},   {-7, 0, 0, 0, "-7"},        {7, 0, 0, 1, "+7"},
      {0, 3, 0, 0, "  0"},   {0, 0, 0, 1, "+0"},    {123, 2, 0, 0, "123"},      {100, 3, 0, 0, "100"},
      {-5, 3, 1, 0, "-005"}, {-5, 3, 0, 1, "-  5"}, {5, 2, 1, 1, "+05"},        {INT_MIN, 0, 0, 0, "-2147483648"},
      {INT_MAX, 12, 1, 0, "002147483647"},
  };
  for (const Case& c : cases) {
    cString out;
    EXPECT_STREQ(FormatNumber(&out, c.value, c.digits, c.zero, c.plus), c.want)
        << c.value << " " << c.digits << " " << c.zero << " " << c.plus;
    EXPECT_STREQ(out.GetStr(), c.want);
  }
}

TEST(FormatZeroPadded, ZerosNeverBlanksNorPlus) {
  struct Case {
    int value, digits;
    const char* want;
  } cases[] = {{-32768, 0, "-32768"}, {0, 3, "000"}, {7, 3, "007"}, {1000, 3, "1000"}, {-5, 3, "-005"}};
  for (const Case& c : cases) {
    cString out;
    EXPECT_STREQ(FormatZeroPadded(&out, c.value, c.digits), c.want) << c.value << " " << c.digits;
  }
}
