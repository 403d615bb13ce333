/*
 * Builds the one-line text of a condition. CondSummary writes the word of the kind and then adds
 * operands and comparison piece by piece, so the order of its StrPrintf calls is the word order of
 * the line. The helpers above it turn stored numbers into words, and each lookup is bounded by its
 * own table or name list. A bad number therefore spoils only its own word, and the rest of the
 * line still reads.
 */
#include "editor/core/condsummary.h"

#include "common/numberformat.h"
#include "editor/controls/pure/strprintf.h"
#include "model/behaviour_status.h"
#include "model/behaviour_vocab.h"

const char kCondTextUnknown[] = "(不明)";

namespace {

// Entry n of a table closed by an empty text, or the placeholder.
const char* CondChoice(const char* const* lpTable, int n) {
  if (n < 0) return kCondTextUnknown;
  // The walk stops at a null or empty entry, so a number past the end is never used as an index.
  // With three words, n = 3 meets the closing entry at i = 3 and gives the placeholder.
  for (int i = 0; lpTable[i] && lpTable[i][0]; ++i)
    if (i == n) return lpTable[i];
  return kCondTextUnknown;
}

const char* CondOwner(const CONDTEXTCONTEXT& ctx, int nOwner) {
  return CondChoice(ctx.lpOwners ? ctx.lpOwners : OwnerHeroSystemText, nOwner);
}

// Character variables are stored from 1 but the table starts at 0: variable 1 reads entry 0, and a
// stored 0 becomes -1 and reads as the placeholder.
const char* CondCharaVar(int nVar) { return CondChoice(CharaVarText, nVar - 1); }

// These tables are indexed directly, so each needs the test against its own count; no closing
// entry is relied on.
const char* CondStatus(int bSystem, int nIndex) {
  if (bSystem) return nIndex >= 0 && nIndex < SYSTEM_STATUSES ? SystemStatus[nIndex].lpName : kCondTextUnknown;
  return nIndex >= 0 && nIndex < CHARA_STATUSES ? CharaStatus[nIndex].lpName : kCondTextUnknown;
}

// "NNN name" pieces of a common (scope 0) or stage (scope 1) variable.
struct CONDVAR {
  cString number;
  // Borrowed from the name list or the placeholder, so the names must stay unchanged while the
  // struct is in use.
  const char* lpName;
};
CONDVAR CondVariable(const CONDTEXTCONTEXT& ctx, int nScope, int nVar) {
  CONDVAR v;
  FormatZeroPadded(&v.number, nVar, 3);
  // A scope other than 0 or 1 gets no list and reads like a context without names: variable 7
  // still shows as 007, followed by the placeholder.
  const cVarNameList* names = nScope == 0 ? ctx.lpCommonNames : nScope == 1 ? ctx.lpStageNames : nullptr;
  v.lpName = names && nVar >= 0 && nVar < names->Size() ? names->At(nVar).m_strName.GetStr() : kCondTextUnknown;
  return v;
}

void CondLeftSide(cString& l, const cEdCond& c, const CONDTEXTCONTEXT& ctx) {
  if (c.m_cLeftOperand == 0) {
    // Owner 2 is the system. Its statuses come from another table and are written without an owner
    // word.
    if (c.m_cLeftOwner == 2)
      StrPrintf(l, " %s が", CondStatus(1, c.m_cLeftIndex));
    else if (c.m_cLeftIndex == STATUS_CHARA_VAR)
      StrPrintf(l, " %s の 「%s」 が", CondOwner(ctx, c.m_cLeftOwner), CondCharaVar(c.m_sNumber));
    else
      StrPrintf(l, " %s の %s が", CondOwner(ctx, c.m_cLeftOwner), CondStatus(0, c.m_cLeftIndex));
  } else if (c.m_cLeftOperand == 1) {
    const CONDVAR v = CondVariable(ctx, c.m_cLeftScope, c.m_sNumber);
    StrPrintf(l, " 「%s %s」が", v.number.GetStr(), v.lpName);
  } else {
    StrPrintf(l, " %s", kCondTextUnknown);
  }
}

// The operand codes differ from those of the left side: a status is 2 here and 0 there, a variable
// 3 here and 1 there. The two functions cannot share a switch on the raw number.
void CondRightSide(cString& l, const cEdCond& c, const CONDTEXTCONTEXT& ctx) {
  switch (c.m_cRightOperand) {
    case 0:
      StrPrintf(l, " %d", c.m_nValue);
      break;
    case 1:
      StrPrintf(l, " %d～%d", c.m_nRandMin, c.m_nRandMax);
      break;
    case 2:
      if (c.m_cRightOwner == 2)
        StrPrintf(l, " %s", CondStatus(1, c.m_cRightIndex));
      else if (c.m_cRightIndex == STATUS_CHARA_VAR)
        StrPrintf(l, " %s の 「%s」", CondOwner(ctx, c.m_cRightOwner), CondCharaVar(c.m_sRightNumber));
      else
        StrPrintf(l, " %s の %s", CondOwner(ctx, c.m_cRightOwner), CondStatus(0, c.m_cRightIndex));
      break;
    case 3: {
      const CONDVAR v = CondVariable(ctx, c.m_cRightScope, c.m_sRightNumber);
      StrPrintf(l, " 「%s %s」", v.number.GetStr(), v.lpName);
      break;
    }
    default:
      StrPrintf(l, " %s", kCondTextUnknown);
  }
}

// Name and value are looked up apart: a bad state index turns both into placeholders, a bad value
// only the second. With an offset of 1, a stored value of 1 picks the first value text.
void CondStateSide(cString& l, const cEdCond& c, const CONDTEXTCONTEXT& ctx) {
  const int system = c.m_cLeftOwner == 2;
  const StateDescriptor* rows = system ? SystemState : CharaState;
  // The count must be chosen by the same test as the table, since it is the only bound on the
  // index below.
  const int n = system ? SYSTEM_STATES : CHARA_STATES;
  const StateDescriptor* d = c.m_cLeftIndex >= 0 && c.m_cLeftIndex < n ? &rows[c.m_cLeftIndex] : nullptr;
  const char* name = d ? d->lpName : kCondTextUnknown;
  // A state's value texts start at its lowest value ("巨大化" at 1).
  const char* value = d ? CondChoice(d->lpChoices, c.m_sNumber - d->nOffset) : kCondTextUnknown;
  if (system)
    StrPrintf(l, " %s が %s", name, value);
  else
    StrPrintf(l, " %s の %s が %s", CondOwner(ctx, c.m_cLeftOwner), name, value);
}

}  // namespace

void CondSummary(cString* lpText, const cEdCond& c, const CONDTEXTCONTEXT& ctx) {
  cString& l = *lpText;
  l = "";
  // Tested before the kind indexes CondKindText; a bad kind leaves the placeholder as the whole
  // line.
  if (c.m_cKind < 0 || c.m_cKind >= COND_KINDS) {
    StrPrintf(l, "%s", kCondTextUnknown);
    return;
  }
  StrPrintf(l, "%s", CondKindText[c.m_cKind]);
  // Looked up before the switch for the kinds that compare. Situation and distance read the same
  // field through their own tables instead and ignore this word.
  const char* op = CondChoice(ComparisonText, c.m_cOperator);
  switch (c.m_cKind) {
    case COND_COMMON_VAR:
    case COND_STAGE_VAR: {
      const CONDVAR v = CondVariable(ctx, c.m_cKind == COND_COMMON_VAR ? 0 : 1, c.m_sNumber);
      StrPrintf(l, " ： 「%s %s」 が %d %s", v.number.GetStr(), v.lpName, c.m_nValue, op);
      break;
    }
    case COND_CHARA_VAR:
      StrPrintf(l, " ： キャラ変数 「%s」が %d %s", CondCharaVar(c.m_sNumber), c.m_nValue, op);
      break;
    case COND_STATUS:
      StrPrintf(l, " ：");
      CondLeftSide(l, c, ctx);
      CondRightSide(l, c, ctx);
      // The percent sign belongs to the right operand, so it has to be added before the comparison
      // word.
      if (c.m_cPercent) StrPrintf(l, "%%");
      StrPrintf(l, " %s", op);
      break;
    case COND_STATE:
      StrPrintf(l, " ：");
      CondStateSide(l, c, ctx);
      StrPrintf(l, " %s", op);
      break;
    case COND_SITUATION:
      StrPrintf(l, " ：");
      StrPrintf(l, " %s が %s", CondOwner(ctx, c.m_cLeftOwner), CondChoice(SituationText, c.m_cLeftIndex));
      StrPrintf(l, " %s", CondChoice(NegationText, c.m_cOperator));
      break;
    case COND_DISTANCE:
      StrPrintf(l, " ： %s %d %s", CondChoice(DistanceDirectionText, c.m_cDirection), c.m_nValue,
            CondChoice(DistanceRangeText, c.m_cOperator));
      break;
    // A kind without a case of its own shows its word alone.
    default:
      break;
  }
}

const char* NoText(cString* lpText, int nNumber) { return lpText->Format("No.%d", nNumber); }
