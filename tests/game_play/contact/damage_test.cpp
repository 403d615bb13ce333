// Damage, the invincibility after it, death and the action gate.
#include "game/play/contact/damage.h"

#include <iterator>

#include "game/data/sequences.h"
#include "game/play/flow/commands.h"
#include "game/play/scene/stagescene.h"
#include "model/database_set.h"
#include "tests/game_play/contact_fixture.h"

namespace play_test {
namespace {

// The cases build characters in the fixture's scene, make one call and read the fields it leaves
// behind. Enemy puts its character at (400, 400), so a hero placed at or near that point overlaps
// it. The loops empty the scene's lists after a case because the next one adds the same ids again,
// and a leftover would still be in the list.
class DamageTest : public ContactTest {
 protected:
  cChara& Enemy(int nId, int nPower = 0, int nImpact = 0) {
    cEdChara rec = Watched(MakeChara());
    rec.m_cControl = 1;
    rec.m_nBodyHitPower = nPower;
    rec.m_cBodyHitImpact = static_cast<int8_t>(nImpact);
    cChara& c = AddChara(rec, nId);
    c.m_bPresent = 1;
    Place(c, 400, 400);
    return c;
  }
};

TEST_F(DamageTest, InvincibilityAfterDamageLastsTheOperatorsTime) {
  m_Settings.m_nHeroInvincibleHit = 3;
  m_Settings.m_nHeroInvincibleSame = 5;
  m_Settings.m_nEnemyInvincibleHit = 2;
  m_Settings.m_nEnemyInvincibleSame = 7;
  // The expected times are the settings multiplied by the level. At level 4, control 0 gets 3 * 4
  // = 12 steps against everyone and 5 * 4 = 20 against the same attacker; control 1 gets 2 * 4 = 8
  // and 7 * 4 = 28.
  const struct {
    int nControl, nLevel, nHit, nSame;
  } kCases[] = {{0, 1, 3, 5}, {0, 4, 12, 20}, {1, 1, 2, 7}, {1, 4, 8, 28}};
  for (const auto& k : kCases) {
    SetLevel(k.nLevel);
    cEdChara rec = MakeChara();
    // m_cControl picks the pair of settings, not the class: control 0 gets the hero's times here
    // although the object is a cChara.
    rec.m_cControl = static_cast<int8_t>(k.nControl);
    cChara& c = AddChara(rec, 50);
    c.StartDamageInvincibility(*StageScene);
    EXPECT_EQ(k.nHit, c.m_nInvincible) << k.nControl << " " << k.nLevel;
    // Back to 0, so the checks in the loop hold only if AddAttackerTimer starts the general count
    // as well as the timer for attacker 9.
    c.m_nInvincible = 0;
    c.AddAttackerTimer(*StageScene, 9);
    int nSteps = 0;
    // With 3 and 5, steps 0 to 2 protect against both 8 and 9, steps 3 and 4 against 9 alone, and
    // the loop ends at 5. The limit of 1000 keeps a timer that never runs out from hanging the
    // run.
    while (c.IsInvincibleTo(9) && nSteps < 1000) {
      EXPECT_EQ(nSteps < k.nHit, c.IsDamageInvincible());
      EXPECT_EQ(nSteps < k.nHit, c.IsInvincibleTo(8));
      c.StepInvincibility();
      ++nSteps;
    }
    EXPECT_EQ(k.nSame, nSteps) << k.nControl << " " << k.nLevel;
    // A timer that runs out is taken off the list, not left there at 0.
    EXPECT_TRUE(c.m_vAttackerTimers.empty());
    EXPECT_EQ(0, c.m_nInvincible);
    m_lpScene->CharaList().clear();
  }
}

TEST_F(DamageTest, BodyDamageIsPowerLessDefenceWithinItsBounds) {
  // The loss is power less defence: 30 - 10 takes 100 HP to 80. A positive power below the
  // defence, 5 - 10, must not turn into healing, while a power of -20 does heal, 50 to 70. The
  // third case has a difference of 4000000000, more than 32 bits hold, and must still end at 0 HP.
  const struct {
    int nPower, nImpact, nDefence, nInvincible, nHP;
    int nResult, nHpAfter;
    bool bTrigger1, bTrigger2;
  } kCases[] = {
      {30, 0, 10, 0, 100, 0, 80, true, false},
      {5, 0, 10, 0, 100, 0, 100, true, false},        // the defence takes it all
      {2000000000, 0, -2000000000, 0, 100, 1, 0, true, false},  // no overflow
      {0, 3, 0, 0, 100, 0, 100, false, true},
      {30, 2, 0, 1, 100, 0, 100, true, true},         // invincible: hit, nothing lost
      {-20, 0, 0, 0, 50, 0, 70, true, false},         // a negative power heals
  };
  for (const auto& k : kCases) {
    cChara& a = Enemy(2, k.nPower, k.nImpact);
    cEdChara rec = Watched(MakeChara());
    rec.m_nDefence = k.nDefence;
    rec.m_cInvincible = static_cast<int8_t>(k.nInvincible);
    cPlayer& h = AddHero(rec);
    h.m_nHP = k.nHP;
    Place(h, 400, 400);
    // The result is 1 in the one case that brings the HP to 0, and 0 in the others, healing
    // included.
    EXPECT_EQ(k.nResult, h.TakeBodyDamage(*StageScene, a)) << k.nPower;
    EXPECT_EQ(k.nHpAfter, h.m_nHP) << k.nPower;
    // Trigger 1 goes with a power other than 0 and trigger 2 with an impact other than 0. Neither
    // depends on HP being lost: a hit swallowed by the defence or by invincibility still fires.
    EXPECT_EQ(k.bTrigger1, Fired(h, 1)) << k.nPower;
    EXPECT_EQ(k.bTrigger2, Fired(h, 2)) << k.nPower;
    m_lpScene->CharaList().clear();
    m_lpScene->Player().clear();
  }
}

TEST_F(DamageTest, HitsStartTheAttackersEffectOverTheOverlap) {
  cEdEffect e;
  e.m_nWidth = e.m_nHeight = 32;
  e.m_bAllowGiant = 1;
  // Numbers index the table directly, so effect 4 needs a size of at least 5.
  Database.m_vEffect.Reset(5);
  Database.m_vEffect.At(4) = e;
  EffectSequenceTable.Reset(5);
  cChara& a = Enemy(2, 10);
  // The values go into the character's own m_Def, since it has already been made from its record.
  a.m_Def.m_sBodyHitEffect = 4;
  a.m_Def.m_cGiant = 2;
  cPlayer& h = AddHero(Watched(MakeChara()));
  Place(h, 410, 390);
  h.TakeBodyDamage(*StageScene, a);
  // The attacker's effect, over the overlap of the two bodies, scaled by the attacker.
  ASSERT_EQ(1u, m_lpScene->Live().Effects().size());
  EXPECT_EQ(4, m_lpScene->Live().Effects().back().m_sEffect);
  EXPECT_EQ(1, m_lpScene->Live().Effects().back().m_bMagnified);

  cShot& s = AddShot(0, 405, 405, 7);
  s.m_Rec.m_nPower = 25;
  s.m_Rec.m_sEffect = 0;
  s.m_Rec.m_cImpact = 0;
  cChara& k = Enemy(3);
  Forget(k);
  EXPECT_EQ(0, k.TakeShotDamage(*StageScene, s));
  // No defence is set, so the shot's full power of 25 comes off the 100 HP.
  EXPECT_EQ(75, k.m_nHP);
  EXPECT_TRUE(Fired(k, 1));
  EXPECT_FALSE(Fired(k, 2));
  EXPECT_EQ(1u, m_lpScene->Live().Effects().size());  // no effect number, no effect
  // Both tables are global and outlive this test, so they are emptied of its entries here.
  EffectSequenceTable.clear();
  Database.m_vEffect.Reset(1);
}

TEST_F(DamageTest, KillScoresGoToTheStageScoreOnly) {
  // The scene is given a pointer to m_nScore alone. The total beside it starts at 5000 so that a
  // death that also wrote there would show.
  struct {
    int32_t m_nScore = 0, m_nTotalScore = 5000;
  } story;
  m_lpScene->m_lpScore = &story.m_nScore;
  // The score stays within 0 to 999999: 999900 + 300 stops at the top, and a worth of -300 on 100
  // points stops at 0 instead of going negative.
  const struct {
    int nBefore, nWorth, nAfter;
  } kCases[] = {{0, 300, 300}, {999900, 300, 999999}, {100, -300, 0}};
  for (const auto& k : kCases) {
    story.m_nScore = k.nBefore;
    cChara& c = Enemy(2);
    c.m_Def.m_nScore = k.nWorth;
    EXPECT_EQ(0, c.Die(*StageScene));
    EXPECT_EQ(k.nAfter, story.m_nScore);
    EXPECT_EQ(5000, story.m_nTotalScore);
    EXPECT_EQ(1, c.m_bDead);
    EXPECT_TRUE(Fired(c, 3));
    m_lpScene->CharaList().clear();
  }
}

// Nothing reaches a dead character through a link: it can then be destroyed safely.
TEST_F(DamageTest, DeathEmptiesEveryLink) {
  cPlayer& h = AddHero(MakeChara());
  cChara& a = Enemy(2);
  cChara& b = Enemy(3);
  cChara& c = Enemy(4);
  // Character 3 is put at both ends of a link: a and the hero aim at it, and it aims at c. Its
  // death has to clear its own target and also the pointers others hold to it.
  a.SetTarget(&b);
  h.SetTarget(&b);
  b.SetTarget(&c);
  cShot& s = AddShot(0, 0, 0, 9);
  // A shot's link has two halves, the target's id in the shot and the shot's pointer in the
  // target. Both are set by hand here and both must be gone after Die.
  s.m_nTargetId = b.m_nId;
  b.m_vTargetedByShots.push_back(&s);
  EXPECT_EQ(0, b.Die(*StageScene));
  EXPECT_EQ(nullptr, a.m_lpTarget);
  EXPECT_EQ(nullptr, h.m_lpTarget);
  EXPECT_EQ(nullptr, b.m_lpTarget);
  EXPECT_TRUE(b.m_vTargetedBy.empty());
  EXPECT_TRUE(b.m_vTargetedByShots.empty());
  EXPECT_TRUE(c.m_vTargetedBy.empty());
  EXPECT_EQ(-1, s.m_nTargetId);
  m_lpScene->CharaList().remove_if([](const cChara& x) { return x.m_nId == 3; });
  // a gets a new target after its old one was destroyed. This relies on Die having emptied
  // a.m_lpTarget, so that nothing leads back to the removed character.
  a.SetTarget(&c);
  EXPECT_EQ(&c, a.m_lpTarget);
}

// Only marks a finish as pending, which is enough for Die to see that a command ended the stage.
void FinishNow(cStageScene& scene, cCharaBase&, cRunningCommand&) { StageScene->m_nPending = 1; }

// A death flow or the held item that finishes the stage stops the death there.
TEST_F(DamageTest, DeathThatFinishesTheStageReportsOne) {
  HandlerSwap swap(CMD_STAGE_CLEAR, FinishNow);
  AddHero(MakeChara());
  cEdChara rec = MakeChara();
  rec.m_cControl = 1;
  rec.m_vFlows.push_back(MakeFlow(3, {MakeCommand(CMD_STAGE_CLEAR)}));
  cChara& c = AddChara(rec, 2);
  cChara& t = AddChara(MakeChara(), 3);
  t.SetTarget(&c);
  EXPECT_EQ(1, c.Die(*StageScene));
  // Die stops before it marks the character dead once its flow has finished the stage.
  EXPECT_EQ(0, c.m_bDead);
  // Without this the item cases would start with a finish already pending.
  m_lpScene->m_nPending = 0;

  // The held item's result becomes the result of Die. With graphic 0 the item counts as none: its
  // effects do not run and its result of 1 is not passed on.
  const struct {
    int nGraphic, nItemResult, nDie;
    size_t nEffects;
  } kItems[] = {{5, 1, 1, 1}, {5, 0, 0, 1}, {0, 1, 0, 0}};
  for (const auto& k : kItems) {
    m_lpScene->Live().Messages().clear();
    cChara& d = AddChara(MakeChara(), 4);
    d.m_bPresent = 1;
    cEdItem item;
    item.m_sGraphic = static_cast<int16_t>(k.nGraphic);
    item.m_vCommands = ItemEffects(2, k.nItemResult);
    d.m_HeldItem.Setup(*StageScene, 0, item, 1);
    EXPECT_EQ(k.nDie, d.Die(*StageScene)) << k.nGraphic << " " << k.nItemResult;
    int nEffects = 0;
    for (const auto& s : Shown()) nEffects += s == "effects 2";
    EXPECT_EQ(k.nEffects, static_cast<size_t>(nEffects));
  }
}

// The step's tick skips a character with nothing to count down, and counts down either
// timer when the other is idle.
TEST_F(DamageTest, TheStepTickCountsDownEitherTimerAlone) {
  const struct {
    int nInvincible, nTimer;  // nTimer 0: no attacker timer
    int nInvincibleAfter;
    // A count of -1 is left alone, so only values above 0 go down. A timer at 1 reaches 0 and is
    // removed in the same tick, and with 3 and 3 both go to 2 independently.
    size_t nTimersAfter;
  } kCases[] = {{0, 0, 0, 0}, {-1, 0, -1, 0}, {2, 0, 1, 0}, {1, 0, 0, 0}, {0, 2, 0, 1}, {0, 1, 0, 0}, {3, 3, 2, 1}};
  for (const auto& k : kCases) {
    cChara& c = AddChara(MakeChara(), 2);
    c.m_nInvincible = k.nInvincible;
    if (k.nTimer) c.m_vAttackerTimers.emplace_back(9, k.nTimer);
    StepInvincibility(c);
    EXPECT_EQ(k.nInvincibleAfter, c.m_nInvincible) << k.nInvincible << " " << k.nTimer;
    ASSERT_EQ(k.nTimersAfter, c.m_vAttackerTimers.size()) << k.nInvincible << " " << k.nTimer;
    if (k.nTimersAfter) {
      EXPECT_EQ(k.nTimer - 1, c.m_vAttackerTimers[0].second);
    }
    m_lpScene->CharaList().clear();
  }
}

// The prologue settles a grouped character's gate only once the whole list has raised
// its group's flag: a member out of range acts when one in range comes after it.
TEST_F(DamageTest, ThePrologueWakesAGroupFromAnyPlaceInTheList) {
  AddHero(MakeChara());
  const struct {
    int bGrouped;
    double x;
    int nActs;
  } kCases[] = {{1, 3000, 1}, {0, 3000, 0}, {0, 400, 1}, {1, 400, 1}, {1, 3200, 1}};
  for (size_t nFirst : {size_t{0}, size_t{1}}) {
    // From the second case on, the list starts with an ungrouped character.
    for (size_t i = nFirst; i < std::size(kCases); ++i) {
      cChara& c = AddChara(MakeChara(), static_cast<int>(10 + i));
      // Group number 7 is set on the ungrouped characters too: the number alone does not join them
      // to the group, so the one at 3000 stays asleep.
      c.m_Def.m_cGrouped = static_cast<int8_t>(kCases[i].bGrouped);
      c.m_Def.m_sGroupNo = 7;
      Place(c, kCases[i].x, 400);
    }
    m_lpScene->StepPrologue();
    for (const cChara& c : m_lpScene->CharaList()) {
      // Being present is separate from acting: those whose gate stays shut are present as well.
      EXPECT_EQ(1, c.m_bPresent) << c.m_nId;
      EXPECT_EQ(kCases[c.m_nId - 10].nActs, c.m_bActing) << nFirst << " " << c.m_nId;
    }
    m_lpScene->CharaList().clear();
  }
  // Without a member in range the group sleeps.
  for (double x : {3000.0, 3200.0}) {
    // The same group number was awake in the rounds above, so this also shows that its flag does
    // not carry over from one prologue to the next.
    cChara& c = AddChara(MakeChara(), 20);
    c.m_Def.m_cGrouped = 1;
    c.m_Def.m_sGroupNo = 7;
    Place(c, x, 400);
  }
  m_lpScene->StepPrologue();
  for (const cChara& c : m_lpScene->CharaList()) EXPECT_EQ(0, c.m_bActing);
}

// The gate runs at the start of every step: a character that comes into view during
// step 2 acts from step 3.
TEST_F(DamageTest, ACharacterEnteringItsRangeActsFromTheNextStep) {
  SetLevel(4);
  AddHero(MakeChara());
  cChara& c = AddChara(MakeChara(), 2);
  Place(c, 320 + 700, 400);
  std::vector<int> acting;
  for (int nStep = 1; nStep <= 4; ++nStep) {
    m_lpScene->StepPrologue();
    acting.push_back(c.m_bActing);
    // The scroll moves after this step's gate has been settled, so step 2 still records 0. The
    // next prologue finds the character 500 dots from the new scroll place and lets it act.
    if (nStep == 2) m_lpScene->m_Scroll[0].MoveTo(320 + 200);
  }
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), acting);
}

TEST_F(DamageTest, OutOfRangeCharactersActOnlyInMidJumpOrThroughTheirGroup) {
  const struct {
    int bFlying, bJumping, bActedOnce, bAirborne, nRule;
    int nActs;
  } kCases[] = {
      {0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 0},
      {0, 0, 1, 1, 0, 1}, {0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 0},
  };
  AddHero(MakeChara());
  for (const auto& k : kCases) {
    cChara& c = AddChara(MakeChara(), 2);
    Place(c, 3000, 400);
    c.m_bFlying = k.bFlying;
    c.m_bJumping = k.bJumping;
    c.m_bActedOnce = k.bActedOnce;
    c.m_bAirborne = k.bAirborne;
    m_lpScene->StepPrologue();
    EXPECT_EQ(k.nActs, c.m_bActing) << k.bFlying << k.bJumping << k.bActedOnce << k.bAirborne;
    m_lpScene->CharaList().clear();
  }
  // One member of group 7 in view wakes the others; rule 1 keeps a character going.
  cChara& in = AddChara(MakeChara(), 2);
  cChara& out = AddChara(MakeChara(), 3);
  cChara& lone = AddChara(MakeChara(), 4);
  for (cChara* c : {&in, &out}) c->m_Def.m_cGrouped = 1, c->m_Def.m_sGroupNo = 7;
  lone.m_Def.m_cActiveRule = 1;
  Place(in, 400, 400);
  Place(out, 3000, 400);
  // Rule 1 is shown in two steps: the character first acts in view, then is moved out to 3000 and
  // must go on acting.
  Place(lone, 400, 400);
  m_lpScene->StepPrologue();
  for (cChara* c : {&in, &out, &lone}) EXPECT_EQ(1, c->m_bActing) << c->m_nId;
  Place(lone, 3000, 400);
  m_lpScene->StepPrologue();
  EXPECT_EQ(1, lone.m_bActing);
}

}  // namespace
}  // namespace play_test
