// Start-up in process on a copy of the sample project.
#include <gtest/gtest.h>

#include "game/app/scenemanager.h"
#include "game/app/systemini.h"
#include "game/app/win/program/gamewin.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/app/win/program/media.h"
#include "model/database_set.h"
#include "tests/game_app_win/fixture.h"

using namespace gamewin_test;
using testing_support::ReportCapture;

namespace {

class InitGameTest : public ::testing::Test {
 protected:
  InitGameTest() : m_copy(0) {
    GetCurrentDirectoryA(sizeof m_szOld, m_szOld);
    SetCurrentDirectoryA(m_copy.Path().c_str());
    SceneManager.m_nRunning = SCENE_TITLE;
    SceneManager.m_nGameMode = GAME_STORY;
    SceneManager.m_bRanking = 0;
    SceneManager.m_nTitleChoice = 0;
    StageTestPlay = 0;
  }
  ~InitGameTest() override {
    UnInitGame();
    SetCurrentDirectoryA(m_szOld);
  }
  cSampleCopy m_copy;
  cTestMainWindow m_window;
  char m_szOld[MAX_PATH] = "";
};

TEST_F(InitGameTest, AStageOnTheCommandLineStartsInStagePlayWithItsNewestFile) {
  ReportCapture report;
  ASSERT_TRUE(InitGame("data\\stg4\\c01-1.stg4", SW_SHOWNORMAL));
  EXPECT_EQ(SceneManager.m_nRunning, SCENE_STAGE);
  EXPECT_EQ(SceneManager.m_nPrevious, 0);
  EXPECT_EQ(SceneManager.m_nGameMode, GAME_FREE);
  EXPECT_EQ(SceneManager.m_nTitleChoice, TITLE_FREE);
  EXPECT_EQ(SceneManager.m_bRanking, 1);
  EXPECT_EQ(StageTestPlay, 1);
  EXPECT_EQ(StoryData.m_nLife, 999999);
  EXPECT_EQ(StoryData.m_nStartLife, 999999);
  EXPECT_STREQ(SystemIni.szFreeStage, "data\\stg4\\c01-1.stg4_543");
  EXPECT_STREQ(LoadedStagePath.GetStr(), "data\\stg4\\c01-1.stg4_543");
  EXPECT_TRUE(report.Boxes().empty());
}

TEST_F(InitGameTest, AMissingStageStartsAtTheTitleWithAReportLine) {
  ReportCapture report;
  ASSERT_TRUE(InitGame("data\\stg4\\none.stg4", SW_SHOWNORMAL));
  EXPECT_EQ(SceneManager.m_nRunning, SCENE_TITLE);
  EXPECT_EQ(StageTestPlay, 0);
  EXPECT_STREQ(SystemIni.szFreeStage, "");
  EXPECT_TRUE(report.HasLineContaining("「data\\stg4\\none.stg4」の読み込みに失敗しました！"));
  EXPECT_TRUE(report.Boxes().empty());
}

TEST_F(InitGameTest, WithoutACommandLineTheIniStageIsPlayed) {
  m_copy.WriteIni(0, "data\\stg4\\c02-1.stg4");
  ReportCapture report;
  ASSERT_TRUE(InitGame("", SW_SHOWNORMAL));
  EXPECT_EQ(SceneManager.m_nRunning, SCENE_STAGE);
  EXPECT_STREQ(LoadedStagePath.GetStr(), "data\\stg4\\c02-1.stg4_543");
}

bool FailingSoundOpener(HWND, int, int, int) { return false; }

TEST_F(InitGameTest, WithoutDirectSoundTheStartGoesOnSilentlyWithAReportLine) {
  ReportCapture report;
  SoundOpener = FailingSoundOpener;
  const bool bStarted = InitGame("", SW_SHOWNORMAL);
  SoundOpener = DS_Init;
  ASSERT_TRUE(bStarted);
  EXPECT_TRUE(report.HasLineContaining("DS_Init失敗！"));
  EXPECT_TRUE(report.Boxes().empty());
  EXPECT_EQ(SoundTable.Size(), 16 + Database.m_vSound.Size());
  // Requests still answer: nothing is loaded, nothing plays, nothing closes.
  SendMessageA(m_window.Hwnd(), WM_PLAYSOUND, 1, 0);
  EXPECT_EQ(report.CloseCalls(), 0);
}

TEST_F(InitGameTest, AColourTableThatCannotBeReadStopsTheStartWithABox) {
  DeleteFileA(m_copy.File("bmp\\plt\\Palette.bmp").c_str());
  ReportCapture report;
  EXPECT_FALSE(InitGame("", SW_SHOWNORMAL));
  ASSERT_FALSE(report.Boxes().empty());
  EXPECT_NE(report.Boxes().back().find("失敗"), std::string::npos) << report.Boxes().back();
  EXPECT_FALSE(report.Lines().empty());
}

}  // namespace
