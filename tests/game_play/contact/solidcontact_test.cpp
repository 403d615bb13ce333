// Characters against block characters: landing, riding, squeezing and being pushed.
#include "game/play/scene/stagescene.h"
#include "tests/game_play/contact_fixture.h"

namespace play_test {
namespace {

class SolidContactTest : public ContactTest {
 protected:
  cChara& Block(int nId, double x, double y) {
    cEdChara rec = Watched(MakeChara());
    rec.m_cBlock = 1;
    rec.m_cControl = 1;
    cChara& b = AddChara(rec, nId);
    b.m_bPresent = 1;
    Place(b, x, y);
    SavePosition(b);
    return b;
  }
  cCharaBase& Mover(int nControl) {
    if (nControl == 0) return AddHero(Watched(MakeChara()));
    cEdChara rec = Watched(MakeChara());
    rec.m_cControl = 1;
    cChara& c = AddChara(rec, 50);
    c.m_nWidth = 16;
    c.m_nHeight = 24;
    return c;
  }
  // Placed at (x, y) having come from (x, y0) this step.
  static void Move(cCharaBase& c, double x, double y0, double y) {
    Place(c, x, y0);
    SavePosition(c);
    Place(c, x, y);
  }
};

TEST_F(SolidContactTest, AFallingCharacterLandsOnTopAndRides) {
  for (int nControl : {0, 1}) {
    cChara& b = Block(7, 480, 480);
    cCharaBase& c = Mover(nControl);
    Move(c, 488, 455, 458);
    c.m_dVY = 3;
    c.m_bAirborne = c.m_bJumping = 1;
    EXPECT_EQ(0, SolidContact(c, *m_lpScene));
    EXPECT_DOUBLE_EQ(480 - 24, c.m_dY) << nControl;
    EXPECT_EQ(1, c.m_bRiding);
    EXPECT_EQ(7, c.m_nCarrierId);
    EXPECT_DOUBLE_EQ(480, c.m_dCarrierY);
    EXPECT_EQ(0, c.m_dVY);
    EXPECT_EQ(0, c.m_bAirborne);
    EXPECT_EQ(0, c.m_bJumping);
    EXPECT_EQ(nControl == 0, Fired(b, 16)) << nControl;
    EXPECT_TRUE(Fired(b, 17));
    EXPECT_TRUE(Fired(c, 5));
    EXPECT_TRUE(Fired(c, 6));
    m_lpScene->Player().clear();
    ClearCharas();
  }
}

TEST_F(SolidContactTest, SqueezedBetweenTwoBlockCharactersIsACrush) {
  Block(7, 448, 480);
  cChara& second = Block(8, 484, 480);
  cCharaBase& h = Mover(0);
  Move(h, 470, 484, 484);
  EXPECT_EQ(CHECK_DIES, SolidContact(h, *m_lpScene));
  // One of them alone only pushes.
  m_lpScene->EraseChara(&second);
  Move(h, 470, 484, 484);
  h.m_nTouch = 0;
  EXPECT_EQ(0, SolidContact(h, *m_lpScene));
  EXPECT_EQ(TOUCH_LEFT, h.m_nTouch);
  EXPECT_DOUBLE_EQ(479 + 1.5, h.m_dX);
  EXPECT_EQ(1, h.m_bPushed);
}

TEST_F(SolidContactTest, ARiderStaysLinkedWhileCloseAboveItsCarrier) {
  const struct {
    double dGap, dImposedY;
    int bStays;
  } kCases[] = {{0, 0, 1}, {4, 0, 1}, {5, 0, 0}, {8, 0, 0}, {0, -1, 0}, {0, 1, 1}};
  for (const auto& k : kCases) {
    cChara& b = Block(7, 480, 480);
    cCharaBase& h = Mover(0);
    const double y = 480 - 24 - k.dGap;
    Move(h, 488, y, y);
    h.m_bRiding = 1;
    h.m_nCarrierId = 7;
    h.m_dImposedY = k.dImposedY;
    h.m_nAirSteps = 3;
    b.m_dX += 2;  // the carrier moved: its new place is recorded
    b.ClampAxisX(*StageScene, 3);
    EXPECT_EQ(0, SolidContact(h, *m_lpScene));
    EXPECT_EQ(k.bStays, h.m_bRiding) << k.dGap << " " << k.dImposedY;
    EXPECT_EQ(!k.bStays, h.m_bPushed) << k.dGap;
    if (k.bStays) {
      EXPECT_DOUBLE_EQ(482, h.m_dCarrierX);
      EXPECT_EQ(0, h.m_nAirSteps);
    }
    m_lpScene->Player().clear();
    ClearCharas();
  }
}

// Pushed into a wall, a character is moved back out of it by at most 1.5 dots.
TEST_F(SolidContactTest, APushIntoAWallIsUndoneByAtMostOneAndAHalfDots) {
  for (int r = 0; r < 20; ++r) SetCell(5, r, 1);  // dots 480 to 511
  const struct {
    double dBlockX, dX;
  } kCases[] = {{433, 433 + 31 + 1.5 - 0.5}, {440, 440 + 31 + 1.5 - 1.5}};  // half a dot in, and 8
  for (const auto& k : kCases) {
    Block(7, k.dBlockX, 480);
    cCharaBase& h = Mover(0);
    Move(h, k.dBlockX + 25, 484, 484);
    EXPECT_EQ(0, SolidContact(h, *m_lpScene));
    EXPECT_NEAR(k.dX, h.m_dX, 1e-6) << k.dBlockX;
    m_lpScene->Player().clear();
    ClearCharas();
  }
}

// The block character's push and the wall's both stand: the hero is squeezed, and its
// place at the start of the step comes back.
TEST_F(SolidContactTest, AHeroPushedIntoAWallIsSqueezedBetweenThem) {
  for (int r = 0; r < 20; ++r) SetCell(5, r, 1);  // dots 480 to 511
  Block(7, 440, 480);
  cCharaBase& h = Mover(0);
  Move(h, 462, 484, 484);
  EXPECT_EQ(0, SolidContact(h, *m_lpScene));
  EXPECT_EQ(0, CheckSideBlocksAgain(*StageScene, h));
  EXPECT_EQ(TOUCH_LEFT | TOUCH_RIGHT, h.m_nTouch);
  EXPECT_TRUE(IsSqueezed(h));
  RestorePosition(h);
  EXPECT_DOUBLE_EQ(462, h.m_dX);
}

TEST_F(SolidContactTest, FlyingCharactersArePushedOutAlongTheShallowAxis) {
  const struct {
    int nMoveKind;
    double x, y;
    int nResult, nTouch;
    double dX, dY;
  } kCases[] = {
      {FLY_SOLID, 470, 484, 0, TOUCH_RIGHT, 480 - 16, 484},   // from the left
      {FLY_SOLID, 488, 460, 0, TOUCH_DOWN, 488, 480 - 24},    // from above
      {FLY_SOLID, 488, 510, 0, TOUCH_UP, 488, 512},           // from below
      {FLY_DEADLY, 470, 484, CHECK_DIES, TOUCH_RIGHT, 470, 484},
      {FLY_THROUGH, 470, 484, 0, 0, 470, 484},
  };
  for (const auto& k : kCases) {
    cChara& b = Block(7, 480, 480);
    cCharaBase& h = Mover(0);
    h.SetMoveKind(k.nMoveKind);
    Move(h, k.x, k.y, k.y);
    EXPECT_EQ(k.nResult, SolidContact(h, *m_lpScene)) << k.x << " " << k.y;
    EXPECT_EQ(k.nTouch, h.m_nTouch) << k.x << " " << k.y;
    EXPECT_DOUBLE_EQ(k.dX, h.m_dX);
    EXPECT_DOUBLE_EQ(k.dY, h.m_dY);
    EXPECT_EQ(k.nMoveKind != FLY_THROUGH, Fired(h, 5));
    (void)b;
    m_lpScene->Player().clear();
    ClearCharas();
  }
}

TEST_F(SolidContactTest, ARiderTakesItsCarriersMovement) {
  const struct {
    int nControl, nMoveKind;
    double dVX, dVY;
    bool b16, b17;
  } kCases[] = {{0, FLY_OFF, 1 + 3, -2, true, true}, {1, FLY_OFF, 1 + 3, -2, false, true}, {0, FLY_SOLID, 1, 0.5, false, false}};
  for (const auto& k : kCases) {
    cChara& b = Block(7, 480, 480);
    cCharaBase& r = Mover(k.nControl);
    r.SetMoveKind(k.nMoveKind);
    r.m_bRiding = 1;
    r.m_nCarrierId = 7;
    r.m_dCarrierX = 480;
    r.m_dCarrierY = 480;
    Place(b, 483, 478);
    r.m_dVX = 1;
    r.m_dVY = 0.5;
    Forget(b);
    EXPECT_EQ(0, CarryRider(*StageScene, r));
    EXPECT_DOUBLE_EQ(k.dVX, r.m_dVX);
    EXPECT_DOUBLE_EQ(k.dVY, r.m_dVY);
    EXPECT_EQ(k.b16, Fired(b, 16));
    EXPECT_EQ(k.b17, Fired(b, 17));
    m_lpScene->Player().clear();
    ClearCharas();
  }
}

// Jumping into a block character from below puts the head under it and ends the rise;
// one moving up is not followed into a place that is blocked.
TEST_F(SolidContactTest, AHeadBumpStopsTheRise) {
  const struct {
    double dBlockVY;
    bool bWallUnder;
    double dY, dVY;
    int bBlocked;
  } kCases[] = {{0, false, 512, 0, 1}, {-1, false, 512, -1, 1}, {-1, true, 509, -6, 0}};
  for (const auto& k : kCases) {
    ClearCells();
    if (k.bWallUnder) SetCell(5, 6, 1);  // dots 512 to 543 under the block character
    cChara& b = Block(7, 480, 480);
    b.m_dVY = k.dBlockVY;
    cCharaBase& h = Mover(0);
    Move(h, 488, 515, 509);
    h.m_dVY = -6;
    EXPECT_EQ(0, SolidContact(h, *m_lpScene));
    EXPECT_DOUBLE_EQ(k.dY, h.m_dY) << k.dBlockVY << k.bWallUnder;
    EXPECT_DOUBLE_EQ(k.dVY, h.m_dVY) << k.dBlockVY << k.bWallUnder;
    EXPECT_EQ(k.bBlocked, h.m_bBlockA) << k.dBlockVY << k.bWallUnder;
    EXPECT_TRUE(Fired(h, 5));
    m_lpScene->Player().clear();
    ClearCharas();
  }
}

// A head contact that cannot follow its block character up, with block characters on
// both sides: the side pushes are taken back and the one overhead holds the head down,
// which is no squeeze.
TEST_F(SolidContactTest, BothSidePushesAfterAHeadContactGiveWayToTheCeiling) {
  cChara& over = Block(7, 462, 470);  // 462..493 x 470..501, moving up
  over.m_dVY = -1;
  Block(8, 448, 513);  // under the left of the head, beside the legs
  Block(9, 477, 513);  // and under its right
  cCharaBase& h = Mover(0);
  Move(h, 470, 506, 500);  // 470..485 x 500..523, rising
  h.m_dVY = -6;
  EXPECT_EQ(0, SolidContact(h, *m_lpScene));
  EXPECT_EQ(0, h.m_nTouch & (TOUCH_LEFT | TOUCH_RIGHT));
  EXPECT_DOUBLE_EQ(470, h.m_dX);
  EXPECT_DOUBLE_EQ(502, h.m_dY);
  EXPECT_DOUBLE_EQ(-1, h.m_dVY);
  EXPECT_EQ(1, h.m_bBlockA);
}

// The same with a block character overhead that stands still: the head goes under it and
// stays there. The ceiling is the first block character over the upper half the
// character had when the contact began, not the half it has once moved under the head
// block, which reaches the side ones and would drop it below them, into the floor.
TEST_F(SolidContactTest, BothSidePushesAfterAStillHeadContactLeaveTheHeadUnderIt) {
  const struct {
    const char* lpName;
    bool bHeadFirst;
    double dSideTop;
  } kCases[] = {
      {"head block first, the side ones on the floor", true, 512},
      // Listed first, a side block over the upper half's last line would be the ceiling.
      {"head block last, the side ones below the upper half", false, 513},
  };
  for (int c = 0; c < 30; ++c) SetCell(c, 7, 1);  // the floor: dots 544 to 575
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.lpName);
    if (k.bHeadFirst) Block(7, 462, 470);  // 462..493 x 470..501
    Block(8, 448, k.dSideTop);             // under the left of the head, beside the legs
    Block(9, 477, k.dSideTop);             // and under its right
    if (!k.bHeadFirst) Block(7, 462, 470);
    cCharaBase& h = Mover(0);
    Move(h, 470, 506, 500);  // 470..485 x 500..523, upper half to 512, rising
    h.m_dVY = -6;
    EXPECT_EQ(0, SolidContact(h, *m_lpScene));
    EXPECT_EQ(0, h.m_nTouch & (TOUCH_LEFT | TOUCH_RIGHT));
    EXPECT_DOUBLE_EQ(470, h.m_dX);
    EXPECT_DOUBLE_EQ(502, h.m_dY);
    EXPECT_DOUBLE_EQ(0, h.m_dVY);
    EXPECT_EQ(1, h.m_bBlockA);
    EXPECT_EQ(0, h.m_bRiding);
    m_lpScene->Player().clear();
    ClearCharas();
  }
}

// Landing on one block character while touching another at the side: the landing
// stands and the side push is not made.
TEST_F(SolidContactTest, ALandingMakesNoSidePush) {
  Block(7, 480, 480);
  Block(8, 500, 440);  // beside the upper body, to the right
  cCharaBase& h = Mover(0);
  Move(h, 488, 455, 458);
  h.m_dVY = 3;
  EXPECT_EQ(0, SolidContact(h, *m_lpScene));
  EXPECT_EQ(1, h.m_bRiding);
  EXPECT_EQ(7, h.m_nCarrierId);
  EXPECT_DOUBLE_EQ(480 - 24, h.m_dY);
  EXPECT_DOUBLE_EQ(488, h.m_dX);
  EXPECT_EQ(TOUCH_RIGHT, h.m_nTouch & (TOUCH_LEFT | TOUCH_RIGHT));
}

TEST_F(SolidContactTest, CrushTestsEveryCornerOfEitherBox) {
  Block(7, 448, 480);
  Block(8, 480, 480);
  cCharaBase& h = Mover(0);
  Place(h, 470, 484);  // 470..485 x 484..507: inside the two blocks
  EXPECT_EQ(1, IsCrushedByBlockCharas(*StageScene, h, 0, 0, 15, 23));
  Place(h, 470, 500);  // the lower corners reach 523, out of both
  EXPECT_EQ(0, IsCrushedByBlockCharas(*StageScene, h, 0, 0, 15, 23));
  EXPECT_EQ(1, IsCrushedByBlockCharas(*StageScene, h, 470, 484, 485, 507));
  EXPECT_EQ(1, IsCrushedByBlockCharas(*StageScene, h, 470, 489, 485, 512));  // the bottom is taken 1 dot higher
  h.SetMoveKind(FLY_THROUGH);
  EXPECT_EQ(0, IsCrushedByBlockCharas(*StageScene, h, 470, 484, 485, 507));
}

}  // namespace
}  // namespace play_test
