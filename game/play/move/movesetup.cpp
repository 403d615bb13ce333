// What the move and jump commands work out once, when their flow is made.
#include <cstdlib>

#include "game/play/flow/commands.h"
#include "game/play/move/jumpphys.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_command.h"

namespace {

// The angle, mirrored for a character placed facing right, brought below 360.
int PreparedAngle(const cEdMove& m, int nClone, int nFacing) {
  int a = m.m_sAngle + nClone * m.m_sAnglePerClone;
  if (nFacing == 1 && m.m_bReverseRotation) a = 360 - a;
  while (a >= 360) a -= 360;
  return a;
}

void TargetOffsets(cRunningCommand& cmd, const cEdMove& m, int nFacing) {
  cmd.m_nTargetX = m.m_sTargetXDots + 32 * m.m_sTargetX;
  cmd.m_nTargetY = m.m_sTargetYDots + 32 * m.m_sTargetY;
  if (nFacing == 1 && m.m_bMirrorX) cmd.m_nTargetX = -cmd.m_nTargetX;
  if (nFacing == 1 && m.m_bMirrorY) cmd.m_nTargetY = -cmd.m_nTargetY;
}

void Convert(cRunningCommand& cmd, const cEdMove& m, int nClone) {
  if (m.m_cTimeMode != 0) cmd.ConvertTimeSpeed(*cmd.m_lpCommand, nClone);
}

}  // namespace

void SetupStraightMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing) {
  const cEdMove* m = cmd.Move();
  if (!m) return;
  cmd.m_nAngle = PreparedAngle(*m, chara.m_sClone, nFacing);
  if (m->m_cSettingType == 1) TargetOffsets(cmd, *m, nFacing);
  Convert(cmd, *m, chara.m_sClone);
}

void SetupConvertOnly(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing) {
  if (const cEdMove* m = cmd.Move()) Convert(cmd, *m, chara.m_sClone);
}

void SetupChargeMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing) {
  const cEdMove* m = cmd.Move();
  if (!m) return;
  cmd.m_nAngle = PreparedAngle(*m, chara.m_sClone, nFacing);
  TargetOffsets(cmd, *m, nFacing);
  Convert(cmd, *m, chara.m_sClone);
}

void SetupHomingMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing) {
  const cEdMove* m = cmd.Move();
  if (!m) return;
  TargetOffsets(cmd, *m, nFacing);
  cmd.m_nRadius = (m->m_sRadius + chara.m_sClone * m->m_sRadiusPerClone) * scene.Steps();
  Convert(cmd, *m, chara.m_sClone);
}

// Angles and the radius are kept in units of steps per frame. As with the other moves, a
// time or speed of 0 keeps what was prepared rather than dividing by it.
void SetupCircleMove(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing) {
  const cEdMove* m = cmd.Move();
  if (!m) return;
  const int G = scene.Steps();
  const int nClone = chara.m_sClone;
  int nExtra = 0;
  if (nFacing == 1) {
    if (m->m_bMirrorX) {
      nExtra = 180;
      if (cmd.m_cDirection == 0 || cmd.m_cDirection == 1) cmd.m_cDirection ^= 1;
    }
    if (m->m_bMirrorY && (cmd.m_cDirection == 0 || cmd.m_cDirection == 1)) cmd.m_cDirection ^= 1;
  }
  int r = m->m_sRadius + nClone * m->m_sRadiusPerClone;
  r = r < 0 ? 0 : r > 20 ? 20 : r;
  cmd.m_nRadius = r * 16 * G;
  cmd.m_nStartAngle = (nExtra + m->m_sAngle + nClone * m->m_sAnglePerClone) * G;
  cmd.m_nEndAngle = (nExtra + m->m_sDistance + nClone * m->m_sDistancePerClone) * G;
  const int nRange = m->m_sAngle < m->m_sDistance ? cmd.m_nEndAngle - cmd.m_nStartAngle
                                                  : cmd.m_nStartAngle - cmd.m_nEndAngle;
  if (m->m_cTimeMode == 0) {
    if (cmd.m_nDuration != 0) cmd.m_dSpeed = static_cast<double>(nRange) / cmd.m_nDuration / G;
  } else if (m->m_cTimeMode == 1) {
    if (cmd.m_dSpeed != 0) cmd.m_nDuration = std::abs(static_cast<int>(nRange / cmd.m_dSpeed / G));
  }
}

// The jump's own time replaces the command's: the command lasts while the jump rises.
void SetupJump(cStageScene& scene, cRunningCommand& cmd, cCharaBase& chara, int nFacing) {
  const int nHeight = CommandParam(*cmd.m_lpCommand, 2);
  cmd.m_dSpeed = JumpSpeedForHalfBlocks(scene, nHeight, chara);
  cmd.m_lpCommand->m_sTime = static_cast<int16_t>(JumpTimeForHalfBlocks(scene, nHeight, chara));
  cmd.m_nDuration = cmd.m_lpCommand->m_sTime * 6 * scene.Steps();
}
