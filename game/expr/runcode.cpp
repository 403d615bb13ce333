/*
 * Runs a text for its effects, comparing HP and SP before and after so that several writes start
 * one gauge with the net change; an error skips the gauges but undoes no write.
 */
#include "game/expr/expr.h"
#include "game/expr/exprarith.h"

int RunCode(const char* lpText, ExprChara* lpChara, cExprStore& store) {
  bCodeError = 0;
  int nHp = lpChara ? store.GetStatus(lpChara, EXPR_HP) : 0;
  int nSp = lpChara ? store.GetStatus(lpChara, EXPR_SP) : 0;
  EvalExpression(lpText, lpChara, store);
  if (bCodeError) return 0;
  if (lpChara) {
    int nHpChange = ExprSub(store.GetStatus(lpChara, EXPR_HP), nHp);
    int nSpChange = ExprSub(store.GetStatus(lpChara, EXPR_SP), nSp);
    if (nHpChange) store.StartHpGauge(lpChara, nHpChange);
    if (nSpChange) store.StartSpGauge(lpChara, nSpChange);
  }
  return 1;
}
