// The per-step update of a character: per-step values reset, animations started by
// commands, the running flows stepped.
#include "game/play/objects/chara.h"
#include "game/play/objects/player.h"
#include "game/play/scene/stagescene.h"
#include "model/system_record.h"

namespace {

enum { REST_MOTION_STAND = 0, REST_MOTION_FLY = 2 };

// A character carried with the scrolling view moves with it.
void ResetVelocity(const cStageScene& scene, cCharaBase& c, bool bCarried) {
  if (bCarried) {
    c.m_dVX = scene.AutoStep(0);
    if (c.m_bFlying) c.m_dVY = scene.AutoStep(1);
  } else {
    c.m_dVX = 0;
    if (c.m_bFlying) c.m_dVY = 0;
  }
}

void ResetStepValues(cCharaBase& c) {
  c.m_bGravityHold = 0;
  c.m_bHidden = 0;
  c.m_bFrictionX = c.m_bFrictionY = 1;
  if (c.m_nModeChange > 0) --c.m_nModeChange;
  c.m_bAnimOverride = 0;
}

void IdleAnimation(cCharaBase& c) {
  if (!c.m_bAnimOverride && c.m_dPushX == 0 && c.m_dPushY == 0) c.m_Anim.Change(c.m_bFlying ? REST_MOTION_FLY : REST_MOTION_STAND, 0);
}

}  // namespace

// Flattened: the flow step and its command loop share one frame with the update (one set
// of register saves a step; the command bodies stay behind their table). Without it a
// stage-play step runs 1.8 % more instructions.
[[gnu::flatten]] int cChara::Update(cStageScene& scene, int bDying) {
  scene.m_Current.SetChara(this);
  ResetVelocity(scene, *this, !scene.m_System.m_bCompatAutoScroll && m_bScrollSync);
  ResetStepValues(*this);
  PlayAnimationCues();
  if (StepFlows(scene, bDying, 1)) return 1;
  FinishFlowStep();
  IdleAnimation(*this);
  return m_nHP <= 0 ? 1 : 0;
}

int cPlayer::Update(cStageScene& scene, int bDying) {
  scene.m_Current.SetChara(this);
  if (scene.m_System.m_bCompatAutoScroll)
    ResetVelocity(scene, *this, m_bFlying != 0);
  else
    ResetVelocity(scene, *this, m_bScrollSync != 0);
  ResetStepValues(*this);
  m_bJumpRun = 0;
  PlayAnimationCues();
  if (StepFlows(scene, bDying, 0)) return 1;
  ApplyPendingItemCommands(scene);
  FinishFlowStep();
  ++m_nStepCounter;
  IdleAnimation(*this);
  if (!m_bJumpRun) {
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bBlockA = 0;
  }
  return m_nHP <= 0 ? 1 : 0;
}
