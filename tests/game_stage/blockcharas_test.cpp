// The block characters the scene keeps: a newcomer counts from the moment it joins, a
// removed one is gone at once, a restart lists them afresh, and through whole stages of
// play the list stays what gathering it from the live list gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "game/data/globals.h"
#include "game/play/contact/contact.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/contact/solidcontact_list.h"
#include "game/play/scene/stagescene.h"
#include "game/play/objects/spawn.h"
#include "model/behaviour_shot.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

cEdChara BlockChara() {
  cEdChara c = Enemy();
  c.m_cBlock = 1;
  return c;
}

class BlockCharaStepTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    Place(4, 13, Hero());
    Place(8, 13, BlockChara());
    Place(10, 13, Enemy());
    Place(12, 13, BlockChara());
    Load();
    Enter();
  }
  // Summons one character of rec with its top-left corner at stage dots (x, y).
  int Summon(const cEdChara& rec, double x, double y) {
    cEdShot summon;
    return SpawnChara(*StageScene, Scene().CharaList(), x, y, rec.m_cSide, 0, summon, rec, Scene().m_nNextCharaId);
  }
  static bool Over(const cChara& c) { return IsBoxOnBlockChara(*StageScene, c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom, -1, -1) != 0; }
};

TEST_F(BlockCharaStepTest, ANewcomerCountsFromTheMomentItJoins) {
  ASSERT_EQ(2u, BlockCharas(*StageScene).size());
  EXPECT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
  // A plain character joining changes nothing; a block character joins at the end.
  ASSERT_EQ(1, Summon(Enemy(), 20 * 32, 13 * 32));
  ASSERT_EQ(1, Summon(BlockChara(), 16 * 32, 13 * 32));
  cChara& joined = Scene().CharaList().back();
  ASSERT_EQ(3u, BlockCharas(*StageScene).size());
  EXPECT_EQ(&joined, BlockCharas(*StageScene).back());
  EXPECT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
  // It stops others as soon as it is present, without waiting for the next step.
  EXPECT_FALSE(Over(joined));
  joined.m_bPresent = 1;
  EXPECT_TRUE(Over(joined));
}

TEST_F(BlockCharaStepTest, ARefusedSummonLeavesNoTraceInTheKeptList) {
  const std::vector<cChara*> before = BlockCharas(*StageScene);
  const size_t nCharas = Scene().CharaList().size();
  // On the first block character's cell the summon is refused after it was tried in.
  EXPECT_EQ(0, Summon(BlockChara(), 8 * 32, 13 * 32));
  EXPECT_EQ(nCharas, Scene().CharaList().size());
  EXPECT_EQ(before, BlockCharas(*StageScene));
  EXPECT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
  for (const cChara* c : BlockCharas(*StageScene)) EXPECT_TRUE(Over(*c));
}

// Outside a walk of the character list the removed one is freed at once; inside one it
// stays in the list, marked, until the walk closes, but the rules see it gone at once.
TEST_F(BlockCharaStepTest, ARemovedBlockCharacterIsGoneAtOnce) {
  for (bool bInWalk : {false, true}) {
    SCOPED_TRACE(bInWalk ? "inside a walk" : "outside a walk");
    Load();
    Enter();
    ASSERT_EQ(2u, BlockCharas(*StageScene).size());
    cChara& first = *BlockCharas(*StageScene).front();
    cChara& second = *BlockCharas(*StageScene).back();
    const double x = first.m_dX, y = first.m_dY, r = first.m_dRight, b = first.m_dBottom;
    cChara* plain = nullptr;
    for (cChara& c : Scene().CharaList())
      if (!c.m_Def.m_cBlock) plain = &c;
    ASSERT_NE(nullptr, plain);
    {
      std::unique_ptr<cCharaWalk> walk(bInWalk ? new cCharaWalk(Scene()) : nullptr);
      Scene().EraseChara(plain);
      EXPECT_EQ(2u, BlockCharas(*StageScene).size());
      Scene().EraseChara(&first);
      EXPECT_EQ(bInWalk ? 3 : 1, Scene().CharaList().Size());
      // Reading the erased one here would be a use after free under the address sanitizer.
      EXPECT_EQ(std::vector<cChara*>{&second}, BlockCharas(*StageScene));
      EXPECT_EQ(0, IsBoxOnBlockChara(*StageScene, x, y, r, b, -1, -1));
      EXPECT_TRUE(Over(second));
      // A second removal of the same character changes nothing.
      if (bInWalk) Scene().EraseChara(&first);
      EXPECT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
    }
    EXPECT_EQ(1, Scene().CharaList().Size());
    EXPECT_EQ(&second, &Scene().CharaList().front());
  }
}

// A restart builds the stage again: the list is the new stage's, summons gone.
TEST_F(BlockCharaStepTest, ARestartListsTheBlockCharactersAfresh) {
  ASSERT_EQ(1, Summon(BlockChara(), 16 * 32, 13 * 32));
  ASSERT_EQ(3u, BlockCharas(*StageScene).size());
  Scene().SetStage(1, 0);
  EXPECT_EQ(2u, BlockCharas(*StageScene).size());
  EXPECT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
}

// Random stages of walking and falling block characters, walkers that meet them and a
// hero: the kept list plays them out exactly as gathering afresh does, in the same order.
// Random stages of walking and falling block characters, walkers that meet them, holes
// to fall through and a hero: after every frame the kept list is the gathered one.
class BlockCharaPlayTest : public StageTest {
 protected:
  void RandomStage(unsigned nSeed) {
    std::mt19937 rng(nSeed);
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    NewStage(40, 15);
    m_Stage.m_nLevel = 3;
    for (int i = 0; i < 10; ++i) m_Stage.m_vBlocks[m_Stage.CellIndex(pick(6, 38), 14)] = cEdBlock();
    for (int i = 0; i < 3; ++i) Place(pick(3, 38), pick(7, 11), SolidBlock());
    Place(2, 13, WalkingHero());
    const auto walk = [&]() {
      cEdCommand w = play_test::MakeCommand(CMD_MOVE_GROUND, pick(10, 40));
      w.m_pMove->m_sSpeed = static_cast<int16_t>(pick(5, 30));
      return w;
    };
    for (int i = 0; i < 14; ++i) {
      const int nKind = pick(0, 5);
      cEdChara c = nKind < 3 ? BlockChara() : Enemy();
      if (nKind % 3 != 0) c.m_vFlows.push_back(play_test::MakeFlow(0, {walk()}));
      c.m_cFacingRight = static_cast<int8_t>(pick(0, 1));
      c.m_cActiveRange = 3;  // acts anywhere on the stage
      Place(pick(3, 38), pick(4, 13), c);
    }
    m_Script.clear();
    for (int i = 0; i < 150; ++i) {
      const uint16_t dirs = pick(0, 2) == 0 ? DIR_LEFT : DIR_RIGHT;
      m_Script.push_back({dirs, static_cast<uint16_t>(pick(0, 3) == 0 ? BUTTON_Z : 0)});
    }
  }
  std::vector<INPUTFRAME> m_Script;
};

TEST_F(BlockCharaPlayTest, TheKeptListIsTheGatheredOneAfterEveryFrame) {
  int nLeft = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    RandomStage(seed);
    Load();
    Enter();
    const size_t nPlaced = BlockCharas(*StageScene).size();
    for (const INPUTFRAME& f : m_Script) {
      Frame(f.wDirs, f.wButtons);
      ASSERT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
    }
    nLeft += static_cast<int>(nPlaced - BlockCharas(*StageScene).size());
  }
  // Some fell out of the stage on the way.
  EXPECT_GT(nLeft, 0);
}

}  // namespace
}  // namespace stage_test
