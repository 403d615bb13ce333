// Volleys and formations: clones, spreads, bursts, rings, direction choices, summons
// and their palette checks, and the shots they put in the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/flow/runflow.h"
#include "game/play/move/volley.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/random.h"
#include "model/behaviour_command.h"
#include "tests/game_play/shot_fixture.h"

namespace play_test {
namespace {

// The direction of a shot's velocity in the volley's angle convention (0 left, 90 up).
double AngleOf(const cShot& s) {
  double a = std::atan2(-s.m_dShotVY, -s.m_dShotVX) * 180 / 3.141592653589793;
  if (a < -1e-9) a += 360;
  return a;
}

class VolleyTest : public ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    SetScroll(0, 0);
    m_lpUser = &AddUser(2, 300, 200, 0);
    m_Cmd.m_cKind = CMD_SHOT;
    m_Run.m_lpCommand = &m_Cmd;
  }
  void TearDown() override {
    CommonPaletteData.Init();
    ShotTest::TearDown();
  }
  void Fire(cEdShot& rec) { FireShotVolley(*m_lpScene, m_List, *m_lpUser, m_Run, rec); }
  std::vector<cShot*> Shots() {
    std::vector<cShot*> v;
    for (cShot& s : m_List) v.push_back(&s);
    return v;
  }
  cChara* m_lpUser = nullptr;
  cEdCommand m_Cmd;
  cRunningCommand m_Run;
};

TEST_F(VolleyTest, ClonesAddTheirAddendsCumulatively) {
  cEdShot r = MakeShot(20);
  r.m_sSpeedPerClone = 10;
  r.m_sAnglePerClone = 90;
  r.m_cClones = 2;
  r.m_sOffsetX = 4;
  r.m_sOffsetXPerClone = 3;
  r.m_sOffsetY = -2;
  r.m_sOffsetYPerClone = -1;
  Fire(r);
  const auto s = Shots();
  ASSERT_EQ(s.size(), 3u);
  // Speeds 2, 3, 4 dots a frame at 0, 90 and 180 degrees; line A to the left starts at
  // x = 300 + 1 - 16 = 285 and y = 200 + 16 - 8 = 208 plus the clone's offsets.
  const double speeds[3] = {2, 3, 4}, angles[3] = {0, 90, 180};
  const int xs[3] = {289, 292, 295}, ys[3] = {206, 205, 204};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s[i]->m_sClone, i);
    EXPECT_NEAR(std::hypot(s[i]->m_dShotVX, s[i]->m_dShotVY), speeds[i], 1e-12);
    EXPECT_NEAR(AngleOf(*s[i]), angles[i], 1e-9);
    EXPECT_EQ(s[i]->m_dX, xs[i]);
    EXPECT_EQ(s[i]->m_dY, ys[i]);
    EXPECT_EQ(s[i]->m_nId, i);
  }
  EXPECT_EQ(m_lpScene->m_nNextObjectId, 3);
}

TEST_F(VolleyTest, ACloneCountBelowZeroFiresNothing) {
  cEdShot r = MakeShot(20);
  r.m_cClones = -1;
  Fire(r);
  EXPECT_TRUE(m_List.empty());
}

TEST_F(VolleyTest, SpreadBurstAndMirroredAngles) {
  const struct {
    int nFormation, nCount, nParam, nDirection, nFacing, nAngle, bMirror;
    std::vector<double> want;
  } rows[] = {
      {2, 2, 30, 0, 0, 0, 0, {345, 15}},
      {2, 3, 30, 0, 0, 0, 0, {330, 0, 30}},
      {2, 3, 30, 0, 1, 0, 0, {150, 180, 210}},  // "前" facing right: code 3, base 180
      {4, 4, 0, 0, 0, 0, 0, {0, 90, 180, 270}},
      {4, 4, 0, 0, 0, 10, 0, {10, 100, 190, 280}},
      {4, 2, 0, 0, 1, 30, 1, {150, 330}},  // mirrored: 360 - 30 added to 180
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "formation " << r.nFormation << " count " << r.nCount);
    m_List.clear();
    m_lpUser->m_nFacing = r.nFacing;
    cEdShot rec = MakeShot(-30);  // spread and burst take the speed's size
    rec.m_cFormation = static_cast<int8_t>(r.nFormation);
    rec.m_cCount = static_cast<int8_t>(r.nCount);
    rec.m_sFormationParam[0] = static_cast<int16_t>(r.nParam);
    rec.m_cDirection = static_cast<int8_t>(r.nDirection);
    rec.m_sAngle = static_cast<int16_t>(r.nAngle);
    rec.m_bReverseRotation = static_cast<int8_t>(r.bMirror);
    Fire(rec);
    const auto s = Shots();
    ASSERT_EQ(s.size(), r.want.size());
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_NEAR(std::fmod(AngleOf(*s[i]) + 360, 360), r.want[i], 1e-9) << i;
      EXPECT_NEAR(std::hypot(s[i]->m_dShotVX, s[i]->m_dShotVY), 3.0, 1e-12);
    }
  }
}

TEST_F(VolleyTest, EncircleStartsAroundTheTargetAndMovesInward) {
  cChara& t = AddUser(3, 400, 100, 0, 2);
  m_lpUser->SetTarget(&t);
  // The target's centre at stage (416, 116); shots are 16 x 16.
  for (int nSpeed : {30, -30}) {
    SCOPED_TRACE(nSpeed);
    m_List.clear();
    cEdShot r = MakeShot(nSpeed);
    r.m_cFormation = 5;
    r.m_cCount = 4;
    r.m_sFormationParam[0] = 6;
    Fire(r);
    const auto s = Shots();
    ASSERT_EQ(s.size(), 4u);
    // r cos a + 0.5 and r sin a + 0.5 truncate toward zero: 96 on the positive side, 95 on
    // the negative one.
    const int want[4][2] = {{504, 108}, {408, 204}, {313, 108}, {408, 13}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s[i]->m_dX, want[i][0]);
      EXPECT_EQ(s[i]->m_dY, want[i][1]);
      const double cx = s[i]->m_dX + 8 - 416, cy = s[i]->m_dY + 8 - 116;
      EXPECT_NEAR(std::hypot(cx, cy), i < 2 ? 96 : 95, 1e-9);
      EXPECT_LT(cx * s[i]->m_dShotVX + cy * s[i]->m_dShotVY, 0);  // toward the centre
    }
  }
}

TEST_F(VolleyTest, FormationsWithoutATargetFireNothing) {
  for (int nFormation : {3, 5}) {
    cEdShot r = MakeShot(30);
    r.m_cFormation = static_cast<int8_t>(nFormation);
    r.m_cCount = 3;
    r.m_sFormationParam[1] = 2;
    Fire(r);
    EXPECT_TRUE(m_List.empty()) << nFormation;
  }
}

TEST_F(VolleyTest, DirectionChoices) {
  const struct {
    int nChoice, nFacing, nInput, want;
  } rows[] = {{0, 1, 0, 3}, {0, 0, 0, 2},  {1, 1, 0, 2},  {1, 0, 0, 3}, {4, 1, 0, 7},   {4, 0, 0, 6},
              {5, 1, 0, 6}, {5, 0, 0, 7},  {9, 0, 0, 9},  {12, 0, 0, 2}, {12, 1, 0, 3}, {12, 0, 8, 11}};
  cRunningFlow flow;
  for (const auto& r : rows) {
    cEdShot rec = MakeShot(10);
    rec.m_cDirection = static_cast<int8_t>(r.nChoice);
    m_lpUser->m_nFacing = r.nFacing;
    flow.m_nInputDir = r.nInput;
    m_lpScene->m_Current.SetFlow(&flow);
    EXPECT_EQ(ShotDirectionCode(*m_lpScene, rec, *m_lpUser), r.want) << r.nChoice << " " << r.nFacing;
  }
  m_lpScene->m_Current.SetFlow(nullptr);
}

TEST_F(VolleyTest, OneSpreadDrawPerCloneBeforeItsFormation) {
  cEdShot r = MakeShot(20);
  r.m_sSpreadAngle = 10;
  r.m_cClones = 1;
  SeedRandom(77);
  // The play sequence written out: state x 214013 + 2531011, bits 16 to 30.
  uint32_t st = 77;
  auto next = [&st] {
    st = st * 214013u + 2531011u;
    return static_cast<int>((st >> 16) & 0x7FFF);
  };
  const int a0 = next() % 21 - 10, a1 = next() % 21 - 10;
  next();  // the addend made ready for a clone that does not come
  Fire(r);
  const auto s = Shots();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(std::fmod(AngleOf(*s[0]) + 360, 360), std::fmod(a0 + 360.0, 360), 1e-9);
  EXPECT_NEAR(std::fmod(AngleOf(*s[1]) + 360, 360), std::fmod(a1 + 360.0, 360), 1e-9);
  EXPECT_EQ(RandomState(), st);
}

TEST_F(VolleyTest, ThunderColumnsFromAFileAreHeldToFifty) {
  cChara& t = AddUser(3, 400, 100, 0, 2);
  m_lpUser->SetTarget(&t);
  const struct {
    int nColumns;
    size_t want;
  } rows[] = {{30000, 100}, {51, 100}, {50, 100}, {3, 6}, {1, 2}, {0, 0}, {-4, 0}};
  for (const auto& r : rows) {
    m_List.clear();
    cEdShot rec = MakeShot(30);
    rec.m_cFormation = 3;
    rec.m_cCount = 2;
    rec.m_sFormationParam[1] = static_cast<int16_t>(r.nColumns);
    rec.m_sFormationParam[2] = 1;
    Fire(rec);
    EXPECT_EQ(m_List.size(), r.want) << r.nColumns;
  }
}

TEST_F(VolleyTest, ShotsAimedAtTheTargetJoinItsIncomingList) {
  cChara& t = AddUser(3, 400, 100, 0, 2);
  m_lpUser->SetTarget(&t);
  for (int nMove : {0, 3, 5, 6}) {
    cEdShot r = MakeShot(30, nMove);
    Fire(r);
    cShot& s = m_List.back();
    const bool bKeeps = nMove == 3 || nMove == 6;
    EXPECT_EQ(s.Target(), bKeeps ? &t : nullptr) << nMove;
  }
  ASSERT_EQ(t.m_vTargetedByShots.size(), 2u);
  // Removing a shot takes it out of the list.
  m_List.pop_back();
  EXPECT_EQ(t.m_vTargetedByShots.size(), 1u);
  m_List.clear();
  EXPECT_TRUE(t.m_vTargetedByShots.empty());
}

// Summons put their characters, items and blocks into the live stage: the user stands
// well inside the stage, where every summon is kept.
class SummonTest : public VolleyTest {
 protected:
  void SetUp() override {
    VolleyTest::SetUp();
    SetScroll(320, 320);
    PlaceAt(*m_lpUser, 300, 200);  // stage dots (620, 520)
    CommonPaletteData.m_vCharas.Reset(2);
    CommonPaletteData.m_vCharas[0].m_cControl = 1;
    CommonPaletteData.m_vCharas[0].m_cGiant = 1;
    CommonPaletteData.m_vCharas[0].m_cSide = 5;
    CommonPaletteData.m_vCharas[1].m_cControl = 0;
    CommonPaletteData.m_vItems.Reset(1);
    CommonPaletteData.m_vItems[0].m_cGiant = 2;
    CommonPaletteData.m_vItems[0].m_sGraphic = 6;
    CommonPaletteData.m_vBlocks.Reset(1);
    CommonPaletteData.m_vBlocks[0].m_sGraphic = 7;
    CommonPaletteData.m_vBlocks[0].m_cBlockType = 1;
  }
  cEdShot Summon(int nIndex) {
    cEdShot r = MakeShot(0);
    r.m_cFormation = 4;  // one at the user's centre
    r.m_sSummonIndex = static_cast<int16_t>(nIndex);
    return r;
  }
  // The grid cell under the user's centre, (620 + 16, 520 + 16) >> 5.
  int UserCell() const { return 19 + (16 << m_Settings.m_nPitchShift); }
  // The cells holding a block, by index.
  std::vector<int> BlockCells() const {
    std::vector<int> v;
    for (int i = 0; i < m_lpScene->m_Grid.Size(); ++i)
      if (m_lpScene->m_Grid.Cell(i).m_sGraphic != 0) v.push_back(i);
    return v;
  }
};

TEST_F(SummonTest, OnlyComputerCharasFromInsideThePalette) {
  m_Cmd.m_cKind = CMD_SUMMON_CHARA;
  const struct {
    int nIndex, nFactionMode;
    bool bSpawns;
    int nSide;
  } rows[] = {{0, 0, true, 5}, {0, 1, true, 1}, {0, 2, true, 7}, {1, 0, false, 0}, {2, 0, false, 0}, {-1, 0, false, 0}};
  for (const auto& r : rows) {
    const size_t nBefore = m_lpScene->CharaList().size();
    cEdShot rec = Summon(r.nIndex);
    rec.m_cFactionMode = static_cast<int8_t>(r.nFactionMode);
    rec.m_cFaction = 7;
    rec.m_bReverseFacing = 1;
    SummonCharaVolley(*m_lpScene, *m_lpUser, m_Run, rec);
    ASSERT_EQ(m_lpScene->CharaList().size(), nBefore + (r.bSpawns ? 1u : 0u)) << r.nIndex;
    if (!r.bSpawns) continue;
    // A 32 x 32 chara placed as on a cell at the user's place, counted from the scroll
    // origin's cell.
    const cChara& c = m_lpScene->CharaList().back();
    EXPECT_EQ(c.m_dX - c.m_nBaseDrawOffX - 0.5, 320 + 620);
    EXPECT_EQ(c.m_dY - c.m_nBaseDrawOffY, 320 + 520);
    EXPECT_EQ(c.m_nFaction, r.nSide);
    EXPECT_EQ(c.m_nFacing, 1);  // the user's facing reversed
    const auto& side = m_lpScene->Live().FactionCharas()[r.nSide];
    EXPECT_EQ(std::count(side.begin(), side.end(), &c), 1);
  }
  EXPECT_EQ(m_lpScene->m_nNextCharaId, 3);
}

TEST_F(SummonTest, ItemsAndBlocksOutOfThePaletteDoNothing) {
  for (int nIndex : {0, 1, -3}) {
    SCOPED_TRACE(nIndex);
    m_lpScene->ItemList().clear();
    ClearBlocks();
    m_Cmd.m_cKind = CMD_SUMMON_ITEM;
    cEdShot r = Summon(nIndex);
    SummonItemVolley(*m_lpScene, *m_lpUser, m_Run, r);
    m_Cmd.m_cKind = CMD_SUMMON_BLOCK;
    SummonBlockVolley(*m_lpScene, *m_lpUser, m_Run, r);
    if (nIndex == 0) {
      ASSERT_EQ(m_lpScene->ItemList().size(), 1u);
      EXPECT_EQ(m_lpScene->ItemList().back().m_nGraphic, 6);
      EXPECT_EQ(m_lpScene->ItemList().back().m_dX, 620 + 16 - 32);  // 64 x 64 item centred on the user
      EXPECT_EQ(m_lpScene->ItemList().back().m_dY, 520 + 16 - 32);
      EXPECT_EQ(BlockCells(), std::vector<int>{UserCell()});
      EXPECT_EQ(m_lpScene->m_Grid.Cell(UserCell()).m_sGraphic, 7);
    } else {
      EXPECT_TRUE(m_lpScene->ItemList().empty());
      EXPECT_TRUE(BlockCells().empty());
    }
  }
}

// The toggle mode forgets the cells toggled before and toggles the summon's cell.
TEST_F(SummonTest, ToggleModeClearsTheToggledCellsFirst) {
  m_Cmd.m_cKind = CMD_SUMMON_BLOCK;
  for (int nMode : {0, 2}) {
    m_lpScene->m_vToggledCells = {5, 9};
    cEdShot r = Summon(0);
    r.m_cBlockSummonMode = static_cast<int8_t>(nMode);
    SummonBlockVolley(*m_lpScene, *m_lpUser, m_Run, r);
    const std::vector<int32_t> want = nMode == 2 ? std::vector<int32_t>{UserCell()} : std::vector<int32_t>{5, 9};
    EXPECT_EQ(m_lpScene->m_vToggledCells, want) << nMode;
  }
}

}  // namespace
}  // namespace play_test
