// Construction, copies and the set-up of a character for a new life on the stage.
#include "game/play/objects/charabase.h"

#include <algorithm>

#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"
#include "model/system_record.h"

// Keeps a character's state, and the links between characters that aim at each other, consistent
// through copying, moving, set-up and destruction. m_lpTarget and the target's m_vTargetedBy are
// two ends of one link and must change together: a copy becomes one more aimer, while a move hands
// both ends to the new place. After state is taken from another character, RelinkFlows has to
// follow, because the copied flows would still refer to the other's record. The remaining methods
// reset a character for a new life, place it on a cell and move it by its centre, syncing the
// position after a change.
cCharaState::cCharaState() : m_bbBusy(FLOW_GROUPS), m_bbReleased(FLOW_GROUPS), m_bbStarted(FLOW_GROUPS), m_vVars(9) {}

cCharaBase::cCharaBase(const cCharaBase& other) : cCharaState(other) {
  SetTarget(other.m_lpTarget);
  RelinkFlows();
}

cCharaBase& cCharaBase::operator=(const cCharaBase& other) {
  if (this != &other) CopyCharaState(other);
  return *this;
}

// The state is copied even here, as other is an lvalue; only the links are taken over. With
// noexcept, a standard vector moves characters when it grows, which keeps the aims at them.
cCharaBase::cCharaBase(cCharaBase&& other) noexcept : cCharaState(other) {
  TakeIdentity(other);
  RelinkFlows();
}

cCharaBase& cCharaBase::operator=(cCharaBase&& other) noexcept {
  if (this == &other) return *this;
  // Has to come before TakeIdentity, whose swap would otherwise hand this object's old aimers to
  // other.
  Unlink();
  cCharaState::operator=(other);
  TakeIdentity(other);
  RelinkFlows();
  return *this;
}

cCharaBase::~cCharaBase() { Unlink(); }

// Whoever aimed at other aims here; other's own target now lists this object instead.
void cCharaBase::TakeIdentity(cCharaBase& other) {
  m_vTargetedBy.swap(other.m_vTargetedBy);
  m_vTargetedByShots.swap(other.m_vTargetedByShots);
  cCharaBase* lpTarget = other.m_lpTarget;
  other.m_lpTarget = nullptr;
  // A character that aims at itself must aim at its new place afterwards, so both the pointer and
  // its own entry in the swapped list are redirected before the list is walked.
  if (lpTarget == &other) lpTarget = this;
  for (auto& p : m_vTargetedBy)
    if (p == &other) p = this;
  for (auto* p : m_vTargetedBy) p->m_lpTarget = this;
  m_lpTarget = lpTarget;
  if (lpTarget && lpTarget != this)
    for (auto& p : lpTarget->m_vTargetedBy)
      if (p == &other) p = this;
}

void cCharaBase::Unlink() {
  SetTarget(nullptr);
  for (auto* p : m_vTargetedBy)
    if (p != this) p->m_lpTarget = nullptr;
  m_vTargetedBy.clear();
}

// Removing before adding keeps an aimer in a list at most once. Null just clears the aim, and
// setting the same target again moves this object to the end of the list.
void cCharaBase::SetTarget(cCharaBase* lpTarget) {
  if (m_lpTarget) {
    auto& v = m_lpTarget->m_vTargetedBy;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  m_lpTarget = lpTarget;
  if (lpTarget && std::find(lpTarget->m_vTargetedBy.begin(), lpTarget->m_vTargetedBy.end(), this) ==
                      lpTarget->m_vTargetedBy.end())
    lpTarget->m_vTargetedBy.push_back(this);
}

// Characters already aiming at this object go on doing so, since m_vTargetedBy is not part of the
// copied state.
void cCharaBase::CopyCharaState(const cCharaBase& other) {
  if (this == &other) return;
  cCharaState::operator=(other);
  SetTarget(other.m_lpTarget);
  RelinkFlows();
}

void cCharaBase::SetupChara(cStageScene& scene, const cEdChara* lpDef, double dCentreX, double dCentreY,
                            int nClone) {
  const cEdStageSettings& st = scene.m_Settings;
  m_sClone = static_cast<int16_t>(nClone);
  // An entry for this object itself is skipped, because SetTarget below replaces its own aim
  // anyway.
  for (auto* p : m_vTargetedBy)
    if (p != this) p->m_lpTarget = nullptr;
  m_vTargetedBy.clear();
  SetTarget(scene.Player().empty() ? nullptr : &scene.Player()[0]);

  m_nNextSerial = 0;
  m_bbBusy.assign(FLOW_GROUPS, 0);
  m_bbReleased.assign(FLOW_GROUPS, 0);
  m_bbStarted.assign(FLOW_GROUPS, 0);
  m_bReleasePending = 0;
  m_bFlowDeleted = 0;

  m_dSpawnX = dCentreX;
  m_dSpawnY = dCentreY;
  m_nTouch = 0;
  m_bRiding = 0;
  m_nCarrierId = 0;
  m_bPushed = 0;
  m_nLastBlockSide = -1;
  m_nAirSteps = 0;
  m_nBlockUnder = m_nLastBlock = -1;
  m_nInvincible = 0;
  m_vAttackerTimers.clear();
  m_bBounce = 0;
  m_nBounceId = 0;
  m_dBounceX = 0;
  m_bGravityHold = 0;
  m_bHidden = 0;
  m_bImpact = 0;
  m_bAirborne = 1;  // falling until the block rules see ground
  m_bBlockA = m_bBlockB = m_bBlockC = 0;
  m_bRiseEnded = m_bJumping = m_bAirJump = 0;
  m_dImposedX = m_dImposedY = m_dPrevImposedY = 0;
  m_bAnimOverride = 0;
  m_nModeChange = 0;
  m_bDead = 0;
  m_nDeathCount = 0;
  m_bVanished = 0;

  m_nHP = m_nSP = 0;
  m_HpGauge = GAUGE();
  m_SpGauge = GAUGE();
  m_vVars.assign(9, 0);

  // Without a record m_Def keeps its former content and is still read below, but HP and SP stay 0.
  if (lpDef) {
    m_Def = *lpDef;
    m_nHP = m_Def.m_nHP;
    m_nSP = m_Def.m_nSP;
  }
  m_bScrollSync = m_Def.m_cScrollSync;
  m_nSight = m_Def.m_cViewRange * 16;
  // m_sStopping counts in hundredths: 50 with m_dStepsSquared at 4 gives 0.5 / 4 = 0.125.
  m_dFriction = m_Def.m_sStopping * 0.01 / st.m_dStepsSquared;
  m_Effect.Start(m_Def.m_sStartEffect, m_Def.m_cStartEffectMode, m_Def.m_cStartEffectLoop);
  m_Schedule.clear();
  SetAnimeSet(m_Def.m_sAnimeSet, 1);
}

void cCharaBase::PlaceAtCell(cStageScene& scene, int nCol, int nRow) {
  // Column 3 with a margin of 2 and a base offset of 4 gives 5 * 32 + 4 + 0.5 = 164.5; only the
  // horizontal position gets the half dot.
  m_dX = (nCol + scene.m_Scroll[0].Margin()) * 32 + m_nBaseDrawOffX + 0.5;
  m_dY = (nRow + scene.m_Scroll[1].Margin()) * 32 + m_nBaseDrawOffY;
  ShiftForScale(scene, m_Def.m_cGiant, 1);
  SyncPosX(scene);
  SyncPosY(scene);
}

void cCharaBase::SetHitBoxOffsets(int bStanding, int nWidth, int nHeight) {
  int x = 16 - m_nDrawOffX - nWidth / 2;
  int y = bStanding ? 32 - m_nDrawOffY - nHeight : 16 - m_nDrawOffY - nHeight / 2;
  m_BodyRect.Set(x, y, nWidth, nHeight);
}

void cCharaBase::ShiftYForScale(cStageScene& scene, int nNew, int nOld) {
  if (nNew == nOld) return;
  // Growing moves the character up, shrinking moves it down. From factor 1 to 3 with a base
  // drawing height of 32 and offset of 8, the second branch moves it up by 64 - 16 = 48 dots.
  int d = nNew - nOld;
  if (scene.m_System.m_bCompatGiantFlyer) {
    m_dY -= d * m_nBaseHeight;
  } else {
    m_dY -= d * m_nBaseDrawH;
    m_dY += d * m_nBaseDrawOffY;
  }
  SyncPosY(scene);
}

void cCharaBase::MoveCenterXTo(cStageScene& scene, double x) {
  // The centre comes from the whole-dot screen position, but the difference goes to m_dX with its
  // fraction: left 100 and width 32 give 116, so a wanted 120.5 adds 4.5.
  int c = m_nScrLeft + (m_nDrawW >> 1);
  if (c < x)
    m_dX += x - c;
  else
    m_dX -= c - x;
  SyncPosX(scene);
}

void cCharaBase::MoveCenterYTo(cStageScene& scene, double y) {
  int c = m_nScrTop + (m_nDrawH >> 1);
  if (c < y)
    m_dY += y - c;
  else
    m_dY -= c - y;
  SyncPosY(scene);
}

void cCharaBase::MoveCenterTo(cStageScene& scene, double x, double y) {
  MoveCenterXTo(scene, x);
  MoveCenterYTo(scene, y);
}

static void StopCommand(cRunningCommand* lpCmd) {
  // Without a command the character is still moved; there is just no velocity to clear.
  if (!lpCmd) return;
  lpCmd->m_dVX = 0;
  lpCmd->m_dVY = 0;
}

void cCharaBase::MoveCenterToAndStop(cStageScene& scene, double x, double y, cRunningCommand* lpCmd) {
  MoveCenterTo(scene, x, y);
  StopCommand(lpCmd);
}

void cCharaBase::MoveCenterXToAndStop(cStageScene& scene, double x, cRunningCommand* lpCmd) {
  MoveCenterXTo(scene, x);
  StopCommand(lpCmd);
}

void cCharaBase::MoveCenterYToAndStop(cStageScene& scene, double y, cRunningCommand* lpCmd) {
  MoveCenterYTo(scene, y);
  StopCommand(lpCmd);
}
