// Characters against the block grid and the view.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "game/play/scene/stagescene.h"
#include "model/behaviour_condvocab.h"
#include "tests/game_play/contact_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {
namespace {

// Stage row 10 (dots 640 to 671) is the floor; stage column 8 (dots 576 to 607) a wall.
enum { FLOOR_TOP = 640, WALL_LEFT = 576, WALL_RIGHT = 607 };

class BlockContactTest : public ContactTest {
 protected:
  void Floor(int nValue) {
    for (int c = 0; c < 20; ++c) SetCell(c, 10, nValue);
  }
  void Wall(int nValue) {
    for (int r = 0; r < 10; ++r) SetCell(8, r, nValue);
  }
  cCharaBase& Mover(int nControl) {
    if (nControl == 0) return AddHero(Watched(MakeChara()));
    cEdChara rec = Watched(MakeChara());
    rec.m_cControl = 1;
    return AddChara(rec, 2);
  }
  void Clear() {
    m_lpScene->Player().clear();
    ClearCharas();
  }
};

uint64_t DoubleBits(double d) {
  uint64_t n;
  std::memcpy(&n, &d, sizeof n);
  return n;
}

// The landing's remainder must match the library's fmod bit for bit, zero signs included.
TEST(DotsIntoCellTest, MatchesFmodToTheBit) {
  using lim = std::numeric_limits<double>;
  const double kEdges[] = {0.0, 1.0, 31.0, 31.5, 32.0, 33.0, 63.999, 64.0, 639.0, 639.6, 640.0, 643.25, 1e-3,
                           lim::denorm_min(), lim::min(), lim::min() * 31, lim::min() * 33, lim::epsilon(),
                           std::nextafter(32.0, 0.0), std::nextafter(32.0, 64.0), std::nextafter(64.0, 0.0),
                           4503599627370495.5, 4503599627370496.0, 9007199254740993.0, 1e15 + 0.25, 1e17, 1e300,
                           lim::max(), 32.0 * 1024 * 1024 * 1024 * 1024 - 0.5};
  for (double e : kEdges)
    for (double x : {e, -e})
      EXPECT_EQ(DoubleBits(std::fmod(x, 32.0)), DoubleBits(DotsIntoCell(x))) << x;
  // Positions on and around the stage, in steps that are and are not exact in binary.
  for (int k = -20000; k <= 20000; ++k)
    for (double x : {k * 0.0625, k * 0.1, k * 1.7 + 0.3})
      ASSERT_EQ(DoubleBits(std::fmod(x, 32.0)), DoubleBits(DotsIntoCell(x))) << x;
  // A spread of bit patterns over every exponent.
  uint64_t n = 12345;
  for (int i = 0; i < 200000; ++i) {
    n = n * 6364136223846793005ULL + 1442695040888963407ULL;
    double x;
    std::memcpy(&x, &n, sizeof x);
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(DoubleBits(std::fmod(x, 32.0)), DoubleBits(DotsIntoCell(x))) << x;
  }
  for (double x : {lim::infinity(), -lim::infinity(), lim::quiet_NaN()}) EXPECT_TRUE(std::isnan(DotsIntoCell(x))) << x;
}

TEST_F(BlockContactTest, FallingCharactersLandOnTheRowAboveTheFloor) {
  Floor(1);
  const struct {
    int nControl;
    double dBottom, dBottomAfter;
    bool bLands;
  } kCases[] = {
      {0, 639, 639, true},          // on the boundary: lands where it is
      {0, 639.6, 639, true},        // a fraction of a dot in: lifted by that fraction
      {0, 639.96, 639, true},
      {0, 643.25, 639, true},       // sunk in: lifted out, fraction and all
      {0, 638.9, 638.9, false},     // the row under the feet is still open
      {0, 630, 630, false},         // above the floor
      {1, 643.5, 639, true},
      {1, 600, 600, false},
  };
  for (const auto& k : kCases) {
    cCharaBase& c = Mover(k.nControl);
    Place(c, 450, k.dBottom - c.m_nHeight + 1);
    c.m_dVY = 1.5;
    c.m_bAirborne = c.m_bJumping = 1;
    Forget(c);
    EXPECT_EQ(0, CheckVerticalBlocks(*StageScene, c));
    EXPECT_DOUBLE_EQ(k.dBottomAfter, c.m_dBottom) << k.nControl << " " << k.dBottom;
    EXPECT_EQ(k.bLands, (c.m_nTouch & TOUCH_DOWN) != 0) << k.dBottom;
    EXPECT_EQ(k.bLands, c.m_dVY == 0) << k.dBottom;
    EXPECT_EQ(!k.bLands, c.m_bJumping == 1) << k.dBottom;
    EXPECT_EQ(k.bLands, c.m_nBlockUnder >= 0);
    for (int t : {9, 13, 15}) EXPECT_EQ(k.bLands, Fired(c, t)) << t;
    EXPECT_FALSE(Fired(c, 14));
    EXPECT_EQ(k.bLands, IsStanding(*StageScene, c));
    Clear();
  }
}

TEST_F(BlockContactTest, SideWallsStopTheCharacterAtTheirEdge) {
  Wall(1);
  const struct {
    double dX, dVX;
    int nFlag, nTrigger;
    double dRightAfter, dLeftAfter;
  } kCases[] = {
      {WALL_LEFT - 16 + 5, 2, TOUCH_RIGHT, 12, WALL_LEFT - 1, -1},  // walked into it from the left
      {WALL_RIGHT - 3, -2, TOUCH_LEFT, 11, -1, WALL_RIGHT + 1},     // from the right
      {WALL_LEFT - 16, 2, 0, 0, WALL_LEFT - 1, -1},                 // touching is not inside
  };
  for (const auto& k : kCases) {
    cPlayer& h = static_cast<cPlayer&>(Mover(0));
    ASSERT_EQ(16, h.m_nWidth);
    Place(h, k.dX, 400);
    h.m_dVX = k.dVX;
    h.m_dPushX = k.dVX;
    Forget(h);
    EXPECT_EQ(0, CheckSideBlocks(*StageScene, h));
    EXPECT_EQ(k.nFlag, h.m_nTouch) << k.dX;
    if (k.dRightAfter >= 0) {
      EXPECT_DOUBLE_EQ(k.dRightAfter, static_cast<int>(h.m_dRight)) << k.dX;
    }
    if (k.dLeftAfter >= 0) {
      EXPECT_DOUBLE_EQ(k.dLeftAfter, static_cast<int>(h.m_dX)) << k.dX;
    }
    EXPECT_EQ(k.nFlag != 0, h.m_dPushX == 0);
    for (int t : {11, 12}) EXPECT_EQ(t == k.nTrigger, Fired(h, t)) << t;
    EXPECT_EQ(k.nFlag != 0, Fired(h, 10));
    Clear();
  }
}

TEST_F(BlockContactTest, DeadlyBlocksKillOnlyHeroesAndCeilingsStopTheRise) {
  const struct {
    int nControl, nMoveKind, nValue;
    int nResult, nTouch;
  } kCases[] = {
      {0, FLY_OFF, 2, CHECK_DIES, 0},
      {1, FLY_OFF, 2, 0, TOUCH_DOWN},   // a computer character is only stopped
      {0, FLY_OFF, 1, 0, TOUCH_DOWN},
      {0, FLY_THROUGH, 1, 0, 0},
      {0, FLY_THROUGH, 2, 0, 0},
      {0, FLY_DEADLY, 1, CHECK_DIES, 0},
      {1, FLY_DEADLY, 1, CHECK_DIES, 0},
      {0, FLY_SOLID, 1, 0, TOUCH_DOWN},
  };
  for (const auto& k : kCases) {
    ClearCells();
    Floor(k.nValue);
    cCharaBase& c = Mover(k.nControl);
    c.SetMoveKind(k.nMoveKind);
    Place(c, 450, 642 - c.m_nHeight);
    c.m_dVY = 1;
    EXPECT_EQ(k.nResult, CheckVerticalBlocks(*StageScene, c)) << k.nControl << k.nMoveKind << k.nValue;
    EXPECT_EQ(k.nTouch, c.m_nTouch) << k.nControl << k.nMoveKind << k.nValue;
    Clear();
  }
  // A ceiling: the head is put under it and the jump is over.
  ClearCells();
  for (int c = 0; c < 20; ++c) SetCell(c, 5, 1);  // dots 480 to 511
  cCharaBase& c = Mover(0);
  Place(c, 450, 509.5);
  c.m_dVY = -3;
  c.m_bJumping = 1;
  EXPECT_EQ(0, CheckVerticalBlocks(*StageScene, c));
  EXPECT_EQ(TOUCH_UP, c.m_nTouch);
  EXPECT_DOUBLE_EQ(512.5, c.m_dY);
  EXPECT_EQ(1, c.m_bBlockA);
  EXPECT_EQ(1, c.m_bRiseEnded);
  EXPECT_TRUE(Fired(c, 14));
}

TEST_F(BlockContactTest, WalkingOffALedgeFallsAfterEightFrames) {
  SetLevel(2);
  const struct {
    int nControl, bRiding;
    int nFalling, nMarker;
  } kCases[] = {{0, 0, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 0}};
  for (const auto& k : kCases) {
    cCharaBase& c = Mover(k.nControl);
    Place(c, 450, 400);
    c.m_bAirborne = 0;
    c.m_bRiding = k.bRiding;
    for (int i = 1; i < 16; ++i) CheckFloorAndCeiling(*StageScene, c);
    EXPECT_EQ(0, c.m_bAirborne);
    CheckFloorAndCeiling(*StageScene, c);
    EXPECT_EQ(k.nFalling, c.m_bAirborne) << k.nControl << k.bRiding;
    EXPECT_EQ(k.nMarker, c.m_bBlockB) << k.nControl << k.bRiding;
    EXPECT_EQ(16, c.m_nAirSteps);
    Clear();
  }
}

TEST_F(BlockContactTest, AViewThatMovesOnItsOwnHoldsTheHero) {
  const struct {
    int bAutoX, bAutoY, nMoveKind;
    double x, y;
    int nResult, nTouch;
    double dX, dY;
  } kCases[] = {
      {1, 0, FLY_OFF, 300, 400, 0, TOUCH_LEFT, 320, 400},
      {1, 0, FLY_OFF, 960 - 4, 400, 0, TOUCH_RIGHT, 960 - 16 - 1, 400},
      {0, 1, FLY_OFF, 400, 320 + 470, CHECK_DIES, TOUCH_DOWN, 400, 800 - 24 - 1},
      {0, 0, FLY_SOLID, 400, 320 + 470, 0, TOUCH_DOWN, 400, 800 - 24 - 1},
      {0, 0, FLY_OFF, 300, 320 + 470, 0, 0, 300, 790},  // a view that follows: nothing
      {0, 1, FLY_OFF, 400, 300, 0, TOUCH_UP, 400, 320},
  };
  for (const auto& k : kCases) {
    m_lpScene->m_Scroll[0].SetAutoScroll(k.bAutoX, m_lpScene->m_Scroll[0].AutoSpeed());
    m_lpScene->m_Scroll[1].SetAutoScroll(k.bAutoY, m_lpScene->m_Scroll[1].AutoSpeed());
    cPlayer& h = static_cast<cPlayer&>(Mover(0));
    h.SetMoveKind(k.nMoveKind);
    Place(h, k.x, k.y);
    const int r = ClampToScreenX(*StageScene, h) + ClampToScreenY(*StageScene, h);
    EXPECT_EQ(k.nResult, r) << k.x << " " << k.y;
    EXPECT_EQ(k.nTouch, h.m_nTouch) << k.x << " " << k.y;
    EXPECT_DOUBLE_EQ(k.dX, h.m_dX);
    EXPECT_DOUBLE_EQ(k.dY, h.m_dY);
    EXPECT_DOUBLE_EQ(h.m_dX + h.m_nWidth - 1, h.m_dRight);
    Clear();
  }
}

TEST_F(BlockContactTest, APlaceIsBlockedByAnyCornerOrABlockCharacter) {
  SetCell(5, 5, 1);  // dots 480 to 511
  cEdChara blockRec = MakeChara();
  blockRec.m_cBlock = 1;
  cChara& b = AddChara(blockRec, 7);
  b.m_bPresent = 1;
  Place(b, 700, 400);
  const struct {
    double x, y;
    int nMoveKind, nBlocked;
  } kCases[] = {
      {470, 470, FLY_OFF, 1},   // bottom-right corner in the block
      {511, 511, FLY_OFF, 1},   // top-left corner on its last dot
      {512, 470, FLY_OFF, 0},
      {470, 470, FLY_THROUGH, 0},
      {690, 390, FLY_OFF, 1},   // over the block character
      {690, 390, FLY_THROUGH, 0},
  };
  for (const auto& k : kCases) {
    cCharaBase& c = Mover(0);
    c.SetMoveKind(k.nMoveKind);
    Place(c, k.x, k.y);
    EXPECT_EQ(k.nBlocked, IsPlaceBlocked(*StageScene, c)) << k.x << " " << k.y << " " << k.nMoveKind;
    m_lpScene->Player().clear();
  }
}

TEST_F(BlockContactTest, HelpersOfTheStep) {
  SetLevel(4);
  const struct {
    double dFrom, dTo;
  } kDecay[] = {{0.6, 0.35}, {0.1, 0}, {-0.1, 0}, {-1.0, -0.75}, {0, 0}};
  cCharaBase& c = Mover(1);
  for (const auto& k : kDecay) {
    c.m_dImposedX = c.m_dImposedY = k.dFrom;
    DecayKnockbackX(*StageScene, c);
    DecayKnockbackY(*StageScene, c);
    EXPECT_DOUBLE_EQ(k.dTo, c.m_dImposedX) << k.dFrom;
    EXPECT_DOUBLE_EQ(k.dTo, c.m_dImposedY) << k.dFrom;
  }
  // Gravity only for a walker that is free to fall.
  const struct {
    int bFlying, bRiding, bHold;
    double dImposedY, dGain;
  } kGravity[] = {{0, 0, 0, 0, 0.025}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, -1, 0}, {0, 0, 0, 1, 0.025}};
  for (const auto& k : kGravity) {
    c.m_bFlying = k.bFlying;
    c.m_bRiding = k.bRiding;
    c.m_bGravityHold = k.bHold;
    c.m_dImposedY = k.dImposedY;
    c.m_dVY = 1;
    ApplyGravity(*StageScene, c);
    EXPECT_DOUBLE_EQ(1 + k.dGain, c.m_dVY);
  }
  // The saved box comes back without the integer box.
  Place(c, 100, 200);
  SavePosition(c);
  Place(c, 130, 250);
  RestorePosition(c);
  EXPECT_DOUBLE_EQ(100, c.m_dX);
  EXPECT_DOUBLE_EQ(200 + c.m_nHeight - 1, c.m_dBottom);
  EXPECT_EQ(130 >> 5, c.m_nCellLeft);
  // Squeezed: both sides of one axis.
  const struct {
    int nTouch;
    bool bSqueezed;
  } kSqueeze[] = {{TOUCH_LEFT | TOUCH_RIGHT, true}, {TOUCH_UP | TOUCH_DOWN, true}, {TOUCH_LEFT | TOUCH_DOWN, false}, {0, false}};
  for (const auto& k : kSqueeze) {
    c.m_nTouch = k.nTouch;
    EXPECT_EQ(k.bSqueezed, IsSqueezed(c));
  }
  c.m_nTouch = 15;
  ClearContactFlags(c);
  EXPECT_EQ(0, c.m_nTouch);
}

// A giant character samples its edges at every unscaled cell; the highest value wins,
// and along a floor the point nearest the middle.
TEST_F(BlockContactTest, EdgeScansOfGiantCharacters) {
  cCharaBase& c = Mover(1);
  c.m_Def.m_cGiant = 2;
  c.SetScale(*StageScene, 2, 1);
  Place(c, 320, 320);  // grid cell (10, 10)
  const int w0 = c.m_nBaseWidth, h0 = c.m_nBaseHeight;
  ASSERT_EQ(2 * w0, c.m_nWidth);
  const double y = c.m_dBottom;
  const struct {
    std::vector<std::pair<double, int>> cells;  // x on the bottom edge: value
    double dWinnerX;
  } kCases[] = {
      {{{320, 1}, {320.0 + 2 * (w0 - 1), 1}}, 320.0 + 2 * (w0 - 1)},  // nearer the middle
      {{{320, 2}, {320.0 + 2 * (w0 - 1), 1}}, 320},
      {{{320.0 + (w0 - 1), 1}}, 320.0 + (w0 - 1)},
  };
  for (const auto& k : kCases) {
    ClearCells();
    for (const auto& p : k.cells) Scene().SetBlock(GridIndex(static_cast<int>(p.first) >> 5, static_cast<int>(y) >> 5), p.second);
    const int nWinner = GridIndex(static_cast<int>(k.dWinnerX) >> 5, static_cast<int>(y) >> 5);
    EXPECT_EQ(nWinner, FindEdgeCell(*StageScene, c, c.m_dX, y, c.m_dRight, y));
  }
  // Down the left edge: top, middle and bottom sample points.
  ClearCells();
  Scene().SetBlock(GridIndex(10, (320 + 2 * (h0 - 1)) >> 5), 1);
  EXPECT_EQ(GridIndex(10, (320 + 2 * (h0 - 1)) >> 5), FindEdgeCell(*StageScene, c, c.m_dX, c.m_dY, c.m_dX, c.m_dBottom));
}

// A block cell whose appearance conditions hold, fail, or that has none (plain). Each
// asking reads a common variable past the end (common variable 0 is 7), which reports a line.
enum { PLAIN = 0, HOLDS = 1, FAILS = 2 };
void SetCondCell(cTestScene& scene, int nIndex, int nValue, int nCond) {
  scene.SetBlock(nIndex, nValue);
  cStageCell& cell = StageScene->m_Grid.Cell(nIndex);
  cell.m_vCond.clear();
  if (nCond == PLAIN) return;
  cEdCond cond;
  cond.m_cKind = COND_COMMON_VAR;
  cond.m_sNumber = 9999;
  cond.m_nValue = nCond == HOLDS ? 7 : 8;
  cell.m_vCond.push_back(cond);
}

// A block's appearance conditions are asked at every scanned point on it, and once more
// when its cell is the one the scan settles on; what the check does follows their answer.
// A contact under 0 never wins a scan: the first point's cell then stands.
TEST_F(BlockContactTest, AppearanceConditionsAreAskedAtEveryPointAndAgainForTheCellChosen) {
  const struct {
    const char* lpName;
    int nFirst, nFirstCond, nSecond, nSecondCond;
    bool bStops;
    size_t nAsked;
  } kCases[] = {
      {"first appears", 1, HOLDS, 0, PLAIN, true, 2},
      {"first stays away", 1, FAILS, 0, PLAIN, false, 2},
      {"plain first wins", 1, PLAIN, 1, HOLDS, true, 1},
      {"second appears", 0, PLAIN, 1, HOLDS, true, 2},
      {"second stays away", 0, PLAIN, 1, FAILS, false, 1},
      {"both conditional", 1, HOLDS, 1, HOLDS, true, 3},
      {"negative contacts", -3, PLAIN, -2, PLAIN, true, 0},
      {"negative first with conditions", -3, HOLDS, -2, PLAIN, true, 2},
      {"negative first away", -3, FAILS, -2, PLAIN, false, 2},
      {"negative second", 0, PLAIN, -2, HOLDS, false, 1},
  };
  StageScene->m_vCommonVars[0] = 7;
  const auto setCell = [&](int nIndex, int nValue, int nCond) { SetCondCell(Scene(), nIndex, nValue, nCond); };
  for (bool bFloor : {false, true}) {
    for (const auto& k : kCases) {
      Place(Mover(0), 32, 32);  // the executor of the conditions, far from the cells
      cCharaBase& c = Mover(1);
      // Across cells 10 and 11 both ways, or resting on row 11 for the floor.
      Place(c, 352 - c.m_nBaseWidth / 2, bFloor ? 352 - c.m_nBaseHeight : 352 - c.m_nBaseHeight / 2);
      const int x = static_cast<int>(c.m_dX) >> 5, y = static_cast<int>(c.m_dY) >> 5;
      ASSERT_EQ(10, x);
      const int nBelow = (static_cast<int>(c.m_dBottom) + 1) >> 5;
      const int x2 = static_cast<int>(c.m_dX + c.m_nBaseWidth - 1) >> 5;
      const int y2 = static_cast<int>(c.m_dY + c.m_nBaseHeight - 1) >> 5;
      ASSERT_EQ(11, x2);
      ASSERT_EQ(bFloor ? 10 : 11, y2);
      ClearCells();
      setCell(bFloor ? GridIndex(x, nBelow) : GridIndex(x, y), k.nFirst, k.nFirstCond);
      setCell(bFloor ? GridIndex(x2, nBelow) : GridIndex(x, y2), k.nSecond, k.nSecondCond);
      const double dY = c.m_dY, dX = c.m_dX;
      testing_support::ReportCapture report;
      if (bFloor) {
        c.m_dVY = 1;
        EXPECT_EQ(0, CheckFloorAndCeiling(*StageScene, c)) << k.lpName;
        EXPECT_EQ(k.bStops, (c.m_nTouch & TOUCH_DOWN) != 0) << k.lpName;
        EXPECT_EQ(k.bStops, c.m_dVY == 0) << k.lpName;
      } else {
        EXPECT_EQ(0, CheckSideBlocks(*StageScene, c)) << k.lpName;
        EXPECT_EQ(k.bStops, (c.m_nTouch & TOUCH_LEFT) != 0) << k.lpName;
        EXPECT_EQ(k.bStops, c.m_dX != dX) << k.lpName;
      }
      EXPECT_EQ(dY, c.m_dY) << k.lpName;
      EXPECT_EQ(k.nAsked, report.Lines().size()) << k.lpName << (bFloor ? " (floor)" : " (left)");
      Clear();
    }
  }
  // A size under 1 scans no point: the grid's first cell answers, conditions and all, to
  // each edge.
  for (const int nCond : {PLAIN, HOLDS, FAILS}) {
    Place(Mover(0), 32, 32);
    cCharaBase& c = Mover(1);
    Place(c, 320, 320);
    c.m_Def.m_cGiant = -1;
    ClearCells();
    setCell(0, 1, nCond);
    testing_support::ReportCapture report;
    EXPECT_EQ(0, CheckSideBlocks(*StageScene, c));
    EXPECT_EQ(nCond != FAILS, (c.m_nTouch & TOUCH_LEFT) != 0) << nCond;
    EXPECT_EQ(nCond != FAILS, (c.m_nTouch & TOUCH_RIGHT) != 0) << nCond;
    EXPECT_EQ(nCond == PLAIN ? 0u : 2u, report.Lines().size()) << nCond;
    Clear();
  }
}

// The placement test asks the four corners of the box and then the corner that won once
// more, conditions and all, as the edge scans do; a contact under 0 never wins, so with
// every corner under 0 the first stands.
TEST_F(BlockContactTest, PlacementAsksCornerConditionsAsOften) {
  const struct {
    const char* lpName;
    int nFirst, nFirstCond, nMiddle, nLast, nLastCond;
    bool bBlocked;
    size_t nAsked;
    int nContact;  // of the corner that won
  } kCases[] = {
      {"first appears", 1, HOLDS, 0, 0, PLAIN, true, 2, 1},
      {"first stays away", 1, FAILS, 0, 0, PLAIN, false, 2, 0},
      {"last appears", 0, PLAIN, 0, 1, HOLDS, true, 2, 1},
      {"last stays away", 0, PLAIN, 0, 1, FAILS, false, 1, 0},
      {"both conditional", 1, HOLDS, 0, 1, HOLDS, true, 3, 1},
      {"a plain corner wins", 0, PLAIN, 1, 1, HOLDS, true, 1, 1},
      {"negative, an empty corner wins", -3, PLAIN, 0, -2, PLAIN, false, 0, 0},
      {"all negative: the first stands", -3, PLAIN, -1, -2, PLAIN, true, 0, -3},
      {"all negative, the first conditional", -3, HOLDS, -1, -2, PLAIN, true, 2, -3},
      {"all negative, the first away", -3, FAILS, -1, -2, PLAIN, false, 2, 0},
  };
  StageScene->m_vCommonVars[0] = 7;
  const auto setCell = [&](int nIndex, int nValue, int nCond) { SetCondCell(Scene(), nIndex, nValue, nCond); };
  for (const auto& k : kCases) {
    Place(Mover(0), 32, 32);
    cCharaBase& c = Mover(1);
    Place(c, 352 - c.m_nBaseWidth / 2, 352 - c.m_nBaseHeight / 2);
    const int x = static_cast<int>(c.m_dX) >> 5, y = static_cast<int>(c.m_dY) >> 5;
    const int x2 = static_cast<int>(c.m_dRight) >> 5, y2 = static_cast<int>(c.m_dBottom) >> 5;
    ASSERT_EQ(10, x);
    ASSERT_EQ(10, y);
    ASSERT_EQ(11, x2);
    ASSERT_EQ(11, y2);
    ClearCells();
    setCell(GridIndex(x, y), k.nFirst, k.nFirstCond);
    setCell(GridIndex(x2, y), k.nMiddle, PLAIN);
    setCell(GridIndex(x, y2), k.nMiddle, PLAIN);
    setCell(GridIndex(x2, y2), k.nLast, k.nLastCond);
    testing_support::ReportCapture report;
    EXPECT_EQ(k.bBlocked ? CHECK_BLOCKED : 0, IsPlaceBlocked(*StageScene, c)) << k.lpName;
    EXPECT_EQ(k.nAsked, report.Lines().size()) << k.lpName;
    EXPECT_EQ(k.nContact, CornerContact(*StageScene, c, c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom)) << k.lpName;
    Clear();
  }
}

}  // namespace
}  // namespace play_test
