// The scene table makes the stage play scene on the real start-up path, and the scene
// manager runs it on the loaded stage and takes over its requests.
#include <gtest/gtest.h>

#include "common/files.h"
#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/app/stageplayscene.h"
#include "game/data/globals.h"
#include "game/data/ranking.h"
#include "game/data/stageload.h"
#include "game/play/flow/commands.h"
#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/input.h"
#include "game/seam/null/recorder.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

class RegistrationTest : public StageTest {
 protected:
  void TearDown() override {
    ResetSceneManager();
    StageTest::TearDown();
  }
  void Frame(uint16_t wDirs = 0, uint16_t wButtons = 0) {
    Input.At(0).m_wDirs = wDirs;
    Input.At(0).m_wButtons = wButtons;
    SceneManager.Scene(SCENE_STAGE)->Run();
  }
};

TEST_F(RegistrationTest, TheSceneTableMakesTheStageSceneThatPlaysAndLeavesForTheTitle) {
  m_Stage.m_nFrameRate = 50;
  Place(4, 13, WalkingHero());
  ASSERT_EQ(1, m_Stage.Save("data\\stg4\\t.stg4"));
  ASSERT_TRUE(LoadStageFile("data\\stg4\\t.stg4", 0, &StageStart));
  EXPECT_EQ(&MakeStagePlayScene, SceneFactories[SCENE_STAGE]);

  SceneManager.m_nGameMode = GAME_FREE;
  SceneManager.m_nTitleChoice = TITLE_CHALLENGE;
  SceneManager.m_nPrevious = SCENE_TITLE;
  SceneManager.SwitchScene(SCENE_STAGE);
  auto* lpScene = dynamic_cast<cStagePlayScene*>(SceneManager.Scene(SCENE_STAGE));
  ASSERT_NE(nullptr, lpScene);
  EXPECT_EQ(StageScene, &lpScene->Stage());
  // Invincible bodies flash with the program's flashing colours.
  FlashTable.Colors[3] = FLASHCOLOR{0xFF405060u, 10};
  int pair[2] = {};
  ASSERT_TRUE(lpScene->Stage().Program().ColourPair(3, pair));
  EXPECT_EQ(static_cast<uint32_t>(pair[0]), 0xFF405060u);
  EXPECT_EQ(pair[1], 10);
  EXPECT_FALSE(lpScene->Stage().Program().ColourPair(FLASH_ENTRIES, pair));
  for (int i = 0; i < 400 && lpScene->State() != STAGE_PLAYFRAME; ++i) Frame();
  ASSERT_EQ(STAGE_PLAYFRAME, lpScene->State());
  EXPECT_EQ(50, SceneManager.m_nFrameRate);
  EXPECT_EQ(StoryData.m_nStartLife - 1, StoryData.m_nLife);  // entered from another screen
  const double x = lpScene->Stage().Player().At(0).m_dX;
  for (int i = 0; i < 5; ++i) Frame(DIR_RIGHT);
  EXPECT_GT(lpScene->Stage().Player().At(0).m_dX, x);

  // Pause, up to "しゅうりょう", decide: the exit fades out and hands over to the title.
  nullplatform::Recorder().KeysDown.insert(0x20);
  Frame();
  nullplatform::Recorder().KeysDown.clear();
  Frame();
  Frame(DIR_UP);
  Frame(0, 1);
  EXPECT_EQ(STAGE_EXIT, lpScene->State());
  // The program's fade runs over the manager's fade length.
  for (int i = 0; i < 40 && lpScene->State() == STAGE_EXIT; ++i) Frame();
  EXPECT_EQ(SCENE_TITLE, SceneManager.m_nRunning);
  EXPECT_EQ(SCENE_STAGE, SceneManager.m_nPrevious);
  EXPECT_EQ(60, SceneManager.m_nFrameRate);
  EXPECT_EQ(STAGE_INIT, lpScene->State());
}

// The program's start-up switches reach the stage: an editor's test play is one here.
TEST_F(RegistrationTest, TheStageSeesAnEditorsTestPlay) {
  Place(4, 13, WalkingHero());
  ASSERT_EQ(1, m_Stage.Save("data\\stg4\\t.stg4"));
  ASSERT_TRUE(LoadStageFile("data\\stg4\\t.stg4", 0, &StageStart));
  const struct Case {
    int bTestPlay, bEditor;
  } cases[] = {{1, 1}, {0, 1}, {0, 0}};
  for (const Case& k : cases) {
    StageTestPlay = k.bTestPlay;
    StartedByEditor = k.bEditor;
    SceneManager.m_nGameMode = GAME_FREE;
    SceneManager.m_nPrevious = SCENE_TITLE;
    SceneManager.SwitchScene(SCENE_STAGE);
    auto* lpScene = dynamic_cast<cStagePlayScene*>(SceneManager.Scene(SCENE_STAGE));
    ASSERT_NE(nullptr, lpScene);
    Frame();
    EXPECT_EQ(k.bTestPlay, lpScene->Stage().m_Context.bTestPlay);
    EXPECT_EQ(k.bEditor, lpScene->Stage().m_Context.bStartedByEditor);
    SceneManager.DestroyAll();
  }
  StageTestPlay = 0;
  StartedByEditor = 0;
}

// A stage given at start (System.ini's FreeStage, or the command line) plays in free mode
// and ranks like any other: cleared with the free mode's rankings on, it offers the
// registration by F3 and stores the entry in its ranking file. Started as the editor
// starts its test play, the same stage stores nothing.
TEST_F(RegistrationTest, AStageGivenAtStartRegistersItsClearUnlessTheEditorStartedIt) {
  play_test::HandlerSwap clear(CMD_STAGE_CLEAR, [](cStageScene&, cCharaBase&, cRunningCommand&) {
    StageScene->m_nPending = PENDING_FINISH;
  });
  Place(4, 13, HeroClearingOnUp());
  ASSERT_EQ(1, m_Stage.Save("data\\stg4\\t.stg4_543"));
  ASSERT_TRUE(MakeFolder("user_data"));
  ASSERT_TRUE(MakeFolder("user_data\\free"));
  SystemData.m_vRankings.At(GAME_FREE).m_bRanking = 1;
  SystemData.m_vRankings.At(GAME_FREE).m_bbColumn.SetAll(1);
  OptionData.m_nEntryKind = 0;  // by F3, with a typed name
  const char* const kF3 = "F3キーでランキングへ登録";
  for (int bEditor : {0, 1}) {
    SCOPED_TRACE(bEditor);
    // As the game prepares a stage given at start.
    StageTestPlay = 1;
    StartedByEditor = bEditor;
    StoryData.Init();
    ASSERT_TRUE(LoadStageFile("data\\stg4\\t.stg4", 1, &StageStart));
    StoryData.SetStageFile(LoadedStagePath.GetStr());
    StoryData.m_nStartLife = StoryData.m_nLife = INFINITE_LIVES;
    cString path;
    ASSERT_TRUE(MakeRankingPath(&path, GAME_FREE, StoryData.m_strStage.GetStr()));
    RemoveFile(path.GetStr());
    SceneManager.m_nGameMode = GAME_FREE;
    SceneManager.m_nTitleChoice = TITLE_FREE;
    SceneManager.m_bRanking = 1;
    SceneManager.m_nPrevious = 0;
    SceneManager.SwitchScene(SCENE_STAGE);
    auto* lpScene = dynamic_cast<cStagePlayScene*>(SceneManager.Scene(SCENE_STAGE));
    ASSERT_NE(nullptr, lpScene);
    for (int i = 0; i < 400 && lpScene->State() != STAGE_PLAYFRAME; ++i) Frame();
    ASSERT_EQ(STAGE_PLAYFRAME, lpScene->State());
    Frame(DIR_UP);
    ASSERT_EQ(STAGE_STAGEEND, lpScene->State());
    nullplatform::ResetRecorder();
    Frame();
    const bool bOffered = !nullplatform::CallsStartingWith(std::string("FontDrawF(1,back,216,456,") + kF3).empty();
    EXPECT_EQ(!bEditor, bOffered);
    nullplatform::Recorder().NameEntries = {"me"};
    nullplatform::Recorder().KeysDown.insert(KEY_F3);
    Frame();
    nullplatform::Recorder().KeysDown.clear();
    EXPECT_EQ(!bEditor, lpScene->Stage().m_End.Registered());
    cRankFile stored;
    EXPECT_EQ(!bEditor, LoadRanking(stored, GAME_FREE, StoryData.m_strStage.GetStr()) == 1);
    if (!bEditor) {
      EXPECT_STREQ("me", stored.m_vTables.At(0).m_vEntries.At(0).m_strName.GetStr());
      EXPECT_EQ(1, stored.m_vTables.At(0).m_vEntries.At(0).m_bUsed);
    }
    SceneManager.DestroyAll();
  }
  StageTestPlay = 0;
  StartedByEditor = 0;
  OptionData = cOption();
  RankingSet.Reset();
}

}  // namespace
}  // namespace stage_test
