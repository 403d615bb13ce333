// Shots in flight: speeds per step, lifetime and range, aiming and homing, the wave and
// the fall, the block test, the sword's end on a block, the auto-vanish test, and
// characters that leave the stage while shots still name them.
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <vector>

#include "game/play/scene/liveobjects.h"
#include "model/database_set.h"
#include "model/stage_settings.h"
#include "tests/game_play/shot_fixture.h"

namespace play_test {
namespace {

class ShotMoveTest : public ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    m_lpUser = &AddUser(2, 300, 200, 0);
  }
  // An enemy of faction 3 in that faction's list, on screen at (l, t).
  cChara& Enemy(int nId, int l, int t) {
    cChara& c = AddUser(nId, l, t, 0, 3);
    c.m_bPresent = c.m_bOnScreen = 1;
    m_lpScene->Live().JoinFaction(c, 3);
    return c;
  }
  cChara* m_lpUser = nullptr;
};

TEST_F(ShotMoveTest, SpeedIsSharedOutOverTheStepsOfAFrame) {
  SetLevel(2);
  cEdShot r = MakeShot(20);
  cShot& s = Launch(*m_lpUser, r, 2, 0, 600, 600);
  StepShots();
  EXPECT_DOUBLE_EQ(s.m_dX, 601);
  StepShots();
  EXPECT_DOUBLE_EQ(s.m_dX, 602);
}

TEST_F(ShotMoveTest, ALifetimeOfTenTenthsEndsOnStep61) {
  cEdShot r = MakeShot(0);
  r.m_bLifetimeOn = 1;
  Launch(*m_lpUser, r, 0, 0, 600, 600, 0, 10);
  int nSteps = 0;
  while (!m_List.empty() && nSteps < 100) {
    StepShots();
    ++nSteps;
  }
  EXPECT_EQ(nSteps, 61);
}

TEST_F(ShotMoveTest, AimingTurnsOnceAtItsTurnStep) {
  cPlayer& hero = AddPlayerAt(280, 100);  // centre (296, 116); the shot's centre (288, 288)
  const struct {
    int nDistance, nTurnStep;
  } rows[] = {{0, 0}, {2, 8}};
  for (const auto& c : rows) {
    SCOPED_TRACE(c.nDistance);
    m_List.clear();
    cEdShot r = MakeShot(40, 1);
    r.m_sMovementParam[0] = static_cast<int16_t>(c.nDistance);
    cShot& s = Launch(*m_lpUser, r, -4, 0, 600, 600);
    for (int i = 0; i < c.nTurnStep; ++i) {
      s.Step(*m_lpScene);
      EXPECT_EQ(s.m_dShotVX, -4.0);
    }
    EXPECT_EQ(s.m_nTurnStep, c.nTurnStep);
    const double dx = hero.ScreenCentreX() - (s.m_dX - 320 + 8), dy = hero.ScreenCentreY() - (s.m_dY - 320 + 8);
    s.Step(*m_lpScene);
    EXPECT_EQ(s.m_bMoveDone, 1);
    const double d = std::hypot(dx, dy);
    EXPECT_NEAR(s.m_dShotVX, 4 * dx / d, 1e-12);
    EXPECT_NEAR(s.m_dShotVY, 4 * dy / d, 1e-12);
  }
}

TEST_F(ShotMoveTest, HomingWithEndDistanceZeroNeverHomes) {
  AddPlayerAt(280, 100);
  cEdShot r = MakeShot(40, 4);
  r.m_sMovementParam[1] = 0;
  cShot& s = Launch(*m_lpUser, r, -4, 0, 600, 600);
  for (int i = 0; i < 5; ++i) StepShots();
  EXPECT_EQ(s.m_dShotVX, -4.0);
  EXPECT_EQ(s.m_dShotVY, 0.0);
  EXPECT_EQ(s.m_bMoveDone, 1);
}

TEST_F(ShotMoveTest, KindsFiveAndSevenBothSeekTheNearestEveryStep) {
  cChara& a = Enemy(3, 100, 280);
  Enemy(4, 500, 280);
  cEdShot r5 = MakeShot(20, 5), r7 = MakeShot(20, 7);
  for (cEdShot* r : {&r5, &r7}) {
    r->m_sMovementParam[1] = 99;
    r->m_sMovementParam[2] = 3;
  }
  cShot& s5 = Launch(*m_lpUser, r5, 2, 0, 600, 600);
  cShot& s7 = Launch(*m_lpUser, r7, 2, 0, 600, 600);
  StepShots(0);
  EXPECT_LT(s5.m_dShotVX, 0);  // toward the nearer, on the left
  EXPECT_EQ(s5.m_dShotVX, s7.m_dShotVX);
  PlaceAt(a, 100, 0);  // now the one on the right is nearer
  a.m_bDead = 1;
  StepShots(0);
  EXPECT_GT(s5.m_dShotVX, 0);
  EXPECT_EQ(s5.m_dShotVX, s7.m_dShotVX);
  EXPECT_EQ(s5.m_dShotVY, s7.m_dShotVY);
}

TEST_F(ShotMoveTest, AFallingShotFliesItsTurnDistanceFirst) {
  m_Settings.m_dGravity = 0.5;
  SetLevel(1, 0.5);
  cEdShot r = MakeShot(40, 9);
  r.m_sMovementParam[0] = 2;
  cShot& s = Launch(*m_lpUser, r, 4, -1, 600, 600);
  for (int i = 0; i < 8; ++i) {
    StepShots(0);
    EXPECT_EQ(s.m_bFlying, 1) << i;
  }
  EXPECT_DOUBLE_EQ(s.m_dY, 592);
  StepShots(0);
  EXPECT_EQ(s.m_bFlying, 0);
  // The fall starts from its vertical velocity, and gravity acts from this step on.
  EXPECT_DOUBLE_EQ(s.m_dY, 592 - 1 + 0.5);
}

TEST_F(ShotMoveTest, WavesStartUpwardEitherWay) {
  for (int nFacing = 0; nFacing < 2; ++nFacing) {
    cEdShot r = MakeShot(20, 8);
    r.m_sMovementParam[0] = 1;
    r.m_sMovementParam[1] = 10;
    cShot& s = Launch(*m_lpUser, r, nFacing ? 2 : -2, 0, 600, 600);
    StepShots(0);
    // u = 16 x (10 degrees in radians) = 2.79 across the path, upward.
    EXPECT_NEAR(s.m_dShotVY, -16 * 10 * 0.017453292519943295, 1e-9) << nFacing;
    EXPECT_LT(s.m_dY, 600);
    EXPECT_EQ(s.m_Rec.m_sMovementParam[0], 16);
  }
}

TEST_F(ShotMoveTest, AWaveWithoutSpeedFliesStraight) {
  cEdShot r = MakeShot(20, 8);
  r.m_sMovementParam[0] = 3;
  r.m_sMovementParam[1] = 0;
  r.m_sMovementParam[2] = 45;
  cShot& s = Launch(*m_lpUser, r, 2, 0, 600, 600);
  for (int i = 0; i < 20; ++i) StepShots(0);
  EXPECT_EQ(s.m_dShotVX, 2.0);
  EXPECT_EQ(s.m_dShotVY, 0.0);
  EXPECT_DOUBLE_EQ(s.m_dX, 640);
  EXPECT_DOUBLE_EQ(s.m_dY, 600);
  EXPECT_FALSE(std::isnan(s.m_dWavePhase));
}

TEST_F(ShotMoveTest, KeptAtRangeEndTheShotRestsOrDriftsWithTheScroll) {
  m_lpScene->m_Scroll[0].SetAutoScroll(true, 0.5);
  for (int bSync = 0; bSync < 2; ++bSync) {
    SCOPED_TRACE(bSync);
    m_List.clear();
    cEdShot r = MakeShot(20);
    r.m_bRangeOn = 1;
    r.m_bKeepAtEnd = 1;
    r.m_bScrollSync = static_cast<int8_t>(bSync);
    r.m_cMovement = 1;  // aiming is dropped once the range is used
    cShot& s = Launch(*m_lpUser, r, 2, 0, 600, 600, 3);  // (48 - 16) / 2 = 16 steps
    for (int i = 0; i < 17; ++i) StepShots(0);
    // 16 steps of flight, then the first step at rest already drifts.
    const double x = s.m_dX;
    EXPECT_DOUBLE_EQ(x, 600 + 16 * (2 + 0.5 * bSync) + 0.5 * bSync);
    EXPECT_EQ(s.m_Rec.m_cMovement, 0);
    for (int i = 0; i < 4; ++i) StepShots(0);
    EXPECT_DOUBLE_EQ(s.m_dX, x + 4 * 0.5 * bSync);
    EXPECT_EQ(m_List.size(), 1u);
  }
}

TEST_F(ShotMoveTest, BlockTestByCornersOrByAGridCoveringTheLastRowAndColumn) {
  const struct {
    int nGiant, x, nCol, nRow;
    int bWant;
  } rows[] = {
      {1, 600, 19, 19, 1},  // narrow: the bottom-right corner
      {1, 600, 20, 19, 0},
      {5, 660, 23, 21, 1},  // 80 wide from 660: columns 20 to 23, the last only by 739
      {5, 660, 21, 23, 1},
      {5, 660, 24, 21, 0},
      {5, 660, 22, 22, 1},
  };
  for (const auto& c : rows) {
    SCOPED_TRACE(testing::Message() << c.nGiant << " " << c.nCol << "," << c.nRow);
    ClearBlocks();
    m_List.clear();
    cEdShot r = MakeShot(0);
    r.m_cEnlargement = static_cast<int8_t>(c.nGiant);
    cShot& s = Launch(*m_lpUser, r, 0, 0, c.x, c.x);
    Block(c.nCol, c.nRow);
    EXPECT_EQ(s.HitsBlock(*m_lpScene), c.bWant);
    r.m_bThroughBlocks = 1;
    EXPECT_EQ(Launch(*m_lpUser, r, 0, 0, c.x, c.x).HitsBlock(*m_lpScene), 0);
  }
}

TEST_F(ShotMoveTest, APiercingShotPassesAndASwordEndsOnABlock) {
  for (int nCol = 19; nCol <= 21; ++nCol) Block(nCol, 18);
  cEdShot r = MakeShot(40);
  r.m_bThroughBlocks = 1;
  Launch(*m_lpUser, r, 4, 0, 600, 580);
  cEdShot plain = MakeShot(40);
  Launch(*m_lpUser, plain, 4, 0, 560, 580);
  for (int i = 0; i < 30; ++i) StepShots(0);
  ASSERT_EQ(m_List.size(), 1u);
  EXPECT_EQ(m_List.front().m_Rec.m_bThroughBlocks, 1);

  m_List.clear();
  Database.m_vSwordType.Reset(1);
  Database.m_vSwordType[0].m_vPos.Reset(1);
  auto& f = Database.m_vSwordType[0].m_vPos[0];
  f.m_nWidth = f.m_nHeight = 16;
  f.m_nTime = 10;
  cEdShot sr = MakeShot(0, 0);
  SHOTLAUNCH l;
  cShot sword;
  sword.Launch(*m_lpScene, 9, *m_lpUser, CMD_SWORD, sr, l);
  m_List.push_back(sword);
  StepShots();
  ASSERT_EQ(m_List.size(), 1u);  // left of the user at stage (604, 528): no block
  Block(604 / 32, 528 / 32);
  StepShots();
  EXPECT_TRUE(m_List.empty());
}

TEST_F(ShotMoveTest, OnlyShotsLeaveByTheVanishAreaAndOnlyInAFramesFirstStep) {
  m_Settings.m_Vanish[VANISH_ENEMY_SHOT].Set(1, 0);
  cEdShot r = MakeShot(0);
  cShot& s = Launch(*m_lpUser, r, 0, 0, 1200, 600);  // right of the view (320 + 640)
  s.m_bOnScreen = 0;
  EXPECT_TRUE(s.ChecksVanishArea());
  EXPECT_TRUE(s.OutsideVanishArea(*m_lpScene));
  StepShots(0);
  EXPECT_EQ(m_List.size(), 1u);
  StepShots(1);
  EXPECT_TRUE(m_List.empty());
  cShot sword;
  sword.m_bIsShot = 0;
  EXPECT_FALSE(sword.ChecksVanishArea());
}

// Two scenes may live at once: shots move by the scene they are stepped in, not by the one
// made last (a second scene of another level and no stage size).
TEST_F(ShotMoveTest, ShotsMoveByTheSceneTheyAreSteppedIn) {
  SetLevel(2);
  Enemy(5, 500, 120);
  for (int nCol = 40; nCol <= 42; ++nCol) Block(nCol, 24);
  auto run = [&] {
    m_List.clear();
    cEdShot straight = MakeShot(30), homing = MakeShot(30, 5), wave = MakeShot(30, 8);
    homing.m_sMovementParam[1] = 40;
    homing.m_sMovementParam[2] = 3;
    wave.m_sMovementParam[0] = 2;
    wave.m_sMovementParam[1] = 6;
    Launch(*m_lpUser, straight, 3, 0, 1200, 780);
    Launch(*m_lpUser, homing, 3, 0, 700, 600);
    Launch(*m_lpUser, wave, 0, 3, 900, 500);
    std::vector<double> v;
    for (int i = 0; i < 120; ++i) StepShots(i % 2 == 0);
    for (const cShot& s : m_List) v.insert(v.end(), {s.m_dX, s.m_dY, s.m_dShotVX, s.m_dShotVY});
    v.push_back(static_cast<double>(m_List.size()));
    return v;
  };
  const std::vector<double> alone = run();
  cEdStageSettings other;
  other.InitSettings();
  other.SetLevel(5);
  cTestScene second(other, m_System, m_vCommon, Program());
  ASSERT_EQ(StageScene, &second);
  EXPECT_EQ(run(), alone);
}

// A removed character is never found again by the shots that named it, even when a new
// one takes its place in memory: hit lists and target links hold ids.
// The stage step's own list: a shot that ends leaves its side's list with it, whichever
// way it ends, so no contact rule meets it after.
TEST_F(ShotMoveTest, AShotEndingInTheScenesListLeavesItsSideListToo) {
  const struct {
    const char* lpHow;
    int bLifetime, bVanish, bBlocks;
    int x;
    double vx;
  } cases[] = {{"its lifetime", 1, 0, 0, 600, 0}, {"the vanish area", 0, 1, 0, 1200, 0}, {"a block", 0, 0, 1, 560, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpHow);
    m_Settings.m_Vanish[VANISH_ENEMY_SHOT].Set(c.bVanish, 0);
    ClearBlocks();
    if (c.bBlocks)
      for (int nCol = 19; nCol <= 21; ++nCol) Block(nCol, 18);
    cEdShot r = MakeShot(40);
    r.m_bLifetimeOn = static_cast<int8_t>(c.bLifetime);
    Launch(*m_lpUser, r, c.vx, 0, c.x, 580, 0, 1);
    ShotList& shots = m_lpScene->Live().Shots();
    cShot& s = AddShot(*m_lpScene, shots, m_List.back());
    m_List.clear();
    s.m_bOnScreen = 0;
    const auto& side = m_lpScene->Live().ShotSide(s.m_nFaction);
    ASSERT_EQ(side.size(), 1u);
    for (int i = 0; i < 30 && !shots.empty(); ++i) ::StepShots(*m_lpScene, shots, true);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(side.empty());
  }
}

TEST_F(ShotMoveTest, CharactersRemovedInFlightAreForgotten) {
  Database.m_vSwordType.Reset(1);
  Database.m_vSwordType[0].m_vPos.Reset(1);
  Database.m_vSwordType[0].m_vPos[0].m_nWidth = 16;
  Database.m_vSwordType[0].m_vPos[0].m_nHeight = 16;
  Database.m_vSwordType[0].m_vPos[0].m_nTime = 10;
  cChara& target = Enemy(3, 100, 100);
  cChara& owner = Enemy(4, 500, 100);
  m_lpUser->SetTarget(&target);
  owner.SetTarget(&target);

  cEdShot homing = MakeShot(20, 6), aimed = MakeShot(160, 3), pierce = MakeShot(20);
  homing.m_sMovementParam[1] = 99;
  aimed.m_sMovementParam[0] = 1;  // 16 dots at 16 a step: turns on its second step
  cShot& h = Launch(*m_lpUser, homing, -2, 0, 600, 600);
  cShot& a = Launch(*m_lpUser, aimed, -2, 0, 600, 600);
  cShot& p = Launch(*m_lpUser, pierce, -2, 0, 600, 600);
  target.m_vTargetedByShots = {&h, &a};
  p.AddHit(target);
  cEdShot sr = MakeShot(0, 0);
  SHOTLAUNCH l;
  cShot sword;
  sword.Launch(*m_lpScene, 20, owner, CMD_SWORD, sr, l);
  m_List.push_back(sword);
  StepShots(0);
  EXPECT_EQ(h.Target(), &target);
  const double hx = h.m_dShotVX, hy = h.m_dShotVY;

  // The target dies and a new character is made in its very storage; the owner is erased.
  const int nTargetId = target.m_nId;
  target.~cChara();
  new (&target) cChara();
  cEdChara def = MakeChara();
  target.Setup(*m_lpScene, 7, def, nullptr, 400, 400, 0);
  PlaceAt(target, 100, 100);
  target.m_bPresent = target.m_bOnScreen = 1;
  m_lpScene->Live().LeaveFaction(&target);
  m_lpScene->Live().LeaveFaction(&owner);
  for (auto it = m_lpScene->CharaList().begin(); it != m_lpScene->CharaList().end(); ++it)
    if (&*it == &owner) {
      m_lpScene->CharaList().erase(it);
      break;
    }
  EXPECT_NE(nTargetId, target.m_nId);

  EXPECT_EQ(h.Target(), nullptr);
  EXPECT_EQ(a.Target(), nullptr);
  EXPECT_FALSE(p.HasHit(target));
  EXPECT_FALSE(p.HasHit(&target));
  const size_t nBefore = m_List.size();
  StepShots(0);
  EXPECT_EQ(m_List.size(), nBefore - 1);  // the sword without its user
  EXPECT_EQ(h.m_dShotVX, hx);             // no homing on a character that is gone
  EXPECT_EQ(h.m_dShotVY, hy);
  EXPECT_EQ(a.m_bMoveDone, 1);
  EXPECT_EQ(a.m_dShotVX, -2.0);  // finished without turning
  m_List.clear();                 // shots leave no list they were never in
  EXPECT_TRUE(target.m_vTargetedByShots.empty());
}

}  // namespace
}  // namespace play_test
