// Start-up in process on a copy of the sample project.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/win/filedlg.h"
#include "common/win/mainwindow.h"

#include "game/app/bootdata.h"
#include "game/app/scenemanager.h"
#include "game/app/systemini.h"
#include "game/app/win/program/gamewin.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/app/win/program/media.h"
#include "model/database_set.h"
#include "model/record.h"
#include "tests/game_app_win/fixture.h"
#include "tests/support/win/windriver.h"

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

// As a real read does between its records, this one looks whether it is asked to stop;
// it asks the window to close first, as a user closing the game during its start would.
int ReadUntilTheCloseStopsIt(cGameStage&, const char*) {
  PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0);
  testing_support::WaitUntil([] { return DataReadStopRequested() != 0; });
  return 0;
}

TEST_F(InitGameTest, ACloseDuringTheStagesReadEndsTheStartWithoutCallingTheFileBad) {
  ReportCapture report;
  const GAMESTAGEREAD old = SetGameStageRead(ReadUntilTheCloseStopsIt);
  EXPECT_FALSE(InitGame("data\\stg4\\c01-1.stg4", SW_SHOWNORMAL));
  SetGameStageRead(old);
  EXPECT_TRUE(StageLoadAbandoned());
  EXPECT_FALSE(IsWindow(m_window.Hwnd()));
  EXPECT_TRUE(report.Boxes().empty());
  EXPECT_FALSE(report.HasLineContaining("の読み込みに失敗しました"));
}

// The player's close is waiting when the start looks for the stage: the look runs where
// the close can stop it, and what a stopped look found is no answer (the stage's name is
// kept as given, nothing is said of it).
TEST_F(InitGameTest, ACloseDuringTheStartsSearchForTheStageTakesNothingFromIt) {
  ReportCapture report;
  ASSERT_TRUE(PostMessageA(m_window.Hwnd(), WM_CLOSE, 0, 0));
  EXPECT_FALSE(InitGame("data\\stg4\\c01-1.stg4", SW_SHOWNORMAL));
  EXPECT_FALSE(IsWindow(m_window.Hwnd()));
  // Not the newest numbered file the search would have named.
  EXPECT_STREQ(SystemIni.szFreeStage, "data\\stg4\\c01-1.stg4");
  EXPECT_EQ(StageTestPlay, 0);
  EXPECT_FALSE(report.HasLineContaining("の読み込みに失敗しました"));
  EXPECT_TRUE(report.Boxes().empty());
}

std::vector<std::string> g_boxesAtStart;
// A start-up box whose loop dispatches the player's queued close, as a real box's does:
// the close runs there and the window goes.
int BoxThatTakesTheClose(const char* lpText, const char*, unsigned int) {
  g_boxesAtStart.push_back(lpText);
  if (HWND hWnd = GetMainWindow()) SendMessageA(hWnd, WM_CLOSE, 0, 0);
  return IDOK;
}

// Start-up goes no further once a close came at one of its boxes: no display, music or
// sound is opened for a window that has gone, and no box of its own follows.
TEST_F(InitGameTest, ACloseAtAStartUpBoxEndsTheStartThere) {
  DeleteFileA(m_copy.File("System.ini").c_str());
  // The player chose the back end once for good: no dialog follows the box.
  BOOTDATA boot;
  boot.m_bUseDirect3D = 0;
  boot.m_bNoShowAgain = 1;
  CreateDirectoryA(m_copy.File("user_data").c_str(), nullptr);
  ASSERT_TRUE(boot.Save(m_copy.File(BOOTDATA_PATH).c_str()));
  ReportCapture report;
  g_boxesAtStart.clear();
  const MessageBoxHook old = SetMessageBoxHook(BoxThatTakesTheClose);
  const bool bStarted = InitGame("", SW_SHOWNORMAL);
  SetMessageBoxHook(old);
  EXPECT_FALSE(bStarted);
  EXPECT_FALSE(IsWindow(m_window.Hwnd()));
  EXPECT_EQ(g_boxesAtStart, std::vector<std::string>{"System.ini の読み込みに失敗しました！"});
  EXPECT_FALSE(DDState.bInitialised) << "the display was opened after the close";
  EXPECT_FALSE(MusicThreadLeft()) << "the music thread started after the close";
  EXPECT_EQ(SoundTable.Size(), 0) << "the sounds were loaded after the close";
}

int ReadThatFails(cGameStage&, const char*) { return 0; }

// A stage on the command line that cannot be played stops the start with one box: the
// stage load's own, or, where the load says nothing (no numbered file of the name), the
// start's.
TEST_F(InitGameTest, AStageThatCannotBePlayedStopsTheStartWithOneBox) {
  testing_support::WriteFile(m_copy.File("data\\stg4\\plain.stg4"), "x");
  const struct {
    const char* lpStage;
    GAMESTAGEREAD read;
    const char* lpBox;
  } kCases[] = {
      {"data\\stg4\\c01-1.stg4", ReadThatFails,
       "エラー|ステージファイル data\\stg4\\c01-1.stg4_543 の読み込みに失敗しました！"},
      {"data\\stg4\\plain.stg4", nullptr, "エラー|「data\\stg4\\plain.stg4」の読み込みに失敗しました！"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.lpStage);
    ReportCapture report;
    const GAMESTAGEREAD old = SetGameStageRead(k.read);
    EXPECT_FALSE(InitGame(k.lpStage, SW_SHOWNORMAL));
    SetGameStageRead(old);
    EXPECT_EQ(report.Boxes(), std::vector<std::string>{k.lpBox});
    UnInitGame();
  }
}

TEST_F(InitGameTest, WithoutACommandLineTheIniStageIsPlayed) {
  m_copy.WriteIni(0, "data\\stg4\\c02-1.stg4");
  ReportCapture report;
  ASSERT_TRUE(InitGame("", SW_SHOWNORMAL));
  EXPECT_EQ(SceneManager.m_nRunning, SCENE_STAGE);
  EXPECT_STREQ(LoadedStagePath.GetStr(), "data\\stg4\\c02-1.stg4_543");
}

// Presses Save on the save dialog titled lpTitle (its proposed name an existing file)
// and answers Yes to the question whether to replace it; true when that question came.
bool SavingOverAFileAsksFirst(const char* lpTitle, const std::string& dir) {
  std::atomic<bool> asked{false};
  std::thread user([&] {
    HWND dlg = windriver::AwaitDialog(lpTitle);
    if (!dlg) return;
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
    for (const testing_support::cWaitLimit limit; IsWindow(dlg) && !limit.Passed();) {
      for (HWND h = FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = FindWindowExA(nullptr, h, "#32770", nullptr)) {
        if (GetWindow(h, GW_OWNER) != dlg) continue;
        asked = true;
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
      }
      Sleep(10);
    }
  });
  char buffer[MAX_PATH] = "old.rpl4_543";
  const int bSaved = SaveFileDialog(nullptr, buffer, dir.c_str(), lpTitle, "ReplayFile ( *.rpl4_* )\0*.rpl4_*\0",
                                    "rpl4_543", 1);
  user.join();
  EXPECT_EQ(bSaved, 1) << lpTitle;
  return asked;
}

// Over Direct3D the game's save dialog asks no question before replacing a file; with no
// display open the question comes as everywhere else.
TEST_F(InitGameTest, OverDirect3DTheSaveDialogAsksNoQuestionBeforeReplacing) {
  testing_support::WriteFile(m_copy.File("old.rpl4_543"), "x");
  m_copy.WriteIni(1);
  ReportCapture report;
  ASSERT_TRUE(InitGame("", SW_SHOWNORMAL));
  EXPECT_FALSE(SavingOverAFileAsksFirst("replace over Direct3D", m_copy.Path()));
  UnInitGame();
  EXPECT_TRUE(SavingOverAFileAsksFirst("replace with no display", m_copy.Path()));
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
