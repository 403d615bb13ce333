// Values of texts that write nothing: precedence, words, numbers and 32-bit arithmetic.
#include "tests/game_expr/expr_fixture.h"

namespace expr_test {
namespace {

TEST_F(ExprTest, ValuesOfTextsWithoutAssignment) {
  store.common[1] = 42;
  me.vars[3] = -8;
  me.status[EXPR_DEF] = 12;
  enemy.status[EXPR_POWER] = 30;
  me.lpTarget = &enemy;
  hero.status[EXPR_GETSC] = 77;
  store.system[EXPR_TIME] = 321;
  struct Case {
    const char* lpText;
    int nValue;
  } cases[] = {
      {"2 + 3 * 4", 14},
      {"10 - 3 - 2", 5},
      {"1 + 2 + 3", 6},
      {"20 / 2 / 5", 2},
      {"2 * 3 % 4", 2},
      {"(1+2) * 3", 3},  // "1+2" is one word, read as 1
      {"(1 + 2) * 3", 9},
      {"( 1 + 2 ) * 3", 9},
      {"((2)) * (3 - (1))", 4},
      {"", 0},
      {"()", 0},
      {"   ", 0},
      {"3 4", 4},
      {"1 + 2 3", 3},  // the last operation applied
      {"C1", 42},
      {"C1=5", 42},  // one word: common variable atoi("1=5")
      {"C1 =5", 0},  // "=5" is a constant 0
      {"v3 + def", 4},
      {"my.v3", -8},
      {"tg.power * 2", 60},
      {"pl.getsc", 77},
      {"my.my.def", 12},
      {"pl.tg.power", 30},  // the last prefix wins
      {"sys.time", 321},
      {"time - 1", 320},
      {"1 + xx.2", 3},  // an unknown prefix after a token is dropped
      {"tg.", 0},       // a prefix with no word after it makes no token
      {"abc", 0},
      {"12abc", 12},
      {"+5", 5},
      {"7 / 2", 3},
      {"-7 / 2", -3},
      {"-7 % 2", -1},
      {"7 % -2", 1},
      {"rand(3, 3)", 3},
      {"rand(2,2) * rand( 4 ,4 )", 8},
      {"rand(1,,1)", 1},  // empty arguments are skipped
      {"foo(7)", 0},      // not a function: the word reads as a number
      {"1)", 1},
      {"(1)(2)", 1},
  };
  for (const auto& c : cases) {
    bCodeError = 0;
    EXPECT_EQ(c.nValue, Eval(c.lpText)) << c.lpText;
    EXPECT_EQ(0, bCodeError) << c.lpText;
  }
  EXPECT_TRUE(NoMessages());
  EXPECT_EQ(42, store.common[1]);
}

TEST_F(ExprTest, ArithmeticWrapsAndDividesWithoutTraps) {
  struct Case {
    const char* lpText;
    int nValue;
  } cases[] = {
      {"2147483647 + 1", -2147483647 - 1},
      {"-2147483648 - 1", 2147483647},
      {"65536 * 65536", 0},
      {"65537 * 65537", 131073},
      {"-2147483648 * -1", -2147483647 - 1},
      {"-2147483648 / -1", -2147483647 - 1},
      {"-2147483648 % -1", 0},
      {"5 % -1", 0},
      {"-2147483648 / 2", -1073741824},
      {"-2147483647 % 2", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.nValue, Eval(c.lpText)) << c.lpText;
  EXPECT_EQ(0, bCodeError);
}

TEST_F(ExprTest, NumbersReadLikeAtoiAndSaturate) {
  struct Case {
    const char* lpText;
    int nValue;
  } cases[] = {
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      {"-99999999999999999999999", -2147483647 - 1},
      {"007", 7},
      {"-0", 0},
      {"--5", 0},
      {"\n5", 5},  // a line break is part of the word; atoi passes over it
      {"5\n", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(c.nValue, Eval(c.lpText)) << c.lpText;
  EXPECT_EQ(0, bCodeError);
}

TEST_F(ExprTest, ValuesAreReadWhenTheWordIsMade) {
  // The second "C1" was read before the first assignment wrote it.
  store.common[1] = 5;
  EXPECT_EQ(5, Eval("C1 = 100 C2 = C1"));
  EXPECT_EQ(100, store.common[1]);
  EXPECT_EQ(5, store.common[2]);
}

TEST_F(ExprTest, ReadsSignExtendFromTheFieldWidth) {
  me.status[EXPR_CID] = 300;     // a one-byte field holding 44
  me.status[EXPR_MARK] = 65535;  // a two-byte field holding -1
  me.status[EXPR_POWER] = 300;
  EXPECT_EQ(44, Eval("cid"));
  EXPECT_EQ(-1, Eval("mark"));
  EXPECT_EQ(300, Eval("power"));
}

TEST_F(ExprTest, LivesNotCountedReadZero) {
  store.system[EXPR_LIFE] = EXPR_LIVES_UNCOUNTED;
  EXPECT_EQ(0, Eval("life"));
  store.system[EXPR_LIFE] = 3;
  EXPECT_EQ(3, Eval("life"));
}

}  // namespace
}  // namespace expr_test
