/*
 * Decides whether a status condition holds for a character. State conditions are settled first,
 * without an operand. For the others the right side is read through ReadOperand, and the left side
 * is then taken from a variable, a system value or a character's status. A side that cannot be
 * read makes the condition false whatever the comparison code, so an inverted comparison does not
 * turn a failure into true.
 */
#include <algorithm>

#include "game/play/flow/trigger.h"
#include "game/play/objects/charabase.h"
#include "game/play/status/statusop.h"
#include "game/play/status/statusvalue.h"
#include "model/behaviour_cond.h"

namespace {

// "オートスクロールとシンクロ" of a state condition: the live switch against the state value.
bool SyncStateHolds(const cEdCond& cond, cCharaBase& chara) {
  const cCharaBase* c = StatusSubject(chara, cond.m_cLeftOwner);
  return c && CompareValue(cond.m_cOperator, c->m_bScrollSync, cond.m_sNumber);
}

bool CharaStatusHolds(const cStageScene& scene, const cEdCond& cond, cCharaBase& chara, int nOperand) {
  cCharaBase* c = StatusSubject(chara, cond.m_cLeftOwner);
  if (!c) return false;
  const int nIndex = cond.m_cLeftIndex;
  const bool bPercent = cond.m_cPercent != 0;
  int v;
  if (!ReadCharaStatus(scene, *c, nIndex, cond.m_sNumber, v)) return false;
  // Character variables have no maximum to take a percentage of; in percent form they are compared
  // with 0.
  if (nIndex == ST_CHARA_VAR) return CompareStatus(static_cast<int32_t>(v), bPercent ? 0 : nOperand, cond.m_cOperator);
  // A percentage of HP or SP refers to the maximum, not the current value: with a maximum of 250,
  // an operand of 30 compares against 75.
  if (bPercent && (nIndex == ST_HP || nIndex == ST_SP)) {
    const int nMax = nIndex == ST_HP ? c->m_Def.m_nHP : c->m_Def.m_nSP;
    nOperand = std::max(0, std::min(kVarMax, PercentOf(nMax, nOperand)));
  }
  // The result needs no test, since ReadCharaStatus has already succeeded for this index and
  // rejects those without a field.
  STATUSFIELD f;
  CharaStatusField(*c, nIndex, f);
  if (bPercent && nIndex != ST_HP && nIndex != ST_SP) nOperand = std::max(f.nMin, std::min(f.nMax, 0));
  return f.Compare(nOperand, cond.m_cOperator);
}

}  // namespace

bool StatusCondition(cStageScene& scene, const cEdCond& cond, cCharaBase& chara) {
  if (cond.m_cKind == COND_STATE) return SyncStateHolds(cond, chara);

  const STATUSOPERAND operand = {cond.m_cRightOperand, cond.m_nValue,     cond.m_nRandMin,    cond.m_nRandMax,
                                 cond.m_cRightScope,   cond.m_sRightNumber, cond.m_cRightOwner, cond.m_cRightIndex};
  int a;
  // The operand comes before the left side, so a random source uses up a draw even if the left
  // side then proves unreadable.
  if (!ReadOperand(scene, operand, chara, a)) return false;
  // The record keeps the operand of its latest check. Only drawn or read operands
  // change it, and those conditions sit in a live object's own copy of its record.
  if (cond.m_nValue != a) const_cast<cEdCond&>(cond).m_nValue = a;

  const bool bPercent = cond.m_cPercent != 0;
  if (cond.m_cLeftOperand == 1) {
    bool bFailed;
    const int32_t* p = VariableSlot(scene, cond.m_cLeftScope, cond.m_sNumber, bFailed);
    if (bFailed) return false;
    // An unknown variable class gives null without bFailed and counts as 0; only a bad number
    // fails the condition.
    return CompareStatus(p ? *p : 0, bPercent ? 0 : a, cond.m_cOperator);
  }
  if (cond.m_cLeftOwner == STATUS_SYSTEM) {
    int lo, hi;
    if (!SystemValueRange(cond.m_cLeftIndex, &lo, &hi)) return false;
    const int v = SystemValue(scene, cond.m_cLeftIndex);
    // As the left side, an uncounted number of lives fails the condition, whereas ReadOperand
    // hands it out as 0 on the right.
    if (cond.m_cLeftIndex == SYSVAL_LIVES && v == LIVES_UNCOUNTED) return false;
    if (bPercent) a = std::max(lo, std::min(hi, 0));
    return CompareStatus(static_cast<int32_t>(v), a, cond.m_cOperator);
  }
  return CharaStatusHolds(scene, cond, chara, a);
}
