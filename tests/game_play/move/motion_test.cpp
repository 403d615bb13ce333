// Clamps and their contact codes, the hero's camera, knock-back, aiming and the search for
// the nearest character.
#include <cmath>

#include "game/play/move/aim.h"
#include "game/play/move/playmath.h"
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

class MotionTest : public PlayTest {
 protected:
  // Stage 40 x 30 cells: stage bounds 320..1600 and 320..1280, play area 0..1920 and 0..1600.
  cChara Box(int nFlight = 0) {
    cEdChara rec = MakeChara();
    rec.m_cFlight = static_cast<int8_t>(nFlight);
    cChara c;
    c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
    return c;
  }
};

TEST_F(MotionTest, HorizontalClampCodes) {
  m_lpScene->m_Scroll[0].SetViewLimits(480, 1200);
  cChara c = Box();
  const double w = c.m_nWidth;
  const struct {
    int nMode;
    double x, wantX;
    int nCode;
  } cases[] = {
      {2, -3, 0, 3},     {2, 1920, 1920 - w, 3}, {2, 100, 100, 2},   {2, 1600 - w + 1, 1600 - w + 1, 2},
      {2, 400, 400, 1},  {2, 1200 - w + 1, 1200 - w + 1, 1},     {2, 600, 600, 0},
      {1, 100, 320, 0},  {1, 1700, 1600 - w, 0}, {1, 400, 400, 1},  {1, 600, 600, 0},
      {0, 100, 480, 0},  {0, 1300, 1200 - w, 0}, {0, 600, 600, 0},  {7, -50, -50, 0},
  };
  for (const auto& k : cases) {
    c.m_dX = k.x;
    EXPECT_EQ(k.nCode, c.ClampAxisX(*StageScene, k.nMode)) << k.nMode << " " << k.x;
    EXPECT_EQ(k.wantX, c.m_dX) << k.nMode << " " << k.x;
    EXPECT_EQ(k.wantX + w - 1, c.m_dRight);
    EXPECT_EQ(static_cast<int>(k.wantX) >> 5, c.m_nCellLeft);
    EXPECT_EQ(static_cast<int>(c.m_dX) + c.m_BodyRect.nOffX, c.m_BodyRect.dLeft);
  }
}

TEST_F(MotionTest, VerticalClampCodes) {
  m_lpScene->m_Scroll[1].SetViewLimits(400, 1000);
  cChara c = Box();
  const double h = c.m_nHeight;
  const struct {
    int nMode;
    double y;
    int nCode;
  } cases[] = {{2, -1, 3}, {2, 1600, 6}, {2, 300, 2}, {2, 1280 - h + 2, 5}, {2, 350, 1}, {2, 1000 - h + 1, 4},
               {2, 500, 0}, {1, 350, 1},  {1, 1000, 4},  {1, 600, 0},  {1, 100, 0}, {1, 1500, 0}};
  for (const auto& k : cases) {
    c.m_dY = k.y;
    EXPECT_EQ(k.nCode, c.ClampAxisY(*StageScene, k.nMode)) << k.nMode << " " << k.y;
  }
}

// The clamps compare the limits as doubles: every way the limits are set must reach them.
// Stage rows 320..1280; SetLimits sets the view's limits from cells or copies the stage's.
TEST_F(MotionTest, ClampsSeeTheLimitsAsSet) {
  cScrollAxis& a = m_lpScene->m_Scroll[1];
  cChara c = Box();
  const double h = c.m_nHeight;
  const struct {
    int nLow, nHigh, bUseLow, bUseHigh;
    double y;
    int nCode;
  } cases[] = {
      {2, 10, 1, 1, 383, 1},     {2, 10, 1, 1, 384, 0},      // lower 384
      {2, 10, 1, 1, 672 - h, 0}, {2, 10, 1, 1, 673 - h, 4},  // upper 672
      {2, 0, 1, 1, 383, 1},      {2, 0, 1, 1, 384 - h, 1},   // upper raised to the lower
      {2, 10, 0, 0, 320, 0},     {2, 10, 0, 0, 1280 - h, 0}, {2, 10, 0, 0, 1281 - h, 5},
  };
  for (const auto& k : cases) {
    a.SetLimits(k.nLow, k.nHigh, k.bUseLow, k.bUseHigh);
    c.m_dY = k.y;
    EXPECT_EQ(k.nCode, c.ClampAxisY(*StageScene, 2)) << k.nLow << " " << k.nHigh << " " << k.bUseLow << " " << k.y;
  }
  a.SetViewLimits(500, a.Upper());
  c.m_dY = 499;
  EXPECT_EQ(1, c.ClampAxisY(*StageScene, 2));
}

TEST_F(MotionTest, MoveResultsOfACharacter) {
  cChara walker = Box(0), flyer = Box(2);
  walker.m_dX = -3;
  walker.m_dVX = 0;
  EXPECT_EQ(4, walker.MoveX(*StageScene));  // clamped at the stage's left edge
  EXPECT_EQ(0, walker.m_dX);
  const struct {
    cChara* c;
    double yFromBottom, vy;  // y = 1280 (the stage's lower bound) - height + this
    int nWant;
  } cases[] = {
      {&walker, 0, 6, 7},      // its bottom passes the stage's lower bound
      {&walker, 320, 6, 7},    // clamped at the bottom of the play area
      {&walker, -400, 1, 0},
      {&flyer, -1278, -5, 8},  // clamped at the top
      {&flyer, 320, 6, 8},
      {&flyer, 0, 6, 5},
  };
  for (const auto& k : cases) {
    k.c->m_dY = 1280 - k.c->m_nHeight + k.yFromBottom;
    k.c->m_dVY = k.vy;
    EXPECT_EQ(k.nWant, k.c->MoveY(*StageScene)) << k.yFromBottom << " " << k.c->m_bFlying;
  }
}

// A move ends with the box, its hit rectangles and cells matching the position, whatever
// the clamp did. A box larger than the play area (1920 x 1600) is clamped at one edge and
// then at the other.
TEST_F(MotionTest, AMoveLeavesTheBoxUpToDate) {
  m_lpScene->m_Scroll[0].SetViewLimits(480, 1200);
  m_lpScene->m_Scroll[1].SetViewLimits(400, 1000);
  const double kFar = -1;  // the far edge of the play area less the box
  const struct {
    int nSize;  // width for x, height for y; 0 keeps the box's own
    double pos, v, wantPos;
  } xs[] = {{0, 600, 0.5, 600.5}, {0, 300, -1, 299}, {0, 1190, 0.25, 1190.25}, {0, -0.5, -1, 0},
            {0, 1919, 1, kFar},   {2000, 10, 0, 0},  {2000, -5, 0, kFar}},
    ys[] = {{0, 500, 0.5, 500.5}, {0, 300, -1, 299}, {0, 990, 0.25, 990.25},   {0, -0.5, -1, 0},
            {0, 1599, 1, kFar},   {1700, 10, 0, 0},  {1700, -5, 0, kFar}};
  for (const auto& k : xs) {
    cChara c = Box();
    if (k.nSize) c.m_nWidth = k.nSize;
    const double want = k.wantPos == kFar ? 1920 - c.m_nWidth : k.wantPos;
    c.m_dX = k.pos;
    c.m_dVX = k.v;
    c.MoveX(*StageScene);
    EXPECT_EQ(want, c.m_dX) << k.nSize << " " << k.pos;
    EXPECT_EQ(want + c.m_nWidth - 1, c.m_dRight) << k.pos;
    EXPECT_EQ(static_cast<int>(want) + c.m_BodyRect.nOffX, c.m_BodyRect.dLeft) << k.pos;
    EXPECT_EQ(static_cast<int>(want) + c.m_ShotRect.nOffX, c.m_ShotRect.dLeft) << k.pos;
    EXPECT_EQ(static_cast<int>(want) >> 5, c.m_nCellLeft) << k.pos;
    EXPECT_EQ(static_cast<int>(c.m_dRight) >> 5, c.m_nCellRight) << k.pos;
  }
  for (const auto& k : ys) {
    cChara c = Box(2);
    if (k.nSize) c.m_nHeight = k.nSize;
    const double want = k.wantPos == kFar ? 1600 - c.m_nHeight : k.wantPos;
    c.m_dY = k.pos;
    c.m_dVY = k.v;
    c.MoveY(*StageScene);
    EXPECT_EQ(want, c.m_dY) << k.nSize << " " << k.pos;
    EXPECT_EQ(want + c.m_nHeight - 1, c.m_dBottom) << k.pos;
    EXPECT_EQ(static_cast<int>(want) + c.m_BodyRect.nOffY, c.m_BodyRect.dTop) << k.pos;
    EXPECT_EQ(static_cast<int>(want) + c.m_ShotRect.nOffY, c.m_ShotRect.dTop) << k.pos;
    EXPECT_EQ(static_cast<int>(want) >> 5, c.m_nCellTop) << k.pos;
    EXPECT_EQ(static_cast<int>(c.m_dBottom) >> 5, c.m_nCellBottom) << k.pos;
  }
}

TEST_F(MotionTest, TheCameraFollowsTheHeroUnlessTheViewScrollsOnItsOwn) {
  cPlayer& hero = AddHero(MakeChara());
  cScrollAxis& axis = m_lpScene->m_Scroll[0];
  hero.m_dX = 1000;
  hero.SyncPosX(*StageScene);
  EXPECT_EQ(1000 - (320 - (hero.m_nWidth >> 1)), axis.Pos());
  hero.m_dX = 330;
  hero.SyncPosX(*StageScene);
  EXPECT_EQ(320, axis.Pos());  // the lower limit
  hero.m_dX = 1590;
  hero.SyncPosX(*StageScene);
  EXPECT_EQ(1600 - 640, axis.Pos());  // the upper limit
  // Scrolling on its own: the view stays, and a flying hero stays inside the view's limits.
  m_lpScene->m_Scroll[0].SetAutoScroll(true, m_lpScene->m_Scroll[0].AutoSpeed());
  axis.MoveTo(500);
  axis.SetViewLimits(500, 1140);
  hero.SetFlyKind(*StageScene, 1, 0);
  hero.m_dX = 450;
  hero.SyncPosX(*StageScene);
  EXPECT_EQ(500, axis.Pos());
  EXPECT_EQ(500, hero.m_dX);
  hero.m_dX = 1200;
  hero.SyncPosX(*StageScene);
  EXPECT_EQ(1140 - hero.m_nWidth, hero.m_dX);
  // A walking hero is held only by the stage's bounds.
  hero.SetFlyKind(*StageScene, 0, 0);
  hero.m_dX = 450;
  EXPECT_EQ(1, hero.SyncPosX(*StageScene));
  EXPECT_EQ(450, hero.m_dX);
}

TEST_F(MotionTest, KnockbackSpeeds) {
  const struct {
    int nLevel, nStrength;
    double dx, dy;
  } cases[] = {{10, 2, 10, 0}, {1, 4, -3, 1}, {3, -2, 0, 5}, {1, 0, 1, 1}, {1, 5, 0, 0}};
  for (const auto& k : cases) {
    SetLevel(k.nLevel);
    double vx = 9, vy = 9;
    KnockbackVelocity(*StageScene, &vx, &vy, k.nStrength, k.dx, k.dy);
    if (k.nStrength == 0) {
      EXPECT_EQ(9, vx);
      continue;
    }
    const double f = std::fabs(k.dx) + std::fabs(k.dy), G = k.nLevel;
    auto want = [&](double c) {
      return c > 0 ? (std::sqrt(1 + 128 * G * c) - 1) / (2 * G) : c < 0 ? -(std::sqrt(1 - 128 * G * c) - 1) / (2 * G) : 0.0;
    };
    EXPECT_DOUBLE_EQ(f == 0 ? 0 : want(k.dx * k.nStrength / f), vx) << k.nStrength;
    EXPECT_DOUBLE_EQ(f == 0 ? 0 : want(k.dy * k.nStrength / f), vy) << k.nStrength;
  }
  SetLevel(10);
  double vx, vy;
  KnockbackVelocity(*StageScene, &vx, &vy, 2, 10, 0);
  EXPECT_DOUBLE_EQ((std::sqrt(2561.0) - 1) / 20, vx);
}

// The vertical knock-back step acts only while a knock-back runs: on the step it has run
// out the vertical speed and the knock-back last applied stay as they are.
TEST_F(MotionTest, TheVerticalKnockbackStepActsOnlyWhileItRuns) {
  const struct {
    int nFlight;
    double dImposed, dPrev, dVY, dWantVY, dWantPrev;
  } cases[] = {
      {0, 0, -0.5, 2, 2, -0.5},
      {0, -1, -0.5, 2, 1.5, -1},
      {2, 0, -0.5, 2, 2, -0.5},
      {2, -1, 0, 2, 1, -1},
  };
  for (const auto& k : cases) {
    cChara c = Box(k.nFlight);
    c.m_dY = 800;
    c.m_dImposedY = k.dImposed;
    c.m_dPrevImposedY = k.dPrev;
    c.m_dVY = k.dVY;
    c.MoveY(*StageScene);
    EXPECT_DOUBLE_EQ(k.dWantVY, c.m_dVY) << k.nFlight << " " << k.dImposed;
    EXPECT_DOUBLE_EQ(k.dWantPrev, c.m_dPrevImposedY) << k.nFlight << " " << k.dImposed;
  }
}

TEST_F(MotionTest, AimingAndFleeing) {
  double vx = 0, vy = 0;
  int dir = -1;
  // A negative speed flees diagonally from a point on the left.
  EXPECT_EQ(0, AimVelocity(*StageScene, &vx, &vy, &dir, nullptr, 100, 100, 50, 100, -2, 0, 0, 0));
  EXPECT_DOUBLE_EQ(2 * 0.7071067811865476, vx);
  EXPECT_DOUBLE_EQ(2 * 0.7071067811865476, vy);
  EXPECT_EQ(2, dir);
  // Straight only: a negative speed aims backwards along the line.
  AimVelocity(*StageScene, &vx, &vy, &dir, nullptr, 100, 100, 50, 100, -2, 0, 1, 0);
  EXPECT_DOUBLE_EQ(2, vx);
  // Toward (103, 104) at speed 10: the unit vector times 10, arrived within one step.
  EXPECT_EQ(1, AimVelocity(*StageScene, &vx, &vy, &dir, nullptr, 100, 100, 103, 104, 10, 0, 0, 1));
  EXPECT_DOUBLE_EQ(6, vx);
  EXPECT_DOUBLE_EQ(8, vy);
  EXPECT_EQ(0, AimVelocity(*StageScene, &vx, &vy, &dir, nullptr, 100, 100, 130, 140, 10, 0, 0, 1));
  EXPECT_EQ(1, AimVelocityX(*StageScene, &vx, &vy, &dir, nullptr, 100, 95, 6, 0, 1));
  EXPECT_EQ(-6, vx);
  EXPECT_EQ(1, dir);
}

// A target carried with the scrolling view is led; where no speed can meet it the plain
// aimed velocity is kept.
TEST_F(MotionTest, LeadAimOnAScrollingView) {
  cChara target = Box(1);
  target.m_bScrollSync = 1;
  m_lpScene->m_Scroll[0].SetAutoScroll(true, 1.0);
  double vx = 0, vy = 0;
  int dir = 0;
  AimVelocity(*StageScene, &vx, &vy, &dir, &target, 0, 0, 30, 40, 5, 0, 0, 0);
  EXPECT_NEAR(5, std::sqrt(vx * vx + vy * vy), 1e-9);  // the speed is kept
  // It meets the moving point: both reach (30 + t, 40) at the same time t.
  const double t = 40 / vy;
  EXPECT_NEAR(30 + t * 1.0, vx * t, 1e-9);
  // Faster than the shot can go: no root.
  m_lpScene->m_Scroll[0].SetAutoScroll(true, 50.0);
  EXPECT_EQ(0, AimVelocity(*StageScene, &vx, &vy, &dir, &target, 0, 0, -30, -40, 5, 0, 0, 1));
  EXPECT_DOUBLE_EQ(-3, vx);
  EXPECT_DOUBLE_EQ(-4, vy);
  // The compatibility option adds the scrolling instead.
  m_System.m_bCompatAutoScroll = 1;
  AimVelocity(*StageScene, &vx, &vy, &dir, &target, 0, 0, -30, -40, 5, 0, 0, 0);
  EXPECT_DOUBLE_EQ(47, vx);
}

TEST_F(MotionTest, NearestCharacterByRange) {
  cEdChara rec = MakeChara();
  std::vector<cCharaBase*> list;
  const struct {
    int x, bOnScreen, bDead, nInvincible;
  } charas[] = {{50, 0, 0, 0}, {300, 1, 0, 0}, {20, 1, 1, 0}, {10, 1, 0, 2}, {500, 1, 0, 0}};
  for (const auto& k : charas) {
    cChara& c = AddChara(rec, 10 + static_cast<int>(list.size()));
    c.m_nScrLeft = k.x;
    c.m_nScrTop = 0;
    c.m_bPresent = 1;
    c.m_bOnScreen = k.bOnScreen;
    c.m_bDead = k.bDead;
    c.m_Def.m_cInvincible = static_cast<int8_t>(k.nInvincible);
    list.push_back(&c);
  }
  NEARESTFILTER none, inv2;
  inv2.bExcludeInvincible2 = 1;
  EXPECT_EQ(list[3], FindNearest(0, 0, list, NEAREST_ONSCREEN_FIRST, none));
  EXPECT_EQ(list[1], FindNearest(0, 0, list, NEAREST_ONSCREEN_FIRST, inv2));
  EXPECT_EQ(list[0], FindNearest(0, 0, list, NEAREST_ALL, inv2));
  EXPECT_EQ(list[1], FindNearest(0, 0, list, NEAREST_ONSCREEN, inv2));
  // Off screen only when nothing on screen is left.
  for (int i : {1, 3, 4}) list[i]->m_bOnScreen = 0;
  EXPECT_EQ(list[0], FindNearest(0, 0, list, NEAREST_ONSCREEN_FIRST, inv2));
  EXPECT_EQ(nullptr, FindNearest(0, 0, list, NEAREST_ONSCREEN, inv2));
  list[0]->m_bPresent = 0;
  EXPECT_EQ(list[1], FindNearest(0, 0, list, NEAREST_ALL, inv2));
  EXPECT_EQ(list[0], FindFirst(list, inv2));  // present or not
  NEARESTFILTER byId;
  byId.bById = 1;
  byId.nCharaId = 7;
  list[4]->m_Def.m_cCharaId = 7;
  EXPECT_EQ(list[4], FindNearest(0, 0, list, NEAREST_ALL, byId));
  byId.bExcludeId = 1;
  byId.nExcludeId = list[4]->m_nId;
  EXPECT_EQ(nullptr, FindNearest(0, 0, list, NEAREST_ALL, byId));
}

TEST_F(MotionTest, RemovalAndInsideTests) {
  cChara c = Box();
  cEdVanishArea left;
  left.m_bOn[cEdVanishArea::LEFT] = 1;
  left.m_nMargin[cEdVanishArea::LEFT] = 2;
  c.m_dX = 200;
  c.ClampAxisX(*StageScene, 7);
  c.m_dY = 500;
  c.ClampAxisY(*StageScene, 7);
  EXPECT_TRUE(c.IsOutOfRange(*StageScene, left));  // right edge <= 320 - 64
  c.m_bOnScreen = 1;
  EXPECT_FALSE(c.IsOutOfRange(*StageScene, left));  // never while on screen
  c.m_bOnScreen = 0;
  c.m_dX = 300;
  c.ClampAxisX(*StageScene, 7);
  EXPECT_FALSE(c.IsOutOfRange(*StageScene, left));
  c.m_dX = 0;
  c.ClampAxisX(*StageScene, 7);
  EXPECT_TRUE(c.IsOutOfRange(*StageScene, cEdVanishArea()));  // at the edge of the play area
  EXPECT_TRUE(c.IsInsideStage(*StageScene, 1));
  EXPECT_FALSE(c.IsInsideStage(*StageScene, 0));
  c.m_dX = 400;
  c.ClampAxisX(*StageScene, 7);
  EXPECT_TRUE(c.IsInsideStage(*StageScene, 0));
  EXPECT_TRUE(c.IsOnScreen(*StageScene));
  c.m_dX = 320 + 640;
  c.ClampAxisX(*StageScene, 7);
  EXPECT_FALSE(c.IsOnScreen(*StageScene));
  EXPECT_TRUE(c.IsInActionRange(*StageScene, 1, 0));
  EXPECT_TRUE(c.BoxOverlaps(c.m_dRight, 0, 5000, c.m_dY));
  EXPECT_FALSE(c.BoxOverlaps(c.m_dRight + 1, 0, 5000, 5000));
}

TEST_F(MotionTest, InRange) {
  // A box at 100 of width 20 (centre 110) against [c, d].
  const struct {
    double c, d, f, g;
    int bWhole, nWant;
  } cases[] = {
      {140, 150, 32, 32, 1, 1}, {160, 170, 32, 32, 1, 0},  // both sides: 68..152
      {60, 70, 32, 32, 1, 1},   {50, 60, 32, 32, 1, 0},
      {140, 150, 0, 32, 0, 1},  {60, 70, 0, 32, 0, 0},     // ahead only: 110..152
      {60, 70, 32, 0, 0, 1},    {140, 150, 32, 0, 0, 0},   // behind only: 68..110
      {115, 118, 0, 0, 1, 1},   {121, 130, 0, 0, 1, 0},    // no reach: the box itself
  };
  for (const auto& k : cases) EXPECT_EQ(k.nWant, InRange(100, 20, k.c, k.d, 0, k.f, k.g, k.bWhole)) << k.c << " " << k.f;
}

TEST_F(MotionTest, WaveStepAdvancesAndWraps) {
  SetLevel(2);
  double angle = 0;
  const double w = PLAY_DEG;
  EXPECT_DOUBLE_EQ(w * 10 * 1 / 2, WaveStep(*StageScene, 10, 1, angle, 180, 0));
  EXPECT_EQ(180, angle);
  WaveStep(*StageScene, 10, 1, angle, 600, 0);
  EXPECT_EQ(60, angle);  // 780 - 720
}

}  // namespace
}  // namespace play_test
