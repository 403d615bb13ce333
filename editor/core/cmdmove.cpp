/*
 * Decides what the movement, wait, turn and jump dialogs start with, enable and accept. New
 * commands are filled by WriteNewMoveCommandDefaults, which sizes the parameters before writing
 * them, while EnsureMoveParts only supplies a part that is absent. The state functions depend on
 * nothing but their arguments, and MoveRatioAccepted chains the ratio and its limit for OK.
 */
#include "editor/core/cmdmove.h"

#include "editor/core/cmdkinds.h"
#include "model/behaviour_command.h"

double MoveRatio(int nDistance, int nSpeed, int nUnit) {
  if (nSpeed == 0) return 0.0;
  // The larger unit is 16 dots: distance 2 at speed 200 gives 32 / 200 = 0.16, which passes, while
  // distance 1 gives 0.08 and fails. Speed 0 yields 0.0 and so fails too.
  const double dots = nUnit == MOVE_UNIT_HBL ? nDistance * 16.0 : static_cast<double>(nDistance);
  return dots / nSpeed;
}

int IsMoveRatioValid(double dRatio) { return dRatio >= 0.1 || dRatio <= -0.1; }

int MoveRatioAccepted(int nMode, int nDistance, int nSpeed, int nUnit) {
  return nMode != MOVE_SPEED_DISTANCE || IsMoveRatioValid(MoveRatio(nDistance, nSpeed, nUnit));
}

int EnsureMoveParts(cEdCommand* lpCmd) {
  if (lpCmd->m_pMove || CommandObject(lpCmd->m_cNumbering, lpCmd->m_cKind) != CMDOBJ_MOVE) return 0;
  return NewShared(lpCmd->m_pMove);
}

int WriteNewMoveCommandDefaults(cEdCommand* lpCmd) {
  if (lpCmd->m_cNumbering != CMD_NUMBERING_CHARA) return 0;
  const int kind = lpCmd->m_cKind;
  if (kind < CMD_WAIT || kind > CMD_JUMP) return 0;
  // Must come before the switch: the turn writes place 0 and the jump up to place 4, which a short
  // vector would not have.
  SizeCommandParams(lpCmd);
  if (kind >= CMD_MOVE_STRAIGHT && kind <= CMD_MOVE_STOP) NewShared(lpCmd->m_pMove);
  lpCmd->m_sTime = 1;
  // Null for a wait, turn or jump that carries no move part, so those cases must not use m.
  cEdMove* m = lpCmd->m_pMove.get();
  switch (kind) {
    case CMD_MOVE_STRAIGHT:
    case CMD_MOVE_GROUND:
    case CMD_MOVE_CHARGE:
    case CMD_MOVE_AVOID:
      m->m_sMaxSpeed = 200;
      break;
    case CMD_MOVE_CIRCLE:
      m->m_cTimeMode = 1;
      m->m_sSpeed = 20;
      m->m_sAngle = 0;
      m->m_sDistance = 360;
      m->m_sRadius = 6;
      break;
    case CMD_MOVE_HOMING:
      m->m_sRadius = 0;
      m->m_sMaxSpeed = 200;
      break;
    case CMD_TURN:
      lpCmd->m_vParams.At(0) = 5;
      break;
    case CMD_JUMP:
      lpCmd->m_bParallel = 1;
      lpCmd->m_vParams.At(1) = 100;
      lpCmd->m_vParams.At(2) = 7;
      lpCmd->m_vParams.At(3) = 0;
      lpCmd->m_vParams.At(4) = 4;
      break;
  }
  return 1;
}

MOVETSDSTATES MoveTimeSpeedDistanceStates(int nMode) {
  switch (nMode) {
    case MOVE_TIME_SPEED:
      return {true, true, false, false};
    case MOVE_TIME_DISTANCE:
      return {true, false, true, false};
    default:
      return {false, true, true, true};
  }
}

MOVECIRCLESTATES MoveCircleStates(int nMode) {
  if (nMode == 0) return {true, false};
  return {false, true};
}

LINEMOVESTATES LineMoveStates(const LINEMOVEINPUT& in) {
  LINEMOVESTATES s = {};
  if (in.nDirMode == MOVE_DIR_BY_DIRECTION) {
    s.bDirection = s.bReverse = true;
    s.bMirror = in.nDirection != MOVE_DIRECTION_INPUT;
    return s;
  }
  s.bTargetType = s.bTargetXOn = s.bTargetYOn = s.bStop = s.bNoJitter = true;
  const bool relative = in.nTargetType == 0 || in.nTargetType == 1;
  // A flip needs both a relative target and its own axis switched on: type 0 with X on and Y off
  // leaves only the X flip usable.
  s.bFlipX = s.bFlipY = relative;
  s.bClearFlips = !relative;
  s.bTargetX = in.bTargetX;
  if (!in.bTargetX) s.bFlipX = false;
  s.bTargetY = in.bTargetY;
  if (!in.bTargetY) s.bFlipY = false;
  s.bMirror = true;
  return s;
}

bool JumpInertiaControlsEnabled(int nJumpType) { return nJumpType == JUMP_TYPE_BY_INERTIA; }
