// Play frames on loaded stages: a hero driven by input walks, jumps and lands, dies on
// a deadly block, jump blocks and block items act, flows finish the stage; replays,
// pauses, deaths and their ends change the scene's state; runs are deterministic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "game/data/globals.h"
#include "game/data/replayfile.h"
#include "game/data/stageload.h"
#include "game/play/flow/commands.h"
#include "game/play/input/input.h"
#include "game/play/move/jumpphys.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagecheck.h"
#include "game/play/status/statusop.h"
#include "game/play/status/statusvalue.h"
#include "model/behaviour_cond.h"
#include "model/behaviour_condvocab.h"
#include "game/seam/null/recorder.h"
#include "model/behaviour_vocab.h"
#include "model/stage_settings.h"
#include "model/system_record.h"
#include "tools/headless/headless.h"
#include "tests/game_play/play_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

bool ReportHas(const testing_support::ReportCapture& cap, const char* lpText) {
  const auto lines = cap.Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(lpText) != std::string::npos; });
}

bool AnyDeathLine(const testing_support::ReportCapture& cap) {
  const auto lines = cap.Lines();
  return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Dead ") != std::string::npos; });
}

const char* const kReplayPath = "user_data\\rpl4\\r.rpl4_543";

class PlayFrameTest : public StageTest {
 protected:
  cPlayer& HeroObj() { return Scene().Player().At(0); }
  void OpenReplayOf(const cStoryData& story);
};

TEST_F(PlayFrameTest, TheHeroWalksJumpsAndLandsWithoutDying) {
  Place(4, 13, WalkingHero());
  Load();
  Enter();
  cPlayer& hero = HeroObj();
  for (int i = 0; i < 5; ++i) Frame();  // settles on the floor
  const double floorY = hero.m_dY;
  const double floorBottom = hero.m_dBottom;
  EXPECT_NE(0, hero.m_nTouch & TOUCH_DOWN);
  const double x0 = hero.m_dX;
  for (int i = 0; i < 10; ++i) Frame(DIR_RIGHT);
  EXPECT_GT(hero.m_dX, x0 + 10);
  const double x1 = hero.m_dX;
  for (int i = 0; i < 5; ++i) Frame(DIR_LEFT);
  EXPECT_LT(hero.m_dX, x1 - 5);
  double top = hero.m_dY;
  for (int i = 0; i < 60; ++i) {
    Frame(0, i < 20 ? BUTTON_Z : 0);
    top = std::min(top, hero.m_dY);
  }
  EXPECT_LT(top, floorY - 16);  // it rose
  // and came down on the floor again, the feet exactly on the row above the block.
  EXPECT_EQ(floorBottom, hero.m_dBottom);
  EXPECT_EQ(floorY, hero.m_dY);
  EXPECT_EQ(0, (static_cast<int>(hero.m_dBottom) + 1) % 32);
  EXPECT_NE(0, hero.m_nTouch & TOUCH_DOWN);
  EXPECT_EQ(0, hero.m_bAirborne);
  EXPECT_EQ(0, hero.m_bDead);
  EXPECT_FALSE(AnyDeathLine(*m_lpReport));
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
}

TEST_F(PlayFrameTest, ADeadlyFloorKillsTheHeroWithDeadFourAndTheDeathEndRestarts) {
  Place(4, 12, WalkingHero());
  for (int x = 8; x < 12; ++x) Place(x, 14, SolidBlock(2));
  Load();
  Scene().m_Context.nGameMode = 2;
  Enter();
  cPlayer& hero = HeroObj();
  int frames = 0;
  while (!hero.m_bDead && frames < 200) {
    Frame(DIR_RIGHT);
    ++frames;
  }
  ASSERT_EQ(1, hero.m_bDead);
  EXPECT_TRUE(ReportHas(*m_lpReport, "Dead 4"));
  EXPECT_EQ(std::vector<std::string>{"RequestSound(8)"}, nullplatform::CallsStartingWith("RequestSound(8)"));
  // Passes stop while the hero dies: nothing moves it any more.
  const double x = hero.m_dX;
  Frame(DIR_RIGHT);
  EXPECT_EQ(x, hero.m_dX);
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
  // The end of the death animation costs a life and sets the stage up again.
  const int lives = StoryData.m_nLife;
  Scene().EndHeroDeath();
  EXPECT_EQ(lives - 1, StoryData.m_nLife);
  EXPECT_EQ(STAGE_STARTWAIT, Scene().m_nState);
  EXPECT_EQ(0, HeroObj().m_bDead);
  // With no life left the game is over.
  StoryData.m_nLife = 0;
  Scene().EndHeroDeath();
  EXPECT_EQ(STAGE_GAMEOVER, Scene().m_nState);
  // In story mode with the death-to-map switch the retry menu comes instead.
  StoryData.m_nLife = 2;
  Scene().m_Context.nGameMode = 0;
  SystemData.m_bStoryDeathToMap = 1;
  Scene().EndHeroDeath();
  EXPECT_EQ(STAGE_RETRYMENU, Scene().m_nState);
}

TEST_F(PlayFrameTest, AJumpBlockOfFourHalfBlocksJumpsTwoCellsWithSoundTen) {
  cEdBlock spring = SolidBlock();
  spring.m_cAction = 1;
  spring.m_nActionValue = 4;
  Place(4, 14, spring);
  Place(4, 13, Hero());
  m_Stage.m_nLevel = 2;  // keeps the jump speed below the speed limit
  Load();
  Enter();
  cPlayer& hero = HeroObj();
  // Standing on the spring: the jump's speed, the apex and sound 10.
  hero.m_nBlockUnder = Scene().m_Grid.Index(14, 24);
  nullplatform::ResetRecorder();
  Scene().ApplyBlockAction(hero);
  EXPECT_DOUBLE_EQ(JumpSpeedForHalfBlocks(*StageScene, 4, hero), hero.m_dVY);
  EXPECT_EQ(StepsToApex(*StageScene, hero.m_dVY), hero.m_nApexSteps);
  EXPECT_EQ(1, hero.m_bJumping);
  EXPECT_EQ(std::vector<std::string>{"RequestSound(10)"}, nullplatform::CallsStartingWith("RequestSound"));
  // Played out: up two cells and down on the spring again, again and again.
  hero.m_dVY = 0;
  Frame();
  const double ground = hero.m_dY;
  double top = ground;
  for (int i = 0; i < 30; ++i) {
    Frame();
    top = std::min(top, hero.m_dY);
  }
  // Up to two cells; how close it comes depends on the gravity rule of the block rules.
  EXPECT_GT(ground - top, 48);
  EXPECT_LE(ground - top, 64.5);
  EXPECT_GE(nullplatform::CallsStartingWith("RequestSound(10)").size(), 2u);
}

TEST_F(PlayFrameTest, ABlockItemIsGivenOnceASecondAndAtOnceOnAnotherItemBlock) {
  cEdItem gift;
  gift.m_sGraphic = 4;
  gift.m_sSound = 2;
  m_Stage.m_vPalItems.push_back(gift);
  const int idx = m_Stage.m_vPalItems.Size() - 1;
  for (int x : {4, 5}) {
    cEdBlock b = SolidBlock();
    b.m_cItemSrc = LINK_STAGE;
    b.m_sItemIdx = static_cast<int16_t>(idx);
    Place(x, 14, b);
  }
  Place(4, 13, Hero());
  Load();
  Enter();
  cPlayer& hero = HeroObj();
  // Each item given requests its sound (2 of the sound data = 18).
  const auto given = [] { return nullplatform::CallsStartingWith("RequestSound(18)").size(); };
  Frame();  // lands on the first item block and takes its item
  ASSERT_EQ(Scene().m_Grid.Index(14, 24), hero.m_nBlockUnder);
  EXPECT_EQ(1u, given());
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(1u, given());
  Frame();  // one second (60 steps) on
  EXPECT_EQ(2u, given());
  // Moved onto the next item block: its item follows at once.
  hero.m_dX += 32;
  hero.m_dRight += 32;
  Frame();
  Frame();
  EXPECT_EQ(3u, given());
}

TEST_F(PlayFrameTest, AStageClearFlowFinishesTheStage) {
  // The clear command's body as the commands build it: the stage's pending result.
  play_test::HandlerSwap clear(CMD_STAGE_CLEAR, [](cStageScene& scene, cCharaBase&, cRunningCommand&) {
    StageScene->m_nPending = PENDING_FINISH;
  });
  Place(4, 13, HeroClearingOnUp());
  Load();
  Enter();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
  const int draws = DrawnFrames();
  const int sum = StoryData.m_nSumClearTime;
  Frame(DIR_UP);
  EXPECT_EQ(STAGE_STAGEEND, Scene().m_nState);
  // Finished once: the play time went into the run's totals once.
  EXPECT_EQ(sum + Scene().m_Clocks.Clock(), StoryData.m_nSumClearTime);
  EXPECT_EQ(draws, DrawnFrames());  // the finishing frame is not drawn
}

TEST_F(PlayFrameTest, ADeathThatFinishesTheStageKeepsTheLives) {
  // A death flow that clears the stage makes the hero's death finish it.
  play_test::HandlerSwap clear(CMD_STAGE_CLEAR, [](cStageScene& scene, cCharaBase&, cRunningCommand&) {
    StageScene->m_nPending = PENDING_FINISH;
  });
  m_Stage.m_bTimeLimit = 1;
  m_Stage.m_nTimeLimit = 1;
  cEdChara hero = Hero();
  hero.m_vFlows.push_back(play_test::MakeFlow(TRIGGER_DEATH, {play_test::MakeCommand(CMD_STAGE_CLEAR)}));
  Place(4, 13, hero);
  Load();
  Enter();
  const int lives = StoryData.m_nLife;
  const int sum = StoryData.m_nSumClearTime;
  nullplatform::ResetRecorder();
  int frames = 0;
  for (; frames < 70 && Scene().m_nState == STAGE_PLAYFRAME; ++frames) Frame();
  EXPECT_EQ(60, frames);  // the time ran out
  EXPECT_EQ(std::vector<std::string>{"RequestSound(8)"}, nullplatform::CallsStartingWith("RequestSound(8)"));
  EXPECT_EQ(STAGE_STAGEEND, Scene().m_nState);
  EXPECT_EQ(sum + Scene().m_Clocks.Clock(), StoryData.m_nSumClearTime);
  EXPECT_EQ(lives, StoryData.m_nLife);
}

// The replay file of the loaded stage, with three frames of right and the story as the
// recorded attempt began, opened as the game opens one: from the title, before the stage
// scene is made.
void PlayFrameTest::OpenReplayOf(const cStoryData& story) {
  cReplayLog log;
  for (int i = 0; i < 3; ++i) log.Record(DIR_RIGHT, 0);
  cStoryData recorded = story;
  ASSERT_TRUE(MakeFolder("user_data"));
  ASSERT_TRUE(MakeFolder("user_data\\rpl4"));
  ASSERT_EQ(1, SaveReplayFile(log, kReplayPath, LoadedStage, StageStart, recorded));
  ASSERT_EQ(1, LoadReplayFile(Replay, kReplayPath, LoadedStage, StageStart, StoryData));
  Replay.Rewind();
  LoadedStagePath.Set(kReplayPath);
  m_lpScene.reset();
  m_lpScene = std::make_unique<cStageScene>(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
  Scene().m_Context.nStartKind = 4;
  Scene().m_Context.nGameMode = 3;
}

TEST_F(PlayFrameTest, AnExhaustedReplayRestartsTheStageAndPlaysOn) {
  Place(4, 13, WalkingHero());
  Load();
  OpenReplayOf(StoryData);
  Enter();
  const double x0 = Scene().Player().At(0).m_dX;
  for (int i = 0; i < 3; ++i) Frame();  // the player's own input is ignored
  EXPECT_GT(Scene().Player().At(0).m_dX, x0);
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
  Frame();
  EXPECT_EQ(STAGE_STARTWAIT, Scene().m_nState);
  EXPECT_DOUBLE_EQ(x0, Scene().Player().At(0).m_dX);
  EXPECT_EQ(0, Replay.m_nDirPos);
  Enter();
  Frame();
  EXPECT_GT(Scene().Player().At(0).m_dX, x0);
  EXPECT_EQ(0, m_lpReport->CloseCalls());
}

// A replay plays from its file: a replay recorded after a death (one life left, its
// stage's music then playing) plays its first showing and its restarts with the lives its
// file holds, whatever the play-back changed, and with its stage's music as the recording
// heard it: asked for over the title's, and again once a flow has changed it. A file gone
// meanwhile closes the game at the next restart, with the report line naming it.
TEST_F(PlayFrameTest, AReplayPlaysFromItsFileAndClosesWhenTheFileIsGone) {
  Place(4, 13, WalkingHero());
  m_Stage.m_nMusic = 5;
  m_Stage.m_bKeepMusic = 1;
  Load();
  cStoryData story = StoryData;
  story.m_nStartLife = 3;
  story.m_nLife = 1;
  story.m_nBgm = 5;
  OpenReplayOf(story);
  nullplatform::ResetRecorder();
  Enter();
  EXPECT_EQ(1, StoryData.m_nLife);  // not the run's lives made anew as the scene is entered
  EXPECT_EQ(std::vector<std::string>{"RequestMusic(4,5)"}, nullplatform::CallsStartingWith("RequestMusic"));
  // Meanwhile the play-back loses a life and a flow changes the music.
  StoryData.m_nLife = 0;
  StoryData.m_nBgm = 7;
  nullplatform::ResetRecorder();
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(STAGE_STARTWAIT, Scene().m_nState);
  EXPECT_EQ(1, StoryData.m_nLife);
  EXPECT_EQ(std::vector<std::string>{"RequestMusic(4,5)"}, nullplatform::CallsStartingWith("RequestMusic"));
  EXPECT_EQ(0, m_lpReport->CloseCalls());
  // With the stage's music playing (the main window notes what it plays) it plays on.
  StoryData.m_nBgm = 5;
  Enter();
  nullplatform::ResetRecorder();
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(STAGE_STARTWAIT, Scene().m_nState);
  EXPECT_TRUE(nullplatform::CallsStartingWith("RequestMusic").empty());
  EXPECT_EQ(0, m_lpReport->CloseCalls());

  Enter();
  ASSERT_EQ(1, RemoveFile(kReplayPath));
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(STAGE_STARTWAIT, Scene().m_nState);  // the set-up went on
  EXPECT_EQ(1, m_lpReport->CloseCalls());
  EXPECT_EQ(CLOSE_POST, m_lpReport->LastCloseWay());
  EXPECT_TRUE(ReportHas(*m_lpReport, "user_data\\rpl4\\r.rpl4_543 の読み込みに失敗しました！"));
}

// A hero that walks right on its own while one life is left: its play reads the lives.
cEdChara HeroWalkingOnTheLastLife() {
  using namespace play_test;
  cEdChara hero = HeroClearingOnUp();
  cEdCommand walk = MakeCommand(CMD_MOVE_STRAIGHT, 1);
  walk.m_pMove->m_sSpeed = 20;
  walk.m_pMove->m_cDirection = 3;
  cEdFlow f = MakeFlow(0, {walk});
  f.m_bHoldRepeat = 1;
  cEdCond lastLife;
  lastLife.m_cKind = COND_STATUS;
  lastLife.m_cLeftOwner = STATUS_SYSTEM;
  lastLife.m_cLeftIndex = SYSVAL_LIVES;
  lastLife.m_cOperator = 0;  // equal
  lastLife.m_nValue = 1;
  f.m_vConds.push_back(lastLife);
  hero.m_vFlows.push_back(f);
  return hero;
}

// A replay recorded on the second attempt (its file: one life left) plays back as that
// attempt played: frame for frame the same live state on its first showing, after the
// clear it ends with, or after the death it ends with and the start over that follows.
TEST_F(PlayFrameTest, AReplayOfASecondAttemptPlaysAsItWasRecorded) {
  enum { CLEAR, DEATH };
  const struct {
    const char* lpName;
    int nEnd;
  } cases[] = {{"ends with a clear", CLEAR}, {"ends with a death", DEATH}};
  const headless::cStillClock clock;
  SystemData.m_bReplayKeys = 1;
  Place(4, 13, HeroWalkingOnTheLastLife());
  for (int x = 8; x < 12; ++x) Place(x, 14, SolidBlock(2));
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lpName);
    StoryData.Init();
    StoryData.m_nStartLife = 3;
    Load();
    Scene().m_Context.nGameMode = 2;
    Scene().m_Context.nStartKind = 3;
    Enter();
    ASSERT_EQ(2, StoryData.m_nLife);
    // The first attempt walks into the deadly floor; its death's end sets the stage up again.
    cPlayer& hero = HeroObj();
    for (int i = 0; i < 200 && !hero.m_bDead; ++i) Frame(DIR_RIGHT);
    ASSERT_EQ(1, hero.m_bDead);
    for (int i = 0; i < 200 && Scene().m_nState == STAGE_PLAYFRAME; ++i) Frame();
    ASSERT_EQ(STAGE_STARTWAIT, Scene().m_nState);
    Enter();
    ASSERT_EQ(1, StoryData.m_nLife);
    // The second: on its last life the hero walks by itself; Up clears, the floor kills.
    std::vector<uint64_t> recorded;
    const double x0 = hero.m_dX;
    double xMost = x0;
    const int nLast = k.nEnd == CLEAR ? 40 : 400;
    for (int i = 0; i < nLast; ++i) {
      Frame(k.nEnd == CLEAR && i == 20 ? DIR_UP : 0);
      if (Scene().m_nState != STAGE_PLAYFRAME && Scene().m_nState != STAGE_STAGEEND) break;
      recorded.push_back(StageChecksum(Scene()));
      xMost = std::max(xMost, hero.m_dX);
    }
    EXPECT_GT(xMost, x0 + 32);
    if (k.nEnd == CLEAR) {
      ASSERT_EQ(STAGE_STAGEEND, Scene().m_nState);
      ASSERT_EQ(40u, recorded.size());
    } else {
      ASSERT_EQ(STAGE_STARTWAIT, Scene().m_nState);  // the third attempt began
      ASSERT_GT(recorded.size(), 60u);
    }
    // Saved as F1 saves the attempt in play, or F2 the one before it.
    const bool bSlot1 = k.nEnd == CLEAR;
    ASSERT_TRUE(MakeFolder("user_data"));
    ASSERT_TRUE(MakeFolder("user_data\\rpl4"));
    ASSERT_EQ(1, SaveReplayFile(bSlot1 ? Replay : PrevReplay, kReplayPath, LoadedStage, StageStart,
                                bSlot1 ? StageStartStory : PrevStageStartStory));
    m_lpScene.reset();

    // Played back from the title's replay choice.
    ASSERT_EQ(1, LoadReplayFile(Replay, kReplayPath, LoadedStage, StageStart, StoryData));
    Replay.Rewind();
    LoadedStagePath.Set(kReplayPath);
    m_lpScene = std::make_unique<cStageScene>(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
    Scene().m_Context.nGameMode = 3;
    Scene().m_Context.nStartKind = 4;
    Scene().m_Context.nPreviousKind = 0;
    for (const char* lpShowing : {"first showing", "after the start over"}) {
      SCOPED_TRACE(lpShowing);
      Enter();
      EXPECT_EQ(1, StoryData.m_nLife);
      std::string firstDiffering;
      for (size_t i = 0; i < recorded.size(); ++i) {
        Frame();
        if (firstDiffering.empty() && recorded[i] != StageChecksum(Scene()))
          firstDiffering = "frame " + std::to_string(i + 1);
      }
      EXPECT_EQ("", firstDiffering);
      if (k.nEnd == CLEAR) break;
      Frame();  // the death's end starts the replay over
      if (Scene().m_nState != STAGE_STARTWAIT) {
        ADD_FAILURE() << "the replay did not start over, state " << Scene().m_nState;
        break;
      }
    }
    m_lpScene.reset();
    Replay.Reset();
    PrevReplay.Reset();
  }
}

// The start captions come one after another, 79 frames each, and play begins on the
// frame after the last: the stage caption with the stage's number, then the ready
// caption. A replay shows its own caption alone; the editor's stage test play none.
TEST_F(PlayFrameTest, TheStartCaptionsShowOneAfterAnotherBeforePlay) {
  const std::string stage = "DDBltFast(back,256,224,128,32,table51,0,0,1)";
  const std::string number = "DDDrawNumber(back,384,224,32,32,table51,0,128,1,3,0,0)";
  const std::string ready = "DDBltFast(back,280,224,80,32,table51,160,0,1)";
  const std::string replay = "DDBltFast(back,256,224,128,32,table51,0,32,1)";
  enum { PLAIN, REPLAY, EDITOR_TEST };
  const struct {
    const char* lpName;
    int bStage, bReady, nStart;
    // The waiting frames in runs: S stage, R ready, P replay caption, - none.
    const char* lpWant;
  } cases[] = {
      {"stage and ready", 1, 1, PLAIN, "S79 R79 -1"},
      {"stage only", 1, 0, PLAIN, "S79 -1"},
      {"ready only", 0, 1, PLAIN, "R79 -1"},
      {"neither", 0, 0, PLAIN, "-1"},
      {"replay", 1, 1, REPLAY, "P79 -1"},
      {"editor's stage test", 1, 1, EDITOR_TEST, "-1"},
  };
  Place(4, 13, Hero());
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lpName);
    m_Stage.m_bStageImage = k.bStage;
    m_Stage.m_bReadyImage = k.bReady;
    Load();
    StoryData.m_nStageNo = 3;
    if (k.nStart == REPLAY) OpenReplayOf(StoryData);
    Scene().m_Context.bTestPlay = Scene().m_Context.bStartedByEditor = k.nStart == EDITOR_TEST;
    for (int i = 0; i < 100 && Scene().m_nState != STAGE_STARTWAIT; ++i) Frame();
    ASSERT_EQ(STAGE_STARTWAIT, Scene().m_nState);
    std::string runs;
    char last = 0;
    int count = 0;
    for (int i = 0; i < 400 && Scene().m_nState == STAGE_STARTWAIT; ++i) {
      nullplatform::ResetRecorder();
      Frame();
      const std::vector<std::string> calls = nullplatform::CallsStartingWith("DD");
      auto has = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
      std::string shown;
      if (has(stage) && has(number)) shown += 'S';
      if (has(ready)) shown += 'R';
      if (has(replay)) shown += 'P';
      ASSERT_LE(shown.size(), 1u) << "frame " << i << ": " << shown;
      const char now = shown.empty() ? '-' : shown[0];
      if (now != last && last) runs += std::string(1, last) + std::to_string(count) + " ";
      count = now == last ? count + 1 : 1;
      last = now;
    }
    runs += std::string(1, last) + std::to_string(count);
    EXPECT_EQ(k.lpWant, runs);
    EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
    m_lpScene.reset();
    Replay.Reset();
  }
}

TEST_F(PlayFrameTest, SpaceOpensThePauseMenuAndContinuingLatchesTheButtons) {
  Place(4, 13, Hero());
  Load();
  Enter();
  nullplatform::Recorder().KeysDown.insert(0x20);
  Frame();
  nullplatform::Recorder().KeysDown.clear();
  EXPECT_EQ(STAGE_PAUSEMENU, Scene().m_nState);
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nSavedState);
  EXPECT_FALSE(nullplatform::CallsStartingWith("RequestSound(4)").empty());
  Frame();                 // first menu frame: row 1 ("つづける")
  Frame(0, 1);             // decide
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
  EXPECT_EQ(1, Scene().m_bInputLatch);
  Frame(0, 1);  // still held: the buttons stay blanked
  EXPECT_EQ(0, Input.At(0).m_wButtons);
  Frame(0, 0);
  EXPECT_EQ(0, Scene().m_bInputLatch);
}

// The menus' cursor wraps over their rows with the cursor sound for each vertical move;
// a horizontal key moves nothing and sounds nothing.
TEST_F(PlayFrameTest, ThePauseAndRetryMenusMoveWithTheCursorSound) {
  Place(4, 13, Hero());
  Load();
  Scene().m_Context.nGameMode = 2;  // three rows
  Enter();
  const struct {
    int nState;
    std::vector<uint16_t> moves;
    int nWantRow;
    int nWantState;
  } cases[] = {
      {STAGE_PAUSEMENU, {DIR_DOWN}, 2, STAGE_STARTWAIT},                // "リトライ"
      {STAGE_PAUSEMENU, {DIR_DOWN, DIR_DOWN}, 0, STAGE_EXIT},           // wrapped to "しゅうりょう"
      {STAGE_PAUSEMENU, {DIR_UP, DIR_LEFT, DIR_RIGHT}, 0, STAGE_EXIT},
      {STAGE_RETRYMENU, {DIR_UP}, 1, STAGE_EXIT},                       // "マップへ戻る"
      {STAGE_RETRYMENU, {DIR_DOWN, DIR_DOWN}, 0, STAGE_STARTWAIT},
  };
  for (const auto& k : cases) {
    Enter();
    Scene().m_nSavedState = STAGE_PLAYFRAME;
    Scene().m_nState = k.nState;
    Scene().m_nStepCounter = 0;
    Frame();  // the menu's first frame
    nullplatform::ResetRecorder();
    size_t nVertical = 0;
    for (uint16_t d : k.moves) {
      Frame(d);
      Frame();
      if (d & (DIR_UP | DIR_DOWN)) ++nVertical;
    }
    EXPECT_EQ(nVertical, nullplatform::CallsStartingWith("DS_PlayCursorSound").size()) << k.nState << " " << k.nWantRow;
    // The cursor is drawn on its row.
    std::string lastCursor;
    for (const std::string& b : nullplatform::CallsStartingWith("DDBltFast("))
      if (b.find(",16,16,table49,64,0,") != std::string::npos) lastCursor = b;
    EXPECT_NE(std::string::npos, lastCursor.find("," + std::to_string(272 + 16 * k.nWantRow) + ",16,16,"))
        << lastCursor;
    Frame(0, 1);
    EXPECT_EQ(k.nWantState, Scene().m_nState) << k.nState << " " << k.nWantRow;
    Scene().m_nState = STAGE_PLAYFRAME;
  }
}

TEST_F(PlayFrameTest, LifeTimesRunOutAndTheUnlimitedOneNever) {
  Place(4, 13, Hero());
  Place(10, 13, Enemy());
  Place(12, 13, Enemy());
  Load();
  Enter();
  auto it = Scene().CharaList().begin();
  it->m_nLifeTime = 0;
  const int keep = std::next(it)->m_nId;
  EXPECT_EQ(LIFE_UNLIMITED, std::next(it)->m_nLifeTime);
  Frame();
  ASSERT_EQ(1, Scene().CharaList().Size());
  EXPECT_EQ(keep, Scene().CharaList().front().m_nId);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(1, Scene().CharaList().Size());
}

// One walk ticks every character's invincibility and runs out lifetimes: a removal in
// the middle of the list leaves the characters on both sides of it ticked every step.
TEST_F(PlayFrameTest, ARemovalMidListLeavesTheOthersTickedEveryStep) {
  Place(4, 13, Hero());
  for (int nCol : {10, 12, 14}) Place(nCol, 13, Enemy());
  Load();
  Enter();
  ASSERT_EQ(3, Scene().CharaList().Size());
  const int nSteps = Scene().Steps();
  auto it = Scene().CharaList().begin();
  cChara& first = *it;
  cChara& middle = *++it;
  cChara& last = *++it;
  const int firstId = first.m_nId, lastId = last.m_nId;
  for (cChara* c : {&first, &middle, &last}) c->m_nInvincible = 3 * nSteps;
  last.m_vAttackerTimers.emplace_back(7, nSteps + 1);
  middle.m_nLifeTime = 0;
  Frame();
  ASSERT_EQ(2, Scene().CharaList().Size());
  EXPECT_EQ(firstId, Scene().CharaList().front().m_nId);
  EXPECT_EQ(lastId, Scene().CharaList().back().m_nId);
  for (const cChara& c : Scene().CharaList()) EXPECT_EQ(2 * nSteps, c.m_nInvincible) << c.m_nId;
  ASSERT_EQ(1u, Scene().CharaList().back().m_vAttackerTimers.size());
  EXPECT_EQ(1, Scene().CharaList().back().m_vAttackerTimers[0].second);
  Frame();
  EXPECT_TRUE(Scene().CharaList().back().m_vAttackerTimers.empty());
  for (const cChara& c : Scene().CharaList()) EXPECT_EQ(nSteps, c.m_nInvincible) << c.m_nId;
}

TEST_F(PlayFrameTest, AutoRemovalTakesWhatLiesOutsideItsSwitchedAreasOnly) {
  m_Stage.m_Vanish[VANISH_ENEMY].m_bOn[cEdVanishArea::LEFT] = 1;
  m_Stage.m_Vanish[VANISH_ITEM].m_bOn[cEdVanishArea::LEFT] = 1;
  Place(25, 13, Hero());
  Place(0, 13, Enemy());  // far left of the view
  cEdChara block = Enemy();
  block.m_cBlock = 1;
  Place(1, 13, block);     // a block enemy: its area is off
  Place(20, 13, Enemy());  // on screen
  cEdItem coin;
  coin.m_sGraphic = 3;
  Place(2, 12, coin);
  Load();
  Enter();
  ASSERT_EQ(3, Scene().CharaList().Size());
  ASSERT_EQ(1, Scene().ItemList().Size());
  const int blockId = std::next(Scene().CharaList().begin())->m_nId;
  const int nearId = Scene().CharaList().back().m_nId;
  Frame();
  ASSERT_EQ(2, Scene().CharaList().Size());
  EXPECT_EQ(blockId, Scene().CharaList().front().m_nId);
  EXPECT_EQ(nearId, Scene().CharaList().back().m_nId);
  EXPECT_EQ(0, Scene().ItemList().Size());
  EXPECT_EQ(2u, Scene().Live().FactionCharas()[1].size());
}

TEST_F(PlayFrameTest, APendingDeathKillsTheHeroAndEndsTheFrameUndrawn) {
  play_test::HandlerSwap die(CMD_STAGE_CLEAR, [](cStageScene& scene, cCharaBase&, cRunningCommand&) {
    StageScene->m_nPending = PENDING_DIE;
  });
  cEdChara hero = Hero();
  cEdFlow f = play_test::MakeFlow(0, {play_test::MakeCommand(CMD_STAGE_CLEAR)});
  f.m_vKeyConds.push_back(play_test::MakeKey({{play_test::K_UP, 1}}));
  hero.m_vFlows.push_back(f);
  Place(4, 13, hero);
  Load();
  Enter();
  Frame();
  nullplatform::ResetRecorder();
  Frame(DIR_UP);
  EXPECT_EQ(1, Scene().Player().At(0).m_bDead);
  EXPECT_EQ(std::vector<std::string>{"RequestSound(8)"}, nullplatform::CallsStartingWith("RequestSound"));
  EXPECT_EQ(0, DrawnFrames());
  EXPECT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
}

TEST_F(PlayFrameTest, StepsPerFrameOfZeroDrawsWithoutSimulating) {
  Place(4, 10, Hero());
  Load();
  Enter();
  LoadedStage.m_nSteps = 0;
  const double y = Scene().Player().At(0).m_dY;
  const int steps = Scene().m_Clocks.TotalSteps(), draws = DrawnFrames();
  Frame();
  Frame();
  EXPECT_EQ(steps, Scene().m_Clocks.TotalSteps());
  EXPECT_EQ(y, Scene().Player().At(0).m_dY);
  EXPECT_EQ(draws + 2, DrawnFrames());
}

}  // namespace
}  // namespace stage_test
