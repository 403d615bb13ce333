// Removals that leave nothing behind, a failed entry that stays quiet, and runs that
// repeat exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/null/program.h"
#include "game/seam/null/recorder.h"
#include "model/system_record.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"
#include "tests/support/boxroute.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

class RemovalTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    Place(4, 13, Hero());
    for (int x : {8, 10, 12}) Place(x, 13, Enemy());
    Load();
    Enter();
  }
  cChara& Nth(int n) { return *std::next(Scene().CharaList().begin(), n); }
  bool Listed(const cCharaBase* c) {
    for (const auto& v : Scene().Live().FactionCharas())
      if (std::find(v.begin(), v.end(), c) != v.end()) return true;
    return false;
  }
};

TEST_F(RemovalTest, TheHPSweepTakesADeadCharacterOutOfEveryListAndLink) {
  cChara& victim = Nth(1);
  cChara& aimer = Nth(0);
  aimer.SetTarget(&victim);
  const int id = victim.m_nId;
  victim.m_Def.m_nScore = 300;  // its kill score shows that the death rule ran
  const int score = StoryData.m_nScore;
  for (cCharaBase* rider : {static_cast<cCharaBase*>(&Scene().Player().At(0)), static_cast<cCharaBase*>(&Nth(2))}) {
    rider->m_bRiding = 1;
    rider->m_nCarrierId = id;
  }
  victim.m_nHP = 0;
  Scene().bDeathCheck = 1;
  EXPECT_EQ(0, Scene().CheckHPAfterStatusChange());
  EXPECT_EQ(score + 300, StoryData.m_nScore);
  ASSERT_EQ(2, Scene().CharaList().Size());
  for (const cChara& c : Scene().CharaList()) EXPECT_NE(id, c.m_nId);
  // No side list, aim or carrier link keeps the destroyed character.
  EXPECT_EQ(2u, Scene().Live().FactionCharas()[1].size());
  EXPECT_TRUE(Listed(&Nth(0)));
  EXPECT_TRUE(Listed(&Nth(1)));
  EXPECT_EQ(nullptr, aimer.m_lpTarget);
  EXPECT_EQ(0, Scene().Player().At(0).m_bRiding);
  EXPECT_EQ(0, Nth(1).m_bRiding);
  EXPECT_EQ(0, Scene().bDeathCheck);
  // The step goes on over the remaining characters without touching freed memory.
  for (int i = 0; i < 5; ++i) Frame();
}

// A character removed earlier in the step, as a pass removes one, stays listed and marked
// until the step's walk closes; the sweep passes over it even at HP 0.
TEST_F(RemovalTest, ARemovedCharacterSkipsTheDeathRuleAndTheDeathEffectOptionKeepsTheDying) {
  cChara* removed = &Nth(0);
  removed->m_nHP = 0;
  removed->m_Def.m_nScore = 1000;
  cChara* dying = &Nth(2);
  dying->m_nHP = -5;
  dying->m_Def.m_nScore = 20;
  const int score = StoryData.m_nScore;
  SystemData.m_bDeathEffectByCommand = 1;
  nullplatform::ResetRecorder();
  {
    const cCharaWalk walk(Scene());
    Scene().EraseChara(removed);
    EXPECT_EQ(1, removed->m_bRemoveRequest);
    EXPECT_FALSE(Listed(removed));
    EXPECT_EQ(0, Scene().CheckHPAfterStatusChange());
    EXPECT_EQ(3, Scene().CharaList().Size());
  }
  EXPECT_EQ(2, Scene().CharaList().Size());
  // Only the dying one went through the death rule: its kill score alone counts.
  EXPECT_EQ(score + 20, StoryData.m_nScore);
  // It plays its death: still listed, sound 9.
  EXPECT_EQ(1, dying->m_bDead);
  EXPECT_TRUE(Listed(dying));
  EXPECT_EQ(std::vector<std::string>{"RequestSound(9)"}, nullplatform::CallsStartingWith("RequestSound"));
  EXPECT_EQ(2u, Scene().Live().FactionCharas()[1].size());
}

TEST_F(RemovalTest, TheHeroAtZeroHPDiesInTheSweep) {
  Scene().Player().At(0).m_nHP = 0;
  const int lives = StoryData.m_nLife;
  nullplatform::ResetRecorder();
  EXPECT_EQ(1, Scene().CheckHPAfterStatusChange());
  EXPECT_EQ(1, Scene().Player().At(0).m_bDead);
  EXPECT_EQ(std::vector<std::string>{"RequestSound(8)"}, nullplatform::CallsStartingWith("RequestSound"));
  // The life goes only when the death animation ends; the stage plays on meanwhile.
  EXPECT_EQ(lives, StoryData.m_nLife);
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
}

class EntryTest : public StageTest {};

class cSurfacesProgram : public nullplatform::cRecordingProgram {
 public:
  bool CreateStageSurfaces(int) override { return bSurfacesOk; }
  bool bSurfacesOk = false;
};

TEST_F(EntryTest, AFailedEntryStaysInItsFirstStateAndDrawsNothing) {
  Place(4, 13, Hero());
  Load();
  cSurfacesProgram surfaces;
  cStageProgramScope scope(Scene(), surfaces);
  for (int i = 0; i < 5; ++i) Scene().Run();
  EXPECT_EQ(STAGE_FADEIN, Scene().m_nState);
  EXPECT_EQ(0, DrawnFrames());
  EXPECT_TRUE(Scene().Player().empty());
  EXPECT_GE(m_lpReport->CloseCalls(), 1);
  EXPECT_FALSE(std::any_of(m_lpReport->Lines().begin(), m_lpReport->Lines().end(),
                           [](const std::string& l) { return l.find("In SetStage") != std::string::npos; }));

  // With its surfaces the same scene enters, sets the stage up and fades in.
  surfaces.bSurfacesOk = true;
  Scene().m_nState = STAGE_INIT;
  Scene().Run();
  EXPECT_EQ(1, DrawnFrames());
  EXPECT_EQ(1, Scene().Player().Size());
}

// A size no stage file may give, set after the read: the set-up fails as a failed entry
// does, without laying out axes it would overflow, and nothing is stepped or drawn. Its
// box takes the full-screen route, which a player of a full-screen game can see.
TEST_F(EntryTest, AStageTooLargeToLayOutFailsTheEntry) {
  const struct {
    int nWidth, nHeight;
  } kCases[] = {{1 << 30, 15}, {2147483647 - 5, 15}, {30, 1 << 30}, {30, 2147483647 - 5}, {513, 15}, {30, 0}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::to_string(k.nWidth) + " x " + std::to_string(k.nHeight));
    Place(4, 13, Hero());
    Load();
    LoadedStage.m_nWidth = k.nWidth;
    LoadedStage.m_nHeight = k.nHeight;
    nullplatform::ResetRecorder();
    const int nClosed = m_lpReport->CloseCalls();
    const size_t nPlain = m_lpReport->Boxes().size();
    testing_support::BoxRouteCapture route;
    for (int i = 0; i < 5; ++i) Scene().Run();
    EXPECT_EQ(route.Boxes(), std::vector<std::string>{"エラー|メモリ不足により、ステージの初期設定に失敗しました！"});
    EXPECT_EQ(m_lpReport->Boxes().size(), nPlain);
    EXPECT_EQ(1, Scene().m_bInitFailed);
    EXPECT_EQ(STAGE_FADEIN, Scene().m_nState);
    EXPECT_EQ(0, DrawnFrames());
    EXPECT_GT(m_lpReport->CloseCalls(), nClosed);
  }
}

class DeterminismTest : public StageTest {
 protected:
  std::vector<INPUTFRAME> Script(int nChangeAt = -1) {
    std::vector<INPUTFRAME> v;
    for (int i = 0; i < 120; ++i) {
      uint16_t dirs = (i / 20) % 2 ? DIR_LEFT : DIR_RIGHT;
      uint16_t buttons = i % 30 < 8 ? BUTTON_Z : 0;
      if (i == nChangeAt) dirs = DIR_LEFT, buttons = 0;
      v.push_back({dirs, buttons});
    }
    return v;
  }
};

TEST_F(DeterminismTest, OneScriptGivesTheSameSumsAndAChangedFrameChangesThemFromThere) {
  Place(4, 12, WalkingHero());
  cEdChara walker = Enemy();
  walker.m_vFlows.push_back(play_test::MakeFlow(0, {play_test::MakeCommand(CMD_MOVE_GROUND, 30)}));
  walker.m_vFlows.back().m_vCommands[0].m_pMove->m_sSpeed = 10;
  Place(15, 12, walker);
  for (int x = 20; x < 24; ++x) Place(x, 11, SolidBlock());
  ASSERT_EQ(1, m_Stage.Save("data\\stg4\\d.stg4"));
  const auto a = RunHeadless("data\\stg4\\d.stg4", Script());
  const auto b = RunHeadless("data\\stg4\\d.stg4", Script());
  ASSERT_EQ(120u, a.size());
  EXPECT_EQ(a, b);
  // One line to compare between builds (native and win64 under Wine must print the same).
  uint64_t digest = 0;
  for (uint64_t v : a) digest = digest * 1099511628211ull ^ v;
  std::printf("stage checksum sequence %016llx\n", static_cast<unsigned long long>(digest));
  // The run is not standing still: the sums move.
  EXPECT_NE(a[10], a[50]);
  const auto c = RunHeadless("data\\stg4\\d.stg4", Script(40));
  ASSERT_EQ(120u, c.size());
  for (int i = 0; i < 40; ++i) EXPECT_EQ(a[i], c[i]) << i;
  EXPECT_NE(a[40], c[40]);
}

}  // namespace
}  // namespace stage_test
