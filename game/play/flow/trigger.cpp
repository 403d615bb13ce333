#include "game/play/flow/trigger.h"

#include <cmath>

#include "game/play/flow/keycond.h"
#include "game/play/input/input.h"
#include "game/play/move/aim.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_flow.h"
#include "model/system_record.h"

namespace {

enum { SUBJECT_SELF = 0, SUBJECT_TARGET = 1, SUBJECT_SYSTEM = 2 };
enum { TRIGGER_STATE_TRANSPARENT = 1, TRIGGER_STATE_FIXED = 2, TRIGGER_STATE_FLIGHT = 3, TRIGGER_STATE_INVINCIBLE = 4, TRIGGER_STATE_GIANT = 5, TRIGGER_STATE_SYNC = 6 };
enum { SIT_LEFT = 0, SIT_RIGHT = 1, SIT_GROUND = 2, SIT_SCREEN = 3 };
enum { DIST_CIRCLE = 6 };

// A variable by number through the checked access of the game's lists.
int Variable(std::vector<int32_t>& v, int n) {
  if (n >= 0 && n < static_cast<int>(v.size())) return v[n];
  ReportIndexError('V', n, static_cast<int>(v.size()), sizeof(int32_t), CLOSE_POST);
  return v.empty() ? 0 : v[0];
}

cCharaBase* Subject(const cEdCond& cond, cCharaBase& chara) {
  if (cond.m_cLeftOwner == SUBJECT_SELF) return &chara;
  if (cond.m_cLeftOwner == SUBJECT_TARGET) return chara.m_lpTarget;
  return nullptr;
}

bool StateHolds(cStageScene& scene, const cEdCond& cond, cCharaBase& chara) {
  if (cond.m_cLeftOwner == SUBJECT_SYSTEM) {
    const int sel = cond.m_cLeftIndex;
    if (sel != 0 && sel != 1) return false;
    return CompareValue(cond.m_cOperator, scene.m_Scroll[sel].AutoScroll(), cond.m_sNumber);
  }
  cCharaBase* s = Subject(cond, chara);
  if (!s) return false;
  const cEdChara& d = s->m_Def;
  int v;
  switch (cond.m_cLeftIndex) {
    case TRIGGER_STATE_TRANSPARENT: v = d.m_cTransparent; break;
    case TRIGGER_STATE_FIXED: v = d.m_cFixedDirection; break;
    case TRIGGER_STATE_FLIGHT: v = d.m_cFlight; break;
    case TRIGGER_STATE_INVINCIBLE: v = d.m_cInvincible; break;
    case TRIGGER_STATE_GIANT: v = d.m_cGiant; break;
    case TRIGGER_STATE_SYNC:
      return StatusCondition(scene, cond, chara);
    default: return false;
  }
  return CompareValue(cond.m_cOperator, v, cond.m_sNumber);
}

bool SituationHolds(cStageScene& scene, const cEdCond& cond, cCharaBase& chara) {
  cCharaBase* s = Subject(cond, chara);
  if (!s) return false;
  bool b;
  switch (cond.m_cLeftIndex) {
    case SIT_LEFT: b = s->m_nFacing != 1; break;
    case SIT_RIGHT: b = s->m_nFacing == 1; break;
    case SIT_GROUND: b = s->IsOnGround(scene); break;
    case SIT_SCREEN: b = s->m_bOnScreen != 0; break;
    default: return false;
  }
  return cond.m_cOperator == 1 ? !b : b;
}

// The hero within (or outside) a distance in half blocks: on one axis on both sides, ahead
// or behind, or as the crow flies.
bool DistanceHolds(const cStageScene& scene, const cEdCond& cond, cCharaBase& chara) {
  if (scene.Player().empty()) return false;
  const cCharaBase& hero = scene.Player()[0];
  const double dist = cond.m_nValue * 16.0;
  const int sel = cond.m_cDirection;
  bool b;
  if (sel == DIST_CIRCLE) {
    const double dx = (chara.m_dX + chara.m_nWidth / 2.0) - (hero.m_dX + hero.m_nWidth / 2.0);
    const double dy = (chara.m_dY + chara.m_nHeight / 2.0) - (hero.m_dY + hero.m_nHeight / 2.0);
    b = std::sqrt(dx * dx + dy * dy) <= dist;
  } else if (sel >= 0 && sel < DIST_CIRCLE) {
    const bool bX = sel < 3;
    const double a = bX ? chara.m_dX : chara.m_dY;
    const double size = bX ? chara.m_nWidth : chara.m_nHeight;
    const double lo = bX ? hero.m_dX : hero.m_dY;
    const double hi = bX ? hero.m_dRight : hero.m_dBottom;
    double behind = dist, ahead = dist;
    if (sel % 3 != 0) {
      // "前" lies to the right (below) for a character facing right.
      const bool bFrontPositive = chara.m_nFacing == 1;
      const bool bPositive = (sel % 3 == 1) == bFrontPositive;
      (bPositive ? behind : ahead) = 0;
    }
    b = InRange(a, size, lo, hi, 0, behind, ahead, sel % 3 == 0) != 0;
  } else {
    return false;
  }
  return cond.m_cOperator == 1 ? !b : b;
}

// Player 1's record for computer characters, the character's own player's otherwise.
int StartDirection(const cCharaBase& chara) {
  const int nPlayer = chara.IsPlayerOperated() ? chara.m_Def.m_cPlayerNo : 0;
  const cInput& in = Input.At(nPlayer);
  for (int e = 0; e < DIR_WINDOWS; ++e)
    if (in.m_DirRuns[e].Runs[0].nState) return e;
  return 0;
}

}  // namespace

bool CompareValue(int nCode, int nValue, int nConstant) {
  switch (nCode) {
    case 0: return nValue == nConstant;
    case 1: return nValue != nConstant;
    case 2: return nValue >= nConstant;
    case 3: return nValue <= nConstant;
    case 4: return nValue > nConstant;
    case 5: return nValue < nConstant;
    default: return false;
  }
}

bool CheckCondition(cStageScene& scene, const cEdCond& cond, cCharaBase& chara) {
  switch (cond.m_cKind) {
    case COND_COMMON_VAR:
      return CompareValue(cond.m_cOperator, Variable(scene.m_vCommonVars, cond.m_sNumber), cond.m_nValue);
    case COND_STAGE_VAR:
      return CompareValue(cond.m_cOperator, Variable(scene.m_vStageVars, cond.m_sNumber), cond.m_nValue);
    case COND_CHARA_VAR:
      return CompareValue(cond.m_cOperator, chara.m_vVars.At(cond.m_sNumber), cond.m_nValue);
    case COND_STATUS:
      return StatusCondition(scene, cond, chara);
    case COND_STATE:
      return StateHolds(scene, cond, chara);
    case COND_SITUATION: return SituationHolds(scene, cond, chara);
    case COND_DISTANCE: return DistanceHolds(scene, cond, chara);
    default: return false;
  }
}

bool CheckConditionList(cStageScene& scene, const cCheckedVector<cEdCond>& list, int nRule, cCharaBase& chara) {
  if (nRule == 0) {
    for (const auto& c : list)
      if (!CheckCondition(scene, c, chara)) return false;
    return true;
  }
  if (nRule == 1) {
    for (const auto& c : list)
      if (CheckCondition(scene, c, chara)) return true;
    return false;
  }
  return false;
}

bool CheckFlowConditions(cStageScene& scene, cRunningFlow& flow, cCharaBase& chara) {
  const cEdFlow& d = *flow.m_lpFlow;
  if (d.m_vConds.empty()) return true;
  if (d.m_bLatch && flow.m_bLatched) return true;
  if (!CheckConditionList(scene, d.m_vConds, d.m_cCondRule, chara)) return false;
  flow.m_bLatched = 1;
  return true;
}

static void TryStart(cStageScene& scene, cRunningFlow& f, cCharaBase& chara, int nKind) {
  if (f.m_bRunning || f.m_bPaused || f.m_bStopped || f.m_bStarted) return;
  const int g = f.Group();
  if (nKind == TRIGGER_ALWAYS && g != 0 && (chara.m_bbBusy.At(g) || chara.m_bbStarted.At(g))) return;
  if (!CheckFlowConditions(scene, f, chara)) return;
  if (!CheckKeyConditions(f, chara)) return;
  f.m_nInputDir = StartDirection(chara);
  f.Start(scene);
}

// The first flow of [p, end) that the trigger reaches (of its kind and, unless every event
// counts, not fired yet this frame), or end. By pointer: the scan changes nothing, and
// most scans find no flow.
static const cRunningFlow* FirstReached(const cRunningFlow* p, const cRunningFlow* end, int nKind, bool bEveryEvent) {
  for (; p != end; ++p)
    if (p->m_lpFlow && p->Trigger() == nKind && (bEveryEvent || !p->m_bFired)) break;
  return p;
}

// The reached flows from index i on. By index: a started flow may change the flow list.
static void StartFrom(cStageScene& scene, cCharaBase& chara, int i, int nKind, bool bEveryEvent) {
  while (i < chara.m_vFlows.Size()) {
    cRunningFlow& f = chara.m_vFlows[i];
    if (!bEveryEvent) f.m_bFired = 1;
    TryStart(scene, f, chara, nKind);
    if (++i >= chara.m_vFlows.Size()) break;
    const cRunningFlow* lpBegin = chara.m_vFlows.data();
    i = static_cast<int>(FirstReached(lpBegin + i, lpBegin + chara.m_vFlows.size(), nKind, bEveryEvent) - lpBegin);
  }
}

// Most scans reach no flow (it fired earlier in the frame): the scan runs apart from the
// starts, and the current pointers are kept only once a flow is reached. One loop that
// scans and starts runs 1 % more instructions a stage-play step.
void StartFlows(cStageScene& scene, cCharaBase& chara, int nKind) {
  const bool bEveryEvent = scene.m_System.m_bCompatFlowCheck != 0;
  const cRunningFlow* lpBegin = chara.m_vFlows.data();
  const cRunningFlow* lpEnd = lpBegin + chara.m_vFlows.size();
  const cRunningFlow* p = FirstReached(lpBegin, lpEnd, nKind, bEveryEvent);
  if (p == lpEnd) return;
  // A trigger may fire inside a command of a flow: that flow goes on afterwards.
  const cKeepCurrent keep(scene.m_Current, chara);
  StartFrom(scene, chara, static_cast<int>(p - lpBegin), nKind, bEveryEvent);
}

void ClearStepFlags(cCharaBase& chara) {
  for (auto& f : chara.m_vFlows) f.m_bFired = f.m_bStarted = 0;
  chara.m_bbStarted.assign(chara.m_bbStarted.size(), 0);
}
