// The game's stage loader thread under Windows: the calling thread's window
// keeps getting its messages, and WM_QUIT ends a load promptly without
// killing the thread that reads.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/report.h"
#include "game/app/win/loadthread.h"
#include "game/data/stageload.h"
#include "game/seam/null/program.h"
#include "model/stage_document.h"
#include "tests/game_data/fixture.h"

using gamedata_test::cPlayFolder;
using gamedata_test::GameDataTest;
using gamedata_test::SaveEditorStage;
using testing_support::ReadLines;
using testing_support::ReportCapture;

namespace {
const UINT WM_PING = WM_APP + 9;
HANDLE g_pinged = nullptr;

LRESULT CALLBACK PingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_PING) {
    SetEvent(g_pinged);
    return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Reads only once the window of the calling thread got its message.
int ReadAfterPing(cGameStage& stage, const char* lpPath) {
  if (WaitForSingleObject(g_pinged, testing_support::kWaitLimitMs) != WAIT_OBJECT_0) return 0;
  return stage.Load(lpPath);
}

// A read that goes on until it is asked to stop, then reads (and fails). It goes on to the
// wait limit without one: g_bStopSeen tells the two apart.
bool g_bStopSeen = false;
int ReadUntilStopped(cGameStage& stage, const char* lpPath) {
  g_bStopSeen = testing_support::WaitUntil([] { return DataReadStopRequested() != 0; });
  return stage.Load(lpPath);
}

// The recording program with the game's own loader thread.
class cLoaderThreadProgram : public nullplatform::cRecordingProgram {
 public:
  int RunOnLoadThread(const std::function<int()>& read) override { return ReadOnLoadThread(read); }
};

class LoadThread : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    SaveEditorStage("data\\stg4\\s.stg4_543");
    LoadedStage.m_strName.Set("as it was");
  }
  cPlayFolder m_folder;
  ReportCapture m_cap;
  cLoaderThreadProgram m_program;
  nullplatform::cProgramScope m_programScope{m_program};
};
}  // namespace

TEST_F(LoadThread, TheCallingThreadsWindowGetsItsMessagesDuringTheLoad) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneLoadPing";
  RegisterClassA(&wc);
  HWND hWnd = CreateWindowA("KorvaneLoadPing", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(hWnd, nullptr);
  g_pinged = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(PostMessageA(hWnd, WM_PING, 0, 0));
  SetGameStageRead(ReadAfterPing);
  EXPECT_TRUE(LoadStageFile("data\\stg4\\s.stg4_543", 0, &StageStart));
  EXPECT_TRUE(LoadedStage.HasPlayer());
  EXPECT_EQ(thLoad.Handle(), nullptr);
  DestroyWindow(hWnd);
  CloseHandle(g_pinged);
}

TEST_F(LoadThread, QuitEndsTheLoadPromptlyAndTheReaderIsWaitedFor) {
  testing_support::TempDir logs;
  InitErrorLog(1, logs.File("EC_Game.txt").c_str());
  SetGameStageRead(ReadUntilStopped);
  g_bStopSeen = false;
  PostQuitMessage(0);
  EXPECT_FALSE(LoadStageFile("data\\stg4\\s.stg4_543", 0, &StageStart));
  EXPECT_TRUE(g_bStopSeen) << "the read was not asked to stop";
  InitErrorLog(0, "");
  EXPECT_EQ(thLoad.Handle(), nullptr);
  EXPECT_EQ(DataReadStopRequested(), 0);
  EXPECT_STREQ(LoadedStage.m_strName.GetStr(), "as it was");
  EXPECT_TRUE(m_cap.Boxes().empty());
  const auto log = ReadLines(logs.File("EC_Game.txt"));
  auto quit = std::find(log.begin(), log.end(), "msg.message == WM_QUIT");
  ASSERT_NE(quit, log.end());
  EXPECT_EQ(std::vector<std::string>(quit + 1, log.end()),
            (std::vector<std::string>{"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"}));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The next load reads as ever.
  SetGameStageRead(nullptr);
  EXPECT_TRUE(LoadStageFile("data\\stg4\\s.stg4_543", 0, &StageStart));
}

// A real read of a large stage, stopped between its records.
TEST_F(LoadThread, QuitStopsARealReadBetweenRecords) {
  SaveEditorStage("data\\stg4\\big.stg4_543", 400, 60);
  {
    cEdStage big;
    ASSERT_EQ(big.Load("data\\stg4\\big.stg4_543"), 1);
    cEdBlock b;
    b.m_sGraphic = 3;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 400; ++x) big.m_vBlocks[big.CellIndex(x, y)] = b;
    ASSERT_EQ(big.Save("data\\stg4\\big.stg4_543"), 1);
  }
  PostQuitMessage(0);
  EXPECT_FALSE(LoadStageFile("data\\stg4\\big.stg4_543", 0, &StageStart));
  EXPECT_EQ(thLoad.Handle(), nullptr) << "the reader stopped, not left";
  EXPECT_TRUE(m_cap.HasLineContaining("read of data\\stg4\\big.stg4_543 stopped"));
  EXPECT_STREQ(LoadedStage.m_strName.GetStr(), "as it was");
  EXPECT_TRUE(LoadStageFile("data\\stg4\\big.stg4_543", 0, &StageStart));
  EXPECT_EQ(LoadedStage.m_vBlocks.Size(), 400 * 60);
}
#endif
