// Smaller operations: stopping a flow for good, animation sets and the motion at rest,
// screen rectangles, precise pursuit and the body impact of an attacker.
#include "model/database_set.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/test_support.h"

namespace play_test {
namespace {

class ExtrasTest : public PlayTest {};

TEST_F(ExtrasTest, AFlowStoppedForGoodNeverRunsAgain) {
  cEdChara rec = MakeChara();
  rec.m_vFlows.push_back(MakeFlow(0, {MakeCommand(CMD_WAIT, 5)}));
  rec.m_vFlows[0].m_cGroup = 2;
  cChara& c = AddChara(rec);
  FireTrigger(*StageScene, c, 0);
  c.Update(*StageScene, 0);
  cRunningFlow& f = c.m_vFlows[0];
  f.StopForever(c);
  EXPECT_EQ(1, f.m_bRunning);
  EXPECT_EQ(0, f.m_vCommands[0].m_nRemaining);
  EXPECT_EQ(1, c.m_bbReleased[2]);
  const int nIdle = f.m_nIdleSteps;
  for (int i = 0; i < 40; ++i) {
    ClearStepFlags(c);
    FireTrigger(*StageScene, c, 0);
    c.Update(*StageScene, 0);
  }
  EXPECT_EQ(nIdle, f.m_nIdleSteps);
  EXPECT_EQ(0, c.m_bbBusy[2]);
  // A flow marked for deletion goes with its definition after the update.
  f.m_bPendingDelete = 1;
  c.m_bFlowDeleted = 1;
  c.Update(*StageScene, 0);
  EXPECT_EQ(0, c.m_vFlows.Size());
  EXPECT_EQ(0, c.m_Def.m_vFlows.Size());
}

TEST_F(ExtrasTest, AnimationSetsBuildTheMotions) {
  testing_support::ReportCapture report;
  cEdAnimeSet set;
  set.m_vMotion[1].m_vFrame.resize(2);
  set.m_vMotion[1].m_vFrame[0].m_nFrame = 5;
  set.m_vMotion[1].m_vFrame[0].m_nTime = 3;
  Database.m_vAnimeSet.push_back(set);
  cChara& c = AddChara(MakeChara());
  c.SetAnimeSet(1, 0);
  EXPECT_EQ(1, c.m_Def.m_sAnimeSet);
  ASSERT_EQ(ANIME_SET_MOTIONS, c.m_Anim.SequenceCount());
  const cAnimSeqEntries& walk = c.m_Anim.Sequences()[1];
  ASSERT_EQ(3, walk.Size());
  EXPECT_EQ(5, walk[0].nValue);
  EXPECT_EQ(18, walk[0].nDuration);
  EXPECT_EQ(ANIMSEQ_LOOP, walk[2].nValue);
  EXPECT_EQ(0, c.m_Anim.CurrentSequence());
  // A set out of range is reported and the first one used.
  c.SetAnimeSet(9, 0);
  EXPECT_TRUE(report.HasLineContaining("err V[9]"));
  EXPECT_EQ(ANIME_SET_MOTIONS, c.m_Anim.SequenceCount());
  EXPECT_EQ(Database.m_vAnimeSet[0].m_vMotion[1].m_vFrame.Size() + 1, c.m_Anim.Sequences()[1].Size());
}

// At rest the update keeps the standing motion that already runs; it does not start it
// again, so the motion goes on to its next picture.
TEST_F(ExtrasTest, AtRestTheStandingMotionRunsOn) {
  cEdAnimeSet set;
  set.m_vMotion[0].m_vFrame.resize(2);
  set.m_vMotion[0].m_vFrame[0].m_nFrame = 5;
  set.m_vMotion[0].m_vFrame[0].m_nTime = 1;  // 6 frames
  set.m_vMotion[0].m_vFrame[1].m_nFrame = 6;
  set.m_vMotion[0].m_vFrame[1].m_nTime = 1;
  Database.m_vAnimeSet.push_back(set);
  cChara& c = AddChara(MakeChara());
  c.SetAnimeSet(Database.m_vAnimeSet.Size() - 1, 1);
  std::vector<int> shown;
  for (int f = 0; f < 13; ++f) {
    c.Update(*StageScene, 0);
    shown.push_back(c.GetAnimValue(0));
  }
  EXPECT_EQ((std::vector<int>{5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 5, 5}), shown);
  EXPECT_EQ(0, c.m_Anim.CurrentSequence());
}

TEST_F(ExtrasTest, ScreenRectangles) {
  cChara& c = AddChara(MakeChara());
  m_lpScene->m_Scroll[0].MoveTo(330.75);
  m_lpScene->m_Scroll[1].MoveTo(320.5);
  c.m_dX = 400.5;
  c.m_dY = 500.25;
  c.UpdateScreenRect(*StageScene);
  EXPECT_EQ(static_cast<int>(400.5 - c.m_nDrawOffX - 330), c.m_nScrLeft);
  EXPECT_EQ(c.m_nScrLeft + c.m_nDrawW - 1, c.m_nScrRight);
  c.UpdateObjectScreenRect(*StageScene);
  EXPECT_EQ(static_cast<int>(400.5 - 330.75 - c.m_nDrawOffX), c.m_nScrLeft);
  // With the view scrolling on its own both are cut to whole dots first.
  m_lpScene->m_Scroll[0].SetAutoScroll(true, m_lpScene->m_Scroll[0].AutoSpeed());
  c.UpdateObjectScreenRect(*StageScene);
  EXPECT_EQ(400 - 330 - c.m_nDrawOffX, c.m_nScrLeft);
}

TEST_F(ExtrasTest, PrecisePursuitStopsOnThePoint) {
  cEdCommand homing = MakeCommand(CMD_MOVE_HOMING, 10);
  homing.m_pMove->m_sSpeed = 50;  // 5 dots a step
  homing.m_pMove->m_bNoJitter = 1;
  cEdChara rec = MakeChara();
  rec.m_cFlight = 1;
  rec.m_vFlows.push_back(MakeFlow(0, {homing}));
  cPlayer& hero = AddHero(MakeChara());
  cChara& c = AddChara(rec);
  c.SetTarget(&hero);
  c.m_dX = 500;
  c.m_dY = 500;
  c.SyncPosX(*StageScene);
  c.SyncPosY(*StageScene);
  c.UpdateScreenRect(*StageScene);
  hero.m_nScrLeft = c.m_nScrLeft + 3;
  hero.m_nScrTop = c.m_nScrTop - 2;
  FireTrigger(*StageScene, c, 0);
  c.Update(*StageScene, 0);
  EXPECT_EQ(503, c.m_dX);  // put on the point
  EXPECT_EQ(498, c.m_dY);
  EXPECT_EQ(0, c.m_vFlows[0].m_vCommands[0].m_dVX);
  EXPECT_EQ(0, c.m_dVX);
}

TEST_F(ExtrasTest, BodyImpactOfAWalkingAttackerIsHorizontal) {
  SetLevel(1, 0.5);
  cEdChara rec = MakeChara();
  rec.m_cBodyHitImpact = 3;
  cChara& attacker = AddChara(rec, 2);
  cChara& victim = AddChara(MakeChara(), 3);
  attacker.m_dVX = 2;
  attacker.m_dVY = 3.9;  // below eight steps of gravity
  victim.ApplyContactImpact(*StageScene, attacker);
  EXPECT_GT(victim.m_dImposedX, 0);
  EXPECT_EQ(0, victim.m_dImposedY);
  attacker.m_dVY = 4;
  victim.ApplyContactImpact(*StageScene, attacker);
  EXPECT_GT(victim.m_dImposedY, 0);
}

TEST_F(ExtrasTest, AnItemIsPlacedOnItsCell) {
  cEdItem rec;
  rec.m_cGiant = 2;
  cItem item;
  item.Setup(*StageScene, 4, rec, 0);
  item.PlaceAtCell(*StageScene, 3, 4);
  const int w = m_Settings.m_ItemChara.w, h = m_Settings.m_ItemChara.h;
  EXPECT_DOUBLE_EQ((3 + 10) * 32 + (16 - w / 2) + 0.5 - (w >> 1), item.m_dX);
  EXPECT_DOUBLE_EQ((4 + 10) * 32 + (16 - h / 2) - (h + (16 - h / 2)), item.m_dY);
  EXPECT_EQ(2 * w, item.m_nWidth);
  EXPECT_EQ(4, item.m_nId);
  EXPECT_EQ(0, item.m_bHeld);
}

}  // namespace
}  // namespace play_test
