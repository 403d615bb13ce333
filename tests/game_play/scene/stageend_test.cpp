/*
 * Checks how a cleared stage is added to the running game and where the game goes next. The first
 * half runs AddStageTotals on an inline frame loop and looks at the summed score, the extra lives
 * and the notices that hold the screen. The second half runs CarryOver with real stage files in a
 * test folder and an event placed on the world map, then compares the returned destination with
 * what was written to StoryData. Both halves work on shared globals, so the looped cases put back
 * the values an earlier case may have changed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/files.h"
#include "common/hooks.h"
#include "game/data/stageload.h"
#include "model/project_paths.h"
#include "model/stage_document.h"
#include "tests/game_play/stageend_fixture.h"

namespace play_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::Recorder;
using nullplatform::ResetRecorder;

// Starts with a hero on the stage, which the notices follow, and with one extra life per 1000
// points.
class StageTotals : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    AddHero(MakeChara());
    SystemData.m_bClear1Up = 1;
    SystemData.m_nScorePer1Up = 1000;
  }
};

// Lives come from the score steps crossed, total by total: 1900 / 1000 is 1 and 2400 / 1000 is 2,
// so one life; from 900 to 2100 it is two. Notices are counted apart from lives: at 99 lives a
// crossed step still shows one, and their number is itself held to 99, without which the case with
// two billion steps would not end in reasonable time.
TEST_F(StageTotals, ExtraLivesByScoreStepBoundedAtNinetyNine) {
  const struct {
    const char* what;
    int total, score, lives, step, clear1Up;
    int livesAfter, notices;
  } cases[] = {
      {"1900 to 2400 gives one", 1900, 500, 3, 1000, 1, 4, 1},
      {"at 99 the lives stay, one notice still", 1900, 500, 99, 1000, 1, 99, 1},
      {"two steps give two", 900, 1200, 3, 1000, 1, 5, 2},
      {"98 lives and three steps: three notices, held at 99", 0, 3000, 98, 1000, 1, 99, 3},
      {"a huge gain: no more than 99 notices", 0, 2000000000, 3, 1, 1, 99, 99},
      {"no step crossed", 1000, 999, 3, 1000, 1, 3, 0},
      {"a loss gives none", 2400, -500, 3, 1000, 1, 3, 0},
      {"switched off", 1900, 500, 3, 1000, 0, 3, 0},
      {"no score step", 1900, 500, 3, 0, 1, 3, 0},
      {"infinite lives", 1900, 500, LIVES_INFINITE, 1000, 1, LIVES_INFINITE, 0},
  };
  for (const auto& c : cases) {
    // The sound and frame counts below are per case, so calls of the case before must go.
    ResetRecorder();
    StoryData.m_nTotalScore = c.total;
    StoryData.m_nScore = c.score;
    StoryData.m_nLife = c.lives;
    SystemData.m_nScorePer1Up = c.step;
    SystemData.m_bClear1Up = c.clear1Up;
    // A new loop also restarts the frame count.
    m_loop = InlineLoop();
    AddStageTotals(*StageScene);
    EXPECT_EQ(StoryData.m_nTotalScore, c.total + c.score) << c.what;
    EXPECT_EQ(StoryData.m_nLife, c.livesAfter) << c.what;
    EXPECT_EQ(Calls("RequestSound(15)"), static_cast<size_t>(c.notices)) << c.what;
    EXPECT_EQ(Calls("RunOnPauseThread"), static_cast<size_t>(c.notices)) << c.what;
    // Each notice is held 30 frames, then taken off.
    EXPECT_EQ(Calls(kCaptionFrame), static_cast<size_t>(30 * c.notices)) << c.what;
    EXPECT_TRUE(m_lpScene->Live().Messages().empty()) << c.what;
  }
}

TEST_F(StageTotals, TheNoticeIsAnIconAboveTheHeroForThirtyFrames) {
  StoryData.m_nTotalScore = 1900;
  StoryData.m_nScore = 500;
  StoryData.m_nLife = 3;
  // Runs inside the wait, the one moment the notice exists; after AddStageTotals returns the
  // message list is empty again.
  m_loop.OnFrame = [this](int f) {
    // Frame 1 is enough: both the message and the wait still show their full count of 30.
    if (f != 1) return;
    ASSERT_EQ(m_lpScene->Live().Messages().size(), 1u);
    const cMessageWindow& m = m_lpScene->Live().Messages().front();
    EXPECT_EQ(m.m_nKind, MSG_ICON);
    EXPECT_EQ(m.m_nFollowId, m_lpScene->Player().At(0).m_nId);
    EXPECT_EQ(m.m_nFramesLeft, 30);
    EXPECT_EQ(m_lpScene->m_Wait.nKind, 4);
    EXPECT_EQ(m_lpScene->m_Wait.nCount, 30);
    EXPECT_EQ(m_lpScene->m_Wait.bKeyWait, 0);
  };
  AddStageTotals(*StageScene);
  // One frame more than the 30 of the notice, because the first frame is seen before the count has
  // gone down.
  EXPECT_EQ(m_loop.nFrame, 31);
  EXPECT_EQ(m_loop.nActiveWaits, 1);
}

TEST_F(StageTotals, ClosingDuringANoticeStopsTheNotices) {
  StoryData.m_nTotalScore = 0;
  // 5000 points cross five steps, so five notices would be due.
  StoryData.m_nScore = 5000;
  StoryData.m_nLife = 3;
  m_loop.OnFrame = [this](int f) {
    // The quit falls in the middle of the first notice.
    if (f == 5) m_lpScene->m_bQuit = 1;
  };
  testing_support::ReportCapture report;
  AddStageTotals(*StageScene);
  EXPECT_EQ(Calls("RequestSound(15)"), 1u);
  // The life of the notice being shown is already given and stays; the four after it are not.
  EXPECT_EQ(StoryData.m_nLife, 4);
  EXPECT_EQ(report.CloseCalls(), 1);
  EXPECT_EQ(report.LastCloseWay(), CLOSE_POST);
  // The notice above that ran to its end counted one active wait; the interrupted one counts none.
  EXPECT_EQ(m_loop.nActiveWaits, 0);
  EXPECT_TRUE(m_lpScene->Live().Messages().empty());
}

// Each sum is placed near a limit of int, where a plain addition would overflow, which is
// undefined behaviour in C++.
TEST_F(StageTotals, SumsOfTheRunSaturateInsteadOfOverflowing) {
  m_lpScene->Player().At(0).m_nHP = 70;
  m_lpScene->Player().At(0).m_nSP = INT_MAX;
  m_lpScene->m_Clocks.SetTimeLeft(120);
  m_lpScene->m_Clocks.SetPlayClock(m_lpScene->m_Clocks.FrameCount(), 599999);
  // Ten below the limit plus a score of 500 must stop at INT_MAX.
  StoryData.m_nTotalScore = INT_MAX - 10;
  StoryData.m_nScore = 500;
  StoryData.m_nSumRestTime = 5;
  StoryData.m_nSumClearTime = INT_MAX;
  // The lower limit is no special case: adding 70 HP gives INT_MIN + 70.
  StoryData.m_nSumRestHP = INT_MIN;
  StoryData.m_nSumRestSP = 1;
  // Turned off so that the huge total starts no notices.
  SystemData.m_bClear1Up = 0;
  AddStageTotals(*StageScene);
  EXPECT_EQ(StoryData.m_nTotalScore, INT_MAX);
  // 5 from before plus the 120 left on the clock.
  EXPECT_EQ(StoryData.m_nSumRestTime, 125);
  EXPECT_EQ(StoryData.m_nSumClearTime, INT_MAX);
  EXPECT_EQ(StoryData.m_nSumRestHP, INT_MIN + 70);
  EXPECT_EQ(StoryData.m_nSumRestSP, INT_MAX);
  // Without a time limit the time left is not summed.
  m_lpScene->m_Clocks.SetNoTimeLimit(true);
  // The second call adds the totals again; the sum of time left staying at 125 shows that the
  // limit switch is looked at.
  AddStageTotals(*StageScene);
  EXPECT_EQ(StoryData.m_nSumRestTime, 125);
}

// A stage file of the series as the editor saves it, with a hero.
void SaveStage(const char* lpPath) {
  // Written through the editor's own save so that the loader reads a genuine file.
  cEdStage st;
  st.SetSize(20, 15, 0, 0);
  cEdChara hero;
  hero.m_sGraphic = 1;
  hero.m_cControl = 0;
  st.m_vCharas[st.CellIndex(2, 3)] = hero;
  // On failure ASSERT_EQ returns from this helper alone; the calling test is marked failed but
  // runs on.
  ASSERT_EQ(st.Save(lpPath), 1);
}

// Sets up stage 1 of a series with stage 2 asked for next. Whether stage 2 exists is left to each
// test, which writes the file with SaveStage when it wants the series to go on.
class CarryOverTest : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    AddHero(MakeChara());
    ASSERT_TRUE(MakeFolder("stg"));
    ASSERT_TRUE(MakeFolder("user_data"));
    ASSERT_TRUE(MakeFolder("user_data\\challenge"));
    // WorldMap is a global of the whole program, so it is copied before Init and put back in
    // TearDown.
    m_map = WorldMap;
    WorldMap.Init();
    StoryData.SetStageFile("stg\\Forest-1.stg4_543");
    // The stage number picks the cleared mark at index 2 and, counted from 1, the challenge world
    // at index 1.
    StoryData.m_nStageNo = 2;
    StoryData.m_nSeriesNo = 1;
    StoryData.m_nWorld = 1;
    StoryData.m_nTotalScore = 700;
    // Must be the cell PlaceEvent uses, or the played event is not found.
    StoryData.m_nMapX = 4;
    StoryData.m_nMapY = 5;
    // A seed other than 0 shows whether CarryOver cleared it.
    Replay.m_nSeed = 77;
    m_lpScene->m_End.SetNextStage(2);
  }
  void TearDown() override {
    WorldMap = m_map;
    StageEndTest::TearDown();
  }
  // The played event at the story data's map cell, its stage entry of clear kind k.
  void PlaceEvent(int nClearKind, const char* lpStage = "stg\\Forest-1.stg4") {
    // The first entry names another stage with clear kind 2, so taking it in place of the played
    // one would give the wrong result. The played entry is written without "_543" and still has to
    // match the story's stage file.
    cEdWorldEvent ev;
    ev.m_vEntries.resize(2);
    ev.m_vEntries[0].m_strStage.Set("stg\\Other.stg4");
    ev.m_vEntries[0].m_nGameClear = 2;
    ev.m_vEntries[1].m_strStage.Set(lpStage);
    ev.m_vEntries[1].m_nGameClear = nClearKind;
    WorldMap.SetEvent(ev, 4, 5);
  }
  int Carry(int nStartKind) {
    m_lpScene->m_Context.nStartKind = nStartKind;
    return CarryOver(*StageScene);
  }
  cEdWorldMap m_map;
};

// Clear kind 1 moves on to the next world, 2 ends at the title with its row set to START_CONTINUE,
// and anything else returns to the map with the world unchanged.
TEST_F(CarryOverTest, StoryByTheClearKindOfThePlayedEntry) {
  const struct {
    const char* what;
    int place, clearKind;
    int next, world, titleRow;
  } cases[] = {
      {"world cleared", 1, 1, NEXT_WORLD_MAP, 2, -1},
      {"game cleared", 1, 2, NEXT_TITLE, 1, START_CONTINUE},
      {"any other kind", 1, 0, NEXT_WORLD_MAP, 1, -1},
      {"no event at the map cell counts as any other kind", 0, 0, NEXT_WORLD_MAP, 1, -1},
  };
  for (const auto& c : cases) {
    WorldMap.Init();
    if (c.place) PlaceEvent(c.clearKind);
    // The first case leaves world 2 behind, so the story values are set again for each case.
    StoryData.m_nWorld = 1;
    StoryData.m_nSeriesNo = 1;
    StoryData.m_nMapX = 4;
    StoryData.m_nMapY = 5;
    StoryData.m_anCleared.SetAll(0);
    StoryData.m_BestScores.clear();
    m_lpScene->m_End.SetTitleRow(-1);
    // Stage 2 of the series does not exist: the series ends here.
    EXPECT_EQ(Carry(START_CONTINUE), c.next) << c.what;
    EXPECT_EQ(StoryData.m_nWorld, c.world) << c.what;
    EXPECT_EQ(m_lpScene->m_End.TitleRow(), c.titleRow) << c.what;
    // Index 2 is the stage number of the fixture; the mark is asked for where the world stays the
    // same.
    if (c.clearKind != 1) {
      EXPECT_EQ(StoryData.m_anCleared.At(2), 1) << c.what;
    }
    // The best score is kept under the series name: "stg\\Forest-1.stg4_543" loses its number and
    // extension and becomes "stg\\Forest.".
    EXPECT_EQ(StoryData.GetStageBestScore("stg\\Forest."), 700) << c.what;
    // With no next stage read the seed is kept; the test below sees it go to 0 when one is.
    EXPECT_EQ(Replay.m_nSeed, 77) << c.what;
  }
  // The event is found again from the story data alone: a stale pointer is never read.
  WorldMap.Init();
  PlaceEvent(1);
  StoryData.m_lpMapEvent = reinterpret_cast<cEdWorldEvent*>(static_cast<uintptr_t>(0x10));
  StoryData.m_nWorld = 1;
  StoryData.m_nMapX = 4;
  StoryData.m_nMapY = 5;
  EXPECT_EQ(Carry(START_NEW), NEXT_WORLD_MAP);
  EXPECT_EQ(StoryData.m_nWorld, 2);
}

TEST_F(CarryOverTest, TheNextStageOfASeriesIsPlayedWhenItLoads) {
  SaveStage("stg\\Forest-2.stg4_543");
  for (int kind : {START_NEW, START_CHALLENGE, START_FREE}) {
    Replay.m_nSeed = 77;
    // A successful carry moves the series number to 2, so it goes back to 1 for the next kind.
    StoryData.m_nSeriesNo = 1;
    EXPECT_EQ(Carry(kind), NEXT_STAGE) << kind << testing::PrintToString(Recorder().vCalls);
    EXPECT_EQ(StoryData.m_nSeriesNo, 2) << kind;
    EXPECT_EQ(Replay.m_nSeed, 0) << kind;
    EXPECT_STREQ(LoadedStagePath.GetStr(), "stg\\Forest-2.stg4_543") << kind;
  }
}

// The series goes on with the newest file of the stage number asked for, which the read
// searches for; a number with no file, no number, a stage outside a series or a key too
// long for a path goes on with no stage.
TEST_F(CarryOverTest, TheNextStageIsTheNewestFileOfItsNumber) {
  SaveStage("stg\\Forest-2.stg4_100");
  SaveStage("stg\\Forest-2.stg4_543");
  // Numbers 2 and 12 end in the same digit, which shows that the number is compared whole.
  SaveStage("stg\\Forest-12.stg4_543");
  const std::string longKey = std::string(300, 'k') + "-1.stg4_543";
  const struct {
    const char* file;
    int n;
    const char* loaded;  // null: no next stage
  } cases[] = {
      {"stg\\Forest-1.stg4_543", 2, "stg\\Forest-2.stg4_543"},
      {"stg\\Forest-1.stg4_543", 12, "stg\\Forest-12.stg4_543"},
      {"stg\\Forest-1.stg4_543", 3, nullptr},
      {"stg\\Forest-1.stg4_543", 0, nullptr},
      {"stg\\Forest.stg4_543", 2, nullptr},  // not a series
      {"", 2, nullptr},
      {longKey.c_str(), 2, nullptr},
  };
  for (const auto& c : cases) {
    StoryData.SetStageFile(c.file);
    // Compares pointers on purpose: this case holds the very pointer of longKey. The check proves
    // that the long name still counts as a series, so it is its length that stops the next stage.
    if (c.file == longKey.c_str()) {
      ASSERT_EQ(StoryData.m_bSeries, 1);
    }
    StoryData.m_nSeriesNo = 1;
    m_lpScene->m_End.SetNextStage(c.n);
    // A marker that a carry without a next stage must leave untouched.
    LoadedStagePath.Set("stale");
    const int next = Carry(START_NEW);
    EXPECT_EQ(next == NEXT_STAGE, c.loaded != nullptr) << c.file << " " << c.n;
    EXPECT_STREQ(LoadedStagePath.GetStr(), c.loaded ? c.loaded : "stale") << c.file << " " << c.n;
  }
}

// The close stopped the next stage's read: that is no answer, so the clear writes
// nothing (no save, best score, cleared mark or world) and the stage takes the quit.
TEST_F(CarryOverTest, ASeriesReadStoppedByTheCloseChangesNothing) {
  // The file exists, so nothing but the stopped read can keep the series from going on.
  SaveStage("stg\\Forest-2.stg4_543");
  // Challenge values that a finished clear would raise, as the challenge test below shows: best
  // 500 to 700, total 900 to 1100, open worlds 2 to 3.
  SystemData.m_nChallengeWorlds = 3;
  StoryData.m_Worlds.resize(3);
  StoryData.m_Worlds[1].m_nBest = 500;
  StoryData.m_nBestTotal = 900;
  StoryData.m_nOpenWorlds = 2;
  for (int kind : {START_NEW, START_CONTINUE, START_CHALLENGE, START_FREE}) {
    WorldMap.Init();
    PlaceEvent(1);
    StoryData.m_nWorld = 1;
    StoryData.m_nSeriesNo = 1;
    StoryData.m_anCleared.SetAll(0);
    StoryData.m_BestScores.clear();
    // The kind before has set the quit flag, so it is cleared to prove that this one sets it too.
    m_lpScene->m_bQuit = 0;
    Recorder().nLoadThread = LOADRUN_QUIT;
    // The returned destination is not compared, as the quit flag decides what follows.
    Carry(kind);
    EXPECT_EQ(m_lpScene->m_bQuit, 1) << kind;
    EXPECT_EQ(StoryData.m_nSeriesNo, 1) << kind;
    EXPECT_EQ(StoryData.m_nWorld, 1) << kind;
    EXPECT_EQ(StoryData.m_anCleared.At(2), 0) << kind;
    EXPECT_EQ(StoryData.GetStageBestScore("stg\\Forest."), 0) << kind;
    EXPECT_EQ(StoryData.m_Worlds[1].m_bCleared, 0) << kind;
    EXPECT_EQ(StoryData.m_Worlds[1].m_nBest, 500) << kind;
    EXPECT_EQ(StoryData.m_nBestTotal, 900) << kind;
    EXPECT_EQ(StoryData.m_nOpenWorlds, 2) << kind;
    EXPECT_FALSE(PathExists(ProjectPaths[PP_USER_CHALLENGE_DATA])) << kind;
  }
}

// The search for the series' next file runs inside the read, where the close can stop it:
// with no stage 2 on the disk the read's thread is still what was asked.
TEST_F(CarryOverTest, TheSeriesSearchRunsInsideTheRead) {
  // Leaves the one load thread of this Carry to be counted.
  ResetRecorder();
  EXPECT_EQ(Carry(START_FREE), NEXT_TITLE);
  EXPECT_EQ(Calls("RunOnLoadThread"), 1u);
  EXPECT_EQ(StoryData.m_nSeriesNo, 1);
}

TEST_F(CarryOverTest, ChallengeFreeReplayAndOtherStartKinds) {
  SystemData.m_nChallengeWorlds = 3;
  StoryData.m_Worlds.resize(3);
  StoryData.m_Worlds[1].m_nBest = 500;
  StoryData.m_nBestTotal = 900;
  StoryData.m_nOpenWorlds = 2;
  // With no stage 2 on the disk the series ends and the challenge world is cleared. Its best goes
  // from 500 to the run's 700, and the total grows by that difference: 900 + 200 = 1100.
  EXPECT_EQ(Carry(START_CHALLENGE), NEXT_STAGE_SELECT);
  EXPECT_EQ(StoryData.m_Worlds[1].m_bCleared, 1);
  EXPECT_EQ(StoryData.m_Worlds[1].m_nBest, 700);
  EXPECT_EQ(StoryData.m_nBestTotal, 1100);
  EXPECT_EQ(StoryData.m_nOpenWorlds, 3);
  EXPECT_EQ(StoryData.m_nSeriesNo, 1);
  EXPECT_TRUE(PathExists(ProjectPaths[PP_USER_CHALLENGE_DATA]));
  // The last world opens no world past the count.
  StoryData.m_nStageNo = 3;
  // Stage 3 is the last of three worlds, so the open count stays at 3 instead of going to 4.
  StoryData.m_nOpenWorlds = 3;
  EXPECT_EQ(Carry(START_CHALLENGE), NEXT_STAGE_SELECT);
  EXPECT_EQ(StoryData.m_nOpenWorlds, 3);

  // Free play: a missing series stage goes to the title; no series or test play again.
  EXPECT_EQ(Carry(START_FREE), NEXT_TITLE);
  // Test play turns the same missing stage from a return to the title into another round.
  m_lpScene->m_Context.bTestPlay = 1;
  EXPECT_EQ(Carry(START_FREE), NEXT_STAGE);
  m_lpScene->m_Context.bTestPlay = 0;
  StoryData.m_bSeries = 0;
  EXPECT_EQ(Carry(START_FREE), NEXT_STAGE);

  // A replay takes back what the stage started with and plays again.
  StoryData.m_nSavedTotalScore = 123;
  // Saved values that differ from the current ones, so the restore can be seen.
  StoryData.m_nSavedLife = 4;
  m_lpScene->m_Context.nGameMode = 3;
  EXPECT_EQ(Carry(START_REPLAY), NEXT_STAGE);
  EXPECT_EQ(StoryData.m_nTotalScore, 123);
  EXPECT_EQ(StoryData.m_nLife, 4);
  // The game mode is still 3 here, so it is the start kind that sends this call to the stage
  // select.
  EXPECT_EQ(Carry(5), NEXT_STAGE_SELECT);
}

TEST_F(CarryOverTest, StatusGoesToTheStockWhenTheStageAsks) {
  m_lpScene->Player().At(0).m_nHP = 33;
  // The first carry runs without the stage's setting and must leave the stock empty; the second,
  // with the setting on, stores the hero's 33 HP.
  EXPECT_EQ(Carry(START_FREE), NEXT_TITLE);
  EXPECT_EQ(StoryData.m_bStock, 0);
  m_Settings.m_bStoreStatus = 1;
  SystemData.m_bbStock.SetAll(1);
  StoryData.m_anStockMask.SetAll(0);
  EXPECT_EQ(Carry(START_FREE), NEXT_TITLE);
  EXPECT_EQ(StoryData.m_bStock, 1);
  EXPECT_EQ(StoryData.m_Stock.At(0).m_nHP, 33);
}

}  // namespace
}  // namespace play_test
