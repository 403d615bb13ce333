// Characters are built in a local object and copied into the lists, and flows are
// inserted and removed while the stage runs: nothing may point into the local, the moved
// or the removed object afterwards.
#include "tests/game_play/play_fixture.h"

namespace play_test {
namespace {

class CopiesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    cEdChara rec = MakeChara();
    rec.m_cControl = 0;
    m_lpScene->Player().emplace_back();
    m_lpScene->Player()[0].Setup(*StageScene, 1, rec, 400, 400);
  }
  static cEdChara WithFlows() {
    cEdChara rec = MakeChara();
    rec.m_vFlows.push_back(MakeFlow(0, {MakeCommand(CMD_WAIT, 1, false, "a"), MakeCommand(CMD_WAIT, 1, true, "b")}));
    rec.m_vFlows.push_back(MakeFlow(1, {MakeCommand(CMD_WAIT, 2, false, "c")}));
    rec.m_vFlows[1].m_vKeyConds.push_back(MakeKey({{K_RIGHT, 1}}));
    return rec;
  }
  // Every pointer of the running flows lands in the character's own record.
  static void ExpectLinkedToSelf(const cCharaBase& c) {
    ASSERT_EQ(c.m_Def.m_vFlows.Size(), c.m_vFlows.Size());
    for (int i = 0; i < c.m_vFlows.Size(); ++i) {
      const cRunningFlow& f = c.m_vFlows[i];
      EXPECT_EQ(i, f.m_nIndex);
      EXPECT_EQ(&c.m_Def.m_vFlows[i], f.m_lpFlow) << i;
      ASSERT_EQ(c.m_Def.m_vFlows[i].m_vKeyConds.Size(), static_cast<int>(f.m_vKeyConds.size()));
      for (size_t k = 0; k < f.m_vKeyConds.size(); ++k) EXPECT_EQ(&c.m_Def.m_vFlows[i].m_vKeyConds[k], f.m_vKeyConds[k]);
      for (int j = 0; j < f.m_vCommands.Size(); ++j)
        EXPECT_EQ(&c.m_Def.m_vFlows[i].m_vCommands[j], f.m_vCommands[j].m_lpCommand) << i << "," << j;
    }
  }
};

TEST_F(CopiesTest, ACharacterBuiltLocallyAndCopiedIntoTheListPointsIntoItself) {
  {
    cEdChara rec = WithFlows();
    cChara local;
    local.Setup(*StageScene, 2, rec, nullptr, 400, 400, 0);
    m_lpScene->CharaList().push_back(local);
  }
  cChara& c = m_lpScene->CharaList().back();
  ExpectLinkedToSelf(c);
  // The hero (which aims at itself) knows only the character that stays.
  EXPECT_EQ((std::vector<cCharaBase*>{&m_lpScene->Player()[0], &c}), m_lpScene->Player()[0].m_vTargetedBy);
  EXPECT_EQ(&m_lpScene->Player()[0], c.m_lpTarget);
  // Running the copy's flows reads its own records (a dangling link fails under ASan).
  FireTrigger(*StageScene, c, 0);
  EXPECT_EQ(1, c.m_vFlows[0].m_bRunning);
  // "a" runs 6 steps, then "b" its 6.
  for (int i = 0; i < 11; ++i) c.Update(*StageScene, 0);
  EXPECT_EQ(1, c.m_vFlows[0].m_bRunning);
  c.Update(*StageScene, 0);
  EXPECT_EQ(0, c.m_vFlows[0].m_bRunning);
}

TEST_F(CopiesTest, CopyCharaStateRelinksToTheCopiesOwnRecord) {
  cEdChara rec = WithFlows();
  m_lpScene->CharaList().emplace_back();
  cChara& src = m_lpScene->CharaList().back();
  src.Setup(*StageScene, 2, rec, nullptr, 400, 400, 0);
  src.m_nHP = 42;
  m_lpScene->CharaList().emplace_back();
  cChara& dst = m_lpScene->CharaList().back();
  cEdChara plain = MakeChara();
  dst.Setup(*StageScene, 3, plain, nullptr, 100, 100, 0);
  dst.CopyCharaState(src);
  ExpectLinkedToSelf(dst);
  EXPECT_EQ(42, dst.m_nHP);
  EXPECT_EQ(src.m_dX, dst.m_dX);
  EXPECT_NE(&src.m_Def.m_vFlows[0], dst.m_vFlows[0].m_lpFlow);
  // Whoever aimed at either still does; the copy aims where the source aims.
  EXPECT_EQ((std::vector<cCharaBase*>{&m_lpScene->Player()[0], &src, &dst}), m_lpScene->Player()[0].m_vTargetedBy);
  EXPECT_EQ(src.m_lpTarget, dst.m_lpTarget);
}

TEST_F(CopiesTest, GrowingTheHeroVectorKeepsEveryAim) {
  cEdChara rec = MakeChara();
  m_lpScene->CharaList().emplace_back();
  m_lpScene->CharaList().back().Setup(*StageScene, 2, rec, nullptr, 400, 400, 0);
  rec.m_cControl = 0;
  for (int i = 0; i < 8; ++i) {
    m_lpScene->Player().emplace_back();
    m_lpScene->Player().back().Setup(*StageScene, 10 + i, rec, 400, 400);
  }
  const cCharaBase* lpHero = &m_lpScene->Player()[0];
  EXPECT_EQ(lpHero, m_lpScene->CharaList().back().m_lpTarget);
  // Player 1, the character and the eight later heroes, all at the places they hold now.
  std::vector<cCharaBase*> want{&m_lpScene->Player()[0], &m_lpScene->CharaList().back()};
  for (int i = 1; i <= 8; ++i) want.push_back(&m_lpScene->Player()[i]);
  EXPECT_EQ(want, m_lpScene->Player()[0].m_vTargetedBy);
  for (const auto& p : m_lpScene->Player()) EXPECT_EQ(lpHero, p.m_lpTarget);
  ExpectLinkedToSelf(m_lpScene->Player()[0]);
}

TEST_F(CopiesTest, DestroyingACharacterClearsTheAimsAtIt) {
  cEdChara rec = MakeChara();
  m_lpScene->CharaList().emplace_back();
  cChara& a = m_lpScene->CharaList().front();
  a.Setup(*StageScene, 2, rec, nullptr, 400, 400, 0);
  {
    cChara b;
    b.Setup(*StageScene, 3, rec, nullptr, 400, 400, 0);
    a.SetTarget(&b);
    b.SetTarget(&b);  // its own target
    EXPECT_EQ(2u, b.m_vTargetedBy.size());
  }
  EXPECT_EQ(nullptr, a.m_lpTarget);
  EXPECT_EQ(std::vector<cCharaBase*>{&m_lpScene->Player()[0]}, m_lpScene->Player()[0].m_vTargetedBy);
}

TEST_F(CopiesTest, FlowsInsertedAtOneOfThreeGetTheirPlacesAndSerials) {
  cEdChara rec = MakeChara();
  for (int id : {1, 2, 3}) {
    rec.m_vFlows.push_back(MakeFlow(19, {MakeCommand(CMD_WAIT, id)}));
    rec.m_vFlows.back().m_cId = static_cast<int8_t>(id);
  }
  m_lpScene->CharaList().emplace_back();
  cChara& c = m_lpScene->CharaList().back();
  c.Setup(*StageScene, 2, rec, nullptr, 400, 400, 0);
  const int nNextSerial = c.m_nNextSerial;
  cCheckedVector<cEdFlow> added;
  added.push_back(MakeFlow(19, {MakeCommand(CMD_WAIT, 7)}));
  added.push_back(MakeFlow(19, {MakeCommand(CMD_WAIT, 8)}));
  EXPECT_EQ(2, c.InsertFlows(*StageScene, added, 0, 1, 1));
  ASSERT_EQ(5, c.m_vFlows.Size());
  ExpectLinkedToSelf(c);
  const int times[] = {1, 7, 8, 2, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(times[i], c.m_Def.m_vFlows[i].m_vCommands[0].m_sTime) << i;
  EXPECT_EQ(nNextSerial, c.m_vFlows[1].m_nSerial);
  EXPECT_EQ(nNextSerial + 1, c.m_vFlows[2].m_nSerial);
  // A missing ID removes nothing, and the insertion then appends.
  EXPECT_EQ(-1, c.RemoveFlowsById(9, 1));
  c.InsertFlows(*StageScene, added, 0, 1, -1);
  ASSERT_EQ(7, c.m_vFlows.Size());
  EXPECT_EQ(8, c.m_Def.m_vFlows[6].m_vCommands[0].m_sTime);
  ExpectLinkedToSelf(c);
  // Removing by ID takes every flow of that ID and reports the first place.
  EXPECT_EQ(3, c.RemoveFlowsById(2, 1));
  EXPECT_EQ(6, c.m_vFlows.Size());
  ExpectLinkedToSelf(c);
  c.RemoveFlow(0);
  EXPECT_EQ(7, c.m_Def.m_vFlows[0].m_vCommands[0].m_sTime);
  ExpectLinkedToSelf(c);
  EXPECT_EQ(0, c.RemoveFlowsById(0, 0));
  EXPECT_EQ(0, c.m_vFlows.Size());
  EXPECT_EQ(0, c.m_Def.m_vFlows.Size());
}

}  // namespace
}  // namespace play_test
