// Bodies of the straight move, stopping, turning and jumping.
#include "game/play/flow/commands.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/behaviour_command.h"

// The velocity is chosen on the first step only and kept in the command, so a target that moves
// later is not followed. Setting type 0 goes by direction or angle, any other type by target.
void CmdStraightMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  const cEdMove* m = cmd.Move();
  if (!m) return;
  if (!cmd.m_bBegun) {
    cmd.m_bBegun = 1;
    if (m->m_cSettingType == 0) {
      if (cmd.m_nAngle != 0)
        chara.VelocityByAngle(scene, cmd, cmd.m_dSpeed, cmd.m_cDirection, cmd.m_nAngle);
      else
        chara.VelocityByDirection(scene, cmd, cmd.m_dSpeed, cmd.m_cDirection);
    } else {
      chara.VelocityToTarget(scene, cmd, cmd.m_dSpeed, cmd.m_nTargetX, cmd.m_nTargetY, *m);
    }
  } else {
    // A grounded character may still hold the vertical part chosen at the start, so it is dropped
    // on each later step.
    if (!chara.m_bFlying) cmd.m_dVY = 0;
    if (m->m_bInvertOnTurn && chara.IsFixedFacing() && chara.m_nFacing != cmd.m_nLastFacing) {
      cmd.m_dVX = -cmd.m_dVX;
      cmd.m_dVY = -cmd.m_dVY;
    }
  }
  chara.ApplyMove(scene, cmd.m_dVX, cmd.m_dVY, cmd.m_nTurn, cmd, *m, 0);
  // Saved after ApplyMove, so the inversion above answers only to a facing change made between two
  // steps of this command.
  cmd.m_nLastFacing = chara.m_nFacing;
}

void CmdStopMove(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  chara.m_dVX = chara.m_dVY = 0;
  chara.m_dPushX = chara.m_dPushY = 0;
  chara.m_dImposedX = chara.m_dImposedY = 0;
  chara.m_bGravityHold = 1;
}

// Only a character whose facing is fixed is turned, and again every tenth of a second.
void CmdTurn(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  if (!chara.IsFixedFacing()) return;
  if (cmd.m_nStepCount == 0) {
    Program().ProjectSound(cmd.m_lpCommand->m_sSound);
    const int nWay = CommandParam(*cmd.m_lpCommand, 0);
    auto towardTarget = [&] {
      const cCharaBase& t = *chara.m_lpTarget;
      // Centres are compared, not left edges: a target at 100 with width 32 has centre 116 and
      // lies left of a character at 90 with width 64, centre 122. Equal centres give 0.
      return t.m_dX + t.m_nWidth / 2.0 > chara.m_dX + chara.m_nWidth / 2.0 ? 1 : 0;
    };
    switch (nWay) {
      case 0: chara.m_nFacing = 0; break;
      case 1: chara.m_nFacing = 1; break;
      case 2:
      case 3:
        if (!chara.m_lpTarget) return;
        chara.m_nFacing = nWay == 2 ? towardTarget() : 1 - towardTarget();
        break;
      case 4:
      case 5:
        // A side other than 0 or 1 names no facing, so the character stays as it is.
        if (chara.m_nLastBlockSide == 0 || chara.m_nLastBlockSide == 1)
          chara.m_nFacing = nWay == 4 ? chara.m_nLastBlockSide : 1 - chara.m_nLastBlockSide;
        break;
      default: break;
    }
  }
  if (++cmd.m_nStepCount >= scene.RepeatPeriod()) cmd.m_nStepCount = 0;
}

void CmdJump(cStageScene& scene, cCharaBase& chara, cRunningCommand& cmd) {
  chara.Jump(scene, cmd);
  ++cmd.m_nStepCount;
}
