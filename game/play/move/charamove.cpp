// One step of a character other than the hero along each axis, and its jump.
#include "game/play/objects/chara.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/behaviour_command.h"

// A walking character standing on something does not sink under a downward push. Once
// the knock-back has run out the step does nothing, the last one applied kept.
void cCharaBase::ImposedStepY(cStageScene& scene) {
  if (m_dImposedY == 0) return;
  if (m_bFlying) {
    m_dVY += m_dImposedY;
  } else if (m_dImposedY > 0 && IsOnGround(scene)) {
    m_dImposedY = 0;
  } else {
    m_dVY = m_dImposedY + (m_dVY - m_dPrevImposedY);
  }
  m_dPrevImposedY = m_dImposedY;
}

int cChara::SyncPosX(cStageScene& scene) { return ClampAxisX(scene, 2); }
int cChara::SyncPosY(cStageScene& scene) { return ClampAxisY(scene, 2); }

int cChara::MoveX(cStageScene& scene) {
  if (m_dImposedX != 0) {
    m_dVX = m_dImposedX;
  } else if (m_dPushX != 0) {
    ApplyFriction(m_dPushX, m_bFrictionX);
    m_dVX += m_dPushX;
  }
  const int nCode = ApplyVelocityX(scene, 2);
  // The clamp repeated on a box it left in place changes nothing; one it moved may move
  // again (a box wider than the stage).
  if (nCode == 3) SyncPosX(scene);
  return nCode == 3 ? 4 : nCode;
}

int cChara::MoveY(cStageScene& scene) {
  ImposedStepY(scene);
  if (m_dImposedY == 0 && m_bFlying && m_dPushY != 0) {
    ApplyFriction(m_dPushY, m_bFrictionY);
    m_dVY += m_dPushY;
  }
  const int nCode = ApplyVelocityY(scene, 2);
  if (nCode == 3 || nCode == 6) SyncPosY(scene);  // as in MoveX
  if (m_bFlying) return nCode == 3 || nCode == 6 ? 8 : nCode;
  return nCode == 5 || nCode == 6 ? 7 : nCode;
}

int cChara::Jump(cStageScene& scene, cRunningCommand& cmd) {
  for (int32_t bFlag : {m_bAirborne, m_bBlockA, m_bBlockB, m_bBlockC})
    if (bFlag) return bFlag;
  Program().ProjectSound(cmd.m_lpCommand->m_sSound);
  m_dVY = cmd.m_dSpeed;
  m_bJumping = 1;
  m_bRiseEnded = 1;
  m_bAirJump = 0;
  return 1;
}
