/*
 * Checks the text side of numeric edit fields without a window: which characters are let in, how
 * text becomes a number and which text is shown for a value. Reading fills an EDITVALSTATE with
 * the typed text worth keeping and an empty flag, and the show functions consult that state to
 * decide between kept text, formatted value and no change. The field's own maximum plays no part
 * here; reading is held only to the ends of the value type.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "editor/controls/pure/valuetext.h"

// char and int8_t share one code although they are distinct types in C++. The limits are compared
// as long long because the largest unsigned value, 4294967295, does not fit in an int.
TEST(ValueType, CodesAndRanges) {
  EXPECT_EQ(ValueTypeCode<char>(), VALUE_CHAR);
  EXPECT_EQ(ValueTypeCode<int8_t>(), VALUE_CHAR);
  EXPECT_EQ(ValueTypeCode<unsigned char>(), VALUE_UCHAR);
  EXPECT_EQ(ValueTypeCode<short>(), VALUE_SHORT);
  EXPECT_EQ(ValueTypeCode<unsigned short>(), VALUE_USHORT);
  EXPECT_EQ(ValueTypeCode<int>(), VALUE_INT);
  EXPECT_EQ(ValueTypeCode<unsigned>(), VALUE_UINT);
  EXPECT_EQ(ValueTypeCode<float>(), VALUE_FLOAT);
  EXPECT_EQ(ValueTypeCode<double>(), VALUE_DOUBLE);
  EXPECT_EQ(ValueTypeCode<long long>(), VALUE_OTHER);
  struct Case {
    int type;
    long long lo, hi;
  } cases[] = {{VALUE_CHAR, -128, 127},        {VALUE_UCHAR, 0, 255},          {VALUE_SHORT, -32768, 32767},
               {VALUE_USHORT, 0, 65535},       {VALUE_INT, INT_MIN, INT_MAX}, {VALUE_UINT, 0, 4294967295LL}};
  for (const Case& c : cases) {
    EXPECT_EQ(TypeSmallest(c.type), c.lo) << c.type;
    EXPECT_EQ(TypeLargest(c.type), c.hi) << c.type;
  }
}

TEST(DecimalsOf, FollowsTheStepsFraction) {
  struct Case {
    double step;
    int want;
  } cases[] = {{0.1, 1}, {0.25, 2}, {1, 0}, {10, 0}, {1.5, 1}, {0.001, 3}, {12.75, 2}, {123456.5, 1}, {100, 0}, {0.5, 1}};
  for (const Case& c : cases) EXPECT_EQ(DecimalsOf(c.step), c.want) << c.step;
}

// The point depends on the real flag: refused for integers, accepted for reals. Letters and '+'
// are refused even for reals.
TEST(ValueChars, KeyboardFilter) {
  struct Case {
    unsigned ch;
    int real, want;
  } cases[] = {{'5', 0, 1}, {'0', 0, 1}, {'-', 0, 1}, {8, 0, 1},   {3, 0, 1},   {22, 0, 1},  {39, 0, 1},
               {'.', 0, 0}, {'.', 1, 1}, {'a', 0, 0}, {'a', 1, 0}, {'+', 1, 0}, {0, 0, 0},   {127, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsValueCharAccepted(c.ch, c.real), c.want) << c.ch << " " << c.real;
}

TEST(ValueChars, FullWidthMap) {
  const char* digits = "１２３４５６７８９０";  // Shift-JIS pairs in the compiled literal
  std::string want = "1234567890";
  // Each full-width digit takes two bytes, so digit i starts at 2 * i. The casts keep lead bytes
  // such as 0x82 from turning negative where char is signed.
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(FullWidthToAscii(static_cast<unsigned char>(digits[2 * i]), static_cast<unsigned char>(digits[2 * i + 1])),
              want[i]);
  EXPECT_EQ(FullWidthToAscii(0x81, 0x7C), '-');
  EXPECT_EQ(FullWidthToAscii(0x81, 0x44), '.');
  EXPECT_EQ(FullWidthToAscii(0x82, 0x60), 0);  // full-width A
  // 0x4E and 0x59 lie just outside the digit trail bytes 0x4F to 0x58, so both ends of the range
  // are probed.
  EXPECT_EQ(FullWidthToAscii(0x82, 0x4E), 0);
  EXPECT_EQ(FullWidthToAscii(0x82, 0x59), 0);

  struct Case {
    const char* in;
    const char* want;
  } cases[] = {{"１２", "12"}, {"１Ａ２", "12"}, {"－３．５", "-3.5"}, {"12", ""}, {"あ", ""}, {"", ""}};
  // Only full-width characters are converted: a plain "12" yields nothing, and the letter in the
  // middle of a result is skipped without ending it.
  for (const Case& c : cases)
    EXPECT_EQ(ImeResultToChars(c.in, static_cast<int>(std::string(c.in).size())), c.want) << c.want;
  // A lead byte cut off at the end of the result is dropped, not read past.
  EXPECT_EQ(ImeResultToChars("\x82\x50\x82", 3), "1");
}

// A minus survives only in front, so "5-" becomes "5" and "--5" becomes "-5". Points are all kept,
// even in "1.2.3". A full-width digit is dropped here, not converted.
TEST(ValueText, FilterKeepsSignDigitsAndPoints) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {{"12a3", "123"}, {"-5", "-5"}, {"5-", "5"}, {"--5", "-5"}, {"1.2.3", "1.2.3"},
               {"１2", "2"},    {"x", ""},    {"", ""},    {" 7 ", "7"},  {"-", "-"}};
  for (const Case& c : cases) EXPECT_EQ(FilterValueText(c.in), c.want) << c.in;
}

// Reading stops at the first character that is not a digit, so "1.5" gives 1. A value past int,
// such as 99999999999, comes through exact; only past long long does it stick at the end.
TEST(ValueText, LeadingIntegerSaturates) {
  struct Case {
    const char* in;
    long long want;
  } cases[] = {{"123", 123},   {"-45", -45},      {"1.5", 1},       {"", 0},
               {"-", 0},       {"99999999999", 99999999999LL},  {"99999999999999999999999", LLONG_MAX},
               {"-99999999999999999999999", LLONG_MIN}};
  for (const Case& c : cases) EXPECT_EQ(ReadLeadingInteger(c.in), c.want) << c.in;
}

namespace {
EDITVALSTATE State(int type, int decimals = 0) {
  EDITVALSTATE s;
  s.nType = type;
  s.bReal = IsRealType(type);
  s.nDecimals = decimals;
  return s;
}
}  // namespace

// The text is filtered first, so "abc" counts as empty. Empty text reads as the minimum if that is
// above 0, else as 0: minimum 10 gives 10, -10 gives 0. A minus with only zeros after it is kept
// as "-0", because the number 0 alone would lose the sign being typed.
TEST(ValueText, IntegerReading) {
  struct Case {
    int type;
    const char* text;
    long long min;
    long long want;
    const char* keep;
    int empty;
  } cases[] = {
      {VALUE_INT, "12a3", 0, 123, "", 0},
      {VALUE_INT, "-", -10, 0, "-", 0},
      {VALUE_INT, "-0", -10, 0, "-0", 0},
      {VALUE_INT, "-000", -10, 0, "-0", 0},
      {VALUE_INT, "-5", -10, -5, "", 0},
      {VALUE_INT, "1.5", 0, 1, "", 0},
      {VALUE_INT, "500", 0, 500, "", 0},
      {VALUE_INT, "99999999999", 0, INT_MAX, "", 0},
      {VALUE_INT, "-99999999999", INT_MIN, INT_MIN, "", 0},
      {VALUE_SHORT, "99999", 0, 32767, "", 0},
      {VALUE_CHAR, "-200", -128, -128, "", 0},
      {VALUE_UCHAR, "300", 0, 255, "", 0},
      {VALUE_UCHAR, "-5", 0, 0, "", 0},
      {VALUE_UINT, "4294967295", 0, 4294967295LL, "", 0},
      {VALUE_UINT, "99999999999", 0, 4294967295LL, "", 0},
      {VALUE_INT, "", 10, 10, "", 1},
      {VALUE_INT, "", -10, 0, "", 1},
      {VALUE_INT, "abc", 5, 5, "", 1},
  };
  for (const Case& c : cases) {
    EDITVALSTATE s = State(c.type);
    // A leftover text shows whether each read really resets strKeep, including the reads that keep
    // nothing.
    s.strKeep = "stale";
    EXPECT_EQ(ReadIntegerText(&s, c.text, c.min), c.want) << c.text;
    EXPECT_EQ(s.strKeep, c.keep) << c.text;
    EXPECT_EQ(s.bEmpty, c.empty) << c.text;
  }
}

// The value is rounded to one decimal, 1.26 to 1.3, while strKeep holds the text as typed, so "2."
// does not lose its point. Empty text reads as the given minimum and clears strKeep.
TEST(ValueText, RealReadingRoundsToTheDecimalsAndKeepsTheText) {
  EDITVALSTATE s = State(VALUE_DOUBLE, 1);
  EXPECT_DOUBLE_EQ(ReadRealText(&s, "1.26", 0), 1.3);
  EXPECT_EQ(s.strKeep, "1.26");
  EXPECT_EQ(s.bEmpty, 0);
  EXPECT_DOUBLE_EQ(ReadRealText(&s, "2.", 0), 2.0);
  EXPECT_EQ(s.strKeep, "2.");
  EXPECT_DOUBLE_EQ(ReadRealText(&s, "", 0.5), 0.5);
  EXPECT_EQ(s.bEmpty, 1);
  EXPECT_EQ(s.strKeep, "");
}

// Either flag set to 1 makes the formatted value win over the kept text. With both at 0 the kept
// text is shown, or 0 is returned if there is none. An empty field returns 0 even when the first
// flag is set, so the caller has no text to write.
TEST(ValueText, ShownTexts) {
  EDITVALSTATE s = State(VALUE_DOUBLE, 1);
  std::string t;
  s.strKeep = "1.26";
  ASSERT_EQ(RealShowText(s, 1.3, 0, 0, &t), 1);
  EXPECT_EQ(t, "1.26");  // typing goes on undisturbed
  ASSERT_EQ(RealShowText(s, 1.3, 1, 0, &t), 1);
  EXPECT_EQ(t, "1.3");
  ASSERT_EQ(RealShowText(s, 5.0, 0, 1, &t), 1);
  EXPECT_EQ(t, "5.0");
  s.strKeep.clear();
  EXPECT_EQ(RealShowText(s, 1.3, 0, 0, &t), 0);
  s.bEmpty = 1;
  EXPECT_EQ(RealShowText(s, 1.3, 1, 0, &t), 0);

  EDITVALSTATE i = State(VALUE_INT);
  ASSERT_EQ(IntegerShowText(i, 119, &t), 1);
  EXPECT_EQ(t, "119");
  i.strKeep = "-0";
  ASSERT_EQ(IntegerShowText(i, 0, &t), 1);
  EXPECT_EQ(t, "-0");
  // The empty flag outranks the kept "-0" that was shown just before.
  i.bEmpty = 1;
  EXPECT_EQ(IntegerShowText(i, 0, &t), 0);
  EDITVALSTATE u = State(VALUE_UINT);
  ASSERT_EQ(IntegerShowText(u, 4294967295LL, &t), 1);
  EXPECT_EQ(t, "4294967295");
}
