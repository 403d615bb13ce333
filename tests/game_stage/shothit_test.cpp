// The hero's shots and sword strokes, fired by its flows on a loaded stage, reach the
// contact rules: they hurt a character of another side and leave one of its own alone.
#include <gtest/gtest.h>

#include "game/data/globals.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "model/behaviour_command.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

enum { ATTACK_SHOT, ATTACK_SWORD };
enum { K_BUTTON_X = 12 };

// Attacks once on a press of X, facing right.
cEdChara Attacker(int nAttack, int nPower) {
  using namespace play_test;
  cEdChara c = Hero();
  c.m_cFacingRight = 1;
  cEdCommand cmd = MakeCommand(nAttack == ATTACK_SHOT ? CMD_SHOT : CMD_SWORD);
  NewShared(cmd.m_pShot);
  cmd.m_pShot->m_nPower = nPower;
  if (nAttack == ATTACK_SHOT) {
    cmd.m_pShot->m_cCount = 1;
    cmd.m_pShot->m_sSpeed = 60;
  }
  cEdFlow f = MakeFlow(0, {cmd});
  f.m_vKeyConds.push_back(MakeKey({{K_BUTTON_X, 1}}));
  c.m_vFlows.push_back(f);
  return c;
}

class ShotHitTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // One sword type whose single frame reaches 40 dots ahead of the user.
    Database.m_vSwordType.Reset(1);
    auto& v = Database.m_vSwordType[0].m_vPos;
    v.Reset(1);
    v[0].m_nX = 16, v[0].m_nWidth = 40, v[0].m_nHeight = 32, v[0].m_nTime = 3;
  }
};

TEST_F(ShotHitTest, ShotsAndSwordsHurtOnlyCharactersOfAnotherSide) {
  const struct {
    int nAttack, nPower, nTargetSide, nGap, nHPAfter;
  } kCases[] = {
      {ATTACK_SHOT, 2, 1, 3, 8},    // flies three cells and hits
      {ATTACK_SHOT, 2, 0, 3, 10},   // the hero's own side
      {ATTACK_SHOT, 0, 1, 3, 10},   // carries nothing
      {ATTACK_SWORD, 4, 1, 1, 6},   // the stroke reaches the next cell
      {ATTACK_SWORD, 4, 0, 1, 10},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(testing::Message() << "attack " << k.nAttack << " power " << k.nPower << " side " << k.nTargetSide);
    NewStage();
    Place(4, 13, Attacker(k.nAttack, k.nPower));
    cEdChara target = Enemy();
    target.m_nHP = 10;
    target.m_cSide = static_cast<int8_t>(k.nTargetSide);
    Place(4 + k.nGap, 13, target);
    Load();
    Enter();
    for (int i = 0; i < 10; ++i) Frame();  // both settle on the floor
    ASSERT_EQ(1u, Scene().CharaList().Size());
    const cChara& foe = Scene().CharaList().front();
    ASSERT_EQ(10, foe.m_nHP);
    Frame(0, BUTTON_X);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(k.nHPAfter, foe.m_nHP);
    if (k.nAttack == ATTACK_SHOT && k.nHPAfter != 10) {
      EXPECT_TRUE(Scene().Live().Shots().empty());  // it stopped there
    }
    m_lpScene.reset();
    SeedRandom(1);
  }
}

}  // namespace
}  // namespace stage_test
