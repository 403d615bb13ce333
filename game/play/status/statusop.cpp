/*
 * Carries out a status operation command: it reads the operand, finds the value on the left and
 * combines the two within that value's range. Variables and plain statuses are changed in place
 * through a slot or a STATUSFIELD. HP and SP are instead turned into a difference and handed to
 * ChangeHP or ChangeSP. Some values have copies or consequences elsewhere, such as scrolling,
 * sight, braking and the death check, and these are brought up to date right after the write. If
 * the operand or the target cannot be had, nothing is changed.
 */
#include "game/play/status/statusop.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "game/play/status/statusvalue.h"
#include "model/behaviour_command.h"
#include "model/stage_settings.h"

namespace {

enum { HPSP_AS_GIVEN = 0, HPSP_OF_MAXIMUM = 1, HPSP_OF_CURRENT = 2 };

// Passed by value, so the helpers can replace nOperand with a computed percentage without touching
// the caller's copy.
struct OPERATION {
  int nOperand;
  int nCode;
  bool bPercent;
};

// The percentage is of the value being changed: subtracting 10 percent from 200 becomes 200 - 20 =
// 180.
void ApplyTo(int32_t& v, OPERATION op, int nMin, int nMax) {
  if (op.bPercent) op.nOperand = PercentOf(v, op.nOperand);
  ApplyStatusOp(v, op.nOperand, op.nCode, nMin, nMax);
}

void ApplyTo(STATUSFIELD& f, OPERATION op) {
  if (op.bPercent) op.nOperand = PercentOf(f.Get(), op.nOperand);
  f.Apply(op.nOperand, op.nCode);
}

void OperateSystem(cStageScene& scene, int nIndex, OPERATION op) {
  int lo, hi;
  int32_t* p = SystemValueSlot(scene, nIndex);
  if (!p || !SystemValueRange(nIndex, &lo, &hi)) return;
  // The marker lies far above the range 0..99, so any operation that went through would clamp it
  // and turn uncounted lives into a counted number.
  if (nIndex == SYSVAL_LIVES && *p == LIVES_UNCOUNTED) return;
  ApplyTo(*p, op, lo, hi);
  // The slot written above belongs to the settings; the scroll axis has to be told the new speed
  // separately.
  if (nIndex == SYSVAL_SCROLL_X || nIndex == SYSVAL_SCROLL_Y) {
    const int nAxis = nIndex == SYSVAL_SCROLL_X ? 0 : 1;
    scene.SetAutoScroll(nAxis, scene.m_Scroll[nAxis].AutoScroll(), *p);
  }
}

// The character running the command is left out: dropping its own HP to 0 does not raise the flag
// here.
void CheckDeath(cStageScene& scene, const cCharaBase& chara, const cCharaBase& exec) {
  if (&chara != &exec && chara.m_nHP <= 0) scene.bDeathCheck = 1;
}

// HP and SP change through the character's own paths, which cap a heal at what is missing.
void OperateHpSp(cStageScene& scene, cCharaBase& c, const cCharaBase& exec, bool bHp, OPERATION op, int nMode,
                 int bGauge) {
  // With a maximum of 200, HP 50 and an operand of 10 to subtract, the three modes give
  // differences of -10, -20 and -5. Any other mode leaves v equal to nOld, and the change is still
  // sent, with 0. The command's general percent flag plays no part for HP and SP.
  const int nOld = bHp ? c.m_nHP : c.m_nSP;
  const int nMax = bHp ? c.m_Def.m_nHP : c.m_Def.m_nSP;
  int32_t v = nOld;
  if (nMode == HPSP_OF_MAXIMUM) op.nOperand = PercentOf(nMax, op.nOperand);
  if (nMode == HPSP_OF_CURRENT) op.nOperand = PercentOf(nOld, op.nOperand);
  if (nMode >= HPSP_AS_GIVEN && nMode <= HPSP_OF_CURRENT) ApplyStatusOp(v, op.nOperand, op.nCode, 0, kVarMax);
  const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const int nDelta = static_cast<int>(std::max(lo, std::min(hi, int64_t{v} - nOld)));
  if (bHp) {
    c.ChangeHP(nDelta, 1, bGauge);
    CheckDeath(scene, c, exec);
  } else {
    c.ChangeSP(nDelta, bGauge);
  }
}

void OperateStatus(cStageScene& scene, cCharaBase& c, const cCharaBase& exec, const cEdCommand& cmd, OPERATION op) {
  const int nIndex = CommandParam(cmd, SOP_LEFT_INDEX);
  if (nIndex == ST_CHARA_VAR) {
    if (int32_t* p = CharaVarSlot(c, CommandParam(cmd, SOP_LEFT_NUMBER))) ApplyTo(*p, op, -kVarMax, kVarMax);
    return;
  }
  if (nIndex == ST_HP || nIndex == ST_SP) {
    OperateHpSp(scene, c, exec, nIndex == ST_HP, op, CommandParam(cmd, SOP_HPSP_MODE), CommandParam(cmd, SOP_GAUGE));
    return;
  }
  // Only a player-operated character's sight can be changed, matching the rule ReadCharaStatus
  // applies to reading it.
  if (nIndex == ST_SIGHT && !c.IsPlayerOperated()) return;
  STATUSFIELD f;
  if (!CharaStatusField(c, nIndex, f)) return;
  ApplyTo(f, op);
  switch (nIndex) {
    case ST_MAX_HP:
      // Lowering the maximum pulls the current value down with it, 80 to 60 for a new maximum of
      // 60, while raising it heals nothing. A maximum of 0 therefore leaves HP at 0 or less, hence
      // the check that follows.
      c.m_nHP = std::min(c.m_nHP, c.m_Def.m_nHP);
      CheckDeath(scene, c, exec);
      break;
    case ST_MAX_SP: c.m_nSP = std::min(c.m_nSP, c.m_Def.m_nSP); break;
    case ST_SIGHT:
      // m_nSight holds 16 times the status, so 5 becomes 80, and the mask is rebuilt afterwards to
      // take in the new radius.
      c.m_nSight = f.Get() * 16;
      scene.BuildSightMask();
      break;
    case ST_STOPPING:
      c.m_dFriction = f.Get() * 0.01 / scene.m_Settings.m_dStepsSquared;
      break;
    default: break;
  }
}

}  // namespace

void StatusOperation(cStageScene& scene, cCharaBase& chara, const cEdCommand& command) {
  auto param = [&](int n) { return CommandParam(command, n); };
  const STATUSOPERAND operand = {param(SOP_SOURCE),       param(SOP_CONSTANT),     param(SOP_RAND_A),
                                 param(SOP_RAND_B),       param(SOP_RIGHT_CLASS),  param(SOP_RIGHT_NUMBER),
                                 param(SOP_RIGHT_OBJECT), param(SOP_RIGHT_INDEX)};
  OPERATION op = {0, param(SOP_OPERATION), param(SOP_PERCENT) != 0};
  // This precedes every test of the left side, so a random operand is drawn even when the
  // operation is skipped later.
  if (!ReadOperand(scene, operand, chara, op.nOperand)) return;

  if (param(SOP_LEFT_KIND) == 1) {
    bool bFailed;
    int32_t* p = VariableSlot(scene, param(SOP_LEFT_CLASS), param(SOP_LEFT_NUMBER), bFailed);
    if (p) ApplyTo(*p, op, -kVarMax, kVarMax);
    return;
  }
  const int nObject = param(SOP_LEFT_OBJECT);
  if (nObject == STATUS_SYSTEM) {
    OperateSystem(scene, param(SOP_LEFT_INDEX), op);
    return;
  }
  cCharaBase* c = StatusSubject(chara, nObject);
  if (!c) return;
  // The skip covers the character's variables as well as its statuses; the variable and system
  // branches have returned before it.
  if (param(SOP_SKIP_INVINCIBLE) && c->m_Def.m_cInvincible) return;
  OperateStatus(scene, *c, chara, command, op);
}
