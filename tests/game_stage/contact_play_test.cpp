// The hero meeting the stage's other objects through the real contact rules on a loaded
// stage: an enemy's body hurts it once and leaves it invincible, an item is taken and
// gone, and a block character carries it.
#include <gtest/gtest.h>

#include "game/data/globals.h"
#include "game/play/flow/commands.h"
#include "game/play/flow/runflow.h"
#include "game/play/input/input.h"
#include "game/play/objects/item.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/null/recorder.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

enum { TRIGGER_BODY = 4, TRIGGER_ITEM = 8, TRIGGER_RIDDEN_BY_HERO = 16, TRIGGER_RIDDEN = 17 };

// A flow that stays running once the trigger has fired, so the test sees that it did.
cEdChara Watching(cEdChara rec, std::initializer_list<int> triggers) {
  for (int k : triggers) rec.m_vFlows.push_back(play_test::MakeFlow(k, {play_test::MakeCommand(CMD_WAIT, 1000)}));
  return rec;
}

bool Fired(const cCharaBase& c, int nKind) {
  for (const cRunningFlow& f : c.m_vFlows)
    if (f.Trigger() == nKind && f.m_bRunning) return true;
  return false;
}

class ContactPlayTest : public StageTest {
 protected:
  cPlayer& Hero1() { return Scene().Player().At(0); }
  bool ReportHas(const char* lpText) {
    for (const std::string& l : m_lpReport->Lines())
      if (l.find(lpText) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ContactPlayTest, TouchingAnEnemyHurtsTheHeroOnceAndLeavesItInvincible) {
  m_Stage.m_nHeroInvincibleHit = 20;
  m_Stage.m_nHeroInvincibleSame = 30;
  Place(4, 13, Watching(WalkingHero(), {TRIGGER_BODY}));
  cEdChara enemy = Watching(Enemy(), {TRIGGER_BODY});
  enemy.m_nBodyHitPower = 15;
  Place(7, 13, enemy);
  Load();
  Enter();
  cPlayer& hero = Hero1();
  const cChara& foe = Scene().CharaList().front();
  const int hp = hero.m_nHP;
  int frames = 0;
  while (!Fired(hero, TRIGGER_BODY) && frames < 120) {
    Frame(DIR_RIGHT);
    ++frames;
  }
  ASSERT_TRUE(Fired(hero, TRIGGER_BODY));
  EXPECT_TRUE(Fired(foe, TRIGGER_BODY));
  EXPECT_EQ(hp - 15, hero.m_nHP);
  EXPECT_EQ(100, foe.m_nHP);  // the hero's body does no harm
  EXPECT_TRUE(hero.IsDamageInvincible());
  EXPECT_TRUE(hero.IsInvincibleTo(foe.m_nId));
  // Still touching, it loses nothing more while invincible.
  for (int i = 0; i < 10; ++i) Frame(DIR_RIGHT);
  EXPECT_EQ(hp - 15, hero.m_nHP);
  EXPECT_EQ(0, hero.m_bDead);
}

TEST_F(ContactPlayTest, WalkingIntoAnItemTakesItOnceWithItsSound) {
  Place(4, 13, Watching(WalkingHero(), {TRIGGER_ITEM}));
  cEdItem coin;
  coin.m_sGraphic = 3;
  coin.m_sSound = 3;
  Place(7, 13, coin);
  Load();
  Enter();
  ASSERT_EQ(1, Scene().ItemList().Size());
  cPlayer& hero = Hero1();
  EXPECT_FALSE(Fired(hero, TRIGGER_ITEM));
  nullplatform::ResetRecorder();
  for (int i = 0; i < 120 && Scene().ItemList().Size() > 0; ++i) Frame(DIR_RIGHT);
  EXPECT_EQ(0, Scene().ItemList().Size());
  EXPECT_TRUE(Fired(hero, TRIGGER_ITEM));
  EXPECT_EQ(std::vector<std::string>{"RequestSound(19)"}, nullplatform::CallsStartingWith("RequestSound(19)"));
  for (int i = 0; i < 10; ++i) Frame(DIR_RIGHT);
  EXPECT_EQ(1u, nullplatform::CallsStartingWith("RequestSound(19)").size());
}

TEST_F(ContactPlayTest, AHeroOnABlockCharacterRidesItAndTheCarrierKnows) {
  cEdChara block = Watching(Enemy(), {TRIGGER_RIDDEN_BY_HERO, TRIGGER_RIDDEN});
  block.m_cBlock = 1;
  Place(6, 13, block);
  Place(6, 11, Hero());
  Load();
  Enter();
  const cChara& carrier = Scene().CharaList().front();
  cPlayer& hero = Hero1();
  for (int i = 0; i < 30 && !hero.m_bRiding; ++i) Frame();
  ASSERT_EQ(1, hero.m_bRiding);
  EXPECT_EQ(carrier.m_nId, hero.m_nCarrierId);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(Fired(carrier, TRIGGER_RIDDEN_BY_HERO));
  EXPECT_TRUE(Fired(carrier, TRIGGER_RIDDEN));
  // It stands on the carrier's top, above the floor row, alive.
  EXPECT_LT(hero.m_dBottom, carrier.m_dY);
  EXPECT_GT(hero.m_dBottom, carrier.m_dY - 2);
  EXPECT_EQ(0, hero.m_bDead);
}


// A hero a cell tall in a gap a cell high: its jump meets the ceiling and lands in one
// step, which crushes it, unless it has just changed between flying and walking.
class CrushTest : public ContactPlayTest {
 protected:
  void SetUp() override {
    ContactPlayTest::SetUp();
    m_Stage.m_HeroBlockWalk = {20, 32};
    m_Stage.m_HeroBlockFly = {20, 32};
    for (int x = 2; x < 8; ++x) Place(x, 12, SolidBlock());
    Place(4, 13, WalkingHero());
    Load();
    Enter();
    for (int i = 0; i < 3; ++i) Frame();
  }
  // Jumps until the hero dies or a few frames pass.
  void Jump() {
    for (int i = 0; i < 3 && !Hero1().m_bDead; ++i) Frame(0, BUTTON_Z);
  }
};

TEST_F(CrushTest, AJumpIntoTheCeilingOfALowGapCrushesTheHero) {
  ASSERT_EQ(0, Hero1().m_bDead);
  Jump();
  EXPECT_EQ(1, Hero1().m_bDead);
  EXPECT_TRUE(ReportHas("Player[P1].LRUD = 0,0,1,1"));
  EXPECT_TRUE(ReportHas("Dead SP"));
}

TEST_F(CrushTest, AChangeBetweenFlyingAndWalkingGivesAGraceFromTheCrush) {
  Hero1().SetFlyKind(*StageScene, 1, 0);
  Hero1().SetFlyKind(*StageScene, 0, 0);
  Jump();
  EXPECT_EQ(0, Hero1().m_bDead);
  EXPECT_FALSE(ReportHas("Dead"));
}

}  // namespace
}  // namespace stage_test
