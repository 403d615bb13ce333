// Characters, the hero and items made from their records.
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

class ObjectsTest : public PlayTest {
 protected:
  // The character is set up under id 1 at (400, 400) but not put in CharaList(); a test of the
  // list has to add its own.
  cChara Made(cEdChara rec) {
    cChara c;
    c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
    return c;
  }
};

TEST_F(ObjectsTest, GiantFactorTwoDoublesBoxSpriteAndRectangles) {
  const STAGERANGE box = m_Settings.m_EnemyBlockWalk;
  cEdChara one = MakeChara(), two = MakeChara();
  two.m_cGiant = 2;
  cChara a = Made(one), b = Made(two);
  EXPECT_EQ(2 * a.m_nWidth, b.m_nWidth);
  EXPECT_EQ(2 * a.m_nHeight, b.m_nHeight);
  EXPECT_EQ(64, b.m_nDrawW);
  EXPECT_EQ(64, b.m_nDrawH);
  EXPECT_EQ(2 * a.m_nDrawOffX, b.m_nDrawOffX);
  EXPECT_EQ(2 * a.m_nDrawOffY, b.m_nDrawOffY);
  for (auto r : {&cChara::m_BodyRect, &cChara::m_ShotRect}) {
    EXPECT_EQ(2 * (a.*r).nWidth, (b.*r).nWidth);
    EXPECT_EQ(2 * (a.*r).nHeight, (b.*r).nHeight);
    EXPECT_EQ(2 * (a.*r).nOffX, (b.*r).nOffX);
  }
  a.PlaceAtCell(*StageScene, 5, 5);
  b.PlaceAtCell(*StageScene, 5, 5);
  // Both boxes are centred on the cell, so the doubled one, wider by box.w, starts half of that
  // further left: 10 dots for a width of 20.
  EXPECT_DOUBLE_EQ(a.m_dX - (box.w >> 1), b.m_dX);
}

TEST_F(ObjectsTest, BlockCharacterHasACellBoxAndOnlyAShotRectangle) {
  // For an ordinary character the hit range picks the body rectangle. Running through the four
  // choices shows that the block flag overrides it: the body stays empty and the rest stays one
  // whole cell.
  for (int nRange = 0; nRange <= 3; ++nRange) {
    cEdChara rec = MakeChara();
    rec.m_cBlock = 1;
    rec.m_cFlight = 1;
    rec.m_cBodyHitRange = static_cast<int8_t>(nRange);
    cChara c = Made(rec);
    EXPECT_EQ(0, c.m_nDrawOffX) << nRange;
    EXPECT_EQ(0, c.m_nDrawOffY) << nRange;
    EXPECT_EQ(32, c.m_nWidth) << nRange;
    EXPECT_EQ(32, c.m_nHeight) << nRange;
    EXPECT_EQ(0, c.m_BodyRect.nWidth) << nRange;
    EXPECT_EQ(0, c.m_BodyRect.nHeight) << nRange;
    EXPECT_EQ(32, c.m_ShotRect.nWidth) << nRange;
    EXPECT_EQ(32, c.m_ShotRect.nHeight) << nRange;
  }
}

TEST_F(ObjectsTest, BlockBoxOffsetsByPosition) {
  m_Settings.m_EnemyBlockWalk = {20, 28};
  m_Settings.m_HeroBlockWalk = {20, 28};
  // The offset is the room left in a 32-dot cell. Across, (32 - 20) / 2 = 6 in both cases. Down,
  // position 1 stands the box on the floor, 32 - 28 = 4, and position 0 centres it, (32 - 28) / 2
  // = 2.
  const struct {
    int nPos, nOffX, nOffY;
  } cases[] = {{1, 6, 4}, {0, 6, 2}};
  for (const auto& k : cases) {
    m_Settings.m_nEnemyBlockPos[0] = m_Settings.m_nHeroBlockPos[0] = k.nPos;
    cChara c = Made(MakeChara());
    EXPECT_EQ(k.nOffX, c.m_nDrawOffX) << k.nPos;
    EXPECT_EQ(k.nOffY, c.m_nDrawOffY) << k.nPos;
    cEdChara heroRec = MakeChara();
    heroRec.m_cControl = 0;
    cPlayer hero;
    hero.Setup(*StageScene, 1, heroRec, 400, 400);
    EXPECT_EQ(k.nOffX, hero.m_nDrawOffX) << k.nPos;
    EXPECT_EQ(k.nOffY, hero.m_nDrawOffY) << k.nPos;
  }
}

TEST_F(ObjectsTest, BodyRectangleByHitRangeChoice) {
  m_Settings.m_EnemyCharaWalk = {12, 20};
  m_Settings.m_nEnemyCharaPos[0] = 1;
  m_Settings.m_EnemyShot = {30, 30};
  m_Settings.m_EnemyShotChara = {10, 6};
  // Choice 0 takes the walking size, 1 the shot size, 2 the size in m_EnemyShotChara and 3 the
  // full cell. Only choice 0 stands on the floor; the others are centred.
  const struct {
    int nChoice, w, h;
    bool bFloor;
  } cases[] = {{0, 12, 20, true}, {1, 30, 30, false}, {2, 10, 6, false}, {3, 32, 32, false}};
  for (const auto& k : cases) {
    cEdChara rec = MakeChara();
    rec.m_cBodyHitRange = static_cast<int8_t>(k.nChoice);
    cChara c = Made(rec);
    EXPECT_EQ(k.w, c.m_BodyRect.nWidth) << k.nChoice;
    EXPECT_EQ(k.h, c.m_BodyRect.nHeight) << k.nChoice;
    // Rectangle offsets count from the corner of the box, so the box's own place in the cell is
    // taken off. For choice 0 the body starts at 16 - 6 = 10 across and 32 - 20 = 12 down within
    // the cell.
    EXPECT_EQ(16 - c.m_nDrawOffX - k.w / 2, c.m_BodyRect.nOffX) << k.nChoice;
    const int y = k.bFloor ? 32 - c.m_nDrawOffY - k.h : 16 - c.m_nDrawOffY - k.h / 2;
    EXPECT_EQ(y, c.m_BodyRect.nOffY) << k.nChoice;
    EXPECT_EQ(16 - 15 - c.m_nDrawOffX, c.m_ShotRect.nOffX) << k.nChoice;
  }
}

TEST_F(ObjectsTest, ActionRangeChoicesFreeTheirAxes) {
  // The choice acts as two bits: 1 frees the vertical axis, 2 the horizontal one, and 3 = 1 + 2
  // both.
  const struct {
    int nChoice, bX, bY;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}};
  for (const auto& k : cases) {
    cEdChara rec = MakeChara();
    rec.m_cActiveRange = static_cast<int8_t>(k.nChoice);
    cChara c = Made(rec);
    EXPECT_EQ(k.bX, c.m_bUnlimitedX) << k.nChoice;
    EXPECT_EQ(k.bY, c.m_bUnlimitedY) << k.nChoice;
  }
}

TEST_F(ObjectsTest, SetFlyKindFromFlyingToWalkingStopsTheHero) {
  // Kind 0 walks and the other kinds used here fly. Only crossing between the two sets
  // m_nModeChange to 2, so 2 to 3 leaves it at 0. Speed and push are dropped only from flying to
  // walking; 0 to 2 keeps them.
  const struct {
    int nFrom, nTo;
    bool bStops;
    int nModeChange;
  } cases[] = {{1, 0, true, 2}, {0, 0, false, 0}, {0, 2, false, 2}, {2, 3, false, 0}};
  for (const auto& k : cases) {
    cEdChara rec = MakeChara();
    rec.m_cControl = 0;
    rec.m_cFlight = static_cast<int8_t>(k.nFrom);
    cPlayer hero;
    hero.Setup(*StageScene, 1, rec, 400, 400);
    hero.m_nModeChange = 0;
    hero.m_dVX = hero.m_dVY = hero.m_dPushX = hero.m_dPushY = 1.5;
    hero.SetFlyKind(*StageScene, k.nTo, 0);
    const double v = k.bStops ? 0.0 : 1.5;
    EXPECT_EQ(v, hero.m_dVX) << k.nFrom << k.nTo;
    EXPECT_EQ(v, hero.m_dVY) << k.nFrom << k.nTo;
    EXPECT_EQ(v, hero.m_dPushX) << k.nFrom << k.nTo;
    EXPECT_EQ(v, hero.m_dPushY) << k.nFrom << k.nTo;
    EXPECT_EQ(k.nModeChange, hero.m_nModeChange) << k.nFrom << k.nTo;
    EXPECT_EQ(k.nTo, hero.m_Def.m_cFlight);
  }
}

TEST_F(ObjectsTest, HitAreasLargestFirstWithTheirColours) {
  // At 40 x 40 = 1600 the shot area is larger than a full cell, 32 x 32 = 1024, so it has to come
  // first. Entry 1 of the colour and show tables belongs to it.
  m_Settings.m_HeroShot = {40, 40};
  m_Settings.m_HeroItem = {16, 16};
  m_Settings.m_nHeroRangeColor[1] = 2;
  m_Settings.m_nHeroRangeShow[1] = 1;
  cEdChara rec = MakeChara();
  rec.m_cControl = 0;
  cPlayer hero;
  hero.Setup(*StageScene, 1, rec, 400, 400);
  ASSERT_EQ(4u, hero.m_vHitAreas.size());
  EXPECT_EQ(HITAREA_SHOT, hero.m_vHitAreas[0].nKind);
  EXPECT_EQ(216, hero.m_vHitAreas[0].nColour);
  EXPECT_EQ(1, hero.m_vHitAreas[0].nMode);
  for (size_t i = 1; i < hero.m_vHitAreas.size(); ++i)
    EXPECT_GE(hero.m_vHitAreas[i - 1].nWidth * hero.m_vHitAreas[i - 1].nHeight,
              hero.m_vHitAreas[i].nWidth * hero.m_vHitAreas[i].nHeight);
}

TEST_F(ObjectsTest, FindCharaByIdLooksAtTheHeroesFirst) {
  cEdChara heroRec = MakeChara();
  heroRec.m_cControl = 0;
  m_lpScene->Player().emplace_back();
  m_lpScene->Player()[0].Setup(*StageScene, 5, heroRec, 400, 400);
  cEdChara rec = MakeChara();
  m_lpScene->CharaList().emplace_back();
  // This shares id 5 with the hero, so a search that began in the character list would return the
  // wrong object.
  m_lpScene->CharaList().back().Setup(*StageScene, 5, rec, nullptr, 400, 400, 0);
  m_lpScene->CharaList().emplace_back();
  m_lpScene->CharaList().back().Setup(*StageScene, 7, rec, nullptr, 400, 400, 0);
  EXPECT_EQ(&m_lpScene->Player()[0], m_lpScene->Live().FindChara(5));
  EXPECT_EQ(&m_lpScene->CharaList().back(), m_lpScene->Live().FindChara(7));
  EXPECT_EQ(nullptr, m_lpScene->Live().FindChara(9));
}

TEST_F(ObjectsTest, HeldItemKeepsScaleOne) {
  cEdItem rec;
  rec.m_cGiant = 3;
  cItem held, placed;
  // The last argument says whether the item is held. Both share one record: the held item must
  // ignore the factor 3 yet leave it there, or the placed one would not come out three times as
  // wide.
  held.Setup(*StageScene, 1, rec, 1);
  placed.Setup(*StageScene, 2, rec, 0);
  EXPECT_EQ(1, held.m_bPresent);
  EXPECT_EQ(held.m_nBaseWidth, held.m_nWidth);
  EXPECT_EQ(3 * placed.m_nBaseWidth, placed.m_nWidth);
  EXPECT_EQ(m_Settings.m_ItemChara.w, held.m_nWidth);
  // A giant factor of 0 in the record is taken as 1.
  cEdItem zero;
  zero.m_cGiant = 0;
  cItem z;
  z.Setup(*StageScene, 3, zero, 0);
  // Setup writes the corrected factor back into the caller's record.
  EXPECT_EQ(1, zero.m_cGiant);
  EXPECT_EQ(z.m_nBaseWidth, z.m_nWidth);
}

TEST_F(ObjectsTest, SetupGivesMaximaClearedGroupsAndOneRunningFlowPerFlow) {
  cEdChara rec = MakeChara();
  rec.m_nHP = 321;
  rec.m_nSP = 45;
  rec.m_vFlows.push_back(MakeFlow(0, {MakeCommand(CMD_WAIT, 1)}));
  rec.m_vFlows.push_back(MakeFlow(1, {}));
  rec.m_vFlows.push_back(MakeFlow(19, {MakeCommand(CMD_WAIT, 1), MakeCommand(CMD_WAIT, 2)}));
  // Made() would not do here: old values must be in the object before Setup to show that it
  // overwrites them.
  cChara c;
  c.m_nHP = 3;
  c.m_bbBusy.assign(5, 1);
  c.Setup(*StageScene, 1, rec, nullptr, 400, 400, 0);
  EXPECT_EQ(321, c.m_nHP);
  EXPECT_EQ(45, c.m_nSP);
  for (auto* v : {&c.m_bbBusy, &c.m_bbReleased, &c.m_bbStarted}) {
    ASSERT_EQ(FLOW_GROUPS, v->Size());
    for (int8_t b : *v) EXPECT_EQ(0, b);
  }
  ASSERT_EQ(3, c.m_vFlows.Size());
  for (int i = 0; i < 3; ++i) {
    // A running flow points into the character's own copy of the record, not into rec. The flow
    // without commands gets one too, with nothing in it.
    EXPECT_EQ(&c.m_Def.m_vFlows[i], c.m_vFlows[i].m_lpFlow);
    EXPECT_EQ(c.m_Def.m_vFlows[i].m_vCommands.Size(), c.m_vFlows[i].m_vCommands.Size());
  }
}

TEST_F(ObjectsTest, CentringOnTheCurrentCentreOnlyResynchronises) {
  cChara c = Made(MakeChara());
  c.m_dX = 500.25;
  // The centre is read from m_nScrLeft, which must first follow the new m_dX.
  c.UpdateScreenRect(*StageScene);
  const int centre = c.m_nScrLeft + (c.m_nDrawW >> 1);
  // With a wrong edge planted, the move by 0 dots must keep the fraction .25 and still work out
  // the right edge and its cell, 32 dots (>> 5) each.
  c.m_dRight = 0;
  c.MoveCenterXTo(*m_lpScene, centre);
  EXPECT_EQ(500.25, c.m_dX);
  EXPECT_EQ(500.25 + c.m_nWidth - 1, c.m_dRight);
  EXPECT_EQ(static_cast<int>(c.m_dRight) >> 5, c.m_nCellRight);
  c.MoveCenterXTo(*m_lpScene, centre + 10);
  EXPECT_EQ(510.25, c.m_dX);
  cRunningCommand cmd;
  cmd.m_dVX = cmd.m_dVY = 3;
  c.MoveCenterYToAndStop(*m_lpScene, c.m_nScrTop + (c.m_nDrawH >> 1) - 4, &cmd);
  EXPECT_EQ(0, cmd.m_dVX);
  EXPECT_EQ(0, cmd.m_dVY);
}

TEST_F(ObjectsTest, ShiftYForScaleMovesByTheScaleDifference) {
  cChara c = Made(MakeChara());
  c.m_dY = 600;
  c.ShiftYForScale(*StageScene, 1, 1);
  EXPECT_EQ(600, c.m_dY);
  // Each step in scale moves the character up by the same amount, so 1 to 3 gives twice the shift
  // of 1 to 2. The shift adds to the current position, hence the return to 600 before each
  // measurement.
  c.ShiftYForScale(*StageScene, 2, 1);
  const double once = 600 - c.m_dY;
  EXPECT_EQ(c.m_nBaseDrawH - c.m_nBaseDrawOffY, once);
  c.m_dY = 600;
  c.ShiftYForScale(*StageScene, 3, 1);
  EXPECT_EQ(2 * once, 600 - c.m_dY);
  // The older rule for flyers made giant moves by the box height.
  m_System.m_bCompatGiantFlyer = 1;
  c.m_dY = 600;
  c.ShiftYForScale(*StageScene, 3, 1);
  EXPECT_EQ(2 * c.m_nBaseHeight, 600 - c.m_dY);
}

}  // namespace
}  // namespace play_test
