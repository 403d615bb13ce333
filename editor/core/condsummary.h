// The one-line text of a condition in the condition lists, and the "No." label of the
// data pages. The owner words come in with the names, so the line depends on nothing
// but what it is given; every lookup is range-tested and a value beyond its table
// reads as a placeholder.
#pragma once

#include "common/cstring.h"
#include "model/behaviour_cond.h"
#include "model/gvalinfo.h"

struct CONDTEXTCONTEXT {
  // Owner words with "システム" (OwnerWords), closed by an empty text; null reads as
  // "主人公", "ターゲット", "システム".
  const char* const* lpOwners = nullptr;
  const cVarNameList* lpCommonNames = nullptr;  // null reads as no names
  const cVarNameList* lpStageNames = nullptr;
};

// Shown in place of a word that a stored number does not reach.
extern const char kCondTextUnknown[];

// Replaces *lpText with the line of the condition; kind 0 gives an empty line.
void CondSummary(cString* lpText, const cEdCond& cond, const CONDTEXTCONTEXT& ctx);

// "No.%d": the palette index a data page shows.
const char* NoText(cString* lpText, int nNumber);
