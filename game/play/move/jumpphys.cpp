/*
 * Turns a height into a launch speed, and that speed into rise steps and tenths of a second; the
 * half-block functions chain these.
 */
#include "game/play/move/jumpphys.h"

#include <cmath>
#include <cstdint>

#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

double JumpSpeed(const cStageScene& sc, double dHeight, const cCharaBase& chara) {
  const double g = sc.GravityPerStep();
  if (!(g > 0)) return 0;
  // Root for v*v + g*v = 2*g*height: with g 1 and height 10 it gives 9 and v is -5, rising 4+3+2+1
  // when gravity acts before each move.
  const double dRoot = g * (8 * dHeight + g);
  if (dRoot < 0) return 0;
  double v = (-g - std::sqrt(dRoot)) * 0.5;
  if (chara.IsPlayerOperated()) v *= 0.99 - sc.m_Settings.m_dGravity * 0.025;
  return v;
}

double JumpSpeedForHalfBlocks(const cStageScene& scene, int n, const cCharaBase& chara) {
  return JumpSpeed(scene, static_cast<int8_t>(n) * 16.0, chara);
}

int StepsToApex(const cStageScene& sc, double dSpeed) {
  const double g = sc.GravityPerStep();
  if (!(g > 0)) return 0;
  return static_cast<int>(sc.DSteps() - dSpeed / g);
}

int JumpTimeForHalfBlocks(const cStageScene& scene, int n, const cCharaBase& chara) {
  return StepsToApex(scene, JumpSpeedForHalfBlocks(scene, n, chara)) / scene.Steps() / 6 + 1;
}
