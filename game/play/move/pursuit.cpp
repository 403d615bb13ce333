// Moving toward a point on the screen, as the charge and homing moves do.
#include "game/play/move/aim.h"
#include "game/play/objects/charabase.h"
#include "model/behaviour_move.h"

// Only the axes that move are written.
void cCharaBase::GetAimPoint(const cRunningCommand& cmd, const cEdMove& move, double* lpX, double* lpY) const {
  // The command's target numbers are offsets from the character's own centre: centre 100 and
  // offset 50 aim at 150.
  const double cx = ScreenCentreX() + cmd.m_nTargetX, cy = ScreenCentreY() + cmd.m_nTargetY;
  // The caller has to preset both values, since a blocked axis leaves its output untouched. With
  // both flags set, this branch wins and only x is written.
  if (move.m_bNoVertical) {
    *lpX = cx;
  } else if (move.m_bNoHorizontal) {
    *lpY = cy;
  } else {
    *lpX = cx;
    *lpY = cy;
  }
}

// AimVelocity stores the velocity and turn in the command. On a nonzero result the centre is put
// on the point and the move stopped, instead of going on with that velocity.
void cCharaBase::MoveToward(cStageScene& scene, cRunningCommand& cmd, cCharaBase* lpTarget, double x, double y, int nSync, int bArrive) {
  if (AimVelocity(scene, &cmd.m_dVX, &cmd.m_dVY, &cmd.m_nTurn, lpTarget, ScreenCentreX(), ScreenCentreY(), x, y, cmd.m_dSpeed,
                  nSync, 0, bArrive))
    MoveCenterToAndStop(scene, x, y, &cmd);
}

// Only the horizontal distance counts here, so the character can stop level with x at whatever
// height it has.
void cCharaBase::MoveTowardX(cStageScene& scene, cRunningCommand& cmd, cCharaBase* lpTarget, double x, int nSync, int bArrive) {
  if (AimVelocityX(scene, &cmd.m_dVX, &cmd.m_dVY, &cmd.m_nTurn, lpTarget, ScreenCentreX(), x, cmd.m_dSpeed, nSync, bArrive))
    MoveCenterXToAndStop(scene, x, &cmd);
}

void cCharaBase::MoveTowardY(cStageScene& scene, cRunningCommand& cmd, cCharaBase* lpTarget, double y, int nSync, int bArrive) {
  if (AimVelocityY(scene, &cmd.m_dVX, &cmd.m_dVY, &cmd.m_nTurn, lpTarget, ScreenCentreY(), y, cmd.m_dSpeed, nSync, bArrive))
    MoveCenterYToAndStop(scene, y, &cmd);
}

// Tests the flags in the same order as GetAimPoint; the two must agree, or the axis moved along
// would be one whose aim was not written.
void cCharaBase::Pursue(cStageScene& scene, cRunningCommand& cmd, const cEdMove& move, cCharaBase* lpTarget, double x, double y) {
  if (move.m_bNoVertical)
    MoveTowardX(scene, cmd, lpTarget, x, m_bScrollSync, move.m_bNoJitter);
  else if (move.m_bNoHorizontal)
    MoveTowardY(scene, cmd, lpTarget, y, m_bScrollSync, move.m_bNoJitter);
  else
    MoveToward(scene, cmd, lpTarget, x, y, m_bScrollSync, move.m_bNoJitter);
}
