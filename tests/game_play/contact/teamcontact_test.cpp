// Teams against teams: bodies, shots and shots against shots.
#include <algorithm>

#include "game/play/scene/stagescene.h"
#include "model/placeable_palette.h"
#include "tests/game_play/contact_fixture.h"

namespace play_test {
namespace {

// Puts the hero at (400, 400), enemies at (404, 402) and shots at (410, 410), so they overlap from
// the start and the outcome depends on sides, flags and counts. Characters start with 100 HP, from
// which the expected values count down.
class TeamContactTest : public ContactTest {
 protected:
  void SetUp() override {
    ContactTest::SetUp();
    // A hit gives no general invincibility here, but the same opponent is shut out for 2 steps:
    // after one NewStep it still cannot hurt, after the second it can again.
    m_Settings.m_nHeroInvincibleHit = m_Settings.m_nEnemyInvincibleHit = 0;
    m_Settings.m_nHeroInvincibleSame = m_Settings.m_nEnemyInvincibleSame = 2;
  }
  cPlayer& Hero(int nPower = 0) {
    cEdChara rec = Watched(MakeChara());
    rec.m_nBodyHitPower = nPower;
    rec.m_cSide = 0;
    cPlayer& h = AddHero(rec);
    h.m_bPresent = h.m_bOnScreen = 1;
    Place(h, 400, 400);
    return h;
  }
  cChara& Enemy(int nId, int nSide = 1, int nPower = 0) {
    cEdChara rec = Watched(MakeChara());
    rec.m_cControl = 1;
    rec.m_cSide = static_cast<int8_t>(nSide);
    rec.m_nBodyHitPower = nPower;
    cChara& c = AddChara(rec, nId);
    c.m_bPresent = c.m_bOnScreen = 1;
    Place(c, 404, 402);
    return c;
  }
  cShot& Shot(int nSide, int nId, int nPower = 25) {
    cShot& s = AddShot(nSide, 410, 410, nId);
    s.m_Rec.m_nPower = nPower;
    return s;
  }
  // Ends the running flows before the next check, because the watched flows wait so long that
  // Fired would otherwise still report the previous step. Then the invincibility counts advance by
  // one step.
  static void NewStep(std::initializer_list<cCharaBase*> cs) {
    for (cCharaBase* c : cs) {
      Forget(*c);
      c->StepInvincibility();
    }
  }
  int Check() { return CheckTeamContacts(*m_lpScene); }
};

TEST_F(TeamContactTest, BodiesOfTwoTeamsHurtEachOtherThenNotForAWhile) {
  cPlayer& h = Hero(10);
  cChara& e = Enemy(2, 1, 20);
  EXPECT_EQ(0, Check());
  EXPECT_EQ(80, h.m_nHP);
  EXPECT_EQ(90, e.m_nHP);
  EXPECT_TRUE(Fired(h, 4));
  EXPECT_TRUE(Fired(e, 4));
  EXPECT_EQ((std::vector<std::string>{"RequestSound(7)"}), Sounds());
  EXPECT_TRUE(h.IsInvincibleTo(2));
  EXPECT_TRUE(e.IsInvincibleTo(1));
  // The next step they still touch, but neither can hurt the other yet.
  NewStep({&h, &e});
  EXPECT_EQ(0, Check());
  EXPECT_EQ(80, h.m_nHP);
  // Trigger 4 reports the touch itself, so it fires even while the loss is held back. The sound is
  // not repeated: the recorded list covers the whole test and stays at one.
  EXPECT_TRUE(Fired(h, 4));
  EXPECT_EQ(1u, Sounds().size());
  NewStep({&h, &e});
  EXPECT_EQ(0, Check());
  EXPECT_EQ(60, h.m_nHP);
  EXPECT_EQ(80, e.m_nHP);
}

TEST_F(TeamContactTest, SameTeamsAndBlockCharactersNeverTouch) {
  cPlayer& h = Hero(10);
  cChara& friendly = Enemy(2, 0, 20);
  cChara& block = Enemy(3, 1, 20);
  block.m_Def.m_cBlock = 1;
  EXPECT_EQ(0, Check());
  EXPECT_EQ(100, h.m_nHP);
  for (cCharaBase* c : {static_cast<cCharaBase*>(&h), static_cast<cCharaBase*>(&friendly), static_cast<cCharaBase*>(&block)})
    EXPECT_FALSE(Fired(*c, 4)) << c->m_nId;
}

TEST_F(TeamContactTest, OffScreenCharactersTakeNoPartWhenTheStageSaysSo) {
  m_Settings.m_bNoDamageOffScreen = 1;
  // A body contact needs both characters on screen, a shot contact the enemy and the shot. In the
  // third row the hero is off screen, so the bodies pass, yet the shot of side 0 still hits.
  const struct {
    int bHeroOn, bEnemyOn, bShotOn;
    bool bBody, bShot;
  } kCases[] = {{1, 1, 1, true, true}, {1, 0, 1, false, false}, {0, 1, 1, false, true}, {1, 1, 0, true, false}};
  for (const auto& k : kCases) {
    cPlayer& h = Hero(10);
    cChara& e = Enemy(2);
    cShot& s = Shot(0, 5);
    h.m_bOnScreen = k.bHeroOn;
    e.m_bOnScreen = k.bEnemyOn;
    s.m_bOnScreen = k.bShotOn;
    Check();
    EXPECT_EQ(k.bBody, Fired(e, 4)) << k.bHeroOn << k.bEnemyOn << k.bShotOn;
    EXPECT_EQ(k.bShot, Fired(e, 7)) << k.bHeroOn << k.bEnemyOn << k.bShotOn;
    m_lpScene->Player().clear();
    m_lpScene->CharaList().clear();
    ClearShots();
  }
}

// Two enemies under one shot: a plain shot stops at the first, a piercing shot or a
// sword hits each once.
TEST_F(TeamContactTest, ShotsHitOnceAndStopUnlessTheyPierce) {
  // The third check comes after two NewSteps, when the 2-step protection from SetUp is over, as
  // the body test shows by its second loss. That a piercing shot still leaves 75, not 50,
  // therefore means a shot does not hit the same character again.
  const struct {
    int bPierce, bSword;
    int nHpA, nHpB;
    bool bStays;
  } kCases[] = {{0, 0, 75, 100, false}, {1, 0, 75, 75, true}, {0, 1, 75, 75, true}};
  for (const auto& k : kCases) {
    cChara& a = Enemy(2);
    cChara& b = Enemy(3);
    cShot& s = Shot(0, 5);
    s.m_Rec.m_bThroughCharas = static_cast<int8_t>(k.bPierce);
    s.m_bIsShot = k.bSword ? 0 : 1;
    for (int nStep = 0; nStep < 3; ++nStep) {
      EXPECT_EQ(0, Check());
      NewStep({&a, &b});
    }
    EXPECT_EQ(k.nHpA, a.m_nHP) << k.bPierce << k.bSword;
    EXPECT_EQ(k.nHpB, b.m_nHP) << k.bPierce << k.bSword;
    EXPECT_EQ(k.bStays, Erased().empty()) << k.bPierce << k.bSword;
    EXPECT_EQ(k.bStays ? 1 : 0, m_lpScene->Live().ShotSide(0).size());
    m_lpScene->CharaList().clear();
    ClearShots();
  }
}

TEST_F(TeamContactTest, InvincibilityOneIsHitWithoutLossTwoIsNeverTouched) {
  // At 1 the shot is used up and trigger 7 fires, only the loss of 25 is left out; at 2 the shot
  // stays in the list as if nobody were there.
  const struct {
    int nInvincible;
    bool bTrigger7, bErased;
    int nHP;
  } kCases[] = {{0, true, true, 75}, {1, true, true, 100}, {2, false, false, 100}};
  for (const auto& k : kCases) {
    cChara& e = Enemy(2);
    e.m_Def.m_cInvincible = static_cast<int8_t>(k.nInvincible);
    Shot(0, 5);
    EXPECT_EQ(0, Check());
    EXPECT_EQ(k.bTrigger7, Fired(e, 7)) << k.nInvincible;
    EXPECT_EQ(k.bErased, !Erased().empty()) << k.nInvincible;
    EXPECT_EQ(k.nHP, e.m_nHP) << k.nInvincible;
    m_lpScene->CharaList().clear();
    ClearShots();
  }
}

// With precision 2 and 4 steps a frame shots meet characters in the two marked steps.
TEST_F(TeamContactTest, ThePrecisionLimitsShotChecksToTheMarkedSteps) {
  SetLevel(4);
  // Each hit costs 1 HP, so the list of losses reads like the mask. The second row has an all-zero
  // mask and still hits four times: with precision 0 the mask does not count.
  const struct {
    int nPrecision;
    std::vector<int32_t> mask;
    std::vector<int> hits;
  } kCases[] = {{2, {1, 0, 1, 0}, {1, 0, 1, 0}}, {0, {0, 0, 0, 0}, {1, 1, 1, 1}}};
  for (const auto& k : kCases) {
    m_Settings.m_nShotPrecision = k.nPrecision;
    m_lpScene->m_vShotMask.assign(k.mask.begin(), k.mask.end());
    cChara& e = Enemy(2);
    std::vector<int> hits;
    for (int nStep = 0; nStep < 4; ++nStep) {
      m_lpScene->m_Clocks.SetFrameStep(nStep);
      Shot(0, 10 + nStep, 1);
      const int nBefore = e.m_nHP;
      Check();
      hits.push_back(nBefore - e.m_nHP);
      e.m_nInvincible = 0;
      ClearShots();
    }
    EXPECT_EQ(k.hits, hits) << k.nPrecision;
    m_lpScene->CharaList().clear();
  }
}

TEST_F(TeamContactTest, OpposingShotsThatVanishOnShotsTakeEachOtherOut) {
  // With both flags set the smaller value goes, and equal values take both. A shot with the flag
  // that meets one without it goes whatever its value, as 9 against 0 shows, and the other stays.
  const struct {
    int bVanishA, nValueA, bVanishB, nValueB;
    bool bAGone, bBGone;
  } kCases[] = {
      {1, 3, 1, 3, true, true}, {1, 2, 1, 5, true, false}, {1, 5, 1, 2, false, true},
      {1, 9, 0, 0, true, false}, {0, 0, 1, 9, false, true}, {0, 0, 0, 0, false, false},
      {1, 200, 1, 100, false, true},  // values are bytes without a sign
  };
  for (const auto& k : kCases) {
    cShot& a = Shot(0, 1, 0);
    cShot& b = Shot(3, 2, 0);
    a.m_Rec.m_bVanishByShot = static_cast<int8_t>(k.bVanishA);
    // 200 is stored here as -56; compared with its sign it would lose to 100, but the last row
    // expects it to win.
    a.m_Rec.m_cVanishValue = static_cast<int8_t>(k.nValueA);
    b.m_Rec.m_bVanishByShot = static_cast<int8_t>(k.bVanishB);
    b.m_Rec.m_cVanishValue = static_cast<int8_t>(k.nValueB);
    EXPECT_EQ(0, Check());
    const std::vector<int> gone = Erased();
    EXPECT_EQ(k.bAGone, std::count(gone.begin(), gone.end(), 1) == 1) << k.nValueA << " " << k.nValueB;
    EXPECT_EQ(k.bBGone, std::count(gone.begin(), gone.end(), 2) == 1) << k.nValueA << " " << k.nValueB;
    ClearShots();
  }
}

TEST_F(TeamContactTest, KillsAreReportedAndTheHerosDeathIsTheCallers) {
  int nScore = 0;
  m_lpScene->m_lpScore = &nScore;
  cChara& e = Enemy(2);
  e.m_nHP = 10;
  e.m_Def.m_nScore = 300;
  Shot(0, 5);
  EXPECT_EQ(0, Check());
  EXPECT_EQ(1, e.m_bDead);
  EXPECT_EQ(300, nScore);
  EXPECT_EQ((std::vector<std::string>{"RequestSound(9)"}), Sounds());
  // A dying character takes no more part.
  Shot(0, 6);
  EXPECT_EQ(0, Check());
  EXPECT_EQ(1u, Erased().size());

  cPlayer& h = Hero();
  h.m_nHP = 5;
  Shot(1, 7);
  // For the hero the loss stops at 0 HP and the result says that he died, but the dead flag stays
  // unset: the caller has to carry the death out.
  EXPECT_EQ(CHECK_DIES, Check());
  EXPECT_EQ(0, h.m_bDead);
  EXPECT_EQ(0, h.m_nHP);
}

// A character killed by one body touches none after it; a survivor touches them all.
TEST_F(TeamContactTest, ACharacterKilledByABodyTouchesNoMoreOfTheOtherTeam) {
  // Enemy a is met before b. With 10 HP, l dies of the first power of 20 and b is passed over;
  // with 100 HP it touches both and lives.
  const struct {
    int nHP;
    bool bDead, bSecondTouched;
  } cases[] = {{10, true, false}, {100, false, true}};
  for (const auto& k : cases) {
    cChara& l = Enemy(2, 0);
    l.m_nHP = k.nHP;
    cChara& a = Enemy(3, 1, 20);
    cChara& b = Enemy(4, 1, 20);
    EXPECT_EQ(0, Check()) << k.nHP;
    EXPECT_EQ(k.bDead, l.m_bDead != 0) << k.nHP;
    EXPECT_TRUE(Fired(a, 4)) << k.nHP;
    EXPECT_EQ(k.bSecondTouched, Fired(b, 4)) << k.nHP;
    m_lpScene->CharaList().clear();
  }
}

TEST_F(TeamContactTest, AShotCarryingAnItemGivesItToTheHero) {
  cCheckedVector<cEdItem> items(3);
  items[2].m_sGraphic = 4;
  items[2].m_vCommands = ItemEffects(1);
  PALETTEVECTORS pv;
  pv.lpItems = &items;
  // The palette points at the local items, so later changes to items[2] are seen without setting
  // it again, and the old palette has to be back before this test returns.
  const PALETTEVECTORS old = SetStagePalette(pv);
  Hero();
  // The hero is made once for all rows, so the row whose code takes his last HP has to come last.
  const struct {
    int nItemResult, nResult;
  } kCases[] = {{0, 0}, {1, 1}, {2, 2}};
  for (const auto& k : kCases) {
    m_lpScene->Live().Messages().clear();
    items[2].m_vCommands = ItemEffects(1, k.nItemResult);
    Enemy(2);
    cShot& s = Shot(0, 5, 1);
    s.m_Rec.m_cItemSource = LINK_STAGE;
    s.m_Rec.m_sItemIndex = 2;
    EXPECT_EQ(k.nResult, Check()) << k.nItemResult;
    // Shown over the hero, as the record's default asks.
    EXPECT_EQ((std::vector<std::string>{"show 2 4 0", "effects 1"}), Shown());
    m_lpScene->CharaList().clear();
    ClearShots();
  }
  SetStagePalette(old);
}

}  // namespace
}  // namespace play_test
