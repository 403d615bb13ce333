// Directions into displacements, and handing a step's displacement to the character.
#include <cmath>

#include "game/play/move/aim.h"
#include "game/play/move/playmath.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_move.h"

namespace {

enum { CODE_LEFT = 2, CODE_RIGHT = 3, CODE_UP = 6, CODE_DOWN = 7, CODE_UL = 8, CODE_DL = 9, CODE_UR = 10, CODE_DR = 11 };
enum { CHOICE_INPUT = 12 };
enum { MOTION_STAND = 0, MOTION_WALK = 1, MOTION_FLY = 2, MOTION_FLY_MOVE = 3 };

// The input direction of the flow (0 none, 1 to 8: ← → ↑ ↓ ←↑ ←↓ →↑ →↓) as a code.
int InputCode(int nDir, int nFacing) {
  static const int kCodes[9] = {0, CODE_LEFT, CODE_RIGHT, CODE_UP, CODE_DOWN, CODE_UL, CODE_DL, CODE_UR, CODE_DR};
  if (nDir >= 1 && nDir <= 8) return kCodes[nDir];
  return nFacing == 1 ? CODE_RIGHT : CODE_LEFT;
}

int TurnOf(int nCode) {
  switch (nCode) {
    case CODE_LEFT:
    case CODE_UL:
    case CODE_DL:
      return TURN_LEFT;
    case CODE_RIGHT:
    case CODE_UR:
    case CODE_DR:
      return TURN_RIGHT;
    default:
      return TURN_NONE;
  }
}

}  // namespace

// Choices 0 and 1 mean ahead and behind, 4 and 5 the facing turned a quarter clockwise and
// counter-clockwise, so 4 is down when facing right and up when facing left. Choice 12 follows the
// flow's input; an unknown choice gives 0.
int cCharaBase::ResolveDirection(const cStageScene& scene, int nChoice) const {
  const bool bRight = m_nFacing == 1;
  switch (nChoice) {
    case 0: return bRight ? CODE_RIGHT : CODE_LEFT;
    case 1: return bRight ? CODE_LEFT : CODE_RIGHT;
    case 4: return bRight ? CODE_DOWN : CODE_UP;
    case 5: return bRight ? CODE_UP : CODE_DOWN;
    case 2: case 3: case 6: case 7: case 8: case 9: case 10: case 11: return nChoice;
    case CHOICE_INPUT: {
      const cRunningFlow* lpFlow = scene.m_Current.Flow();
      int c = InputCode(lpFlow ? lpFlow->m_nInputDir : 0, m_nFacing);
      // On the ground a diagonal input becomes a plain left or right, which keeps the full walking
      // speed; as a diagonal, 10 would become 7.07.
      if (!m_bFlying) {
        if (c == CODE_UL || c == CODE_DL) c = CODE_LEFT;
        if (c == CODE_UR || c == CODE_DR) c = CODE_RIGHT;
      }
      return c;
    }
    default: return 0;
  }
}

void cCharaBase::VelocityByDirection(const cStageScene& scene, cRunningCommand& cmd, double s, int nChoice) {
  static const double k = PLAY_INV_SQRT2;
  cmd.m_dVX = cmd.m_dVY = 0;
  cmd.m_nTurn = TURN_NONE;
  const int nCode = ResolveDirection(scene, nChoice);
  // Zeroes the vertical part for a character that does not fly, so up or down then gives no
  // motion.
  const double fly = m_bFlying ? 1 : 0;
  switch (nCode) {
    case CODE_LEFT: cmd.m_dVX = -s; break;
    case CODE_RIGHT: cmd.m_dVX = s; break;
    case CODE_UP: cmd.m_dVY = -s * fly; break;
    case CODE_DOWN: cmd.m_dVY = s * fly; break;
    case CODE_UL: cmd.m_dVX = -s * k; cmd.m_dVY = -s * k * fly; break;
    case CODE_DL: cmd.m_dVX = -s * k; cmd.m_dVY = s * k * fly; break;
    case CODE_UR: cmd.m_dVX = s * k; cmd.m_dVY = -s * k * fly; break;
    case CODE_DR: cmd.m_dVX = s * k; cmd.m_dVY = s * k * fly; break;
    default: return;
  }
  if (!IsFixedFacing()) cmd.m_nTurn = TurnOf(nCode);
}

// Angle a turns the direction's own angle; 0 degrees points left, 90 up.
void cCharaBase::VelocityByAngle(const cStageScene& scene, cRunningCommand& cmd, double s, int nChoice, int nAngle) {
  const int nCode = ResolveDirection(scene, nChoice);
  // Left keeps 0. Right plus an angle of 30 makes 210, which moves right and, when flying, down at
  // half of s.
  int nBase = 0;
  switch (nCode) {
    case CODE_RIGHT: nBase = 180; break;
    case CODE_UP: nBase = 90; break;
    case CODE_DOWN: nBase = 270; break;
    case CODE_UL: nBase = 45; break;
    case CODE_DL: nBase = 315; break;
    case CODE_UR: nBase = 135; break;
    case CODE_DR: nBase = 225; break;
    default: break;
  }
  const double t = (nAngle + nBase) * PLAY_DEG;
  cmd.m_dVX = -s * PlayCos(t);
  cmd.m_dVY = m_bFlying ? -s * PlaySin(t) : 0.0;
  // The turn follows the direction code, not the angle: left turned by 180 degrees moves right but
  // still faces left.
  cmd.m_nTurn = IsFixedFacing() ? TURN_NONE : TurnOf(nCode);
}

// Works in stage coordinates from the character's centre. Type 0 counts from the spawn point, 1 is
// a plain displacement, 2 a stage position past the margin, 3 a position in the current view; the
// 16 reaches the middle of a 32-dot cell.
void cCharaBase::VelocityToTarget(const cStageScene& scene, cRunningCommand& cmd, double s, int nTargetX, int nTargetY, const cEdMove& move) {
  const double px = scene.m_Scroll[0].Pos(), py = scene.m_Scroll[1].Pos();
  const double cx = m_nScrLeft + px + m_nDrawW / 2;
  const double cy = m_nScrTop + py + m_nDrawH / 2;
  double dx = 0, dy = 0;
  switch (move.m_cTargetType) {
    case 0:
      dx = nTargetX + m_dSpawnX - cx;
      dy = nTargetY + m_dSpawnY - cy;
      break;
    case 1:
      dx = nTargetX;
      dy = nTargetY;
      break;
    case 2:
      dx = scene.m_Scroll[0].Margin() * 32 + nTargetX + 16 - cx;
      dy = scene.m_Scroll[1].Margin() * 32 + nTargetY + 16 - cy;
      break;
    case 3:
      dx = nTargetX + px + 16 - cx;
      dy = nTargetY + py + 16 - cy;
      break;
    default:
      break;
  }
  // An axis switched off here drops out of the distance, so the other gets the whole speed.
  // m_bNoHorizontal and m_bNoVertical act after the division instead: 30 across and 40 down at
  // speed 5 give 3 and 4, and dropping the first leaves 4.
  if (!move.m_bTargetXOn) dx = 0;
  if (!move.m_bTargetYOn) dy = 0;
  const double d = std::sqrt(dx * dx + dy * dy);
  cmd.m_dVX = cmd.m_dVY = 0;
  if (d != 0) {
    if (!move.m_bNoHorizontal) cmd.m_dVX = dx / d * s;
    if (!move.m_bNoVertical) cmd.m_dVY = dy / d * s;
  }
  cmd.m_nTurn = TURN_NONE;
  if (!IsFixedFacing()) cmd.m_nTurn = cmd.m_dVX < -1e-8 ? TURN_LEFT : cmd.m_dVX > 1e-8 ? TURN_RIGHT : TURN_NONE;
  // The quotient is truncated: 55 dots at a speed of 10 set 5, and a distance shorter than one
  // step sets 0.
  if (move.m_bStopAtTarget && s != 0) cmd.m_nRemaining = static_cast<int32_t>(std::fabs(d) / std::fabs(s));
}

// Inertia feeds the push, which cChara's MoveX and MoveY can add again in later steps; otherwise
// the displacement goes straight into the velocity.
void cCharaBase::ApplyMove(const cStageScene& scene, double dVX, double dVY, int nTurn, cRunningCommand& cmd, const cEdMove& move, int bForce) {
  if ((!IsFixedFacing() || bForce) && !move.m_bKeepFacing) {
    if (nTurn == TURN_LEFT) m_nFacing = 0;
    if (nTurn == TURN_RIGHT) m_nFacing = 1;
  }
  if (move.m_bInertia) {
    auto axis = [&](double v, double& dPush, int32_t& bFriction) {
      double a = PerStep(scene, v);
      // Against the current push the change is scaled by m_dTurnCorrection and the friction flag
      // left alone; otherwise friction is switched off, so ApplyFriction does not wear the push
      // down.
      if ((dPush > 0 && v < 0) || (dPush < 0 && v > 0))
        a *= move.m_dTurnCorrection;
      else
        bFriction = 0;
      dPush += a;
      if (dPush > cmd.m_dMaxSpeed) dPush = cmd.m_dMaxSpeed;
      if (dPush < -cmd.m_dMaxSpeed) dPush = -cmd.m_dMaxSpeed;
    };
    axis(dVX, m_dPushX, m_bFrictionX);
    axis(dVY, m_dPushY, m_bFrictionY);
  } else {
    m_dVX += dVX;
    m_dVY += dVY;
  }
  if (!move.m_bNoMoveAnime) {
    m_bAnimOverride = 1;
    m_Anim.Change(m_bFlying ? MOTION_FLY_MOVE : MOTION_WALK, 0);
  }
}
