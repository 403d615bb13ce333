// Characters removed while a step walks the character list: a flow that kills the
// character after its own, in the block-character pass and in the character pass, and
// block characters summoned and removed by one command. Under the address sanitizer a
// walk that went on over a freed character stops the test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "game/play/contact/contact.h"
#include "game/play/contact/solidcontact_list.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/status/statusop.h"
#include "model/behaviour_shot.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

// A status operation of the step it begins in: nCode with constant a on status nIndex
// (variable nNumber of status 0) of the character or of its target.
cEdCommand StatusOp(int nObject, int nIndex, int nNumber, int nCode, int a) {
  cEdCommand c = play_test::MakeCommand(CMD_STATUS_OP, 0, true);
  c.m_vParams[SOP_LEFT_OBJECT] = nObject;
  c.m_vParams[SOP_LEFT_INDEX] = nIndex;
  c.m_vParams[SOP_LEFT_NUMBER] = nNumber;
  c.m_vParams[SOP_OPERATION] = nCode;
  c.m_vParams[SOP_CONSTANT] = a;
  return c;
}
cEdCommand KillTarget() { return StatusOp(STATUS_TARGET, ST_HP, 0, STATUSOP_SET, 0); }
// Variable 1 of the character counts the steps it acted in.
cEdCommand CountStep() { return StatusOp(STATUS_SELF, ST_CHARA_VAR, 1, STATUSOP_ADD, 1); }

cEdChara Chara(int bBlock, std::initializer_list<cEdCommand> flow) {
  cEdChara c = Enemy();
  c.m_cBlock = static_cast<int8_t>(bBlock);
  if (flow.size()) c.m_vFlows.push_back(play_test::MakeFlow(0, flow));
  return c;
}

class PassRemovalTest : public StageTest {
 protected:
  // The killer, its victim just after it in the list, and a witness after both.
  void ThreeInARow(int bBlock, const cEdChara& killer) {
    NewStage();
    Place(4, 13, Hero());
    Place(8, 13, killer);
    Place(10, 13, Chara(bBlock, {}));
    Place(12, 13, Chara(bBlock, {CountStep()}));
    Load();
    Enter();
  }
  cChara& Nth(int n) { return *std::next(Scene().CharaList().begin(), n); }
  bool Listed(int nId) {
    for (const cChara& c : Scene().CharaList())
      if (c.m_nId == nId) return true;
    return false;
  }
};

TEST_F(PassRemovalTest, AFlowThatKillsTheNextCharacterLeavesThePassOnLiveCharacters) {
  for (int bBlock : {0, 1}) {
    SCOPED_TRACE(bBlock ? "block-character pass" : "character pass");
    ThreeInARow(bBlock, Chara(bBlock, {KillTarget(), CountStep()}));
    ASSERT_EQ(3, Scene().CharaList().Size());
    cChara& killer = Nth(0);
    cChara& witness = Nth(2);
    ASSERT_LT(killer.m_dX, Nth(1).m_dX);
    ASSERT_LT(Nth(1).m_dX, witness.m_dX);
    killer.SetTarget(&Nth(1));
    const int nVictim = Nth(1).m_nId;
    Frame();
    EXPECT_FALSE(Listed(nVictim));
    EXPECT_EQ(2, Scene().CharaList().Size());
    EXPECT_EQ(nullptr, killer.m_lpTarget);
    // Both acted in every step of the frame, the witness too after its neighbour's death.
    EXPECT_EQ(Scene().Steps(), killer.m_vVars[1]);
    EXPECT_EQ(Scene().Steps(), witness.m_vVars[1]);
    for (const auto& side : Scene().Live().FactionCharas())
      for (const cCharaBase* c : side) EXPECT_NE(nVictim, c->m_nId);
    EXPECT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
    Frame();
    EXPECT_EQ(2 * Scene().Steps(), witness.m_vVars[1]);
  }
}

int g_nSummons = 0;

// Once: summons a block character at the right end of the stage and kills the target.
void SummonAndKill(cStageScene& scene, cCharaBase& c, cRunningCommand&) {
  if (g_nSummons++) return;
  cEdShot summon;
  const cEdChara block = Chara(1, {});
  SpawnChara(*StageScene, scene.CharaList(), 26 * 32, 13 * 32, block.m_cSide, 0, summon, block, StageScene->m_nNextCharaId);
  StatusOperation(*StageScene, c, KillTarget());
}

TEST_F(PassRemovalTest, ABlockCharacterSummonedAndOneRemovedInOneStepLeaveTheBlockListAsTheCharacterList) {
  g_nSummons = 0;
  const play_test::HandlerSwap swap(CMD_WAIT, SummonAndKill);
  ThreeInARow(1, Chara(1, {play_test::MakeCommand(CMD_WAIT, 0, true), CountStep()}));
  ASSERT_EQ(3, Scene().CharaList().Size());
  Nth(0).SetTarget(&Nth(1));
  const int nVictim = Nth(1).m_nId;
  cChara* lpWitness = &Nth(2);
  Frame();
  EXPECT_EQ(1, g_nSummons);
  ASSERT_EQ(3, Scene().CharaList().Size());
  EXPECT_FALSE(Listed(nVictim));
  EXPECT_EQ(lpWitness, &Nth(1));
  // The newcomer joined at the end of both lists and of its side's list.
  cChara& joined = Scene().CharaList().back();
  EXPECT_EQ(1, joined.m_Def.m_cBlock);
  EXPECT_EQ(GatheredBlockCharas(*StageScene), BlockCharas(*StageScene));
  ASSERT_EQ(3u, BlockCharas(*StageScene).size());
  EXPECT_EQ(&joined, BlockCharas(*StageScene).back());
  EXPECT_EQ(&joined, Scene().Live().FactionCharas()[1].back());
  EXPECT_EQ(Scene().Steps(), lpWitness->m_vVars[1]);
  // It stands in the way from the next step on.
  Frame();
  EXPECT_EQ(1, joined.m_bPresent);
  EXPECT_TRUE(IsBoxOnBlockChara(*StageScene, joined.m_dX, joined.m_dY, joined.m_dRight, joined.m_dBottom, -1, -1));
}

}  // namespace
}  // namespace stage_test
