/*
 * Gives new warp and target commands their starting values, and works out from the chosen mode or
 * target which dialog controls are enabled. The two state functions depend on their arguments
 * alone and enable nothing for an unknown choice.
 */
#include "editor/core/cmdwarprules.h"

void SetNewWarpCommand(cEdCommand& cmd) {
  cmd.m_sTime = 0;
  cmd.m_bParallel = 1;  // neither dialog offers "並列実行"
  // The move must exist before the two writes below.
  NewShared(cmd.m_pMove);
  cmd.m_pMove->m_sDistance = 2;
  cmd.m_pMove->m_bMirrorX = 0;
}

void SetNewTargetCommand(cEdCommand& cmd) {
  cmd.m_sTime = 0;
  cmd.m_bParallel = 1;
  // Only grows the vector, so a longer parameter list keeps its tail.
  if (cmd.m_vParams.Size() < TGTPARAM_COUNT) cmd.m_vParams.resize(TGTPARAM_COUNT, 0);
  cmd.m_vParams[TGTPARAM_NOT_SELF] = 1;
  cmd.m_vParams[TGTPARAM_NOT_PASS_INVINCIBLE] = 1;
}

WARPSTATES WarpStates(int nMode, int nCoordKind) {
  switch (nMode) {
    case 0:
    case 1:
      return {true, true, false, false, CHECK_KEEP};
    case 2: {
      // Absolute and screen coordinates have no side to mirror.
      const bool relative = nCoordKind != 1 && nCoordKind != 2;
      return {true, false, true, relative, relative ? CHECK_KEEP : CHECK_CLEAR};
    }
  }
  return {false, false, false, false, CHECK_KEEP};
}

TARGETSTATES TargetStates(int nTarget, int bAllFactions, int bById) {
  switch (nTarget) {
    case 0:  // the hero and the user need no choosing
    case 1:
      return {true, false, false, false, false};
    case 2:
    case 3:
      return {true, nTarget == 2, true, !bAllFactions, bById != 0};
  }
  return {false, false, false, false, false};
}
