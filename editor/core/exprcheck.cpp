/*
 * Checks an expression by evaluating it against a throwaway store, so its assignments land in
 * scratch values. CheckExpression installs strict rules and a failure sink, runs the evaluator and
 * takes the verdict from bCodeError. Rules and flag outlive the call, so the old rules are put
 * back and the flag is cleared at the end.
 */
#include "editor/core/exprcheck.h"

#include <cstdint>

#include "game/expr/expr.h"
#include "common/hooks.h"
#include "game/expr/exprerror.h"

namespace {

// The game's lists: common variables 0..255, stage variables 0..254, character
// variables 1..8 after the unreachable entry 0.
const int kCheckCommonVars = 256;
const int kCheckStageVars = 255;
const int kCheckCharaVars = 9;

// One int stands for every name and variable. It starts at 1 so that a division by a
// variable is not refused for a value the play may never hold.
class cScratchExprStore : public cExprStore {
 public:
  // The pointer is only a token with a valid address. No method of this store looks through it,
  // and code that read real ExprChara fields from it would run past the single char.
  ExprChara* Chara() { return reinterpret_cast<ExprChara*>(&m_chara); }

  int VarCount(int nClass) override { return nClass == EXPR_COMMON ? kCheckCommonVars : kCheckStageVars; }
  int GetVar(int, int) override { return m_nValue; }
  // An assignment changes what later reads of variables, statuses and system values return, since
  // they share one int.
  void SetVar(int, int, int nValue) override { m_nValue = nValue; }
  ExprChara* Target(ExprChara*) override { return Chara(); }
  ExprChara* Hero() override { return Chara(); }
  int CharaVarCount(ExprChara*) override { return kCheckCharaVars; }
  int GetCharaVar(ExprChara*, int) override { return m_nValue; }
  void SetCharaVar(ExprChara*, int, int nValue) override { m_nValue = nValue; }
  int GetStatus(ExprChara*, int) override { return m_nValue; }
  void SetStatus(ExprChara*, int, int nValue) override { m_nValue = nValue; }
  int IsPlayerOperated(ExprChara*) override { return 0; }
  void SetSightRadius(ExprChara*, int) override {}
  void RebuildSightMask() override {}
  void StartHpGauge(ExprChara*, int) override {}
  void StartSpGauge(ExprChara*, int) override {}
  void SetDeathCheck() override {}
  int GetSystem(int) override { return m_nValue; }
  void SetSystem(int, int nValue) override { m_nValue = nValue; }
  void SetAutoScroll(int, int) override {}
  int Random() override {
    // Unsigned arithmetic wraps on overflow, and the bits kept give 0 to 32767. The seed is the
    // same for each new store, so a text draws the same numbers on every check; the first is
    // 16838.
    m_nRandom = m_nRandom * 1103515245u + 12345u;
    return static_cast<int>((m_nRandom >> 16) & 0x7FFF);
  }

 private:
  char m_chara = 0;
  int m_nValue = 1;
  uint32_t m_nRandom = 1;
};

}  // namespace

void cExprCheckFailures::OnExprFailure(int nFailure, const char* lpDetail) {
  switch (nFailure) {
    case EXPR_FAIL_NO_OPERAND: ExprBoxF("演算子 \"%s\" の前後に値がありません！", lpDetail); break;
    case EXPR_FAIL_NOT_VARIABLE: ExprBoxF("代入先が変数ではありません！(%s)", lpDetail); break;
    case EXPR_FAIL_VAR_RANGE: ExprBoxF("変数 \"%s\" の番号が範囲外です！", lpDetail); break;
    case EXPR_FAIL_NO_CHARACTER: ExprBoxF("\"sys.\" の後にキャラクターの値 \"%s\" は使えません！", lpDetail); break;
    // The detail is text even when it is a length, hence %s for it and %d for the limit.
    case EXPR_FAIL_TOO_LONG: ExprBoxF("式が長すぎます！(%sバイト、%dバイトまで)", lpDetail, EXPR_TEXT_MAX); break;
    case EXPR_FAIL_TOO_DEEP: ExprBoxF("括弧の入れ子が深すぎます！(%d段まで)", EXPR_DEPTH_MAX); break;
    case EXPR_FAIL_BAD_OPERATOR: ShowDebugBoxF("演算子のエラー（未定義？）"); break;
    default: ExprBoxF("\"%s\" の対象がいません！", lpDetail); break;
  }
}

int CheckExpression(const char* lpText, int nContext) {
  (void)nContext;
  cScratchExprStore store;
  cExprCheckFailures boxes;
  ExprRules rules;
  rules.bStrictWords = true;
  rules.bScratchValues = true;
  rules.lpSink = &boxes;
  ExprRules old = SetExprRules(rules);
  // Cleared first so that an error left by an earlier evaluation does not fail this text.
  bCodeError = 0;
  EvalExpression(lpText ? lpText : "", store.Chara(), store);
  int bPassed = bCodeError ? 0 : 1;
  bCodeError = 0;
  // The installed rules point at the local sink, so the old ones must be back before this function
  // returns.
  SetExprRules(old);
  return bPassed;
}
