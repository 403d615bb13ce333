/*
 * Runs tables of values through CountDigits and FormatNumber; the formatted text is checked both
 * as the return value and in the string passed in.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/formatnumber.h"

TEST(CountDigits, IgnoresTheSignAndStopsAtTen) {
  struct Case {
    int value, digits;
  } cases[] = {{0, 1}, {7, 1}, {10, 2}, {-10, 2}, {-9, 1}, {123456, 6}, {INT_MAX, 10}, {INT_MIN, 10}};
  for (const Case& c : cases) EXPECT_EQ(CountDigits(c.value), c.digits) << c.value;
}

TEST(FormatNumber, ColumnsBlanksAndSigns) {
  struct Case {
    // The width in digits is a minimum and leaves out the sign: -5 at 3 with zero gives "-005",
    // while 100 at 2 stays whole.
    int value, digits, zero, plus;
    const char* text;
  } cases[] = {
      {7, 3, 0, 0, "  7"},    {7, 3, 1, 0, "007"},    {-7, 0, 0, 0, "-7"},   {7, 0, 0, 1, "+7"},
      {0, 2, 1, 0, "00"},     {0, 2, 0, 0, " 0"},     {0, 0, 0, 1, "+0"},    {99, 2, 1, 0, "99"},
      {100, 2, 1, 0, "100"},  {-5, 3, 1, 0, "-005"},  {-5, 3, 0, 1, "-  5"}, {1, 2, 1, 0, "01"},
      {INT_MIN, 0, 0, 0, "-2147483648"},              {INT_MAX, 11, 1, 1, "+02147483647"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so no earlier text can satisfy the check.
    cString out;
    EXPECT_STREQ(FormatNumber(&out, c.value, c.digits, c.zero, c.plus), c.text)
        << c.value << " digits " << c.digits << " zero " << c.zero << " plus " << c.plus;
    EXPECT_STREQ(out.GetStr(), c.text);
  }
}
