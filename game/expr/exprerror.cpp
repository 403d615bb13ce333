/*
 * Gives each kind of failure its outlet and raises bCodeError, the one flag that tells a caller a
 * returned 0 is an error. For the failures a sink can take, callers try ExprDivert first and use
 * the report, close or silent stop only when it returns false.
 */
#include "game/expr/exprerror.h"

#include <cstdarg>

#include "common/checked.h"
#include "common/hooks.h"
#include "common/wintypes.h"
#include "game/expr/expr.h"

int bCodeError = 0;

void ExprBoxF(const char* lpFormat, ...) {
  char text[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(text, sizeof text, lpFormat, ap);
  va_end(ap);
  ShowMessageBox(text, "エラー", MB_OK);
  bCodeError = 1;
}

void ExprReportF(const char* lpFormat, ...) {
  char text[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(text, sizeof text, lpFormat, ap);
  va_end(ap);
  // Passed through "%s" because the finished text may quote script words holding a percent sign,
  // which must not be formatted again.
  ReportF("%s", text);
  bCodeError = 1;
}

void ExprIndexError(int nIndex, int nSize, int nElemSize) {
  // The game goes on after posting WM_CLOSE; the evaluation itself stops.
  ReportIndexError('V', nIndex, nSize, nElemSize, CLOSE_POST);
  bCodeError = 1;
}

void ExprStop() { bCodeError = 1; }

namespace {
ExprRules g_exprRules;
}

ExprRules SetExprRules(const ExprRules& rules) {
  ExprRules old = g_exprRules;
  g_exprRules = rules;
  return old;
}

const ExprRules& GetExprRules() { return g_exprRules; }

bool ExprDivert(int nFailure, const char* lpDetail) {
  if (!g_exprRules.lpSink) return false;
  g_exprRules.lpSink->OnExprFailure(nFailure, lpDetail ? lpDetail : "");
  bCodeError = 1;
  return true;
}
