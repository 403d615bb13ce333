#include "game/play/move/jumpphys.h"

#include <cmath>
#include <cstdint>

#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

double JumpSpeed(double dHeight, const cCharaBase& chara) {
  const cStageScene& sc = *StageScene;
  const double g = sc.GravityPerStep();
  if (!(g > 0)) return 0;
  const double dRoot = g * (8 * dHeight + g);
  if (dRoot < 0) return 0;
  double v = (-g - std::sqrt(dRoot)) * 0.5;
  if (chara.IsPlayerOperated()) v *= 0.99 - sc.m_Settings.m_dGravity * 0.025;
  return v;
}

double JumpSpeedForHalfBlocks(int n, const cCharaBase& chara) {
  return JumpSpeed(static_cast<int8_t>(n) * 16.0, chara);
}

int StepsToApex(double dSpeed) {
  const cStageScene& sc = *StageScene;
  const double g = sc.GravityPerStep();
  if (!(g > 0)) return 0;
  return static_cast<int>(sc.DSteps() - dSpeed / g);
}

int JumpTimeForHalfBlocks(int n, const cCharaBase& chara) {
  return StepsToApex(JumpSpeedForHalfBlocks(n, chara)) / StageScene->Steps() / 6 + 1;
}
