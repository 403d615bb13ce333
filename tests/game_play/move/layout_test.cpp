// Formation start layouts. Every expected value below was worked out from the layout
// formulas by hand (a calculator, not this code) for a 32 x 32 user at screen (100, 200)
// with the view at (10.6, 3.4), 16 x 16 elements, a gap of 1 hbl and speed 2.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/play/move/layout.h"
#include "tests/game_play/shot_fixture.h"

namespace play_test {
namespace {

const double K = 0.7071067811865476;

class LayoutTest : public ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    SetScroll(10.6, 3.4);
    m_lpUser = &AddUser(2, 100, 200, 1);
    m_Rec = MakeShot(20);
    m_Rec.m_sFormationParam[0] = 1;
  }
  SHOTLAUNCH Start(int nDir, int nOffX = 0, int nOffY = 0) {
    SHOTLAUNCH l;
    l.nWidth = l.nHeight = 16;
    l.dSpeed = 2.0;
    l.nDir = nDir;
    l.nOffX = nOffX;
    l.nOffY = nOffY;
    return l;
  }
  cChara* m_lpUser = nullptr;
  cEdShot m_Rec;
};

struct LINEROW {
  int nCount, nDir, x, y, rx, ry;
  double vx, vy;
};

TEST_F(LayoutTest, LineAForEveryDirectionAndCount) {
  const double kv = K * 2;
  const LINEROW rows[] = {
      {2, 2, 95, 195, 0, 32, -2, 0},       {2, 3, 142, 195, 0, 32, 2, 0},      {2, 6, 102, 187, 32, 0, 0, -2},
      {2, 7, 102, 235, 32, 0, 0, 2},       {2, 8, 89, 205, 22, -22, -kv, -kv}, {2, 9, 89, 215, 22, 22, -kv, kv},
      {2, 10, 122, 182, 22, 22, kv, -kv},  {2, 11, 122, 238, 22, -22, kv, kv}, {3, 2, 95, 179, 0, 32, -2, 0},
      {3, 3, 142, 179, 0, 32, 2, 0},       {3, 6, 86, 187, 32, 0, 0, -2},      {3, 7, 86, 235, 32, 0, 0, 2},
      {3, 8, 78, 216, 22, -22, -kv, -kv},  {3, 9, 78, 204, 22, 22, -kv, kv},   {3, 10, 111, 171, 22, 22, kv, -kv},
      {3, 11, 111, 249, 22, -22, kv, kv},
  };
  for (const LINEROW& r : rows) {
    for (int bOffsets = 0; bOffsets < 2; ++bOffsets) {
      SCOPED_TRACE(testing::Message() << "count " << r.nCount << " code " << r.nDir << " offsets " << bOffsets);
      m_Rec.m_cCount = static_cast<int8_t>(r.nCount);
      SHOTLAUNCH l = Start(r.nDir, bOffsets ? 5 : 0, bOffsets ? -3 : 0);
      LayoutLineA(*m_lpScene, l, m_Rec, *m_lpUser);
      EXPECT_EQ(l.nStartX, r.x + (bOffsets ? 5 : 0));
      EXPECT_EQ(l.nStartY, r.y - (bOffsets ? 3 : 0));
      EXPECT_EQ(l.nRowX, r.rx);
      EXPECT_EQ(l.nRowY, r.ry);
      EXPECT_NEAR(l.dVX, r.vx, 1e-12);
      EXPECT_NEAR(l.dVY, r.vy, 1e-12);
    }
  }
}

TEST_F(LayoutTest, LineAToTheLeftCentresThreeShotsOnTheUser) {
  SetScroll(0, 0);
  PlaceAt(*m_lpUser, 100, 200);
  m_Rec.m_cCount = 3;
  SHOTLAUNCH l = Start(2);
  LayoutLineA(*m_lpScene, l, m_Rec, *m_lpUser);
  const int want[3][2] = {{85, 176}, {85, 208}, {85, 240}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l.nStartX + i * l.nRowX, want[i][0]);
    EXPECT_EQ(l.nStartY + i * l.nRowY, want[i][1]);
  }
  EXPECT_EQ(l.dVX, -2.0);
  EXPECT_EQ(l.dVY, 0.0);
}

TEST_F(LayoutTest, LineBStandsOnTheFootLineOnTheSideOfTravel) {
  // Start (x, y) facing right, then facing left; the row step is (0, -32) always.
  const struct {
    int nDir, xRight, xLeft;
  } rows[] = {{2, 95, 95}, {3, 142, 142}, {6, 142, 95}, {7, 142, 95},
              {8, 95, 95}, {9, 95, 95},   {10, 142, 142}, {11, 142, 142}};
  for (const auto& r : rows) {
    for (int nFacing = 1; nFacing >= 0; --nFacing) {
      SCOPED_TRACE(testing::Message() << "code " << r.nDir << " facing " << nFacing);
      m_lpUser->m_nFacing = nFacing;
      SHOTLAUNCH l = Start(r.nDir, 5, -3);
      LayoutLineB(*m_lpScene, l, m_Rec, *m_lpUser);
      EXPECT_EQ(l.nStartX, (nFacing ? r.xRight : r.xLeft) + 5);
      EXPECT_EQ(l.nStartY, 219 - 3);
      EXPECT_EQ(l.nRowX, 0);
      EXPECT_EQ(l.nRowY, -32);
    }
  }
}

TEST_F(LayoutTest, SingleAndCentreForEveryDirection) {
  const struct {
    int nDir, x, y;
  } rows[] = {{2, 95, 211}, {3, 142, 211}, {6, 118, 187}, {7, 118, 235},
              {8, 101, 194}, {9, 101, 227}, {10, 134, 194}, {11, 134, 227}};
  for (const auto& r : rows) {
    for (int bOffsets = 0; bOffsets < 2; ++bOffsets) {
      SCOPED_TRACE(testing::Message() << "code " << r.nDir << " offsets " << bOffsets);
      SHOTLAUNCH l = Start(r.nDir, bOffsets ? 5 : 0, bOffsets ? -3 : 0);
      LayoutSingle(*m_lpScene, l, m_Rec, *m_lpUser);
      EXPECT_EQ(l.nStartX, r.x + (bOffsets ? 5 : 0));
      EXPECT_EQ(l.nStartY, r.y - (bOffsets ? 3 : 0));
      SHOTLAUNCH c = Start(r.nDir, bOffsets ? 5 : 0, bOffsets ? -3 : 0);
      LayoutCentre(*m_lpScene, c, m_Rec, *m_lpUser);
      EXPECT_EQ(c.nStartX, 118 + (bOffsets ? 5 : 0));
      EXPECT_EQ(c.nStartY, 211 - (bOffsets ? 3 : 0));
    }
  }
}

// At the stage's left edge the sum is negative: truncating the whole sum rounds up,
// truncating the scroll first rounds down.
TEST_F(LayoutTest, WholeSumAndScrollFirstTruncationsDiffer) {
  PlaceAt(*m_lpUser, -5, 200);
  SHOTLAUNCH a = Start(2), s = Start(2);
  m_Rec.m_cCount = 1;
  LayoutLineA(*m_lpScene, a, m_Rec, *m_lpUser);
  LayoutSingle(*m_lpScene, s, m_Rec, *m_lpUser);
  EXPECT_EQ(a.nStartX, -9);
  EXPECT_EQ(s.nStartX, -10);
}

TEST_F(LayoutTest, RingPointsAtTheFourQuarters) {
  const struct {
    int nAngle, x, y;
  } rows[] = {{0, 94, 211}, {90, 118, 187}, {180, 142, 211}, {270, 118, 235}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.nAngle);
    SHOTLAUNCH l = Start(2);
    PlaceOnRing(*m_lpScene, l, *m_lpUser, r.nAngle);
    EXPECT_EQ(l.nStartX, r.x);
    EXPECT_EQ(l.nStartY, r.y);
  }
}

class ThunderTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    m_lpTarget = &AddUser(3, 300, 100, 0, 2);
    m_lpUser->SetTarget(m_lpTarget);
    m_Rec.m_sFormationParam[2] = 2;
  }
  cChara* m_lpTarget = nullptr;
};

TEST_F(ThunderTest, EveryDirectionWithThreeAndTwoColumns) {
  const double kv = K * 2;
  const struct {
    int nDir;
    int three[6], two[6];  // start x, y, row step x, y, column step x, y
    double vx, vy;
  } rows[] = {
      {2, {634, 79, -16, 0, 0, 32}, {634, 95, -16, 0, 0, 32}, -2, 0},
      {3, {10, 79, 16, 0, 0, 32}, {10, 95, 16, 0, 0, 32}, 2, 0},
      {6, {286, 467, 0, -16, 32, 0}, {302, 467, 0, -16, 32, 0}, 0, -2},
      {7, {286, 3, 0, 16, 32, 0}, {302, 3, 0, 16, 32, 0}, 0, 2},
      {8, {612, 449, -11, -11, 22, -22}, {623, 438, -11, -11, 22, -22}, -kv, -kv},
      {9, {404, -19, -11, 11, 22, 22}, {415, -8, -11, 11, 22, 22}, -kv, kv},
      {10, {-12, 397, 11, -11, 22, 22}, {-1, 408, 11, -11, 22, 22}, kv, -kv},
      {11, {188, 25, 11, 11, 22, -22}, {199, 14, 11, 11, 22, -22}, kv, kv},
  };
  for (const auto& r : rows) {
    for (int m = 3; m >= 2; --m) {
      SCOPED_TRACE(testing::Message() << "code " << r.nDir << " columns " << m);
      m_Rec.m_sFormationParam[1] = static_cast<int16_t>(m);
      SHOTLAUNCH l = Start(r.nDir);
      LayoutThunder(*m_lpScene, l, m_Rec, *m_lpUser);
      const int* w = m == 3 ? r.three : r.two;
      EXPECT_EQ(l.nStartX, w[0]);
      EXPECT_EQ(l.nStartY, w[1]);
      EXPECT_EQ(l.nRowX, w[2]);
      EXPECT_EQ(l.nRowY, w[3]);
      EXPECT_EQ(l.nColX, w[4]);
      EXPECT_EQ(l.nColY, w[5]);
      EXPECT_NEAR(l.dVX, r.vx, 1e-12);
      EXPECT_NEAR(l.dVY, r.vy, 1e-12);
    }
  }
}

TEST_F(ThunderTest, ColumnsSitOnAndAroundTheTargetsCentreLine) {
  // The target's centre is at stage y 100 + 16 + 3 = 119; element centres are 8 lower
  // than their tops.
  for (int m = 2; m <= 3; ++m) {
    m_Rec.m_sFormationParam[1] = static_cast<int16_t>(m);
    SHOTLAUNCH l = Start(2);
    LayoutThunder(*m_lpScene, l, m_Rec, *m_lpUser);
    std::vector<int> centres;
    for (int i = 0; i < m; ++i) centres.push_back(l.nStartY + i * l.nColY + 8);
    EXPECT_EQ(centres, m == 3 ? (std::vector<int>{87, 119, 151}) : (std::vector<int>{103, 135}));
  }
}

TEST_F(ThunderTest, AimAngleOnEachPath) {
  // Plain: rounded angle from (x, y) to the target's centre at stage (326, 119).
  const struct {
    int x, y, want;
  } rows[] = {{226, 19, 225}, {226, 169, 153}, {226, 79, 202}, {426, 119, 360}, {326, 19, 270}, {426, 120, 1}};
  SHOTLAUNCH l = Start(2);
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
    EXPECT_EQ(AimAngle(*m_lpScene, r.x, r.y, *m_lpUser, m_Rec, l), r.want);
  }
  // No target: the user's facing.
  m_lpUser->SetTarget(nullptr);
  m_lpUser->m_nFacing = 0;
  EXPECT_EQ(AimAngle(*m_lpScene, 0, 0, *m_lpUser, m_Rec, l), 0);
  m_lpUser->m_nFacing = 1;
  EXPECT_EQ(AimAngle(*m_lpScene, 0, 0, *m_lpUser, m_Rec, l), 180);
}

// The view scrolls down 3 dots a step and the target goes with it: a speed of 5 dots a
// step leaves at (4, 3) to meet it; the angle 216.87 is truncated, not rounded.
TEST_F(ThunderTest, AimAngleLeadsATargetCarriedByTheScroll) {
  m_lpScene->m_Scroll[1].SetAutoScroll(true, 3.0);
  m_lpTarget->m_bScrollSync = 1;
  m_Rec.m_sSpeed = 50;
  m_Rec.m_cEnlargement = 0;
  SHOTLAUNCH l = Start(2);
  l.dSpeed = 0;
  EXPECT_EQ(AimAngle(*m_lpScene, 226, 119, *m_lpUser, m_Rec, l), 216);
  EXPECT_NEAR(l.dSpeed, 5.0, 1e-12);
  EXPECT_EQ(m_Rec.m_cEnlargement, 1);  // the trial shot was launched from the record
  EXPECT_TRUE(m_lpTarget->m_vTargetedByShots.empty());
  // The same record following the scroll takes the plain path.
  m_Rec.m_bScrollSync = 1;
  EXPECT_EQ(AimAngle(*m_lpScene, 226, 119, *m_lpUser, m_Rec, l), 180);
}

TEST_F(LayoutTest, AngledLayoutsTurnTheVelocity) {
  m_Rec.m_cCount = 1;
  SHOTLAUNCH l = Start(2);
  l.nAngle = 90;
  LayoutLineAAngled(*m_lpScene, l, m_Rec, *m_lpUser);
  EXPECT_EQ(l.nStartX, 95);  // the position of the plain line
  EXPECT_NEAR(l.dVX, 0, 1e-12);
  EXPECT_NEAR(l.dVY, -2, 1e-12);
  // Position follows the angle: at 180 the single start is the ring's right point.
  m_Rec.m_bPositionByAngle = 1;
  SHOTLAUNCH s = Start(2, 5, -3);
  s.nAngle = 180;
  LayoutSingleAngled(*m_lpScene, s, m_Rec, *m_lpUser);
  EXPECT_EQ(s.nStartX, 142 + 5);
  EXPECT_EQ(s.nStartY, 211 - 3);
}

// With the position following the angle, the line is turned with the ring point: going
// up from the point above the user, going right from the point right of it. Which end is
// first depends on the sign of a sine or cosine that is 0 only in exact arithmetic, so
// the places are compared as a set.
TEST_F(LayoutTest, LineATurnedWithThePositionFollowingTheAngle) {
  m_Rec.m_bPositionByAngle = 1;
  m_Rec.m_cCount = 3;
  const struct {
    int nAngle;
    std::set<std::pair<int, int>> want;
    double vx, vy;
  } rows[] = {{90, {{91, 184}, {123, 184}, {155, 184}}, 0, -2}, {180, {{147, 176}, {147, 208}, {147, 240}}, 2, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.nAngle);
    SHOTLAUNCH l = Start(2, 5, -3);
    l.nAngle = r.nAngle;
    LayoutLineAAngled(*m_lpScene, l, m_Rec, *m_lpUser);
    std::set<std::pair<int, int>> got;
    for (int i = 0; i < 3; ++i) got.insert({l.nStartX + i * l.nRowX, l.nStartY + i * l.nRowY});
    EXPECT_EQ(got, r.want);
    EXPECT_NEAR(l.dVX, r.vx, 1e-12);
    EXPECT_NEAR(l.dVY, r.vy, 1e-12);
  }
}

}  // namespace
}  // namespace play_test
