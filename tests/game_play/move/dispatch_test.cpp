// Directions, targets and inertia of the straight move, and the turn command.
#include <cmath>

#include "game/play/input/input.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

class DispatchTest : public PlayTest {
 protected:
  // A character running one straight move of speed 20 (2 dots a step at one step a frame).
  cChara& Mover(int nChoice, int nAngle, int nFlight, int nFacing, int bFixed, cEdCommand cmd) {
    cmd.m_pMove->m_cDirection = static_cast<int8_t>(nChoice);
    cmd.m_pMove->m_sAngle = static_cast<int16_t>(nAngle);
    cmd.m_pMove->m_bReverseRotation = 0;
    cmd.m_pMove->m_sSpeed = 20;
    cEdChara rec = MakeChara();
    rec.m_cFlight = static_cast<int8_t>(nFlight);
    rec.m_cFacingRight = static_cast<int8_t>(nFacing);
    rec.m_cFixedDirection = static_cast<int8_t>(bFixed);
    rec.m_vFlows.push_back(MakeFlow(0, {cmd}));
    return AddChara(rec, m_lpScene->CharaList().Size() + 2);
  }
};

TEST_F(DispatchTest, DirectionsOfTheStraightMove) {
  const double r = 2 / std::sqrt(2.0);
  const struct {
    int nChoice, nAngle, nFlight, nFacing, bFixed, nInput;
    double vx, vy;
    int nFacingAfter;
  } cases[] = {
      {10, 0, 1, 0, 0, 0, r, -r, 1},   // "右上" flying
      {10, 0, 0, 0, 0, 0, r, 0, 1},    // walking: no vertical part
      {3, 90, 1, 0, 0, 0, 0, 2, 1},    // "右" turned by 90: straight down
      {2, 90, 1, 1, 0, 0, 0, -2, 0},   // "左" turned by 90: straight up
      {0, 0, 0, 1, 0, 0, 2, 0, 1},     // "前" facing right
      {1, 0, 0, 1, 0, 0, -2, 0, 0},    // "後" facing right turns round
      {1, 0, 0, 1, 1, 0, -2, 0, 1},    // a fixed facing stays
      {4, 0, 1, 1, 0, 0, 0, 2, 1},     // "前Y" facing right: down
      {6, 0, 0, 0, 0, 0, 0, 0, 0},     // "上" walking: nothing
      {12, 0, 0, 0, 0, 7, 2, 0, 1},    // input "→↑" walking: right
      {12, 0, 1, 0, 0, 7, r, -r, 1},   // input "→↑" flying
      {12, 0, 0, 1, 0, 0, 2, 0, 1},    // no input: the facing
  };
  for (const auto& k : cases) {
    Feed(0);
    if (k.nInput == 7) Feed(DIR_RIGHT | DIR_UP);
    cChara& c = Mover(k.nChoice, k.nAngle, k.nFlight, k.nFacing, k.bFixed, MakeCommand(CMD_MOVE_STRAIGHT, 10));
    FireTrigger(*StageScene, c, 0);
    c.Update(*StageScene, 0);
    const int n = k.nChoice * 100 + k.nAngle + k.nFlight * 10 + k.nInput;
    EXPECT_NEAR(k.vx, c.m_dVX, 1e-12) << n;
    EXPECT_NEAR(k.vy, c.m_dVY, 1e-12) << n;
    EXPECT_EQ(k.nFacingAfter, c.m_nFacing) << n;
  }
}

TEST_F(DispatchTest, AMoveToATargetStopsOnArrival) {
  cEdCommand cmd = MakeCommand(CMD_MOVE_STRAIGHT, 100);
  cmd.m_pMove->m_cSettingType = 1;
  cmd.m_pMove->m_cTargetType = 1;  // relative to where the character is
  cmd.m_pMove->m_sTargetXDots = 100;
  cChara& c = Mover(0, 0, 0, 1, 0, cmd);
  c.m_Def.m_vFlows[0].m_vCommands[0].m_pMove->m_sSpeed = 30;
  c.m_vFlows[0].m_vCommands[0].m_dSpeed = 3;
  FireTrigger(*StageScene, c, 0);
  int nSteps = 0;
  while (c.m_vFlows[0].m_bRunning && nSteps < 1000) {
    c.Update(*StageScene, 0);
    c.MoveX(*StageScene);
    ++nSteps;
  }
  EXPECT_EQ(33, nSteps);  // trunc(100 / 3)
}

TEST_F(DispatchTest, TimeSpeedSettingTwoGivesTheDuration) {
  cEdCommand cmd = MakeCommand(CMD_MOVE_STRAIGHT, 1);
  cmd.m_pMove->m_cTimeMode = 2;
  cmd.m_pMove->m_sDistance = 4;
  cChara& c = Mover(3, 0, 0, 1, 0, cmd);
  c.m_Def.m_vFlows[0].m_vCommands[0].m_pMove->m_sSpeed = 8;
  cCheckedVector<cEdFlow> flows = c.m_Def.m_vFlows;
  c.InsertFlows(*StageScene, flows, 1, 0, -1);
  EXPECT_EQ(80, c.m_vFlows[0].m_vCommands[0].m_nDuration);
}

// With inertia the command accelerates the push velocity, up to the maximum speed.
TEST_F(DispatchTest, InertiaAcceleratesThePushVelocity) {
  cEdCommand cmd = MakeCommand(CMD_MOVE_STRAIGHT, 100);
  cmd.m_pMove->m_bInertia = 1;
  cmd.m_pMove->m_sMaxSpeed = 10;
  cmd.m_pMove->m_dTurnCorrection = 3.0;
  cChara& c = Mover(3, 0, 0, 1, 0, cmd);
  EXPECT_DOUBLE_EQ(1.0, c.m_vFlows[0].m_vCommands[0].m_dMaxSpeed);
  FireTrigger(*StageScene, c, 0);
  for (int i = 0; i < 10; ++i) c.Update(*StageScene, 0);
  EXPECT_NEAR(10 * 2.0 / 60, c.m_dPushX, 1e-12);
  EXPECT_EQ(0, c.m_dVX);
  EXPECT_EQ(0, c.m_bFrictionX);
  for (int i = 0; i < 30; ++i) c.Update(*StageScene, 0);
  EXPECT_DOUBLE_EQ(1.0, c.m_dPushX);
  // Against the push the acceleration is multiplied by the turn correction.
  c.m_dPushX = 0.5;
  cRunningCommand& rc = c.m_vFlows[0].m_vCommands[0];
  c.m_bFrictionX = 1;
  c.ApplyMove(*StageScene, -2, 0, TURN_NONE, rc, *rc.Move(), 0);
  EXPECT_NEAR(0.5 - 3 * 2.0 / 60, c.m_dPushX, 1e-12);
  EXPECT_EQ(1, c.m_bFrictionX);
}

TEST_F(DispatchTest, TurnCommand) {
  cEdChara heroRec = MakeChara();
  cPlayer& hero = AddHero(heroRec);
  const struct {
    int bFixed, nWay, nFacing, nBlockSide, bTarget, nWant;
  } cases[] = {
      {0, 1, 0, -1, 1, 0},  // not fixed: nothing
      {1, 0, 1, -1, 1, 0}, {1, 1, 0, -1, 1, 1},
      {1, 2, 0, -1, 1, 1},  // the hero is to the right
      {1, 3, 1, -1, 1, 0},
      {1, 2, 0, -1, 0, 0},  // no target: nothing
      {1, 4, 0, 1, 1, 1}, {1, 5, 0, 0, 1, 1}, {1, 4, 1, -1, 1, 1},
  };
  for (const auto& k : cases) {
    cEdCommand turn = MakeCommand(CMD_TURN, 1);
    turn.m_vParams[0] = k.nWay;
    cEdChara rec = MakeChara();
    rec.m_cFixedDirection = static_cast<int8_t>(k.bFixed);
    rec.m_cFacingRight = static_cast<int8_t>(k.nFacing);
    rec.m_vFlows.push_back(MakeFlow(0, {turn}));
    cChara& c = AddChara(rec, 10);
    c.m_dX = hero.m_dX - 100;
    c.m_nLastBlockSide = k.nBlockSide;
    if (!k.bTarget) c.SetTarget(nullptr);
    FireTrigger(*StageScene, c, 0);
    c.Update(*StageScene, 0);
    EXPECT_EQ(k.nWant, c.m_nFacing) << k.bFixed << k.nWay << k.nFacing;
  }
}

TEST_F(DispatchTest, TheTurnIsMadeAgainEveryTenthOfASecond) {
  SetLevel(2);
  cEdCommand turn = MakeCommand(CMD_TURN, 3);
  turn.m_vParams[0] = 2;
  cEdChara rec = MakeChara();
  rec.m_cFixedDirection = 1;
  rec.m_vFlows.push_back(MakeFlow(0, {turn}));
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(rec);
  c.m_dX = hero.m_dX - 100;
  FireTrigger(*StageScene, c, 0);
  c.Update(*StageScene, 0);
  EXPECT_EQ(1, c.m_nFacing);
  c.m_dX = hero.m_dX + 100;
  for (int i = 1; i < 12; ++i) {
    c.Update(*StageScene, 0);
    EXPECT_EQ(1, c.m_nFacing) << i;
  }
  c.Update(*StageScene, 0);  // step 12 = 6 x 2
  EXPECT_EQ(0, c.m_nFacing);
}

}  // namespace
}  // namespace play_test
