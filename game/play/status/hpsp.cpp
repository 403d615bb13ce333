// HP and SP changes with their gauges, and the knock-back of a hit.
#include <algorithm>
#include <cstdint>

#include "game/play/move/aim.h"
#include "game/play/objects/charabase.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"

namespace {

enum { GAUGE_LENGTH = 50, GAUGE_STEPS = 120 };

// Taking 64 bits lets callers add a change to a value without overflow. If hi is below lo, lo
// wins.
int32_t Clamp(int64_t v, int32_t lo, int32_t hi) { return static_cast<int32_t>(std::max<int64_t>(lo, std::min<int64_t>(hi, v))); }

// A maximum of 0 (a damaged record) shows an empty gauge rather than dividing by it.
void StartGauge(GAUGE& g, int nValue, int nMax, int nDelta) {
  // A change of 0 leaves a gauge that is already showing as it is.
  if (nDelta == 0) return;
  g.nSteps = GAUGE_STEPS;
  // nValue is the value after the change. Falling from 40 to 30 of 40 gives length 37 (37.5 cut
  // off), dChange -12.5 and a dStep of about -0.21, which covers the change in 60 of the 120
  // steps.
  g.nLength = nMax > 0 ? static_cast<int32_t>(int64_t{nValue} * GAUGE_LENGTH / nMax) : 0;
  g.dChange = nMax > 0 ? static_cast<double>(nDelta) * GAUGE_LENGTH / nMax : 0.0;
  g.dStep = g.dChange * (1.0 / 60);
}

// Speeds within 1e-8 of zero have no direction and oppose nothing.
bool Opposed(double a, double b) { return (a > 1e-8 && b < -1e-8) || (a < -1e-8 && b > 1e-8); }

}  // namespace

// Returns 1 when HP stands at 0 afterwards. Invincibility stops losses but not healing, and bForce
// overrides it.
int cCharaBase::ChangeHP(int nDelta, int bForce, int bShowGauge) {
  const int nMax = m_Def.m_nHP;
  if (!bForce && nDelta <= 0 && m_Def.m_cInvincible) return 0;
  int64_t d = nDelta;
  // Healing is cut to what fits, so the gauge shows the real gain: 90 of 100 plus 50 counts as 10.
  if (d > 0) d = std::min<int64_t>(d, int64_t{nMax} - m_nHP);
  m_nHP = Clamp(int64_t{m_nHP} + d, 0, std::max(nMax, 0));
  if (m_nHP <= 0) {
    m_nHP = 0;
    return 1;
  }
  if (bShowGauge) StartGauge(m_HpGauge, m_nHP, nMax, static_cast<int>(d));
  return 0;
}

void cCharaBase::ChangeSP(int nDelta, int bShowGauge) {
  const int nMax = m_Def.m_nSP;
  int64_t d = nDelta;
  if (d > 0) d = std::min<int64_t>(d, int64_t{nMax} - m_nSP);
  m_nSP = Clamp(int64_t{m_nSP} + d, 0, std::max(nMax, 0));
  // As with HP, a change that empties SP shows no bar.
  if (m_nSP <= 0) {
    m_nSP = 0;
    return;
  }
  if (bShowGauge) StartGauge(m_SpGauge, m_nSP, nMax, static_cast<int>(d));
}

void cCharaBase::StartHpGauge(int nDelta) { StartGauge(m_HpGauge, m_nHP, m_Def.m_nHP, nDelta); }

void cCharaBase::StartSpGauge(int nDelta) { StartGauge(m_SpGauge, m_nSP, m_Def.m_nSP, nDelta); }

void cCharaBase::ApplyImpact(const cStageScene& scene, int nStrength, double dx, double dy) {
  if (nStrength == 0) return;
  const int r = m_Def.m_cImpactResistance;
  int s = static_cast<int8_t>(nStrength);
  // Resistance pulls the strength towards 0 but not past it, within 20 either way: with resistance
  // 5, 30 becomes 20, -8 becomes -3 and 4 becomes 0.
  s = s < 0 ? std::max(-20, std::min(0, s + r)) : std::max(0, std::min(20, s - r));
  KnockbackVelocity(scene, &m_dImposedX, &m_dImposedY, s, dx, dy);
  // Motion against the knock-back is dropped so that it cannot cancel it; the character's own x
  // speed is left alone.
  if (Opposed(m_dPushX, m_dImposedX)) m_dPushX = 0;
  if (Opposed(m_dPushY, m_dImposedY)) m_dPushY = 0;
  if (Opposed(m_dVY, m_dImposedY)) m_dVY = 0;
  m_bImpact = 1;
}

void cCharaBase::ApplyContactImpact(const cStageScene& scene, const cCharaBase& attacker) {
  double dy = attacker.m_dVY;
  // For an attacker not flying, a vertical speed below eight steps' gravity counts as none, so the
  // hit pushes sideways only.
  if (!attacker.m_bFlying && dy < scene.m_Settings.m_nEightSteps * scene.GravityPerStep()) dy = 0;
  ApplyImpact(scene, attacker.m_Def.m_cBodyHitImpact, attacker.m_dVX, dy);
}

void cCharaBase::ApplyShotImpact(const cStageScene& scene, int nImpact, double dVX, double dVY, int bSword, int nFacing) {
  // A sword pushes along x by its facing alone, and the given speeds are ignored.
  if (bSword)
    ApplyImpact(scene, nImpact, nFacing == 1 ? 1.0 : -1.0, 0.0);
  else
    ApplyImpact(scene, nImpact, dVX, dVY);
}
