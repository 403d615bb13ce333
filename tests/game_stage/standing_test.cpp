// A hero standing on a floor is on the ground in every step, at every number of steps a
// frame: it keeps its place and its flows that ask for the ground start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "model/behaviour_condvocab.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

enum { SITUATION_STANDING = 2 };

// Jumps on a press of Z only while standing, as a game's hero usually does.
cEdChara GroundJumper() {
  using namespace play_test;
  cEdChara c = Hero();
  cEdCommand jump = MakeCommand(CMD_JUMP, 0, true);
  jump.m_vParams = {1, 100, 7, 0, 4};
  cEdFlow f = MakeFlow(0, {jump});
  f.m_vKeyConds.push_back(MakeKey({{K_BUTTON_Z, 1}}));
  cEdCond standing;
  standing.m_cKind = COND_SITUATION;
  standing.m_cLeftIndex = SITUATION_STANDING;
  f.m_vConds.push_back(standing);
  c.m_vFlows.push_back(f);
  return c;
}

class StandingTest : public StageTest {
 protected:
  cPlayer& Hero1() { return Scene().Player().At(0); }
};

const struct {
  int nLevel;
  double dGravity;
} kSettings[] = {{1, 0.4}, {10, 0.4}, {10, 1.0}, {3, 0.7}};

TEST_F(StandingTest, AHeroOnTheFloorIsDownEveryFrameAndNeverMoves) {
  for (const auto& k : kSettings) {
    SCOPED_TRACE(testing::Message() << "level " << k.nLevel << " gravity " << k.dGravity);
    NewStage();
    m_Stage.m_nLevel = k.nLevel;
    m_Stage.m_dGravity = k.dGravity;
    Place(4, 10, GroundJumper());
    Load();
    Enter();
    cPlayer& hero = Hero1();
    for (int i = 0; i < 60 && !(hero.m_nTouch & TOUCH_DOWN); ++i) Frame();  // falls to the floor
    ASSERT_NE(0, hero.m_nTouch & TOUCH_DOWN);
    const double y = hero.m_dY;
    EXPECT_EQ(0.0, std::fmod(hero.m_dBottom + 1, 32.0));  // exactly on the row above the floor
    for (int i = 0; i < 100; ++i) {
      Frame();
      ASSERT_NE(0, hero.m_nTouch & TOUCH_DOWN) << "frame " << i;
      ASSERT_TRUE(hero.IsOnGround(*StageScene)) << "frame " << i;
      ASSERT_EQ(y, hero.m_dY) << "frame " << i;
      ASSERT_EQ(0, hero.m_bAirborne) << "frame " << i;
    }
    m_lpScene.reset();
    SeedRandom(1);
  }
}

TEST_F(StandingTest, AJumpThatAsksForTheGroundStartsFromStandingOnlyAndAgainAfterLanding) {
  for (const auto& k : kSettings) {
    SCOPED_TRACE(testing::Message() << "level " << k.nLevel << " gravity " << k.dGravity);
    NewStage();
    m_Stage.m_nLevel = k.nLevel;
    m_Stage.m_dGravity = k.dGravity;
    Place(4, 6, GroundJumper());
    Load();
    Enter();
    cPlayer& hero = Hero1();
    // Pressed while still falling from its start cell: the ground condition refuses it.
    const double yStart = hero.m_dY;
    Frame(0, BUTTON_Z);
    Frame();
    EXPECT_GE(hero.m_dY, yStart);
    for (int i = 0; i < 200 && !(hero.m_nTouch & TOUCH_DOWN); ++i) Frame();
    ASSERT_NE(0, hero.m_nTouch & TOUCH_DOWN);
    for (int i = 0; i < 5; ++i) Frame();
    const double yFloor = hero.m_dY;
    for (int jump = 0; jump < 2; ++jump) {
      SCOPED_TRACE(jump);
      double top = hero.m_dY;
      for (int i = 0; i < 150; ++i) {
        Frame(0, i < 10 ? BUTTON_Z : 0);
        top = std::min(top, hero.m_dY);
      }
      EXPECT_LT(top, yFloor - 32);  // it rose
      EXPECT_EQ(yFloor, hero.m_dY);  // and stands where it started
      EXPECT_NE(0, hero.m_nTouch & TOUCH_DOWN);
    }
    m_lpScene.reset();
    SeedRandom(1);
  }
}

}  // namespace
}  // namespace stage_test
