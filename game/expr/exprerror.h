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
