// Failures: the language's boxes, the checked path, silent stops and refused texts.
#include <string>

#include "common/hooks.h"
#include "game/expr/exprerror.h"
#include "tests/game_expr/expr_fixture.h"

namespace expr_test {
namespace {

// Builds the report line expected for a bad index from the index, the entry count and the entry
// size in bytes; 255, 255 and 4 give "err V[255] ( 255 , 4 )".
std::string IndexLine(int nIndex, int nSize, int nElemSize) {
  return "err V[" + std::to_string(nIndex) + "] ( " + std::to_string(nSize) + " , " + std::to_string(nElemSize) + " )";
}

TEST_F(ExprTest, LanguageMessagesShowOneBoxAndFail) {
  struct Case {
    const char* lpText;
    const char* lpBox;
  } cases[] = {
      {"v1 = (1 + 2", "\")\"が見つかりません！"},
      {")(", "\")\"が見つかりません！"},
      {"rand(", "\")\"が見つかりません！"},
      {"rand(1)", "関数 rand の引数が不正です！"},
      {"rand(1, 2, 3)", "関数 rand の引数が不正です！"},
      {"rand()", "関数 rand の引数が不正です！"},
      {"rand(,)", "関数 rand の引数が不正です！"},
      {"xx.hp = 1", "オブジェクト \"xx.\" が認識できません！"},
      {"...", "オブジェクト \".\" が認識できません！"},
      {"my.xx.hp", "オブジェクト \"xx.\" が認識できません！"},
      // A dropped prefix is a prefix too: no token follows it before the next.
      {"1 xx.yy.hp", "オブジェクト \"yy.\" が認識できません！"},
      {"v1 = 5 / 0", "0除算が行われました！(v1 = 5 / 0)"},
      {"5 % (1 - 1)", "0除算が行われました！(5 % 0)"},
  };
  for (const auto& c : cases) {
    // A recorder for each case, so the single box counted below belongs to this text alone.
    testing_support::ReportCapture own;
    me.vars[1] = 9;
    EXPECT_EQ(0, Run(c.lpText)) << c.lpText;
    ASSERT_EQ(1u, own.Boxes().size()) << c.lpText;
    // The division message quotes the text as rewritten so far: in "5 % (1 - 1)" the parentheses
    // have already become 0, hence "5 % 0".
    EXPECT_EQ(Box(c.lpBox), own.Boxes()[0]) << c.lpText;
    // "v1 = 5 / 0" fails in the arithmetic, before the assignment applies, so the 9 stays.
    EXPECT_EQ(9, me.vars[1]) << c.lpText;
    EXPECT_EQ(0, own.CloseCalls()) << c.lpText;
  }
}

TEST_F(ExprTest, AnErrorInsideParenthesesYieldsZeroForThatPart) {
  me.vars[1] = 9;
  EXPECT_EQ(0, Run("v1 = (5 / 0)"));
  // Unlike "v1 = 5 / 0", the failure is confined to the parentheses: they count as 0, the
  // assignment still writes that 0, and only the return value tells of the error.
  EXPECT_EQ(0, me.vars[1]);
  std::vector<std::string> boxes = {Box("0除算が行われました！(5 / 0)")};
  EXPECT_EQ(boxes, capture.Boxes());

  // Each failing part reports; the rest still runs. (A bad call outside parentheses
  // would end its whole level instead.)
  EXPECT_EQ(0, Run("C1 = (1 / 0) + (rand(1)) + 7"));
  // Both failing parts count as 0, so C1 gets 0 + 0 + 7.
  EXPECT_EQ(7, store.common[1]);
  // One box from the first text and two from this one; the recorder is not emptied in between.
  EXPECT_EQ(3u, capture.Boxes().size());
}

TEST_F(ExprTest, MissingTargetStopsWithoutAMessage) {
  // me has no target here, so "tg." leads to no character. The text stops even where the name
  // after it, C1 or time, belongs to none.
  for (const char* text : {"tg.hp = 0", "v1 = 3 tg.v1", "tg.C1 = 4", "tg.time"}) {
    me.vars[1] = 1;
    store.common[1] = 1;
    EXPECT_EQ(0, Run(text)) << text;
    // The flag and the return value are the only traces of this stop.
    EXPECT_EQ(1, bCodeError) << text;
    EXPECT_EQ(1, store.common[1]) << text;
  }
  EXPECT_EQ(1, me.vars[1]);
  EXPECT_EQ(50, me.status[EXPR_HP]);
  EXPECT_TRUE(NoMessages());

  // No hero either: the same.
  store.lpHero = nullptr;
  EXPECT_EQ(0, Run("pl.hp = 0"));
  EXPECT_TRUE(NoMessages());
}

TEST_F(ExprTest, SystemPrefixBeforeACharacterNameIsReported) {
  EXPECT_EQ(0, Run("sys.hp = 1"));
  EXPECT_EQ(50, me.status[EXPR_HP]);
  EXPECT_TRUE(capture.HasLineContaining("\"hp\" names no character"));
  EXPECT_TRUE(capture.Boxes().empty());
  // With no executing character at all, "my" names none either.
  EXPECT_EQ(0, RunCode("v1 = 1", nullptr, store));
  EXPECT_TRUE(capture.HasLineContaining("\"v1\" names no character"));
  // A common variable needs no character, so the same call without one succeeds.
  EXPECT_EQ(1, RunCode("C1 = 1", nullptr, store));
  EXPECT_EQ(1, store.common[1]);
}

// The common list ends at C255 and the stage list at S254. Numbers too large for an int stop at
// its limits, so C99999999999 is reported as 2147483647. The last case only reads, which shows
// that reads are checked as well as writes.
TEST_F(ExprTest, VariableNumbersOutsideTheirListsTakeTheCheckedPath) {
  struct Case {
    const char* lpText;
    std::string line;
  } cases[] = {
      {"S255 = 1", IndexLine(255, 255, 4)},
      {"C256 = 1", IndexLine(256, 256, 4)},
      {"C-1 = 1", IndexLine(-1, 256, 4)},
      {"C99999999999 = 1", IndexLine(2147483647, 256, 4)},
      {"S-99999999999", IndexLine(-2147483647 - 1, 255, 4)},
  };
  for (const auto& c : cases) {
    testing_support::ReportCapture own;
    // Both lists are zeroed for each case, so any stray write shows in the comparisons with zeroed
    // lists below.
    store.stage.assign(255, 0);
    store.common.assign(256, 0);
    EXPECT_EQ(0, Run(c.lpText)) << c.lpText;
    EXPECT_EQ(std::vector<std::string>{c.line}, own.Lines()) << c.lpText;
    // A bad index asks for the program to close, exactly once, where the language's own errors
    // only show a box.
    EXPECT_EQ(1, own.CloseCalls()) << c.lpText;
    EXPECT_EQ(CLOSE_POST, own.LastCloseWay()) << c.lpText;
    EXPECT_TRUE(own.Boxes().empty()) << c.lpText;
    // Nothing lands in entry 0 in place of the bad one.
    EXPECT_EQ(std::vector<int>(255), store.stage) << c.lpText;
    EXPECT_EQ(std::vector<int>(256), store.common) << c.lpText;
  }
}

TEST_F(ExprTest, CharacterVariablesBeyondTheListTakeTheCheckedPath) {
  // The limit comes from the character's own list: with five entries v4 is the last, and v5 fails.
  me.vars.assign(5, 0);
  EXPECT_EQ(1, Run("v4 = 2"));
  EXPECT_EQ(2, me.vars[4]);
  EXPECT_EQ(0, Run("v5 = 2"));
  EXPECT_EQ(std::vector<std::string>{IndexLine(5, 5, 4)}, capture.Lines());
  EXPECT_EQ(1, capture.CloseCalls());
}

// The reported index is the place where the operand should have been. "1 +" has tokens 0 and 1, so
// the right operand would be number 2 of 2; "= 5" looks left of token 0 and reports -1. "*" lacks
// both, and the left one is reported.
TEST_F(ExprTest, AnOperatorWithoutAnOperandTakesTheCheckedPathAndStops) {
  // The entry size is taken from the type, so the expected lines follow any change to ExprToken.
  const int nToken = static_cast<int>(sizeof(ExprToken));
  struct Case {
    const char* lpText;
    std::string line;
  } cases[] = {
      {"1 +", IndexLine(2, 2, nToken)},
      {"= 5", IndexLine(-1, 2, nToken)},
      {"C1 =", IndexLine(2, 2, nToken)},
      {"*", IndexLine(-1, 1, nToken)},
      {"C1 = 4 -", IndexLine(4, 4, nToken)},
  };
  for (const auto& c : cases) {
    testing_support::ReportCapture own;
    store.common[1] = 3;
    EXPECT_EQ(0, Run(c.lpText)) << c.lpText;
    EXPECT_EQ(std::vector<std::string>{c.line}, own.Lines()) << c.lpText;
    EXPECT_EQ(1, own.CloseCalls()) << c.lpText;
    // In "C1 = 4 -" the minus applies before "=" and fails, so nothing is assigned.
    EXPECT_EQ(3, store.common[1]) << c.lpText;
  }
}

// The tokeniser makes no operator outside the table; one such token stops the text with
// the language's guard box, before any operator applies, and a checker hears of it instead.
TEST_F(ExprTest, AnOperatorOutsideTheTableStopsWithItsGuard) {
  // Collects the failure codes that a checker is told in place of the box.
  struct cHeard : cExprFailureSink {
    void OnExprFailure(int nFailure, const char*) override { failures.push_back(nFailure); }
    std::vector<int> failures;
  };
  for (int bChecker : {0, 1}) {
    testing_support::ReportCapture own;
    cHeard heard;
    ExprRules rules;
    if (bChecker) rules.lpSink = &heard;
    // The rules stay in force beyond this call and point to heard, which ends with the pass, so
    // the old ones are put back right after the evaluation.
    const ExprRules old = SetExprRules(rules);
    // Builds by hand the tokens of an assignment to C1 with one bad operator, which no text could
    // produce.
    std::vector<ExprToken> tokens(5, ExprToken{});
    tokens[0].nKind = EXPR_VARIABLE;
    tokens[0].nVarNumber = 1;
    tokens[0].nMax = 999;
    tokens[1].nKind = EXPR_OPERATOR;  // "=", which would apply last
    tokens[2].nValue = 4;
    tokens[3].nKind = EXPR_OPERATOR;
    tokens[3].nOperator = -1;
    tokens[4].nValue = 5;
    store.common[1] = 3;
    bCodeError = 0;
    EXPECT_EQ(0, EvalTokenList(tokens, Handle(me), store, "C1 = 4 ? 5")) << bChecker;
    SetExprRules(old);
    EXPECT_EQ(1, bCodeError) << bChecker;
    // The "=" is valid and has both operands, yet C1 keeps its 3.
    EXPECT_EQ(3, store.common[1]) << bChecker;
    EXPECT_EQ(own.Boxes(), bChecker ? std::vector<std::string>() : std::vector<std::string>{Box("演算子のエラー（未定義？）")});
    EXPECT_EQ(heard.failures, bChecker ? std::vector<int>{EXPR_FAIL_BAD_OPERATOR} : std::vector<int>());
    EXPECT_EQ(0, own.CloseCalls());
  }
}

TEST_F(ExprTest, TextsUpTo5119BytesRunAndLongerOnesAreRefused) {
  // Five bytes of "C1 = ", n - 6 spaces and one digit make exactly n bytes; n must be at least 6.
  auto padded = [](size_t n) { return "C1 = " + std::string(n - 6, ' ') + "7"; };
  EXPECT_EQ(1, Run(padded(EXPR_TEXT_MAX)));
  EXPECT_EQ(7, store.common[1]);
  EXPECT_TRUE(NoMessages());

  for (size_t n : {size_t(EXPR_TEXT_MAX + 1), size_t(6000)}) {
    testing_support::ReportCapture own;
    store.common[1] = 0;
    EXPECT_EQ(0, Run(padded(n))) << n;
    EXPECT_EQ(0, store.common[1]) << n;
    ASSERT_EQ(1u, own.Lines().size()) << n;
    EXPECT_NE(std::string::npos, own.Lines()[0].find("longer than 5119 bytes")) << n;
  }
  // Tokenising alone has the same limit and raises the error flag.
  EXPECT_EQ(0, EvalTokens(std::string(6000, '1').c_str(), Handle(me), store));
  EXPECT_EQ(1, bCodeError);
}

TEST_F(ExprTest, RewritingNeverGrowsPastTheLimit) {
  // Each "(C1)" becomes "-999999": 1000 of them would need 7999 bytes.
  store.common[1] = -999999;
  std::string text;
  while (text.size() + 5 + 6 <= EXPR_TEXT_MAX) text += "(C1) ";
  store.common[2] = 1;
  // The loop stops at 1022 copies, 5110 bytes, so the whole text has 5116 and is accepted at
  // first. Each rewrite adds three bytes: 5119 still fits, 5122 does not. C2 keeps its 1 because
  // the text is refused before its assignment.
  EXPECT_EQ(0, Run(text + "C2 = 0"));
  EXPECT_EQ(1, store.common[2]);
  EXPECT_EQ(std::vector<std::string>{"code refused: rewriting it makes 5122 bytes, longer than 5119 bytes"},
            capture.Lines());
  // The same rewrite that stays inside the limit runs.
  EXPECT_EQ(1, Run("(C1) (C1) C2 = (C1)"));
  EXPECT_EQ(-999999, store.common[2]);
}

TEST_F(ExprTest, NestingDeeperThanTheLimitIsAnError) {
  auto nested = [](int n, const std::string& inner) { return std::string(n, '(') + inner + std::string(n, ')'); };
  EXPECT_EQ(1, Run("C1 = " + nested(EXPR_DEPTH_MAX, "5")));
  EXPECT_EQ(5, store.common[1]);
  EXPECT_TRUE(NoMessages());

  // Refused whole: the levels above write nothing and report nothing more.
  EXPECT_EQ(0, Run("C1 = " + nested(EXPR_DEPTH_MAX + 1, "5")));
  EXPECT_EQ(5, store.common[1]);
  EXPECT_EQ(1u, capture.Lines().size());
  EXPECT_TRUE(capture.HasLineContaining("nested deeper than 64"));

  std::string calls = "3";
  // Wraps one call in another up to the limit. Both bounds are 3, so the result is 3 whatever is
  // drawn.
  for (int i = 0; i < EXPR_DEPTH_MAX; ++i) calls = "rand(" + calls + ",3)";
  EXPECT_EQ(1, Run("C2 = " + calls));
  EXPECT_EQ(3, store.common[2]);
  // One call more is too deep. The assignment to C3 after it does not run either.
  EXPECT_EQ(0, Run("C2 = rand(" + calls + ",3) C3 = 1"));
  EXPECT_EQ(0, store.common[3]);
  // The second line comes from the nested calls, the first from the parentheses above.
  EXPECT_EQ(2u, capture.Lines().size());
  EXPECT_TRUE(capture.Boxes().empty());
}

}  // namespace
}  // namespace expr_test
