// Jumps of the hero and of a walking character, on a floor that stands in for the block
// rules' landing.
#include <cmath>

#include "game/play/move/jumpphys.h"
#include "game/play/scene/random.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

const double kFloor = 800;  // top of the floor
const int kFloorCell = 25;  // the cell the stand-in floor puts under the feet

class JumpTest : public PlayTest {
 protected:
  // One simulation step of a character: its update, gravity, both moves, then the floor.
  void StepOn(cCharaBase& c) {
    c.Update(*StageScene, 0);
    if (!c.m_bGravityHold) c.ApplyGravity(*StageScene);
    c.MoveX(*StageScene);
    c.MoveY(*StageScene);
    if (c.m_dBottom >= kFloor - 1) {
      c.m_dY = kFloor - c.m_nHeight;
      c.SyncPosY(*StageScene);
      c.m_dVY = 0;
      c.m_nTouch |= TOUCH_DOWN;
      c.m_nBlockUnder = kFloorCell;
      c.m_bAirborne = c.m_bJumping = c.m_bRiseEnded = 0;
    } else {
      c.m_nTouch &= ~TOUCH_DOWN;
      c.m_nBlockUnder = -1;
      c.m_bAirborne = 1;
    }
  }
  void Stand(cCharaBase& c) {
    c.m_dY = kFloor - c.m_nHeight;
    c.SyncPosY(*StageScene);
    c.m_nTouch = TOUCH_DOWN;
    m_lpScene->SetBlock(kFloorCell, 1);
    c.m_nBlockUnder = kFloorCell;
    c.m_bAirborne = 0;
  }
  // A hero with one always-flow holding a jump command of the given type.
  // Two steps a frame keep the jump speed below the stage's speed limit of 6 a step.
  cPlayer& Jumper(int nType, bool bKeys, int nDuration) {
    SetLevel(2);
    cEdCommand jump = MakeCommand(CMD_JUMP, 0, true);
    jump.m_vParams = {nType, 100, 4, 0, 4};
    cEdFlow f = MakeFlow(0, {jump});
    f.m_bHoldRepeat = 1;
    if (bKeys) f.m_vKeyConds.push_back(MakeKey({{K_BUTTON_Z, 1}}));
    cEdChara rec = MakeChara();
    rec.m_vFlows.push_back(f);
    cPlayer& hero = AddHero(rec);
    hero.m_vFlows[0].m_vCommands[0].m_nDuration = nDuration;
    Stand(hero);
    return hero;
  }
  void Frame(cPlayer& hero, bool bZ) {
    Feed(0, bZ ? 1 : 0);
    ClearStepFlags(hero);
    FireTrigger(*StageScene, hero, 0);
    StepOn(hero);
  }
};

TEST_F(JumpTest, LettingGoAfterThreeOfTenStepsCutsTheRise) {
  cPlayer& hero = Jumper(1, true, 10);
  const double g = m_lpScene->GravityPerStep();
  const double v0 = hero.m_vFlows[0].m_vCommands[0].m_dSpeed;
  for (int i = 0; i < 3; ++i) Frame(hero, true);
  EXPECT_DOUBLE_EQ(v0 + 3 * g, hero.m_dVY);
  const double v3 = hero.m_dVY;
  Frame(hero, false);
  EXPECT_DOUBLE_EQ(0.3 * v3 + g, hero.m_dVY);
  EXPECT_EQ(1, hero.m_bRiseEnded);
  // Pressing again in the air does not extend that jump.
  const double v4 = hero.m_dVY;
  Frame(hero, true);
  Frame(hero, true);
  EXPECT_DOUBLE_EQ(v4 + 2 * g, hero.m_dVY);
}

TEST_F(JumpTest, HoldingTheKeyRisesToTheFullHeight) {
  cPlayer& hero = Jumper(1, true, 1000);
  const double y0 = hero.m_dY;
  double top = y0;
  for (int i = 0; i < 200; ++i) {
    Frame(hero, true);
    top = std::min(top, hero.m_dY);
  }
  // 4 half blocks, less the player's own jump factor.
  const double v = hero.m_vFlows[0].m_vCommands[0].m_dSpeed, g = m_lpScene->GravityPerStep();
  double rise = 0;
  for (double vy = v + g; vy < 0; vy += g) rise -= vy;
  EXPECT_NEAR(rise, y0 - top, 1e-9);
  EXPECT_LT(y0 - top, 64);
  EXPECT_GT(y0 - top, 55);
}

// Type 0 needs no key: run by a flow with key conditions it jumps once and the command
// runs out its time; without key conditions it jumps again after each landing.
TEST_F(JumpTest, ATypeZeroJumpWithKeyConditionsJumpsOnce) {
  for (bool bKeys : {true, false}) {
    SeedRandom(1);
    cPlayer& hero = Jumper(0, bKeys, 400);
    int nJumps = 0;
    for (int i = 0; i < 300; ++i) {
      const int bWas = hero.m_bAirborne;
      Frame(hero, i == 0);
      if (!bWas && hero.m_bAirborne) ++nJumps;
    }
    EXPECT_EQ(1, hero.m_vFlows[0].m_bRunning) << bKeys;
    if (bKeys)
      EXPECT_EQ(1, nJumps);
    else
      EXPECT_GE(nJumps, 3);
  }
}

TEST_F(JumpTest, AKeyJumpWithKeyConditionsEndsOnLandingOnceLetGo) {
  cPlayer& hero = Jumper(1, true, 40);
  for (int i = 0; i < 3; ++i) Frame(hero, true);
  int nSteps = 3;
  while (hero.m_bAirborne && nSteps < 500) {
    Frame(hero, false);
    ++nSteps;
  }
  EXPECT_LT(nSteps, 500);
  Frame(hero, false);
  EXPECT_EQ(0, hero.m_vFlows[0].m_bRunning);
}

TEST_F(JumpTest, AWalkerMovesOneDotAStepAndJumpsToTheComputedApex) {
  SetLevel(2, 0.4);
  cEdCommand jump = MakeCommand(CMD_JUMP, 0, true);
  jump.m_vParams = {0, 100, 4, 0, 4};
  cEdCommand walk = MakeCommand(CMD_MOVE_STRAIGHT, 50);
  walk.m_pMove->m_cDirection = 3;  // "右"
  walk.m_pMove->m_sSpeed = 20;
  cEdChara rec = MakeChara();
  rec.m_vFlows.push_back(MakeFlow(0, {jump, walk}));
  cChara& c = AddChara(rec);
  c.m_dX = 500;
  c.SyncPosX(*StageScene);
  Stand(c);
  const double g = m_lpScene->GravityPerStep(), v = JumpSpeedForHalfBlocks(*StageScene, 4, c);
  EXPECT_DOUBLE_EQ(0.1, g);
  EXPECT_DOUBLE_EQ(v, c.m_vFlows[0].m_vCommands[0].m_dSpeed);
  const double y0 = c.m_dY;
  double top = y0;
  int nTopStep = 0;
  FireTrigger(*StageScene, c, 0);
  for (int i = 1; i <= 120; ++i) {
    const double x = c.m_dX;
    StepOn(c);
    EXPECT_EQ(x + 1, c.m_dX) << i;
    if (c.m_dY < top) {
      top = c.m_dY;
      nTopStep = i;
    }
  }
  EXPECT_EQ(1, c.m_nFacing);
  // The apex: the jump's height of 4 half blocks, reached after the steps to the apex.
  double rise = 0;
  int n = 0;
  for (double vy = v + g; vy < 0; vy += g, ++n) rise -= vy;
  EXPECT_NEAR(rise, y0 - top, 1e-9);
  EXPECT_NEAR(64, y0 - top, 0.1);
  EXPECT_EQ(n, nTopStep);
  EXPECT_EQ(StepsToApex(*StageScene, v) - 2, n);
}

}  // namespace
}  // namespace play_test
