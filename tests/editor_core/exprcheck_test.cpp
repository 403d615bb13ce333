// The check of a code line: which texts pass, and the boxes of those that do not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/core/exprcheck.h"
#include "common/report.h"
#include "game/expr/expr.h"
#include "game/expr/exprerror.h"
#include "tests/game_expr/expr_fixture.h"
#include "tests/game_expr/malformed_texts.h"
#include "tests/support/test_support.h"

namespace {

std::string ErrorBox(const std::string& text) { return "エラー|" + text; }

struct CheckCase {
  std::string text;
  std::vector<std::string> boxes;  // in order; none means the text passes
};

TEST(ExprCheckTest, TextsPassOrShowTheirBoxes) {
  const std::string kRandArgs = "関数 rand の引数が不正です！";
  const std::vector<CheckCase> cases = {
      {"", {}},
      {"hp = hp + 10", {}},
      {"sys.time = tg.v3", {}},
      {"C5 = rand(0,5)", {}},
      {"rand( 1 , 2 )", {}},
      {"hp=hp+10", {"定数 \"hp=hp+10\" が認識できません！"}},
      {"Cx = 1", {}},
      {"S = 2", {}},
      {"c1 = 1", {"定数 \"c1\" が認識できません！"}},
      {"x.hp = 1", {"オブジェクト \"x.\" が認識できません！"}},
      {"1.5", {"オブジェクト \"1.\" が認識できません！"}},
      // The game lets a later word before "." pass; the check does not.
      {"C1 = 1.5", {"オブジェクト \"1.\" が認識できません！"}},
      {"C1 = (2 + 3) * 4", {}},
      {"C1 = 2*(3)", {"定数 \"2*(3)\" が認識できません！"}},
      {"C1 = 10 / (5 - 5)", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"rand(1)", {kRandArgs}},
      {"rand(1, 2, 3)", {kRandArgs}},
      {"rand()", {kRandArgs}},
      // The group is substituted by its value: 2 * 3 + 1 must be 7 for this to divide by 0.
      {"C1 = 10 / (2 * 3 + 1 - 7)", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"C1 = 10 / (1 + 2 * 3 - 7)", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"C1 = 10 / (2 * 3 + 1 - 6)", {}},
      // Scratch values start at 1.
      {"C1 = 10 / C2", {}},
      {"C1 = 10 % tg.hp", {}},
      {"+ 1", {"演算子 \"+\" の前後に値がありません！"}},
      {"C1 =", {"演算子 \"=\" の前後に値がありません！"}},
      {"C1 = 1 * * 2", {"演算子 \"*\" の前後に値がありません！"}},
      {"1 = 2", {"代入先が変数ではありません！(1 = 2)"}},
      {"(C1) = 2", {"代入先が変数ではありません！(1 = 2)"}},
      {"C1 + 1 = 2", {"代入先が変数ではありません！(C1 + 1 = 2)"}},
      {"S254 = 1", {}},
      {"S255 = 1", {"変数 \"S255\" の番号が範囲外です！"}},
      {"C0 = C255", {}},
      {"C256 = 1", {"変数 \"C256\" の番号が範囲外です！"}},
      {"C-1", {"変数 \"C-1\" の番号が範囲外です！"}},
      {"sys.hp = 1", {"\"sys.\" の後にキャラクターの値 \"hp\" は使えません！"}},
      {"my.time = pl.score", {}},
      // Names and system values are one scratch int, assigned within 0 to 2147483647.
      {"C1 = 10 / (mhp = 0)", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"C1 = 10 / (power = -3)", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"C1 = 10 / (scrlx = -5)", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"C1 = 10 / (1000 - (hp = 1000))", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"C1 = 10 / (1500 - (time = 1500))", {"0除算が行われました！(C1 = 10 / 0)"}},
      {"C1 = 10 / (mhp = 2147483647)", {}},
      // read whole, and an assignment writes nothing else
      {"C1 = (cid = 256) + 10 / cid", {}},
      {"C1 = (C2 = 999999) + 10 / life", {}},
      {"C1 = (mhp = 0) + 10 / hp", {"0除算が行われました！(C1 = 0 + 10 / hp)"}},
      // Each failing level shows its own box; the outer one goes on with 0.
      {"C1 = (x) + (y)", {"定数 \"x\" が認識できません！", "定数 \"y\" が認識できません！"}},
      {"rand((1), (", {"\")\"が見つかりません！"}},
      {std::string(6000, '1'), {"式が長すぎます！(6000バイト、5119バイトまで)"}},
      {expr_test::Repeat("(", 70) + "1" + expr_test::Repeat(")", 70), {"括弧の入れ子が深すぎます！(64段まで)"}},
  };
  for (const auto& c : cases) {
    testing_support::ReportCapture capture;
    std::string label = c.text.substr(0, 40);
    std::vector<std::string> expected;
    for (const auto& b : c.boxes) expected.push_back(ErrorBox(b));
    EXPECT_EQ(c.boxes.empty() ? 1 : 0, CheckExpression(c.text.c_str(), 0)) << label;
    EXPECT_EQ(expected, capture.Boxes()) << label;
    EXPECT_TRUE(capture.Lines().empty()) << label;
    EXPECT_EQ(0, capture.CloseCalls()) << label;
  }
}

// No text makes an operator the tables do not hold: its guard is a debug box, shown only
// while the error log is enabled, and the check fails either way.
TEST(ExprCheckTest, AnOperatorWithNoHandlerIsADebugBox) {
  testing_support::TempDir dir;
  for (int bLog : {0, 1}) {
    testing_support::ReportCapture capture;
    cExprCheckFailures boxes;
    ExprRules rules;
    rules.bStrictWords = true;
    rules.bScratchValues = true;
    rules.lpSink = &boxes;
    const ExprRules old = SetExprRules(rules);
    std::vector<ExprToken> tokens(3, ExprToken{});
    tokens[0].nValue = 2;
    tokens[1].nKind = EXPR_OPERATOR;
    tokens[1].nOperator = EXPR_OPERATOR_COUNT;
    tokens[2].nValue = 3;
    expr_test::FakeStore store;
    expr_test::FakeChara me;
    bCodeError = 0;
    InitErrorLog(bLog, dir.File("EC.txt").c_str());
    EXPECT_EQ(0, EvalTokenList(tokens, expr_test::Handle(me), store, "2 ? 3")) << bLog;
    InitErrorLog(0, "");
    SetExprRules(old);
    EXPECT_EQ(1, bCodeError) << bLog;
    bCodeError = 0;
    EXPECT_EQ(capture.Boxes(), bLog ? std::vector<std::string>{ErrorBox("演算子のエラー（未定義？）")}
                                    : std::vector<std::string>())
        << bLog;
    EXPECT_EQ(0, capture.CloseCalls());
  }
}

TEST(ExprCheckTest, TheGameKeepsItsRulesAfterACheck) {
  testing_support::ReportCapture capture;
  EXPECT_EQ(0, CheckExpression("c1 = C256", 0));
  EXPECT_FALSE(GetExprRules().bStrictWords);
  EXPECT_EQ(nullptr, GetExprRules().lpSink);
  // The game's own path again: an unknown word reads as a number, a bad variable closes.
  expr_test::FakeStore store;
  expr_test::FakeChara me;
  EXPECT_EQ(0, EvalExpression("c1", expr_test::Handle(me), store));
  EXPECT_EQ(0, bCodeError);
  EvalExpression("C256", expr_test::Handle(me), store);
  EXPECT_EQ(1, bCodeError);
  EXPECT_EQ(1, capture.CloseCalls());
}

// The game's malformed texts and texts built from their pieces: the check ends, a box
// for each failure, never a report line or a close, and it fails exactly when a box showed.
TEST(ExprCheckTest, MalformedTextsNeverCloseTheEditor) {
  std::vector<std::string> texts;
  for (const auto& c : expr_test::MalformedCases()) texts.push_back(c.text);
  const std::vector<std::string> pieces = expr_test::MutationPieces();
  const std::vector<std::string> seeds = expr_test::MutationSeeds();
  uint32_t state = 7;
  auto next = [&state](size_t n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return n ? state % n : 0;
  };
  for (int n = 0; n < 3000; ++n) {
    std::string text = seeds[next(seeds.size())];
    for (size_t k = next(6) + 1; k > 0; --k) text.insert(next(text.size() + 1), pieces[next(pieces.size())]);
    texts.push_back(text);
  }
  testing_support::ReportCapture capture;
  size_t nBoxes = 0;
  for (const auto& text : texts) {
    int bPassed = CheckExpression(text.c_str(), 0);
    size_t nNow = capture.Boxes().size();
    ASSERT_EQ(bPassed == 1, nNow == nBoxes) << text.substr(0, 60);
    nBoxes = nNow;
    ASSERT_EQ(0, capture.CloseCalls()) << text.substr(0, 60);
  }
  EXPECT_TRUE(capture.Lines().empty());
  for (const auto& b : capture.Boxes()) ASSERT_EQ(0u, b.rfind("エラー|", 0)) << b;
}

}  // namespace
