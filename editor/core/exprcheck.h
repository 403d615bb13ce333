// The check of a "コードの実行" line before its command is stored: the game's evaluator
// runs over scratch values, with its stricter word rules, and every failure it finds
// shows as a box captioned "エラー" (several may show); nothing closes the editor.
#pragma once

#include "game/expr/exprerror.h"

// The check's words for the failures the game reports without a box: boxes captioned
// "エラー"; an operator with no handler, which no text can make, only while the error log
// is enabled.
class cExprCheckFailures : public cExprFailureSink {
 public:
  void OnExprFailure(int nFailure, const char* lpDetail) override;
};

// 1 when no box was shown. The context is passed down and never used.
int CheckExpression(const char* lpText, int nContext);
