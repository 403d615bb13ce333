// The evaluator's ways of failing; each sets bCodeError.
#pragma once

#include "common/report.h"

// A box captioned "エラー" (the language's own messages).
void ExprBoxF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// A report-file line (texts the language leaves without a message).
void ExprReportF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// The checked-container path: "err V[..]" reported, the main window asked to close.
void ExprIndexError(int nIndex, int nSize, int nElemSize);
// Stops without a word (a missing target).
void ExprStop();

// What a checker changes; the game leaves both unset. With a sink, the failures that the
// game reports as a line, a close or a silent stop go to it instead.
enum eExprFailure {
  EXPR_FAIL_NO_OPERAND,    // an operator at an end, or beside another operator; detail: the operator
  EXPR_FAIL_NOT_VARIABLE,  // "=" with no name or variable on its left; detail: the text
  EXPR_FAIL_VAR_RANGE,     // a variable number outside its list; detail: the word
  EXPR_FAIL_NO_CHARACTER,  // a character name whose object is no character; detail: the word
  EXPR_FAIL_TOO_LONG,      // a text or rewrite past EXPR_TEXT_MAX; detail: the byte count
  EXPR_FAIL_TOO_DEEP,      // nesting past EXPR_DEPTH_MAX; detail: empty
  EXPR_FAIL_STOPPED,       // a missing target or hero; detail: the word
  EXPR_FAIL_BAD_OPERATOR,  // an operator token with no handler; detail: empty
};

class cExprFailureSink {
 public:
  virtual ~cExprFailureSink() = default;
  virtual void OnExprFailure(int nFailure, const char* lpDetail) = 0;
};

struct ExprRules {
  // A word that is no operator, variable, name or signed decimal is refused, and so is
  // any word before "." that is no object.
  bool bStrictWords = false;
  // Every character name and system value is a plain int of the store: read whole,
  // assigned within 0 to 2147483647, and nothing follows the assignment (a checker's
  // scratch values, which stand for no character).
  bool bScratchValues = false;
  cExprFailureSink* lpSink = nullptr;
};

// Returns the rules it replaces.
ExprRules SetExprRules(const ExprRules& rules);
const ExprRules& GetExprRules();
// When a sink is set: hands it the failure, sets bCodeError and returns true.
bool ExprDivert(int nFailure, const char* lpDetail);
