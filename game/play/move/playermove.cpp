// The hero's steps along each axis with the camera following, and its jump.
#include <cmath>

#include "game/play/flow/commands.h"
#include "game/play/flow/keycond.h"
#include "game/play/move/aim.h"
#include "game/play/move/jumpphys.h"
#include "game/play/objects/player.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/behaviour_flow.h"

int cPlayer::SyncPosX(cStageScene& scene) {
  // Puts the hero's centre in the middle of the 640-dot view: at x 1000 with width 32 the scroll
  // is sent to 1000 - (320 - 16) = 696. An axis that scrolls by itself is left alone.
  if (!scene.m_Scroll[0].AutoScroll()) scene.m_Scroll[0].Follow(m_dX - (320 - (m_nWidth >> 1)), 640);
  return ClampAxisX(scene, m_bFlying ? 0 : 1);
}

int cPlayer::SyncPosY(cStageScene& scene) {
  if (!scene.m_Scroll[1].AutoScroll()) scene.m_Scroll[1].Follow(m_dY - (240 - (m_nHeight >> 1)), 480);
  return ClampAxisY(scene, m_bFlying ? 0 : 1);
}

// An imposed speed replaces the velocity and skips push and friction altogether. The clamp code
// from SyncPosX is dropped, so the result is 0 in every case.
int cPlayer::MoveX(cStageScene& scene) {
  if (m_dImposedX != 0) {
    m_dVX = m_dImposedX;
  } else if (m_dPushX != 0) {
    ApplyFriction(m_dPushX, m_bFrictionX);
    if (m_nFootSteps > 0 && m_nFootKind == FOOT_SPEED) {
      // The foot value is a factor, and only its part beyond 1 is added: 1.5 adds half the
      // per-step foot speed in the push's direction, while a value below 1 makes s negative and
      // slows the push.
      const double s = PerStep(scene, m_dFootSpeed) * (m_dFootValue - 1);
      if (m_dPushX <= 0) {
        m_dPushX -= s;
        if (m_dPushX > 0) m_dPushX = 0;
      } else {
        m_dPushX += s;
        // A slowing floor may stop the hero but not turn it round: push 2 with s at -3 ends at 0,
        // not -1.
        if (m_dPushX < 0) m_dPushX = 0;
      }
    }
    m_dVX += m_dPushX;
  }
  const double vmax = scene.MaxSpeedPerStep();
  if (m_dVX > vmax) m_dVX = vmax;
  if (m_dVX < -vmax) m_dVX = -vmax;
  m_dX += m_dVX;
  SyncPosX(scene);
  return 0;
}

int cPlayer::MoveY(cStageScene& scene) {
  ImposedStepY(scene);
  if (m_bFlying && m_dImposedY == 0 && m_dPushY != 0) {
    ApplyFriction(m_dPushY, m_bFrictionY);
    m_dVY += m_dPushY;
  }
  const int nCode = ApplyVelocityY(scene, m_bFlying ? 0 : 2);
  SyncPosY(scene);
  // The code comes from the move itself, not from the clamp after it. Codes 5 and 6 are merged
  // into 7 for a hero that is not flying; a flying one gets them unchanged.
  if (!m_bFlying && (nCode == 5 || nCode == 6)) return 7;
  return nCode;
}

// Runs once a step while a jump command runs. Type 0 needs no key; types 1 and 2 rise
// while the flow's last key condition holds, and type 2 jumps higher the faster the hero
// runs.
int cPlayer::Jump(cStageScene& scene, cRunningCommand& cmd) {
  // m_bJumpRun is set at the end, so a second jump command does nothing until the flag is cleared.
  if (m_bFlying || m_bJumpRun) return 0;
  const cEdCommand& c = *cmd.m_lpCommand;
  const int nType = CommandParam(c, 0);
  const cRunningFlow* lpFlow = scene.m_Current.Flow();
  const bool bKeys = lpFlow && !lpFlow->m_vKeyConds.empty();
  bool bHeld = true;
  if (nType != 0) bHeld = bKeys && m_lpInput && KeyConditionHoldsNow(*m_lpInput, *lpFlow->m_vKeyConds.back());
  if (nType == 2) {
    const double G = scene.DSteps();
    const double h = std::fabs(m_dPushX);
    const double s1 = CommandParam(c, 1) / (10 * G), s2 = CommandParam(c, 3) / (10 * G);
    int nHeight;
    // Testing this bound first also keeps a zero s1 out of the division below. Between the bounds
    // the height is a line starting at speed 0, not at s2: with heights 6 and 2, half of s1 gives
    // (6 - 2) * 0.5 + 2 = 4, cut to a whole number.
    if (h >= s1)
      nHeight = CommandParam(c, 2);
    else if (h <= s2)
      nHeight = CommandParam(c, 4);
    else
      nHeight = static_cast<int>((CommandParam(c, 2) - CommandParam(c, 4)) * h / s1 + CommandParam(c, 4));
    cmd.m_dSpeed = JumpSpeed(scene, 16.0 * nHeight, *this);
  }

  if (!bHeld || m_bJumpBlocked) {
    // Letting go early cuts the rise short.
    if (!m_bJumpBlocked && m_nJumpHold > 0 && m_nJumpHold < cmd.m_nDuration && !m_bRiseEnded && !m_bBlockA &&
        !m_bBlockB) {
      m_bAirJump = 0;
      // Up is negative, so a rise of -10 becomes -3. m_bRiseEnded keeps the cut from being applied
      // again on later steps.
      if (m_dVY < 0) m_dVY *= 0.3;
      m_bRiseEnded = 1;
    }
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bBlockA = 0;
  } else {
    ++m_nJumpHold;
    const bool bRising = !m_bRiseEnded || m_bAirJump;
    if (m_nJumpHold >= cmd.m_nDuration && bRising && m_bJumpReady && !m_bBlockA && (m_dVY < 0 || m_bAirJump)) {
      m_bRiseEnded = 1;
      // Stays cleared until the key is let go or the hero lands without holding it, so holding on
      // does not start another jump.
      m_bJumpReady = 0;
    } else if (!m_bAirborne && !m_bBlockA && !m_bBlockB && m_nJumpHold <= scene.Steps() && bRising && m_bJumpReady &&
               !cmd.m_bJumpStarted) {
      m_bJumping = 1;
      if (!m_bAirJump) {
        m_dVY = cmd.m_dSpeed;
      } else if (scene.m_Clocks.FrameStep() == scene.Steps() - 1) {
        m_dVY = cmd.m_dSpeed * 1.0199999809265137;
        m_bAirJump = 0;
      }
      cmd.m_bJumpStarted = 1;
      Program().ProjectSound(c.m_sSound);
    }
  }

  // The speed test keeps the takeoff step, still on the ground but already moving up, from being
  // taken for a landing.
  if (IsOnGround(scene) && m_dVY >= 0 && (!bKeys || !bHeld)) {
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bBlockA = m_bBlockB = 0;
    if (!bKeys)
      cmd.m_bJumpStarted = 0;
    else
      cmd.m_nRemaining = 0;
  }
  m_bJumpRun = 1;
  return 1;
}
