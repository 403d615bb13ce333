// Bodies of the ground turn-back, circle, charge, homing and off-screen avoidance moves.
#include <cmath>

#include "game/play/flow/commands.h"
#include "game/play/move/aim.h"
#include "game/play/move/playmath.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_move.h"
#include "model/stage_settings.h"

namespace {

enum { CIRCLE_RIGHT = 0, CIRCLE_LEFT = 1 };

cCharaBase* LiveTarget(cCharaBase& chara) {
  cCharaBase* t = chara.m_lpTarget;
  return t && !t->m_bDead ? t : nullptr;
}

}  // namespace

// Only works out the velocity and the wanted turn; CmdGroundTurnMove then hands both to ApplyMove.
// A bounce takes precedence over the look at the ground.
void cCharaBase::GroundTurnBack(cStageScene& scene, cRunningCommand& cmd, const cEdMove& move) {
  cmd.m_dVY = 0;
  cmd.m_nTurn = TURN_NONE;
  double x = GetFacingSign() * cmd.m_dSpeed;
  if (m_bBounce) {
    // Ran into something: turn round, and keep pace with a character that pushed back.
    cmd.m_nTurn = m_nFacing == 1 ? TURN_LEFT : TURN_RIGHT;
    x = -x;
    // The other character's shift from m_dBounceX is added, doubled when it goes against this
    // one's facing. With facing 1 and x at -2 after the reversal, a shift of -1 gives -4 and a
    // shift of 1 gives -1.
    for (const auto& c : scene.CharaList()) {
      if (c.m_nId != m_nBounceId || c.m_bRemoveRequest) continue;
      const double diff = c.m_dX - m_dBounceX;
      if ((m_nFacing == 1 && diff < 0) || (m_nFacing != 1 && diff > 0))
        x += 2 * diff;
      else
        x += diff;
      break;
    }
    // Cleared so that one bounce turns the character once.
    m_bBounce = 0;
  } else {
    // The row just under the feet, in cells of 32: a bottom of 95 gives 96 and row 3, while 94.5
    // gives 95 and row 2. Below the last row, the last one is tested.
    int nRow = static_cast<int>(m_dBottom + 1.1) >> 5;
    const int nLastRow = scene.m_Scroll[1].Cells() - 1;
    if (nRow > nLastRow) nRow = nLastRow;
    const bool bLeft = scene.IsGroundCell(m_nCellLeft, nRow, *this);
    const bool bRight = scene.IsGroundCell(m_nCellRight, nRow, *this);
    // Turns towards the side that still has ground. With ground on both sides or on neither there
    // is no turn.
    if (bLeft && !bRight) cmd.m_nTurn = TURN_LEFT;
    if (bRight && !bLeft) cmd.m_nTurn = TURN_RIGHT;
  }
  cmd.m_dVX = x;
}

void CmdGroundTurnMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdMove* m = cmd.Move();
  if (!m || chara.m_bFlying) return;
  // While an imposed velocity acts, the walk keeps its facing; neither ground nor bounce is looked
  // at, and a pending bounce stays set.
  if (chara.m_dImposedX != 0 || chara.m_dImposedY != 0) {
    cmd.m_dVX = chara.GetFacingSign() * cmd.m_dSpeed;
    cmd.m_dVY = 0;
    cmd.m_nTurn = TURN_NONE;
  } else {
    chara.GroundTurnBack(scene, cmd, *m);
  }
  chara.ApplyMove(scene, cmd.m_dVX, cmd.m_dVY, cmd.m_nTurn, cmd, *m, 1);
}

void CmdCircleMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdMove* m = cmd.Move();
  if (!m || cmd.m_nRadius == 0) return;
  if (!cmd.m_bBegun) {
    cmd.m_bBegun = 1;
    cmd.m_dWorkA = cmd.m_dWorkB = cmd.m_nStartAngle;
  }
  // Directions 2 and 3 depend on the facing, read anew on each step, so a turn during the circle
  // reverses it.
  int nWay = CIRCLE_RIGHT;
  switch (cmd.m_cDirection) {
    case 1: nWay = CIRCLE_LEFT; break;
    case 2: nWay = chara.m_nFacing == 1 ? CIRCLE_LEFT : CIRCLE_RIGHT; break;
    case 3: nWay = chara.m_nFacing != 1 ? CIRCLE_LEFT : CIRCLE_RIGHT; break;
    default: break;
  }
  cmd.m_dVX = cmd.m_dVY = 0;
  const double g = scene.DSteps() * cmd.m_dSpeed;
  if (!m->m_bNoHorizontal) cmd.m_dVX = -cmd.m_dSpeed * WaveStep(scene, cmd.m_nRadius, 1, cmd.m_dWorkA, g, 0);
  // The way round lies only in the vertical wave, whose offsets 90 and 270 are half a turn apart.
  // On the ground that part stays 0 and only the horizontal wave remains.
  if (!m->m_bNoVertical && chara.m_bFlying)
    cmd.m_dVY = -cmd.m_dSpeed * WaveStep(scene, cmd.m_nRadius, 1, cmd.m_dWorkB, g, nWay == CIRCLE_LEFT ? 90 : 270);
  chara.ApplyMove(scene, cmd.m_dVX, cmd.m_dVY, TURN_NONE, cmd, *m, 0);
}

// The direction is taken toward the target on the first step and kept.
void CmdChargeMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdMove* m = cmd.Move();
  if (!m) return;
  if (!cmd.m_bBegun) {
    cmd.m_bBegun = 1;
    cCharaBase* t = chara.m_lpTarget;
    if (!t) {
      cmd.m_dVX = cmd.m_dVY = 0;
    } else {
      if (t->m_bDead) return;
      if (chara.m_bFlying) {
        double x = 0, y = 0;
        t->GetAimPoint(cmd, *m, &x, &y);
        chara.Pursue(scene, cmd, *m, t, x, y);
      } else if (m->m_bNoHorizontal) {
        cmd.m_dVX = 0;
      } else {
        AimVelocityX(scene, &cmd.m_dVX, &cmd.m_dVY, &cmd.m_nTurn, t, chara.ScreenCentreX(),
                     t->ScreenCentreX() + cmd.m_nTargetX, cmd.m_dSpeed, chara.m_bScrollSync, 0);
      }
      // The heading is recovered in whole degrees, then turned. Both parts are negated because
      // angle 0 points left: velocity (-3, 0) gives heading 0, and with speed 3 and an added 60
      // the horizontal velocity becomes -1.5.
      if (cmd.m_nAngle != 0) {
        const int nChase = static_cast<int>(PlayAtan2(-cmd.m_dVY, -cmd.m_dVX) / PLAY_DEG);
        const double a = (nChase + cmd.m_nAngle) * PLAY_DEG;
        cmd.m_dVX = -cmd.m_dSpeed * PlayCos(a);
        if (chara.m_bFlying) cmd.m_dVY = -cmd.m_dSpeed * PlaySin(a);
      }
    }
  } else if (!chara.m_bFlying) {
    cmd.m_dVY = 0;
  }
  chara.ApplyMove(scene, cmd.m_dVX, cmd.m_dVY, cmd.m_nTurn, cmd, *m, 0);
}

// With a delay of n steps the target is followed where it was n steps before.
void CmdHomingMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdMove* m = cmd.Move();
  cCharaBase* t = LiveTarget(chara);
  if (!m || !t) return;
  const int n = cmd.m_nRadius;
  const bool bFirst = cmd.m_nStepCount == 0;
  // Between turns the velocity is kept. With n at 10, step 0 aims at the current point, step 10 at
  // the point stored on step 0, and step 20 at the one from step 10. The test of n keeps the
  // remainder from dividing by zero.
  const bool bTurn = n != 0 && cmd.m_nStepCount % n == 0;
  if (chara.m_bFlying) {
    double x = 0, y = 0;
    t->GetAimPoint(cmd, *m, &x, &y);
    if (n == 0) {
      chara.Pursue(scene, cmd, *m, t, x, y);
    } else if (bFirst) {
      // Points left from an earlier use would lengthen the delay; from here on the queue holds one
      // point between steps.
      cmd.m_Queue.clear();
      cmd.m_Queue.push_back(PLAYPOINT{x, y});
      chara.Pursue(scene, cmd, *m, t, x, y);
    } else if (bTurn) {
      const PLAYPOINT p = cmd.m_Queue.front();
      chara.Pursue(scene, cmd, *m, t, p.x, p.y);
      cmd.m_Queue.push_back(PLAYPOINT{x, y});
      cmd.m_Queue.pop_front();
    }
  } else if (!m->m_bNoHorizontal) {
    cmd.m_dVY = 0;
    const double x = t->ScreenCentreX() + cmd.m_nTargetX;
    if (n == 0) {
      chara.MoveTowardX(scene, cmd, t, x, chara.m_bScrollSync, m->m_bNoJitter);
    } else if (bFirst) {
      cmd.m_Queue.clear();
      cmd.m_Queue.push_back(PLAYPOINT{x, 0});
      chara.MoveTowardX(scene, cmd, t, x, chara.m_bScrollSync, m->m_bNoJitter);
    } else if (bTurn) {
      const PLAYPOINT p = cmd.m_Queue.front();
      chara.MoveTowardX(scene, cmd, t, p.x, chara.m_bScrollSync, m->m_bNoJitter);
      cmd.m_Queue.push_back(PLAYPOINT{x, 0});
      cmd.m_Queue.pop_front();
    }
  } else {
    cmd.m_dVY = 0;
  }
  chara.ApplyMove(scene, cmd.m_dVX, cmd.m_dVY, cmd.m_nTurn, cmd, *m, 0);
  ++cmd.m_nStepCount;
}

void cCharaBase::AvoidOffScreen(const cStageScene& scene, cRunningCommand& cmd, const cEdMove& move) {
  const int c = cmd.m_cDirection;
  // Codes 0, 1, 4 and 5 are first resolved for this character. Codes 8 to 11 set one flag on each
  // axis, 8 for instance left and up.
  const int nCode = c == 0 || c == 1 || c == 4 || c == 5 ? ResolveDirection(scene, c) : c;
  const bool bLeft = nCode == 2 || nCode == 8 || nCode == 9;
  const bool bRight = nCode == 3 || nCode == 10 || nCode == 11;
  const bool bUp = nCode == 6 || nCode == 8 || nCode == 10;
  const bool bDown = nCode == 7 || nCode == 9 || nCode == 11;
  cmd.m_dVX = cmd.m_dVY = 0;
  const double s = cmd.m_dSpeed;
  const double v = scene.AutoStep(0);
  // The limits belong to a screen of 640 by 480 with a margin of 32: a left edge at 609 starts the
  // move to the left, one at 608 does not.
  if (v == 0) {
    if (bLeft && m_nScrLeft > 608)
      cmd.m_dVX = -s;
    else if (bRight && m_nScrRight < 32)
      cmd.m_dVX = s;
    if (bUp && m_nScrTop > 448)
      cmd.m_dVY = -s;
    else if (bDown && m_nScrBottom < 32)
      cmd.m_dVY = s;
    return;
  }
  const double w = scene.AutoStep(1);
  const double px = scene.m_Scroll[0].Pos(), py = scene.m_Scroll[1].Pos();
  // The far ends are measured from the stage's size, not from its playing range.
  const double dWidth = scene.m_Scroll[0].Outer(), dHeight = scene.m_Scroll[1].Outer();
  // The scroll step is added so that the speed holds relative to the screen: with v at 2 and s at
  // 3 the velocity is -1, which is 3 to the left on screen. The limit also widens, here to 605, to
  // allow for that step. At scroll position 0 the left and up moves are left out.
  if (bLeft && m_nScrLeft > 608 - std::fabs(v + 1) && px > 0 && v + px <= dWidth - 640)
    cmd.m_dVX = v - s;
  else if (bRight && m_nScrRight < std::fabs(v + 1) + 32 && v + px > 0 && px < dWidth - 640)
    cmd.m_dVX = v + s;
  if (bUp && m_nScrTop > 448 - std::fabs(w + 1) && py > 0 && w + py <= dHeight - 480)
    cmd.m_dVY = w - s;
  else if (bDown && m_nScrBottom < std::fabs(w + 1) + 32 && w + py > 0 && py < dHeight - 480)
    cmd.m_dVY = w + s;
}

void CmdAvoidOffScreenMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdMove* m = cmd.Move();
  if (!m) return;
  chara.AvoidOffScreen(scene, cmd, *m);
  if (!chara.m_bFlying) cmd.m_dVY = 0;
  chara.ApplyMove(scene, cmd.m_dVX, cmd.m_dVY, cmd.m_nTurn, cmd, *m, 0);
  ++cmd.m_nStepCount;
}
