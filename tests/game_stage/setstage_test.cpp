// Building the live stage from a stage file: the hero, clones, carried items, the
// set-up's deaths, side lists, variables, the music rules and the summons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/null/recorder.h"
#include "model/behaviour_shot.h"
#include "tests/game_play/status_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

class SetStageTest : public StageTest {};

bool InSideList(const cStageScene& sc, const cCharaBase* c) {
  for (const auto& v : sc.Live().FactionCharas())
    if (std::find(v.begin(), v.end(), c) != v.end()) return true;
  return false;
}

TEST_F(SetStageTest, HeroClonesAndCarriedItemsComeFromTheirCells) {
  Place(2, 12, Hero());
  cEdChara clones = Enemy();
  clones.m_cCopies = 3;
  clones.m_sCopyStepX = 40;
  Place(26, 5, clones);  // the fourth clone would leave the stage on the right
  cEdItem gem;
  gem.m_sGraphic = 7;
  Place(10, 12, gem);
  cEdChara carrier = Enemy();
  carrier.m_cHoldItem = 1;
  Place(10, 12, carrier);
  cEdItem coin;
  coin.m_sGraphic = 9;
  Place(12, 12, coin);
  Load();
  Scene().Run();

  const cPlayer& hero = Scene().Player().At(0);
  EXPECT_EQ(0, hero.m_nId);
  EXPECT_DOUBLE_EQ((2 + 10) * 32 + hero.m_nBaseDrawOffX + 0.5, hero.m_dX);
  ASSERT_EQ(4, Scene().CharaList().Size());
  // Clones in order with their clone values, each 40 dots on; then the carrier.
  std::vector<int> clone, ids;
  std::vector<double> xs;
  for (const cChara& c : Scene().CharaList()) {
    clone.push_back(c.m_sClone);
    ids.push_back(c.m_nId);
    xs.push_back(c.m_dX);
  }
  EXPECT_EQ((std::vector<int>{0, 1, 2, 0}), clone);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), ids);
  EXPECT_DOUBLE_EQ(40, xs[1] - xs[0]);
  EXPECT_DOUBLE_EQ(40, xs[2] - xs[1]);
  EXPECT_EQ(5, Scene().m_nNextCharaId);
  // The gem exists only as the carrier's item; the coin lies in the item list.
  EXPECT_EQ(7, Scene().CharaList().back().m_HeldItem.m_Def.m_sGraphic);
  ASSERT_EQ(1, Scene().ItemList().Size());
  EXPECT_EQ(9, Scene().ItemList().front().m_Def.m_sGraphic);
  EXPECT_EQ(2, Scene().m_nNextItemId);
  // Side lists: the hero on side 0, the four enemies on side 1.
  EXPECT_EQ((std::vector<cCharaBase*>{&Scene().Player().At(0)}), Scene().Live().FactionCharas()[0]);
  EXPECT_EQ(4u, Scene().Live().FactionCharas()[1].size());
}

// Each scene keeps its own stage: setting up a second one leaves the first one's objects
// and side lists as they were.
TEST_F(SetStageTest, TwoScenesEachKeepTheirOwnHeroCharactersAndItems) {
  Place(2, 12, Hero());
  Place(6, 12, Enemy());
  Place(8, 12, Enemy());
  Load();
  Scene().Run();
  const std::unique_ptr<cStageScene> first = std::move(m_lpScene);
  NewStage();
  Place(4, 12, Hero());
  Place(10, 12, Enemy());
  cEdItem coin;
  coin.m_sGraphic = 9;
  Place(12, 12, coin);
  Load();
  Scene().Run();

  ASSERT_EQ(2, first->CharaList().Size());
  EXPECT_EQ(0, first->ItemList().Size());
  ASSERT_EQ(1, Scene().CharaList().Size());
  EXPECT_EQ(1, Scene().ItemList().Size());
  EXPECT_NE(first->Player().At(0).m_dX, Scene().Player().At(0).m_dX);
  for (const cStageScene* lpScene : {first.get(), m_lpScene.get()}) {
    std::vector<const cCharaBase*> own;
    for (const cChara& c : lpScene->CharaList()) own.push_back(&c);
    const auto& enemies = lpScene->Live().FactionCharas()[1];
    EXPECT_EQ(own, std::vector<const cCharaBase*>(enemies.begin(), enemies.end()));
    EXPECT_EQ(&lpScene->Player().At(0), lpScene->Live().FactionCharas()[0].at(0));
  }
  // The second one gone, the first still plays on its own objects.
  m_lpScene.reset();
  EXPECT_EQ(2, first->CharaList().Size());
  EXPECT_EQ(1, first->Player().Size());
}

TEST_F(SetStageTest, ACharacterPlacedWithoutHPDiesInTheSetUp) {
  Place(2, 12, Hero());
  cEdChara dead = Enemy();
  dead.m_nHP = 0;
  dead.m_nScore = 300;  // its kill score shows that the death rule ran
  Place(6, 12, dead);
  Place(8, 12, Enemy());
  Load();
  Scene().Run();
  EXPECT_EQ(300, StoryData.m_nScore);
  ASSERT_EQ(1, Scene().CharaList().Size());
  EXPECT_EQ(2, Scene().CharaList().front().m_nId);
  EXPECT_EQ(1u, Scene().Live().FactionCharas()[1].size());
  EXPECT_EQ(&Scene().CharaList().front(), Scene().Live().FactionCharas()[1][0]);
}

// A flow run before the stage starts: its parallel status operations act at once,
// whatever their time.
TEST_F(SetStageTest, AFlowBeforeTheStartRunsItsParallelStatusOperations) {
  // The character's own status nIndex set to a, beside the commands after it.
  auto setOwn = [](int nIndex, int a, int nTime) {
    cEdCommand c = play_test::MakeCommand(CMD_STATUS_OP, nTime, true);
    c.m_vParams[SOP_LEFT_OBJECT] = STATUS_SELF;
    c.m_vParams[SOP_LEFT_INDEX] = nIndex;
    c.m_vParams[SOP_OPERATION] = STATUSOP_SET;
    c.m_vParams[SOP_CONSTANT] = a;
    return c;
  };
  cEdChara hero = Hero();
  const cEdCommand defence = setOwn(ST_DEFENCE, 77, 1);
  const cEdCommand sp = setOwn(ST_SP, 10, 0);
  hero.m_vFlows.push_back(play_test::MakeFlow(TRIGGER_BEFORE_START, {defence, sp}));
  Place(4, 13, hero);
  Load();
  Enter();
  const cPlayer& h = Scene().Player().At(0);
  EXPECT_EQ(77, h.m_Def.m_nDefence);
  EXPECT_EQ(10, h.m_nSP);
  EXPECT_EQ(0, h.m_vFlows.At(0).m_bRunning);
}

TEST_F(SetStageTest, ARestartGivesTwoHundredFiftyFiveZeroVariablesAndFreshCounters) {
  m_Stage.m_bTimeLimit = 1;
  m_Stage.m_nTimeLimit = 30;
  Place(2, 12, Hero());
  Load();
  Enter();
  cStageScene& sc = Scene();
  sc.m_vStageVars.assign(256, 5);
  sc.m_nPending = PENDING_FINISH;
  sc.m_Clocks.SetTimeLeft(3);
  sc.m_nNextCharaId = 40;
  sc.SetStage(1, 0);
  EXPECT_EQ(std::vector<int32_t>(255, 0), std::vector<int32_t>(sc.m_vStageVars.begin(), sc.m_vStageVars.end()));
  EXPECT_EQ(PENDING_NONE, sc.m_nPending);
  EXPECT_EQ(30, sc.m_Clocks.TimeLeft());
  EXPECT_FALSE(sc.m_Clocks.NoTimeLimit());
  EXPECT_EQ(1, sc.m_nNextCharaId);  // the hero took id 0
  EXPECT_EQ(60u, sc.m_vGroups.size());
}

TEST_F(SetStageTest, MusicIsRequestedByTheKeepSwitchAndTheNumberPlaying) {
  struct Case {
    int keep, music, playing, bMusic;
    bool request;
  } cases[] = {
      {0, 3, 3, 1, true},   {1, 3, 3, 1, false}, {1, 3, 2, 1, true}, {1, 0, 0, 1, true},
      {0, 3, 3, 0, false},  {0, 3, 2, 0, true},
  };
  Place(2, 12, Hero());
  Load();
  for (const Case& c : cases) {
    LoadedStage.m_bKeepMusic = c.keep;
    LoadedStage.m_nMusic = c.music;
    StageStart.m_bKeepMusic = c.keep;
    StageStart.m_nMusic = c.music;
    StoryData.m_nBgm = c.playing;
    nullplatform::ResetRecorder();
    Scene().SetStage(0, c.bMusic);
    const auto calls = nullplatform::CallsStartingWith("RequestMusic");
    if (c.request) {
      EXPECT_EQ((std::vector<std::string>{"RequestMusic(4," + std::to_string(c.music) + ")"}), calls)
          << c.keep << c.music << c.playing << c.bMusic;
    } else {
      EXPECT_TRUE(calls.empty()) << c.keep << c.music << c.playing << c.bMusic;
    }
  }
}

class SummonTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    Place(2, 12, Hero());
    cEdBlock locked = SolidBlock();
    locked.m_sGraphic = 3;
    locked.m_cNoSummon = 1;
    Place(8, 10, locked);
    Load();
    Scene().Run();
  }
  cStageCell& CellAt(int x, int y) { return Scene().m_Grid.Cell(Scene().m_Grid.Index(x + 10, y + 10)); }
  // Grid dots of a stage cell, as the summon rounds them.
  static double Dots(int n) { return (n + 10) * 32; }
  cEdShot Rec(int nKind, int bFailHero = 0, int bFailEnemy = 0) {
    cEdShot r;
    r.m_cBlockSummonMode = static_cast<int8_t>(nKind);
    r.m_bFailOnPlayer = static_cast<int8_t>(bFailHero);
    r.m_bFailOnEnemy = static_cast<int8_t>(bFailEnemy);
    return r;
  }
};

TEST_F(SummonTest, RefusalsLockedCellsAndTheHeroInTheWay) {
  cEdBlock b = SolidBlock();
  b.m_sGraphic = 5;
  // A locked block is never replaced, whatever the kind.
  for (int k : {SUMMON_PLACE, SUMMON_ERASE, SUMMON_TOGGLE}) SummonBlock(*StageScene, Dots(8), Dots(10), Rec(k), b);
  EXPECT_EQ(3, CellAt(8, 10).m_sGraphic);
  // Over the hero with its fail switch: the old (empty) cell stays, the hero is marked.
  cPlayer& hero = Scene().Player().At(0);
  const int hx = (static_cast<int>(hero.m_dX) >> 5) - 10, hy = (static_cast<int>(hero.m_dY) >> 5) - 10;
  SummonBlock(*StageScene, Dots(hx), Dots(hy), Rec(SUMMON_PLACE, 1), b);
  EXPECT_EQ(0, CellAt(hx, hy).m_sGraphic);
  EXPECT_EQ(2, hero.m_nSqueezed);
  // Without it the block goes in over the hero.
  SummonBlock(*StageScene, Dots(hx), Dots(hy), Rec(SUMMON_PLACE), b);
  EXPECT_EQ(5, CellAt(hx, hy).m_sGraphic);
}

TEST_F(SummonTest, AToggledCellChangesOnceForTheSceneLife) {
  cEdBlock b = SolidBlock();
  b.m_sGraphic = 5;
  SummonBlock(*StageScene, Dots(6), Dots(4), Rec(SUMMON_TOGGLE), b);
  EXPECT_EQ(5, CellAt(6, 4).m_sGraphic);
  SummonBlock(*StageScene, Dots(6), Dots(4), Rec(SUMMON_TOGGLE), b);
  EXPECT_EQ(5, CellAt(6, 4).m_sGraphic);
  // A restart rebuilds the cell from the stage but keeps the toggled list.
  Scene().SetStage(1, 0);
  EXPECT_EQ(0, CellAt(6, 4).m_sGraphic);
  SummonBlock(*StageScene, Dots(6), Dots(4), Rec(SUMMON_TOGGLE), b);
  EXPECT_EQ(0, CellAt(6, 4).m_sGraphic);
  EXPECT_EQ(1u, Scene().m_vToggledCells.size());
  // The erase kind empties a cell.
  SummonBlock(*StageScene, Dots(3), Dots(14), Rec(SUMMON_ERASE), b);
  EXPECT_EQ(0, CellAt(3, 14).m_sGraphic);
  EXPECT_EQ(0, CellAt(3, 14).GetBlockContact(Scene(), 0));
}

TEST_F(SummonTest, ASummonedCharacterInsideABlockIsRemovedAndTakesNoId) {
  cEdShot r;
  cEdChara c = Enemy();
  c.m_cCopies = 1;
  c.m_sCopyStepY = -96;  // the second clone stands clear above the floor
  const int id = Scene().m_nNextCharaId;
  const int size = Scene().CharaList().Size();
  // The first clone sits in the floor row (row 14 of the stage).
  EXPECT_EQ(1, SpawnChara(*StageScene, Scene().CharaList(), 5 * 32, 14 * 32, 1, 0, r, c, Scene().m_nNextCharaId));
  EXPECT_EQ(id + 1, Scene().m_nNextCharaId);
  ASSERT_EQ(size + 1, Scene().CharaList().Size());
  EXPECT_EQ(id, Scene().CharaList().back().m_nId);
  EXPECT_EQ(1, Scene().CharaList().back().m_sClone);
  EXPECT_TRUE(InSideList(Scene(), &Scene().CharaList().back()));
  // A life time in tenths becomes steps.
  r.m_bRangeOn = 1;
  r.m_sRange = 5;
  c.m_cCopies = 0;
  ASSERT_EQ(1, SpawnChara(*StageScene, Scene().CharaList(), 5 * 32, 4 * 32, 1, 0, r, c, Scene().m_nNextCharaId));
  EXPECT_EQ(5 * 6 * Scene().Steps(), Scene().CharaList().back().m_nLifeTime);
}

}  // namespace
}  // namespace stage_test
