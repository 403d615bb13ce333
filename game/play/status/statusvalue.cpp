/*
 * Finds the storage behind a status, variable or system value and reads operands from it.
 * Character statuses differ in width, so CharaStatusField describes one as a STATUSFIELD, whose
 * methods then pick the arithmetic or comparison of the matching width. Variables and system
 * values are all 32-bit and are handed out as plain pointers, null when there is no such value.
 * ReadOperand sits on top of these and reports failure separately from the value, because 0 is a
 * legitimate operand. Pointers lead into live objects and lists, so they should be used at once
 * and not kept.
 */
#include "game/play/status/statusvalue.h"

#include <vector>

#include "common/checked.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagescene.h"
#include "game/play/status/statusop.h"
#include "model/stage_settings.h"

namespace {

// Each overload sets only the pointer of its own width and leaves the other two alone, so the
// record must be empty beforehand.
void Point(STATUSFIELD& f, int32_t& v, int nMin, int nMax) {
  f.lp4 = &v;
  f.nMin = nMin;
  f.nMax = nMax;
}
void Point(STATUSFIELD& f, int16_t& v, int nMin, int nMax) {
  f.lp2 = &v;
  f.nMin = nMin;
  f.nMax = nMax;
}
void Point(STATUSFIELD& f, int8_t& v, int nMin, int nMax) {
  f.lp1 = &v;
  f.nMin = nMin;
  f.nMax = nMax;
}

// An empty list rejects every number. Callers must test for null, as the report does not stop them
// from continuing.
int32_t* CheckedSlot(std::vector<int32_t>& list, int n) {
  if (n >= 0 && n < static_cast<int>(list.size())) return &list[n];
  ReportIndexError('V', n, static_cast<int>(list.size()), sizeof(int32_t), CLOSE_POST);
  return nullptr;
}

}  // namespace

// A record without a field reads as 0.
int STATUSFIELD::Get() const { return lp4 ? *lp4 : lp2 ? *lp2 : lp1 ? *lp1 : 0; }

// No clamping happens here, and a value too large for the field loses its upper bits.
void STATUSFIELD::Set(int nValue) {
  if (lp4) *lp4 = nValue;
  if (lp2) *lp2 = static_cast<int16_t>(nValue);
  if (lp1) *lp1 = static_cast<int8_t>(nValue);
}

// At most one pointer is set, so only one of these runs; the range given to Point supplies the
// limits.
void STATUSFIELD::Apply(int nOperand, int nCode) {
  if (lp4) ApplyStatusOp(*lp4, nOperand, nCode, nMin, nMax);
  if (lp2) ApplyStatusOp(*lp2, nOperand, nCode, nMin, nMax);
  if (lp1) ApplyStatusOp(*lp1, nOperand, nCode, nMin, nMax);
}

bool STATUSFIELD::Compare(int nOperand, int nCode) const {
  if (lp2) return CompareStatus(*lp2, nOperand, nCode);
  if (lp1) return CompareStatus(*lp1, nOperand, nCode);
  return CompareStatus(static_cast<int32_t>(Get()), nOperand, nCode);
}

// Resetting the record first keeps a reused one from holding two pointers at once, and leaves it
// empty when the index is refused. Current HP and SP live in the character itself, the other
// statuses in its m_Def. The range of current HP ends at kVarMax, not at the character's maximum,
// so callers enforce that maximum themselves.
bool CharaStatusField(cCharaBase& chara, int nIndex, STATUSFIELD& f) {
  f = STATUSFIELD();
  cEdChara& d = chara.m_Def;
  switch (nIndex) {
    case ST_HP: Point(f, chara.m_nHP, 0, kVarMax); break;
    case ST_SP: Point(f, chara.m_nSP, 0, kVarMax); break;
    case ST_MAX_HP: Point(f, d.m_nHP, 0, kVarMax); break;
    case ST_MAX_SP: Point(f, d.m_nSP, 0, kVarMax); break;
    case ST_CHARA_ID: Point(f, d.m_cCharaId, 0, 99); break;
    case ST_Z: Point(f, d.m_cZ, 0, 7); break;
    case ST_MARK: Point(f, d.m_sMarkNo, 0, 119); break;
    case ST_SIGHT: Point(f, d.m_cViewRange, 0, 40); break;
    case ST_POWER: Point(f, d.m_nBodyHitPower, -kVarMax, kVarMax); break;
    case ST_IMPACT: Point(f, d.m_cBodyHitImpact, -20, 20); break;
    case ST_DEFENCE: Point(f, d.m_nDefence, 0, kVarMax); break;
    case ST_RESISTANCE: Point(f, d.m_cImpactResistance, 0, 20); break;
    case ST_STOPPING: Point(f, d.m_sStopping, 0, 200); break;
    case ST_SCORE: Point(f, d.m_nScore, -kVarMax, kVarMax); break;
    default: return false;
  }
  return true;
}

// Null has two meanings, told apart by bFailed: an unknown class leaves it false, a number outside
// the list sets it. ReadOperand relies on this to read an unknown class as 0 yet fail on a bad
// number.
int32_t* VariableSlot(cStageScene& scene, int nClass, int nNumber, bool& bFailed) {
  bFailed = false;
  int32_t* p = nullptr;
  if (nClass == 0)
    p = CheckedSlot(scene.m_vCommonVars, nNumber);
  else if (nClass == 1)
    p = CheckedSlot(scene.m_vStageVars, nNumber);
  else
    return nullptr;
  bFailed = p == nullptr;
  return p;
}

int32_t* CharaVarSlot(cCharaBase& chara, int nNumber) { return CheckedSlot(chara.m_vVars, nNumber); }

int32_t* SystemValueSlot(cStageScene& scene, int nIndex) {
  switch (nIndex) {
    case SYSVAL_TIME:
      return scene.m_Clocks.TimeLeftSlot();
    case SYSVAL_SCROLL_X:
      return &scene.m_Settings.m_nAutoScrollX;
    case SYSVAL_SCROLL_Y:
      return &scene.m_Settings.m_nAutoScrollY;
    case SYSVAL_SCORE:
      return scene.m_lpScore;
    case SYSVAL_LIVES:
      return scene.m_lpLives;
    default: return nullptr;
  }
}

bool SystemValueRange(int nIndex, int* lpMin, int* lpMax) {
  // Rows follow the order of the SYSVAL indices, so a new system value needs its row at the same
  // position.
  static const int kRange[SYSTEM_VALUES][2] = {{0, 999}, {-480, 480}, {-480, 480}, {0, kVarMax}, {0, 99}};
  if (nIndex < 0 || nIndex >= SYSTEM_VALUES) return false;
  *lpMin = kRange[nIndex][0];
  *lpMax = kRange[nIndex][1];
  return true;
}

// The raw number is returned, including LIVES_UNCOUNTED; callers that care must test for it.
int SystemValue(cStageScene& scene, int nIndex) {
  const int32_t* p = SystemValueSlot(scene, nIndex);
  return p ? *p : 0;
}

// STATUS_SYSTEM also ends in null, so callers handle system values before asking for a subject.
cCharaBase* StatusSubject(cCharaBase& chara, int nObject) {
  if (nObject == STATUS_SELF) return &chara;
  if (nObject == STATUS_TARGET) return chara.m_lpTarget;
  return nullptr;
}

bool ReadCharaStatus(const cStageScene& scene, cCharaBase& chara, int nIndex, int nNumber, int& nValue) {
  // Character variables must be dealt with first, because CharaStatusField knows no index 0.
  if (nIndex == ST_CHARA_VAR) {
    const int32_t* p = CharaVarSlot(chara, nNumber);
    if (!p) return false;
    nValue = *p;
    return true;
  }
  if (nIndex == ST_SIGHT && !chara.IsPlayerOperated()) return false;
  STATUSFIELD f;
  if (!CharaStatusField(chara, nIndex, f)) return false;
  nValue = f.Get();
  // Reading has a side effect here: a stopping value of 50 sets the friction to 0.5 divided by
  // m_dStepsSquared, the same formula OperateStatus uses after a change.
  if (nIndex == ST_STOPPING) chara.m_dFriction = nValue * 0.01 / scene.m_Settings.m_dStepsSquared;
  return true;
}

bool ReadOperand(cStageScene& scene, const STATUSOPERAND& o, cCharaBase& chara, int& nValue) {
  switch (o.nSource) {
    case OPERAND_CONSTANT: nValue = o.nConstant; return true;
    case OPERAND_RANDOM: {
      // The ends may come in either order, and 64 bits keep hi - lo + 1 from overflowing for
      // distant ones. Ends 10 and 5 give a remainder by 6 with 5 added. Equal ends always yield
      // that number but still use up a draw.
      const int64_t lo = o.nRandA < o.nRandB ? o.nRandA : o.nRandB;
      const int64_t hi = o.nRandA < o.nRandB ? o.nRandB : o.nRandA;
      nValue = static_cast<int>(NextRandom() % (hi - lo + 1) + lo);
      return true;
    }
    case OPERAND_STATUS: {
      if (o.nObject == STATUS_SYSTEM) {
        int lo, hi;
        if (!SystemValueRange(o.nIndex, &lo, &hi)) return false;
        nValue = SystemValue(scene, o.nIndex);
        // Without a time limit the operand is 0, whatever the clock's slot holds.
        if (o.nIndex == SYSVAL_TIME && scene.m_Clocks.NoTimeLimit()) nValue = 0;
        if (o.nIndex == SYSVAL_LIVES && nValue == LIVES_UNCOUNTED) nValue = 0;
        return true;
      }
      cCharaBase* c = StatusSubject(chara, o.nObject);
      // A missing target stops the test before the dereference and makes the operand unreadable.
      return c && ReadCharaStatus(scene, *c, o.nIndex, o.nNumber, nValue);
    }
    case OPERAND_VARIABLE: {
      bool bFailed;
      const int32_t* p = VariableSlot(scene, o.nClass, o.nNumber, bFailed);
      nValue = p ? *p : 0;
      return !bFailed;
    }
    default: return false;
  }
}
