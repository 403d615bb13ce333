// Teams against teams: shots against characters, characters against characters, and
// shots against shots.
#include <iterator>
#include <vector>

#include "game/play/contact/contact.h"
#include "game/play/flow/trigger.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/program.h"
#include "model/behaviour_shot.h"
#include "model/stage_settings.h"

namespace {

enum { TRIGGER_BODY = 4, TRIGGER_SHOT = 7 };
enum { SOUND_HIT = 7, SOUND_KILL = 9 };
enum { INVINCIBLE_TO_SHOTS = 2 };

using cTeams = cCheckedVector<std::vector<cCharaBase*>, CLOSE_POST>;

// The hero first, then the characters in list order; block characters keep to their own rules.
void BuildTeams(cStageScene& sc, cTeams& teams) {
  // The teams only borrow pointers to live characters, so they are built anew for each check and
  // dropped at its end.
  teams.assign(PLAY_FACTIONS, {});
  if (!sc.Player().empty()) teams.At(sc.Player()[0].m_nFaction).push_back(&sc.Player()[0]);
  // Room for all at once: growing one by one cost a copy per doubling, every step.
  const size_t nMost = static_cast<size_t>(sc.CharaList().Size()) + 1;
  for (cChara& c : sc.CharaList()) {
    if (c.m_Def.m_cBlock || c.m_bRemoveRequest) continue;
    std::vector<cCharaBase*>& team = teams.At(c.m_nFaction);
    if (team.capacity() < nMost) team.reserve(nMost);
    team.push_back(&c);
  }
}

bool Alive(const cCharaBase& c, bool bScreenOnly) { return c.m_bPresent && !c.m_bDead && (!bScreenOnly || c.m_bOnScreen); }

bool RectHitsBox(const HITRECT& r, const cGameObject& o) {
  return r.dLeft <= o.m_dRight && r.dRight >= o.m_dX && r.dTop <= o.m_dBottom && r.dBottom >= o.m_dY;
}

bool RectsMeet(const HITRECT& a, const HITRECT& b) {
  return a.dLeft <= b.dRight && a.dRight >= b.dLeft && a.dTop <= b.dBottom && a.dBottom >= b.dTop;
}

bool ShotsMeet(cContactShot& a, cContactShot& b) {
  const cGameObject& o = b.ShotBody();
  return a.ShotBody().BoxOverlaps(o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom);
}

// A killed character: 1 or 2 ends the step.
int Killed(cStageScene& sc, cCharaBase& victim) {
  // The hero makes no sound here, as DeathRule plays one for that death.
  if (!victim.IsPlayerOperated()) Program().Sound(SOUND_KILL);
  return KillOrReport(sc, victim);
}

// 0 to go on; marks the shot for removal when it stops at the character.
int ShotHits(cStageScene& sc, cContactShot& s, cCharaBase& k, bool& bRemove) {
  // Fired before any test of power or invincibility, so a harmless shot sets it off as well.
  FireTrigger(sc, k, TRIGGER_SHOT);
  const cEdShot& rec = s.ShotRecord();
  // A shot with no power, no impact and no item has nothing to give. It flies on, as it does
  // through a character that is invincible.
  if ((rec.m_nPower == 0 && rec.m_cImpact == 0 && rec.m_cItemSource == 0) || k.IsDamageInvincible()) return 0;
  if (k.TakeShotDamage(sc, s)) {
    const int r = Killed(sc, k);
    if (r != 0) return r;
  } else {
    Program().Sound(SOUND_HIT);
    k.StartDamageInvincibility(sc);
  }
  // A shot that goes on remembers whom it hit, and HasHit then keeps it from hurting the same
  // character in the next step. Any other shot ends here.
  if (s.IsSword() || rec.m_bThroughCharas)
    s.AddHit(&k);
  else
    bRemove = true;
  // Whoever was hit, ApplyPaletteItem gives the item to the hero.
  if (rec.m_cItemSource != 0) return ApplyPaletteItem(sc, rec.m_cItemSource, rec.m_sItemIndex);
  return 0;
}

int ShotsAgainstCharas(cStageScene& sc, cTeams& teams, bool bScreenOnly) {
  for (int t = 0; t < PLAY_FACTIONS; ++t) {
    const std::list<cContactShot*>& shots = sc.Live().ShotSide(t);
    for (int c = 0; c < PLAY_FACTIONS; ++c) {
      if (c == t) continue;
      for (auto it = shots.begin(); it != shots.end();) {
        // The iterator moves on first, because EraseShot may take this shot out of the list being
        // walked.
        cContactShot* s = *it++;
        if (bScreenOnly && !s->ShotBody().m_bOnScreen) continue;
        bool bRemove = false;
        for (cCharaBase* k : teams.At(c)) {
          if (!Alive(*k, bScreenOnly) || k->m_Def.m_cInvincible == INVINCIBLE_TO_SHOTS) continue;
          if (!RectHitsBox(k->m_ShotRect, s->ShotBody()) || s->HasHit(k)) continue;
          const int r = ShotHits(sc, *s, *k, bRemove);
          if (r != 0) return r;
          // A shot that stops hits one character only, and the order of the team decides which:
          // the hero comes before the others.
          if (bRemove) break;
        }
        if (bRemove) sc.EraseShot(s);
      }
    }
  }
  return 0;
}

bool Hurts(const cCharaBase& attacker, const cCharaBase& victim) {
  const cEdChara& a = attacker.m_Def;
  return (a.m_nBodyHitPower != 0 || a.m_cBodyHitImpact != 0) && !victim.IsInvincibleTo(attacker.m_nId);
}

int BodyContact(cStageScene& sc, cCharaBase& l, cCharaBase& n) {
  FireTrigger(sc, l, TRIGGER_BODY);
  FireTrigger(sc, n, TRIGGER_BODY);
  // Both answers are taken before either side loses anything, so the damage to one cannot spare
  // the other and both can die in the same contact.
  const bool bHurtL = Hurts(n, l), bHurtN = Hurts(l, n);
  const int bDeadL = bHurtL ? l.TakeBodyDamage(sc, n) : 0;
  const int bDeadN = bHurtN ? n.TakeBodyDamage(sc, l) : 0;
  if (!bHurtL && !bHurtN) return 0;
  Program().Sound(SOUND_HIT);
  const struct {
    bool bHurt;
    int bDead;
    cCharaBase& victim;
    cCharaBase& attacker;
  } kSides[] = {{bHurtL, bDeadL, l, n}, {bHurtN, bDeadN, n, l}};
  for (const auto& v : kSides) {
    if (!v.bHurt) continue;
    if (v.bDead) {
      const int r = Killed(sc, v.victim);
      // The first side's death is settled first. If it ends the step, the second side is not
      // handled any more.
      if (r != 0) return r;
    } else {
      // A survivor starts timing this attacker's id, the same id that Hurts hands to
      // IsInvincibleTo when the two meet again.
      v.victim.AddAttackerTimer(sc, v.attacker.m_nId);
    }
  }
  return 0;
}

int CharasAgainstCharas(cStageScene& sc, cTeams& teams, bool bScreenOnly) {
  for (int i = 0; i < PLAY_FACTIONS; ++i) {
    // Starting at i + 1 visits each pair of teams once and never a team against itself, so a
    // contact is not charged twice.
    for (int j = i + 1; j < PLAY_FACTIONS; ++j) {
      if (teams.At(i).empty() || teams.At(j).empty()) continue;
      for (cCharaBase* l : teams.At(i)) {
        // Only a contact can end l's part: it is looked at again after each one.
        if (!Alive(*l, bScreenOnly)) continue;
        for (cCharaBase* n : teams.At(j)) {
          if (!Alive(*n, bScreenOnly)) continue;
          if (!RectsMeet(l->m_BodyRect, n->m_BodyRect)) continue;
          const int r = BodyContact(sc, *l, *n);
          if (r != 0) return r;
          if (!Alive(*l, bScreenOnly)) break;
        }
      }
    }
  }
  return 0;
}

void ShotsAgainstShots(cStageScene& sc) {
  for (int t1 = 0; t1 < PLAY_FACTIONS; ++t1) {
    for (int t2 = t1 + 1; t2 < PLAY_FACTIONS; ++t2) {
      const std::list<cContactShot*>& outer = sc.Live().ShotSide(t1);
      const std::list<cContactShot*>& inner = sc.Live().ShotSide(t2);
      for (auto ia = outer.begin(); ia != outer.end();) {
        cContactShot* a = *ia++;
        // Removal of a waits until the inner loop is done: a doomed shot still meets the remaining
        // shots and can take more of them with it.
        bool bRemoveA = false;
        for (auto ib = inner.begin(); ib != inner.end();) {
          cContactShot* b = *ib++;
          const cEdShot &ra = a->ShotRecord(), &rb = b->ShotRecord();
          if (!ra.m_bVanishByShot && !rb.m_bVanishByShot) continue;
          if (!ShotsMeet(*a, *b)) continue;
          bool bRemoveB = false;
          if (ra.m_bVanishByShot && rb.m_bVanishByShot) {
            // Compared as unsigned bytes, so a stored -56 counts as 200 and beats 100.
            const int va = static_cast<uint8_t>(ra.m_cVanishValue), vb = static_cast<uint8_t>(rb.m_cVanishValue);
            // The lower value vanishes: with 3 against 5, a goes and b stays. Equal values remove
            // both.
            bRemoveA = bRemoveA || va <= vb;
            bRemoveB = vb <= va;
          } else if (ra.m_bVanishByShot) {
            // If only one of the two can vanish, it does so whatever the values are.
            bRemoveA = true;
          } else {
            bRemoveB = true;
          }
          if (bRemoveB) sc.EraseShot(b);
        }
        if (bRemoveA) sc.EraseShot(a);
      }
    }
  }
}

}  // namespace

int CheckTeamContacts(cStageScene& sc) {
  const cEdStageSettings& st = sc.m_Settings;
  const bool bScreenOnly = st.m_bNoDamageOffScreen != 0;
  cTeams teams;
  BuildTeams(sc, teams);
  // A precision of 0 tests shots against characters in every step; otherwise the mask picks the
  // frame steps. Bodies, and shots among themselves, do not depend on it.
  const bool bShotStep = st.m_nShotPrecision == 0 || sc.m_vShotMask.At(sc.m_Clocks.FrameStep()) != 0;
  if (bShotStep) {
    const int r = ShotsAgainstCharas(sc, teams, bScreenOnly);
    // Any result but 0 ends the check at once, so the later kinds of contact are left out in that
    // step.
    if (r != 0) return r;
  }
  const int r = CharasAgainstCharas(sc, teams, bScreenOnly);
  if (r != 0) return r;
  ShotsAgainstShots(sc);
  return 0;
}

int KillOrReport(cStageScene& sc, cCharaBase& c) {
  // The hero is only reported, not killed, and the caller has to act on it. Others die here, and
  // one already dead gives 0, so its death does not run twice.
  if (c.IsPlayerOperated()) return CHECK_DIES;
  if (c.m_bDead) return 0;
  return c.Die(sc);
}
