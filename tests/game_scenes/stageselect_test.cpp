// The challenge's world select: which worlds are listed, scrolling, starting a
// world, the ranking buttons and a world file that is missing.
#include "common/files.h"
#include "game/app/scenes/scenecommon.h"
#include "game/app/scenes/stageselect.h"
#include "tests/game_scenes/scenes_fixture.h"

namespace scenes_test {
namespace {

// A challenge with 30 worlds, 25 of them open, which is more than the ten rows the list shows, so
// scrolling can be tested.
class StageSelectTest : public ScenesTest {
 protected:
  void SetUp() override {
    // The base must run first: it resets SystemData, StoryData and the scene manager, and would
    // wipe the values set below.
    ScenesTest::SetUp();
    SceneManager.m_nGameMode = GAME_CHALLENGE;
    SceneManager.m_bRanking = 1;
    SystemData.m_nChallengeWorlds = 30;
    SystemData.m_bChallengeAllWorlds = 0;
    StoryData.m_nOpenWorlds = 25;
    StoryData.m_Worlds.clear();
    for (int i = 0; i < 30; ++i) StoryData.m_Worlds.push_back(cChallengeWorld());
  }
  // Null when the running scene is of another kind or none is running.
  cStageSelectScene* Select() const { return dynamic_cast<cStageSelectScene*>(Running()); }
};

// The number is padded to at least two digits and not cut: 1 gives c01, 12 gives c12, 100 gives
// c100.
TEST_F(StageSelectTest, TheWorldFileNameIsNumberedFromOne) {
  EXPECT_EQ("data\\stg4\\c01-1.stg4", ChallengeWorldFile(1));
  EXPECT_EQ("data\\stg4\\c12-1.stg4", ChallengeWorldFile(12));
  EXPECT_EQ("data\\stg4\\c100-1.stg4", ChallengeWorldFile(100));
}

// From row 0, nine presses reach the last shown row, 9, without scrolling. The tenth moves the
// list and not the cursor's height: the first world becomes index 1, the chosen one index 10. Rows
// are 32 apart from y 160, so the last is at 160 + 9 x 32 = 448 and shows world 11.
TEST_F(StageSelectTest, TwentyFiveOpenWorldsShowTenRowsAndScrollByOne) {
  Start(SCENE_STAGESELECT);
  EXPECT_EQ(25, Select()->m_nWorlds);
  EXPECT_EQ(10, Select()->m_nShown);
  for (int i = 0; i < 9; ++i) Press(KEY_DOWN);
  EXPECT_EQ(0, Select()->m_nFirst);
  ClearCalls();
  Press(KEY_DOWN);
  EXPECT_EQ(1, Select()->m_nFirst);
  EXPECT_EQ(10, Cursor.Top()->nValue[1]);
  EXPECT_EQ(SELECT_ROW_Y + 9 * SELECT_ROW, Cursor.Top()->nValue[3]);
  EXPECT_EQ(0, Count("FontDrawF(2,added1,64,160,ワールド1)"));
  EXPECT_EQ(1, Count("FontDrawF(2,added1,64,160,ワールド2)"));
  EXPECT_EQ(1, Count("FontDrawF(2,added1,64,448,ワールド11)"));
}

// With the all-worlds switch on, the 30 configured worlds are listed even when none is open;
// otherwise the open count decides. The rows shown are the smaller of that number and 10.
TEST_F(StageSelectTest, WhichWorldsAreListed) {
  struct Case {
    int bAll;
    int nOpen;
    int nListed;
  } cases[] = {{0, 1, 1}, {0, 25, 25}, {1, 1, 30}, {1, 0, 30}};
  for (const auto& c : cases) {
    // A fresh start for each round; it runs this class's own SetUp, so the case's values must be
    // set after it.
    SetUp();
    SystemData.m_bChallengeAllWorlds = c.bAll;
    StoryData.m_nOpenWorlds = c.nOpen;
    Start(SCENE_STAGESELECT);
    EXPECT_EQ(c.nListed, Select()->m_nWorlds) << c.bAll << " " << c.nOpen;
    EXPECT_EQ(std::min(c.nListed, 10), Select()->m_nShown) << c.bAll << " " << c.nOpen;
    TearDown();
  }
}

// World and first row are kept apart, both counted from 0: rows 5 to 14 are shown, index 12 is
// among them, and its key is numbered from one, c13.
TEST_F(StageSelectTest, TheCursorComesBackWhereItWasLeft) {
  SceneManager.m_nSelectWorld = 12;
  SceneManager.m_nSelectStage = 5;
  Start(SCENE_STAGESELECT);
  EXPECT_EQ(12, Cursor.Top()->nValue[1]);
  EXPECT_EQ(5, Select()->m_nFirst);
  EXPECT_STREQ("data\\stg4\\c13.", StoryData.m_strStage.GetStr());
}

// With 3 lives the start value is 3 and the remaining count 2, one less. Infinite lives set both
// to 999999, whatever the configured number is.
TEST_F(StageSelectTest, StartingAWorldSetsTheStageAndTheLives) {
  struct Case {
    int bInfinite;
    int nLives;
    int nStart, nLife;
  } cases[] = {{1, 3, 999999, 999999}, {0, 3, 3, 2}};
  // Made once before the loop: the temp folder belongs to the fixture object, so the file outlasts
  // the SetUp and TearDown calls of the rounds.
  MakeStageFile(ChallengeWorldFile(2));
  for (const auto& c : cases) {
    SetUp();
    SystemData.m_vnInfiniteLives.At(GAME_CHALLENGE) = c.bInfinite;
    SystemData.m_vnLives.At(GAME_CHALLENGE) = c.nLives;
    Start(SCENE_STAGESELECT);
    Press(KEY_DOWN);
    ClearCalls();
    Press(KEY_DECIDE);
    EXPECT_EQ(1, Count("RequestSound(1)"));
    EXPECT_EQ(SCENE_STAGE, RunUntilSwitch());
    EXPECT_EQ(c.nStart, StoryData.m_nStartLife);
    EXPECT_EQ(c.nLife, StoryData.m_nLife);
    EXPECT_EQ(2, StoryData.m_nStageNo);
    EXPECT_EQ(1, StoryData.m_nSeriesNo);
    EXPECT_EQ(1, SceneManager.m_nSelectWorld);
    EXPECT_STREQ("data\\stg4\\c02.", StoryData.m_strStage.GetStr());
    EXPECT_EQ(SCENE_STAGESELECT, SceneManager.m_nPrevious);
    TearDown();
  }
}

// No cErrorBoxRecording is in place here, so the box reaches m_report as title and text joined by
// a bar.
TEST_F(StageSelectTest, AMissingWorldFileGivesOneBoxAndTheListStays) {
  Start(SCENE_STAGESELECT);
  Press(KEY_DOWN);
  ClearCalls();
  Press(KEY_DECIDE);
  EXPECT_EQ(1, Count("RequestSound(3)"));
  ASSERT_EQ(1u, m_report.Boxes().size());
  EXPECT_EQ("エラー|ステージファイル data\\stg4\\c02-1.stg4 が読み込めません！", m_report.Boxes()[0]);
  EXPECT_TRUE(m_report.HasLineContaining("ステージファイル data\\stg4\\c02-1.stg4 が読み込めません！"));
  // Further frames show that no switch is still pending after the failed start.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(SCENE_STAGESELECT, SceneManager.m_nRunning);
  EXPECT_EQ(1, State());
  EXPECT_EQ(0, m_report.CloseCalls());
}

// A world file missing, or found but not loadable, gives the error sound and then the
// error box naming the world, after the loader's own box when it showed one; the list
// stays. The box is the common error box, which a full-screen display shows over itself.
// A load abandoned because the game is closing says nothing of the file: no sound, no
// box, no line.
TEST_F(StageSelectTest, AWorldFileThatDoesNotLoadGivesTheErrorSoundThenItsBox) {
  const std::string kText = "ステージファイル data\\stg4\\c02-1.stg4 が読み込めません！";
  const struct {
    const char* what;
    int nFile;  // 0 none, 1 a stage file, 2 one without its end marker
    GAMESTAGEREAD read;
    const char* loaderBox;  // null: none
    int nCloses;
    int nLoadThread;  // the loader thread's scripted answer, 0: the read's
  } cases[] = {
      {"missing", 0, nullptr, nullptr, 0, 0},
      {"damaged", 2, nullptr, "ErrorBox(ステージファイル data\\stg4\\c02-1.stg4_543 が破損しています！)", 1, 0},
      {"unreadable", 1, ReadNothing, "ErrorBox(ステージファイル data\\stg4\\c02-1.stg4_543 の読み込みに失敗しました！)", 0,
       0},
      {"without a hero", 1, ReadStageWithoutHero, "ErrorBox(主人公が配置されていないのでプレイできません！)", 1, 0},
      {"abandoned by the close", 1, nullptr, nullptr, 0, LOADRUN_QUIT},
  };
  // Adds 1 for each report line holding the text. The lines pile up over the rounds, so the caller
  // compares the count before and after.
  const auto linesWithText = [&] {
    int n = 0;
    for (const std::string& line : m_report.Lines()) n += line.find(kText) != std::string::npos;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The file of the round before is still in the temp folder; without this the next case could
    // find it.
    RemoveFile("data\\stg4\\c02-1.stg4_543");
    if (c.nFile == 1) MakeStageFile(ChallengeWorldFile(2));
    if (c.nFile == 2) MakeDamagedStageFile(ChallengeWorldFile(2));
    // Has to follow SetUp, which installs the reader that gives a hero. A null entry keeps that
    // one.
    if (c.read) SetGameStageRead(c.read);
    // Set after SetUp as well, since that resets the recorder.
    nullplatform::Recorder().nLoadThread = c.nLoadThread;
    const bool bFailure = c.nLoadThread != LOADRUN_QUIT;
    const int nClosesBefore = m_report.CloseCalls(), nLinesBefore = linesWithText();
    // Declared inside the loop, so the former hook is back at the end of each round.
    cErrorBoxRecording boxes;
    Start(SCENE_STAGESELECT);
    Press(KEY_DOWN);
    ClearCalls();
    Press(KEY_DECIDE);
    // The order is part of the check: the loader's own box, then the error sound, then the box
    // naming the world. For the abandoned load the list stays empty.
    std::vector<std::string> expected;
    if (c.loaderBox) expected.push_back(c.loaderBox);
    if (bFailure) {
      expected.push_back("RequestSound(3)");
      expected.push_back("ErrorBox(" + kText + ")");
    }
    EXPECT_EQ(expected, cErrorBoxRecording::SoundsAndBoxes());
    EXPECT_TRUE(m_report.Boxes().empty());  // none went the plain way
    EXPECT_EQ(bFailure ? 1 : 0, linesWithText() - nLinesBefore);
    // A difference again, as close requests are counted over the whole test.
    EXPECT_EQ(c.nCloses, m_report.CloseCalls() - nClosesBefore);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(SCENE_STAGESELECT, SceneManager.m_nRunning);
    EXPECT_EQ(1, State());
    TearDown();
  }
}

// Each world has its own ranking file. The two different scores tell whether a move really loaded
// the file of the new world: one step down gives 202, the next 303.
TEST_F(StageSelectTest, MovingChoosesTheWorldAndLoadsItsRankings) {
  StoreRanking(1, "data\\stg4\\c02.", 202);
  StoreRanking(1, "data\\stg4\\c03.", 303);
  Start(SCENE_STAGESELECT);
  Press(KEY_DOWN);
  EXPECT_EQ(202, FirstRankScore());
  Press(KEY_DOWN);
  EXPECT_STREQ("data\\stg4\\c03.", StoryData.m_strStage.GetStr());
  EXPECT_EQ(303, FirstRankScore());
}

// B4 goes to the next enabled kind and passes over disabled ones, here from 0 to 2; with nowhere
// to go it makes no sound. B3 flips the display between 0 and 1. With rankings off neither key
// makes a sound, and a display that was on ends up off.
TEST_F(StageSelectTest, RankingButtons) {
  struct Case {
    int bRanking;
    std::vector<int> genres;
    int nKey;
    int nStartView;
    int nSounds;
    int nView, nGenre;
  } cases[] = {
      {1, {0, 2}, KEY_B4, 0, 1, 0, 2},  // to the next enabled kind
      {1, {2}, KEY_B4, 0, 0, 0, 0},     // one kind: nothing happens
      {0, {0, 2}, KEY_B4, 0, 0, 0, 0},  // rankings off
      {1, {0}, KEY_B3, 0, 1, 1, 0},     // the display toggles
      {1, {0}, KEY_B3, 1, 1, 0, 0},
      {0, {0}, KEY_B3, 1, 0, 0, 0},     // rankings off: the display is switched off
  };
  for (const auto& c : cases) {
    SetUp();
    auto& r = SystemData.m_vRankings.At(GAME_CHALLENGE);
    r.m_bRanking = c.bRanking;
    // All kinds are cleared first, so that just those listed in the case are enabled.
    r.m_bbColumn.SetAll(0);
    for (int g : c.genres) r.m_bbColumn.At(g) = 1;
    StoryData.m_nRankGenre = 0;
    StoryData.m_bRankView = c.nStartView;
    Start(SCENE_STAGESELECT);
    ClearCalls();
    Press(c.nKey);
    EXPECT_EQ(c.nSounds, Count("RequestSound(6)")) << c.bRanking << " " << c.nKey;
    EXPECT_EQ(c.nView, StoryData.m_bRankView) << c.bRanking << " " << c.nKey;
    EXPECT_EQ(c.nGenre, StoryData.m_nRankGenre) << c.bRanking << " " << c.nKey;
    TearDown();
  }
}

// Index 1 is the second world, drawn one row below the first: y 160 + 32 = 192. The last check
// looks for a mark at y 160, where the uncleared first world must have none.
TEST_F(StageSelectTest, ClearedWorldsShowTheirMarkAndHighScore) {
  SystemData.m_bChallengeHighScore = 1;
  StoryData.m_Worlds.At(1).m_bCleared = 1;
  StoryData.m_Worlds.At(1).m_nBest = 4200;
  Start(SCENE_STAGESELECT);
  // "ワールド" is 4 characters: the mark at x (4 + 4) x 32, the score at 4 x 32 + 192.
  EXPECT_EQ(1, Count("DDBltFast(added1,256,192,32,32,table49,96,0,1)"));
  EXPECT_EQ(1, Count("FontDrawF(2,added1,320,192,4200)"));
  EXPECT_EQ(0, Count("DDBltFast(added1,256,160,32,32,table49,96,0,1)"));
}

// RunUntilSwitch would return the select's own kind if cancel did nothing, so equality with the
// title proves the switch.
TEST_F(StageSelectTest, CancelGoesBackToTheTitle) {
  Start(SCENE_STAGESELECT);
  Press(KEY_CANCEL);
  EXPECT_EQ(SCENE_TITLE, RunUntilSwitch());
}

}  // namespace
}  // namespace scenes_test
