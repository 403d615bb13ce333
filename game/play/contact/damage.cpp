// Damage by bodies and shots, the invincibility that follows it, death, and the gate that
// lets a character act.
#include "game/play/contact/damage.h"

#include <algorithm>
#include <cstdint>

#include "game/play/contact/contact.h"
#include "game/play/flow/trigger.h"
#include "game/play/objects/chara.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "model/behaviour_shot.h"
#include "model/stage_settings.h"

namespace {

// Turns a hit into an HP change, a hit effect, an impact and triggers, and keeps two kinds of
// invincibility: one general counter and a list of timers keyed by attacker. StepInvincibility
// counts both down and IsInvincibleTo consults both. Die scores the character, applies its held
// item and unlinks it from its pursuers, unless the stage ends first.
enum { DAMAGE_MAX = 999999, SCORE_MAX = 999999 };

int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return std::max(lo, std::min(hi, v)); }

// A positive power is lowered by the defence; a negative one is left to heal.
int DamageOf(int64_t nPower, int nDefence) {
  // Power 10 against defence 3 becomes an HP change of -7; against defence 15 it becomes 0, not a
  // gain. Power -5 skips this line and heals 5.
  if (nPower > 0) nPower = Clamp64(nPower - nDefence, 0, DAMAGE_MAX);
  return static_cast<int>(Clamp64(-nPower, INT32_MIN, INT32_MAX));
}

void Overlap(const HITRECT& a, double l, double t, double r, double b, double* lpBox) {
  lpBox[0] = std::max(a.dLeft, l);
  lpBox[1] = std::max(a.dTop, t);
  lpBox[2] = std::min(a.dRight, r);
  lpBox[3] = std::min(a.dBottom, b);
}

}  // namespace

void cCharaBase::StartDamageInvincibility(const cStageScene& scene) {
  const cEdStageSettings& st = scene.m_Settings;
  // Widened to 64 bits before multiplying, so a large setting cannot overflow; a negative one ends
  // as 0.
  const int64_t n = int64_t{scene.Steps()} * (m_Def.m_cControl != 0 ? st.m_nEnemyInvincibleHit : st.m_nHeroInvincibleHit);
  m_nInvincible = static_cast<int32_t>(Clamp64(n, 0, INT32_MAX));
}

void cCharaBase::AddAttackerTimer(const cStageScene& scene, int nKey) {
  StartDamageInvincibility(scene);
  const cEdStageSettings& st = scene.m_Settings;
  const int64_t n = int64_t{scene.Steps()} * (m_Def.m_cControl != 0 ? st.m_nEnemyInvincibleSame : st.m_nHeroInvincibleSame);
  // Entries are appended without looking for the same key, so the longest-running one decides.
  // Even an entry of 0 counts until the next StepInvincibility removes it.
  m_vAttackerTimers.emplace_back(nKey, static_cast<int32_t>(Clamp64(n, INT32_MIN, INT32_MAX)));
}

void cCharaBase::StepInvincibility() {
  if (m_nInvincible > 0) --m_nInvincible;
  for (auto& e : m_vAttackerTimers) --e.second;
  // Removal follows the countdown, so a timer of 1 goes in this very call.
  m_vAttackerTimers.erase(std::remove_if(m_vAttackerTimers.begin(), m_vAttackerTimers.end(),
                                         [](const std::pair<int32_t, int32_t>& e) { return e.second <= 0; }),
                          m_vAttackerTimers.end());
}

bool cCharaBase::IsInvincibleTo(int nKey) const {
  if (IsDamageInvincible()) return true;
  for (const auto& e : m_vAttackerTimers)
    if (e.first == nKey) return true;
  return false;
}

int cCharaBase::TakeBodyDamage(cStageScene& scene, cCharaBase& attacker) {
  const cEdChara& a = attacker.m_Def;
  const int nResult = ChangeHP(DamageOf(a.m_nBodyHitPower, m_Def.m_nDefence), 0, 1);
  if (a.m_sBodyHitEffect != 0) {
    double box[4];
    const HITRECT& r = attacker.m_BodyRect;
    Overlap(m_BodyRect, r.dLeft, r.dTop, r.dRight, r.dBottom, box);
    StartHitEffect(scene, a.m_sBodyHitEffect, box[0], box[1], box[2], box[3], a.m_cGiant);
  }
  ApplyContactImpact(scene, attacker);
  // The test is on the attacker's power, not the HP lost: a hit fully absorbed by defence, or one
  // that heals, still fires the damage trigger.
  if (a.m_nBodyHitPower != 0) FireTrigger(scene, *this, TRIGGER_DAMAGE);
  if (a.m_cBodyHitImpact != 0) FireTrigger(scene, *this, TRIGGER_IMPACT);
  return nResult;
}

int cCharaBase::TakeShotDamage(cStageScene& scene, cContactShot& shot) {
  const cEdShot& s = shot.ShotRecord();
  const cGameObject& body = shot.ShotBody();
  const int nResult = ChangeHP(DamageOf(s.m_nPower, m_Def.m_nDefence), 0, 1);
  if (s.m_sEffect != 0) {
    double box[4];
    Overlap(m_ShotRect, body.m_dX, body.m_dY, body.m_dRight, body.m_dBottom, box);
    StartHitEffect(scene, s.m_sEffect, box[0], box[1], box[2], box[3], s.m_cEnlargement);
  }
  ApplyShotImpact(scene, s.m_cImpact, body.m_dVX, body.m_dVY, shot.IsSword(), body.m_nFacing);
  if (s.m_nPower != 0) FireTrigger(scene, *this, TRIGGER_DAMAGE);
  if (s.m_cImpact != 0) FireTrigger(scene, *this, TRIGGER_IMPACT);
  return nResult;
}

int cCharaBase::Die(cStageScene& sc) {
  FireTrigger(sc, *this, TRIGGER_DEATH);
  Update(sc, 1);
  // Summed in 64 bits and then capped: 999990 plus 20 gives 999999, and a negative score cannot
  // take the total below 0.
  if (sc.m_lpScore) *sc.m_lpScore = static_cast<int32_t>(Clamp64(int64_t{*sc.m_lpScore} + m_Def.m_nScore, 0, SCORE_MAX));
  if (cItem* lpItem = GetHeldItem()) {
    if (lpItem->m_nGraphic != 0 && !sc.Player().empty()) {
      const int r = ApplyItem(sc, lpItem, sc.Player().At(0));
      // Leaving here skips the unlinking and m_bDead below, so 1 means the stage is over, not that
      // the death was completed.
      if (sc.m_nPending == 1 || r == 1) return 1;
    }
  }
  if (sc.m_nPending == 1) return 1;
  // Nothing may reach a dead character through a link.
  for (cCharaBase* p : m_vTargetedBy)
    if (p != this) p->m_lpTarget = nullptr;
  // The loop skips a character that targets itself; its own link is left to SetTarget below.
  m_vTargetedBy.clear();
  SetTarget(nullptr);
  for (cContactShot* p : m_vTargetedByShots) p->ClearTarget();
  m_vTargetedByShots.clear();
  m_bDead = 1;
  StartDeathEffect(*this);
  return 0;
}
