// The ground turn-back, circle, charge, homing and off-screen avoidance moves.
#include <cmath>

#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

class MovesTest : public PlayTest {
 protected:
  // A character running one move command of the kind, speed 20 (2 dots a step).
  cChara& Mover(int nKind, int nFlight, int nFacing, void (*edit)(cEdMove&) = nullptr, int nTime = 100) {
    cEdCommand cmd = MakeCommand(nKind, nTime);
    cmd.m_pMove->m_sSpeed = 20;
    if (edit) edit(*cmd.m_pMove);
    cEdChara rec = MakeChara();
    rec.m_cFlight = static_cast<int8_t>(nFlight);
    rec.m_cFacingRight = static_cast<int8_t>(nFacing);
    rec.m_vFlows.push_back(MakeFlow(0, {cmd}));
    cChara& c = AddChara(rec, 10 + m_lpScene->CharaList().Size());
    FireTrigger(*StageScene, c, 0);
    return c;
  }
  cRunningCommand& Cmd(cChara& c) { return c.m_vFlows[0].m_vCommands[0]; }
};

TEST_F(MovesTest, AWalkerTurnsBackAtALedge) {
  cChara& c = Mover(CMD_MOVE_GROUND, 0, 1);
  c.m_dX = 32 * 20 - 8;  // across the boundary of columns 19 and 20
  c.SyncPosX(*StageScene);
  c.m_dY = 32 * 20 - c.m_nHeight;
  c.SyncPosY(*StageScene);
  ASSERT_EQ(c.m_nCellLeft + 1, c.m_nCellRight);
  m_lpScene->SetGround(c.m_nCellLeft, 20, true);
  c.Update(*StageScene, 0);
  EXPECT_EQ(0, c.m_nFacing);  // turned in this step
  EXPECT_EQ(2, c.m_dVX);      // but still moving right in it
  c.Update(*StageScene, 0);
  EXPECT_EQ(-2, c.m_dVX);
  // Ground on both sides: no turn.
  m_lpScene->SetGround(c.m_nCellRight, 20, true);
  c.m_nFacing = 1;
  c.Update(*StageScene, 0);
  EXPECT_EQ(1, c.m_nFacing);
  // A fixed facing is turned as well.
  m_lpScene->SetGround(c.m_nCellLeft, 20, false);
  c.m_Def.m_cFixedDirection = 1;
  c.m_nFacing = 0;
  c.Update(*StageScene, 0);
  EXPECT_EQ(1, c.m_nFacing);
}

TEST_F(MovesTest, APushedWalkerKeepsItsWayAndDoesNotTurn) {
  cChara& c = Mover(CMD_MOVE_GROUND, 0, 1);
  c.m_dY = 32 * 20 - c.m_nHeight;
  c.SyncPosY(*StageScene);
  m_lpScene->SetGround(c.m_nCellLeft, 20, true);
  c.m_dImposedX = -3;
  c.Update(*StageScene, 0);
  EXPECT_EQ(1, c.m_nFacing);
  EXPECT_EQ(2, Cmd(c).m_dVX);
  // A flying character is not moved at all.
  cChara& f = Mover(CMD_MOVE_GROUND, 1, 1);
  f.Update(*StageScene, 0);
  EXPECT_EQ(0, f.m_dVX);
  EXPECT_EQ(0, f.m_bAnimOverride);
}

TEST_F(MovesTest, ABounceReversesAndKeepsPaceWithTheOtherCharacter) {
  cChara& other = AddChara(MakeChara(), 77);
  other.m_dX = 600;
  cChara& c = Mover(CMD_MOVE_GROUND, 0, 1);
  c.m_bBounce = 1;
  c.m_nBounceId = 77;
  c.m_dBounceX = 603;  // the other one has moved 3 dots left since
  c.Update(*StageScene, 0);
  EXPECT_EQ(0, c.m_nFacing);
  EXPECT_EQ(-2 - 6, c.m_dVX);  // facing right and diff < 0: twice the diff
  EXPECT_EQ(0, c.m_bBounce);
  c.m_bBounce = 1;
  c.m_nBounceId = 99;  // no longer on the stage: only reverse
  c.Update(*StageScene, 0);
  EXPECT_EQ(1, c.m_nFacing);
  EXPECT_EQ(2, c.m_dVX);
}

TEST_F(MovesTest, CircleMove) {
  auto circle = [](cEdMove& m) {
    m.m_cTimeMode = 1;  // by speed: 1 degree a step
    m.m_sSpeed = 10;
    m.m_sRadius = 2;    // 32 dots
    m.m_sDistance = 360;
    m.m_cDirection = 2;
    m.m_bMirrorX = 0;
  };
  // Radius 0 does nothing.
  cChara& still = Mover(CMD_MOVE_CIRCLE, 1, 1, [](cEdMove& m) { m.m_sRadius = 0; });
  still.Update(*StageScene, 0);
  EXPECT_EQ(0, still.m_dVX);
  EXPECT_EQ(0, still.m_bAnimOverride);
  // Choice 2 turns a character facing right "左回り": the second step moves down.
  cChara& right = Mover(CMD_MOVE_CIRCLE, 1, 1, circle);
  cChara& left = Mover(CMD_MOVE_CIRCLE, 1, 0, circle);
  EXPECT_EQ(360, Cmd(right).m_nDuration);
  for (cChara* c : {&right, &left}) {
    c->m_dX = 800;
    c->m_dY = 800;
  }
  double minX = 800, maxX = 800;
  for (int i = 0; i < 360; ++i) {
    for (cChara* c : {&right, &left}) {
      c->Update(*StageScene, 0);
      c->m_dX += c->m_dVX;
      c->m_dY += c->m_dVY;
    }
    if (i == 1) {
      EXPECT_GT(right.m_dVY, 0);
      EXPECT_LT(left.m_dVY, 0);
    }
    minX = std::min(minX, right.m_dX);
    maxX = std::max(maxX, right.m_dX);
  }
  // Round the whole circle of radius 32 and back where it began.
  EXPECT_NEAR(64, maxX - minX, 0.1);
  EXPECT_NEAR(800, right.m_dX, 1e-9);
  EXPECT_NEAR(800, right.m_dY, 1e-9);
}

TEST_F(MovesTest, AChargeWithoutATargetStaysPut) {
  cChara& c = Mover(CMD_MOVE_CHARGE, 1, 1);
  c.SetTarget(nullptr);
  for (int i = 0; i < 20; ++i) {
    c.Update(*StageScene, 0);
    EXPECT_EQ(0, c.m_dVX);
    EXPECT_EQ(0, c.m_dVY);
  }
}

TEST_F(MovesTest, AChargeKeepsTheDirectionOfItsFirstStep) {
  cPlayer& hero = AddHero(MakeChara());
  hero.m_nScrLeft = 500;
  cChara& c = Mover(CMD_MOVE_CHARGE, 0, 0);
  c.SetTarget(&hero);
  c.m_nScrLeft = 100;
  c.Update(*StageScene, 0);
  EXPECT_EQ(2, c.m_dVX);
  EXPECT_EQ(1, c.m_nFacing);
  hero.m_nScrLeft = 0;  // the target moves behind it: the charge goes on
  c.Update(*StageScene, 0);
  EXPECT_EQ(2, c.m_dVX);
  // A prepared angle turns the chase direction: 90 degrees from "right" is down.
  cChara& f = Mover(CMD_MOVE_CHARGE, 1, 0, [](cEdMove& m) {
    m.m_sAngle = 90;
    m.m_bNoVertical = 1;
  });
  f.SetTarget(&hero);
  hero.m_nScrLeft = 500;
  f.m_nScrLeft = 100;
  f.Update(*StageScene, 0);
  EXPECT_NEAR(0, f.m_dVX, 1e-12);
  EXPECT_NEAR(2, f.m_dVY, 1e-12);
}

TEST_F(MovesTest, HomingWithADelayOfThreeFollowsWhereTheTargetWas) {
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = Mover(CMD_MOVE_HOMING, 1, 1, [](cEdMove& m) { m.m_sRadius = 3; });
  c.SetTarget(&hero);
  EXPECT_EQ(3, Cmd(c).m_nRadius);
  c.m_nScrLeft = 100;
  c.m_nScrTop = 100;
  const double cx = c.ScreenCentreX(), cy = c.ScreenCentreY();
  std::vector<double> aimX;
  for (int i = 0; i < 10; ++i) {
    hero.m_nScrLeft = 300 + 40 * i;
    hero.m_nScrTop = 100 + 30 * i;
    aimX.push_back(hero.ScreenCentreX());
    c.Update(*StageScene, 0);
    const cRunningCommand& rc = Cmd(c);
    // Aimed at the point of step i - 3 on steps 3, 6, 9, at the current one first.
    int k = i == 0 ? 0 : i % 3 == 0 ? i - 3 : -1;
    if (k < 0) continue;
    const double dx = aimX[k] - cx, dy = hero.ScreenCentreY() - 30 * (i - k) - cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(2 * dx / d, rc.m_dVX, 1e-12) << i;
    EXPECT_NEAR(2 * dy / d, rc.m_dVY, 1e-12) << i;
  }
  // In between the velocity is kept.
  const double vx = Cmd(c).m_dVX;
  hero.m_nScrLeft = 0;
  c.Update(*StageScene, 0);
  EXPECT_EQ(vx, Cmd(c).m_dVX);
  // A dead target stops the move for that step.
  hero.m_bDead = 1;
  c.m_dVX = 0;
  c.Update(*StageScene, 0);
  EXPECT_EQ(0, c.m_dVX);
}

TEST_F(MovesTest, AvoidanceBringsACharacterBackOnScreen) {
  const struct {
    int nChoice, nLeft, nTop;
    double vx, vy;
  } cases[] = {{2, 620, 200, -2, 0}, {2, 600, 200, 0, 0}, {3, -20, 200, 2, 0}, {3, 40, 200, 0, 0},
               {8, 620, 460, -2, -2}, {0, 620, 200, 0, 0}, {1, 620, 200, -2, 0}, {12, 620, 200, 0, 0}};
  for (const auto& k : cases) {
    cChara& c = Mover(CMD_MOVE_AVOID, 1, 1, nullptr);
    Cmd(c).m_cDirection = static_cast<int8_t>(k.nChoice);
    c.m_nScrLeft = k.nLeft;
    c.m_nScrRight = k.nLeft + 31;
    c.m_nScrTop = k.nTop;
    c.m_nScrBottom = k.nTop + 31;
    c.Update(*StageScene, 0);
    EXPECT_EQ(k.vx, c.m_dVX) << k.nChoice << " " << k.nLeft;
    EXPECT_EQ(k.vy, c.m_dVY) << k.nChoice << " " << k.nLeft;
  }
}

TEST_F(MovesTest, AvoidanceOnAViewThatScrollsOnItsOwn) {
  m_lpScene->m_Scroll[0].SetAutoScroll(true, 1);
  m_lpScene->m_Scroll[0].MoveTo(400);
  cChara& c = Mover(CMD_MOVE_AVOID, 1, 1);
  Cmd(c).m_cDirection = 2;
  c.m_nScrLeft = 607;  // beyond 608 - |1 + 1|
  c.Update(*StageScene, 0);
  EXPECT_EQ(1 - 2, c.m_dVX);
  c.m_nScrLeft = 605;
  c.Update(*StageScene, 0);
  EXPECT_EQ(0, c.m_dVX);
}

// Under a horizontal auto-scroll the far ends are the stage's size less the view.
TEST_F(MovesTest, AvoidanceUnderAutoScrollMeasuresTheStageSize) {
  const struct {
    const char* what;
    int nRows;
    double dPosX, dPosY, dSpeedY;
    int nChoice, nScrTop;
    double vx, vy;
  } cases[] = {
      {"down near the top of a 15-row stage", 15, 400, 320, 0, 7, -11, 0, 2},
      {"left on the scroll's last step", 30, 959.5, 320, 0, 2, 200, 1 - 2, 0},
      {"up on the vertical scroll's last step", 30, 400, 799.5, 1, 6, 447, 0, 1 - 2},
  };
  for (const auto& k : cases) {
    SetStageSize(40, k.nRows);
    m_lpScene->m_Scroll[0].SetAutoScroll(true, 1);
    m_lpScene->m_Scroll[0].MoveTo(k.dPosX);
    m_lpScene->m_Scroll[1].SetAutoScroll(k.dSpeedY != 0, k.dSpeedY);
    m_lpScene->m_Scroll[1].MoveTo(k.dPosY);
    cChara& c = Mover(CMD_MOVE_AVOID, 1, 1);
    Cmd(c).m_cDirection = static_cast<int8_t>(k.nChoice);
    c.m_nScrLeft = k.nChoice == 2 ? 620 : 300;
    c.m_nScrRight = c.m_nScrLeft + 31;
    c.m_nScrTop = k.nScrTop;
    c.m_nScrBottom = k.nScrTop + 31;
    c.Update(*StageScene, 0);
    EXPECT_EQ(k.vx, c.m_dVX) << k.what;
    EXPECT_EQ(k.vy, c.m_dVY) << k.what;
  }
}

}  // namespace
}  // namespace play_test
