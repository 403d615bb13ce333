/*
 * Moves a launched shot one simulation step at a time. Step rebuilds the step velocity, lets the
 * handler for the record's movement kind adjust the shot's own velocity, adds acceleration and
 * then tests lifetime and range; MoveY and MoveX apply the result, and HitsBlock probes the cells
 * reached. The handlers share m_nCount, where 0 means not started, and the aim, home and fall ones
 * set m_bMoveDone to stay idle from then on. StartMovement turns distances into step numbers, so
 * it must run before those are compared.
 */
#include <algorithm>

#include "game/play/move/aim.h"
#include "game/play/move/playmath.h"
#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"
#include "model/system_record.h"

namespace {

double ScrollSpeed(const cStageScene& sc, int nAxis) {
  return sc.m_Scroll[nAxis].AutoSpeed();
}

const cCharaBase* HeroOrNone(const cStageScene& sc) { return sc.Player().Size() > 0 ? &sc.Player().At(0) : nullptr; }

cCharaBase* NearestOfFaction(const cStageScene& sc, const cShot& shot, int nFaction) {
  // The faction comes from a record parameter; one outside the table finds nobody, and the shot
  // keeps its course.
  if (nFaction < 0 || nFaction >= PLAY_FACTIONS) return nullptr;
  return FindNearestTo(sc, shot, sc.Live().FactionCharas(nFaction));
}

cCharaBase* LiveShotTarget(const cShot& shot) {
  cCharaBase* lpT = shot.Target();
  // A dead target may still be found by its id, so it is ruled out here.
  return lpT && !lpT->m_bDead ? lpT : nullptr;
}

// Turns the shot once, at m_nTurnStep. If find returns null at that moment the chance is gone: the
// move is done and the shot flies on as before.
void Aim(const cStageScene& sc, cShot& shot, const cCharaBase* (*find)(const cStageScene&, cShot&)) {
  if (shot.m_bMoveDone) return;
  // A zero distance gives turn step 0, so the shot turns on this very call.
  if (shot.m_nCount == 0) shot.StartMovement(sc, shot.m_Rec.m_sMovementParam[0], 0, &shot.m_nTurnStep, nullptr);
  if (shot.m_nCount == shot.m_nTurnStep) {
    shot.UpdateScreenRect(sc);
    if (const cCharaBase* lpT = find(sc, shot)) {
      double vx = 0, vy = 0;
      int nDir = 0;
      AimVelocity(sc, &vx, &vy, &nDir, lpT, shot.ScreenCentreX(), shot.ScreenCentreY(), lpT->ScreenCentreX(),
                  lpT->ScreenCentreY(), shot.m_dMoveSpeed, shot.m_bScrollSync, 1, 0);
      shot.m_dShotVX = vx;
      shot.m_dShotVY = vy;
      // The push still points along the launch direction and has to be split again along the new
      // one.
      if (shot.m_bAccelOn) shot.SplitAccel(sc, &shot.m_dPushX, &shot.m_dPushY, vx, vy);
    }
    shot.m_bMoveDone = 1;
  }
  ++shot.m_nCount;
}

// Steers again on each step from m_nTurnStep up to, but not including, m_nEndStep: with 10 and 30
// it homes at counts 10 to 29. The end is tested first, so an end at or before the turn means no
// homing at all. A step without a target changes nothing, and the next one searches again.
void Home(const cStageScene& sc, cShot& shot, const cCharaBase* (*find)(const cStageScene&, cShot&)) {
  if (shot.m_bMoveDone) return;
  if (shot.m_nCount == 0)
    shot.StartMovement(sc, shot.m_Rec.m_sMovementParam[0], shot.m_Rec.m_sMovementParam[1], &shot.m_nTurnStep,
                       &shot.m_nEndStep);
  if (shot.m_nCount >= shot.m_nEndStep) {
    shot.m_bMoveDone = 1;
    return;
  }
  if (shot.m_nCount >= shot.m_nTurnStep) {
    shot.UpdateScreenRect(sc);
    if (const cCharaBase* lpT = find(sc, shot)) shot.HomeOn(sc, *lpT);
  }
  ++shot.m_nCount;
}

const cCharaBase* FindHero(const cStageScene& sc, cShot&) { return HeroOrNone(sc); }
const cCharaBase* FindNearestBy2(const cStageScene& sc, cShot& s) {
  // Aiming uses only parameter 0 as a distance, which leaves parameter 1 for the faction; homing
  // needs two distances, so its faction is in parameter 2.
  return NearestOfFaction(sc, s, s.m_Rec.m_sMovementParam[1]);
}
const cCharaBase* FindNearestBy3(const cStageScene& sc, cShot& s) {
  return NearestOfFaction(sc, s, s.m_Rec.m_sMovementParam[2]);
}
const cCharaBase* FindTarget(const cStageScene&, cShot& s) { return LiveShotTarget(s); }

// Leaves the launch velocity alone. Step also switches a shot to this kind when it stays at the
// end of its range.
void MoveStraight(const cStageScene&, cShot&) {}

// Zero has no sign here, so a component resting at 0 may start off either way.
bool SignFlipped(double dOld, double dNew) { return (dOld < 0 && dNew > 0) || (dOld > 0 && dNew < 0); }

}  // namespace

// Indexed by the record's movement number, so the order must not change. Numbers 5 and 7 share one
// handler.
SHOTMOVEHANDLER ShotMoveHandlers[SHOT_MOVE_KINDS] = {MoveStraight,  MoveAimPlayer,   MoveAimNearest, MoveAimTarget,
                                                     MoveHomePlayer, MoveHomeNearest, MoveHomeTarget, MoveHomeNearest,
                                                     MoveWave,       MoveFall};

void cShot::StartMovement(const cStageScene& scene, int nDistance1, int nDistance2, int32_t* lpStep1, int32_t* lpStep2) {
  m_dMoveSpeed = (m_Rec.m_sSpeed + m_sClone * m_Rec.m_sSpeedPerClone) * 0.1 / scene.DSteps();
  auto steps = [this](int d) {
    // A zero speed would divide by zero; step 0 makes the turn due at once. Otherwise distance 5
    // at 2 dots a step gives 5 * 16 / 2 = 40 steps.
    if (d == 0 || m_dMoveSpeed == 0) return 0;
    return static_cast<int>(d * 16 / m_dMoveSpeed);
  };
  if (lpStep1) *lpStep1 = steps(nDistance1);
  if (lpStep2) *lpStep2 = steps(nDistance2);
}

void MoveAimPlayer(const cStageScene& sc, cShot& shot) { Aim(sc, shot, FindHero); }
void MoveAimNearest(const cStageScene& sc, cShot& shot) { Aim(sc, shot, FindNearestBy2); }
void MoveAimTarget(const cStageScene& sc, cShot& shot) { Aim(sc, shot, FindTarget); }
void MoveHomePlayer(const cStageScene& sc, cShot& shot) { Home(sc, shot, FindHero); }
void MoveHomeNearest(const cStageScene& sc, cShot& shot) { Home(sc, shot, FindNearestBy3); }
void MoveHomeTarget(const cStageScene& sc, cShot& shot) { Home(sc, shot, FindTarget); }

void cShot::HomeOn(const cStageScene& scene, const cGameObject& target) {
  double vx = 0, vy = 0;
  int nDir = 0;
  AimVelocity(scene, &vx, &vy, &nDir, &target, ScreenCentreX(), ScreenCentreY(), target.ScreenCentreX(),
              target.ScreenCentreY(), m_dMoveSpeed, m_bScrollSync, 1, 0);
  // Without acceleration the shot takes the new direction at once. With it, the velocity is set
  // only on the first homing step, and later steps just redirect the push, which bends the path
  // gradually.
  if (!m_bAccelOn || m_nCount == m_nTurnStep) {
    m_dShotVX = vx;
    m_dShotVY = vy;
  }
  SplitAccel(scene, &m_dPushX, &m_dPushY, vx, vy);
}

// Makes the path swing as a sine across its heading by changing the velocity: the first call adds
// the sine's slope, later calls add the change of that slope. The phase counts steps, and A is the
// swing in dots.
void MoveWave(const cStageScene& sc, cShot& shot) {
  const double S = sc.DSteps();
  const int nSpeed = shot.m_Rec.m_sMovementParam[1];
  const double k = nSpeed * PLAY_DEG;
  auto advance = [&] {
    shot.m_dWavePhase += 1;
    // S * 360 steps hold a whole number of waves for a whole nSpeed, so wrapping does not disturb
    // the sine.
    if (shot.m_dWavePhase >= S * 360) shot.m_dWavePhase -= S * 360;
  };
  if (shot.m_nCount == 0) {
    // Scales the shot's own copy of the record in place, so it must happen once only; m_nCount set
    // to 1 sees to that.
    shot.m_Rec.m_sMovementParam[0] = static_cast<int16_t>(shot.m_Rec.m_sMovementParam[0] * 16);
    shot.m_nCount = 1;
    shot.m_dSpare = 0;
    double t = PlayAtan2(shot.m_dShotVY, shot.m_dShotVX);
    if (t < 0) t += 2 * PLAY_PI;
    // The swing's axis is the heading less 90 degrees: for a shot flying right, cosine 0 and sine
    // -1 put the whole wave on the vertical.
    const double c = (t * 57.29577951308239 - 90) * 0.017453292519943278;
    shot.m_dWaveCos = PlayCos(c);
    shot.m_dWaveSin = PlaySin(c);
    // Without a wave speed there is no wave: the phase would divide by zero.
    if (nSpeed != 0) {
      const double A = shot.m_Rec.m_sMovementParam[0];
      // A shot facing left starts half a wave later, which mirrors the swing.
      const int nStart = shot.m_Rec.m_sMovementParam[2] + (shot.m_nFacing == 0 ? 180 : 0);
      // Converts the start angle to steps: 90 degrees at wave speed 6 and 4 steps a frame is step
      // 60, as 6 * 60 / 4 is 90 again.
      shot.m_dWavePhase = nStart / static_cast<double>(nSpeed) * S;
      const double u = A * k * PlayCos(k * shot.m_dWavePhase / S) / S;
      advance();
      shot.m_dShotVX += u * shot.m_dWaveCos;
      shot.m_dShotVY += u * shot.m_dWaveSin;
    }
  } else if (nSpeed != 0) {
    const double A = shot.m_Rec.m_sMovementParam[0];
    const double u = -A * k * k * PlaySin(k * shot.m_dWavePhase / S) / (S * S);
    advance();
    const double vx = shot.m_dShotVX + u * shot.m_dWaveCos, vy = shot.m_dShotVY + u * shot.m_dWaveSin;
    // A component that would change sign stops at 0 for this step: 0.2 with a change of -0.5
    // becomes 0, not -0.3.
    shot.m_dShotVX = SignFlipped(shot.m_dShotVX, vx) ? 0 : vx;
    shot.m_dShotVY = SignFlipped(shot.m_dShotVY, vy) ? 0 : vy;
  }
  if (shot.m_bAccelOn) shot.SplitAccel(sc, &shot.m_dPushX, &shot.m_dPushY, shot.m_dShotVX, shot.m_dShotVY);
}

void MoveFall(const cStageScene& sc, cShot& shot) {
  if (shot.m_bMoveDone) return;
  if (shot.m_nCount == 0) shot.StartMovement(sc, shot.m_Rec.m_sMovementParam[0], 0, &shot.m_nTurnStep, nullptr);
  if (shot.m_nCount >= shot.m_nTurnStep) {
    // Once m_bFlying is off, Step no longer adds m_dShotVY, so the vertical speed is handed to
    // m_dVY here for the fall to start from.
    shot.m_dVY = shot.m_dShotVY;
    shot.m_bFlying = 0;
    shot.m_bMoveDone = 1;
    return;
  }
  ++shot.m_nCount;
}

int cShot::Step(const cStageScene& sc) {
  if (!m_bIsShot) return StepSword(sc);
  if (!sc.m_System.m_bCompatAutoScroll && m_bScrollSync) {
    m_dVX = sc.AutoStep(0);
    if (m_bFlying) m_dVY = sc.AutoStep(1);
  } else {
    // The horizontal velocity is rebuilt on each step. The vertical one is kept while falling,
    // because the fall speed builds up in it.
    m_dVX = 0;
    if (m_bFlying) m_dVY = 0;
  }
  const int nKind = m_Rec.m_cMovement;
  // A movement number outside the table leaves the shot flying straight.
  if (nKind >= 0 && nKind < SHOT_MOVE_KINDS) ShotMoveHandlers[nKind](sc, *this);
  if (m_bAccelOn) {
    m_dShotVX += m_dPushX;
    if (m_bFlying)
      m_dShotVY += m_dPushY;
    else
      m_dVY += m_dPushY;
  }
  m_dVX += m_dShotVX;
  if (m_bFlying) m_dVY += m_dShotVY;
  if (m_Rec.m_bLifetimeOn) {
    // Tested before counting down: a lifetime of 3 lets three steps pass and removes the shot on
    // the fourth.
    if (m_nLifetime <= 0) return 1;
    --m_nLifetime;
  }
  // A shot without horizontal speed keeps its facing.
  if (m_dVX != 0) m_nFacing = m_dVX > 0 ? 1 : 0;
  if (m_Rec.m_bRangeOn) {
    if (m_nRange > 0) {
      --m_nRange;
      return 0;
    }
    if (!m_Rec.m_bKeepAtEnd) return 1;
    // A kept shot loses its own velocity and its movement kind, so that no handler steers it
    // again. m_nRange stays 0, and this branch runs on each later step.
    m_dShotVX = m_dShotVY = 0;
    m_Rec.m_cMovement = 0;
    if (m_bScrollSync) {
      if (!sc.m_Scroll[0].AtLimit()) m_dVX = ScrollSpeed(sc, 0);
      if (m_bFlying && !sc.m_Scroll[1].AtLimit()) m_dVY = ScrollSpeed(sc, 1);
    } else {
      m_dVX = m_dVY = 0;
    }
  }
  return 0;
}

int cShot::MoveY(const cStageScene& scene) {
  if (m_dPushY != 0) m_dVY += m_dPushY;
  return m_dVY != 0 ? ApplyVelocityY(scene, 2) : 0;
}

int cShot::MoveX(const cStageScene& scene) {
  if (m_dPushX != 0) m_dVX += m_dPushX;
  if (m_dVX == 0) return 0;
  const double vmax = scene.MaxSpeedPerStep();
  // Limited before the move, so one step cannot carry the shot further than vmax. The result is
  // SetX's edge code.
  m_dVX = std::max(-vmax, std::min(vmax, m_dVX));
  m_dX += m_dVX;
  return SetX(scene);
}

bool cShot::OutsideVanishArea(const cStageScene& scene) const {
  const cEdStageSettings& set = scene.m_Settings;
  return IsOutOfRange(scene, set.m_Vanish[m_nOperation == 0 ? VANISH_HERO_SHOT : VANISH_ENEMY_SHOT]);
}

int cShot::HitsBlock(cStageScene& sc) const {
  if (m_Rec.m_bThroughBlocks) return 0;
  const int nShift = sc.m_Settings.m_nPitchShift;
  auto hits = [&](int col, int row) { return sc.ShotBlockedAt(col + (row << nShift), m_nFaction); };
  // A shot up to 32 dots wide touches at most two columns of 32-dot cells, so its corner cells
  // cover its width.
  if (m_nWidth <= 32)
    return hits(m_nCellLeft, m_nCellTop) || hits(m_nCellLeft, m_nCellBottom) || hits(m_nCellRight, m_nCellTop) ||
                   hits(m_nCellRight, m_nCellBottom)
               ? 1
               : 0;
  const int x = static_cast<int>(m_dX), y = static_cast<int>(m_dY);
  for (int dy = 0;; dy += 32) {
    // Probes every 32 dots and finally the far edge itself, so no cell in between is skipped: a
    // size of 80 is probed at 0, 32, 64 and 79.
    const int yy = std::min(dy, m_nHeight - 1);
    for (int dx = 0;; dx += 32) {
      const int xx = std::min(dx, m_nWidth - 1);
      if (hits((x + xx) / 32, (y + yy) / 32)) return 1;
      if (dx >= m_nWidth - 1) break;
    }
    if (dy >= m_nHeight - 1) break;
  }
  return 0;
}
