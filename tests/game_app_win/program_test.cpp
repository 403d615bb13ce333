// The game program under Wine on a copy of the sample project, as its test build
// (GameTest.exe): the test driver's settings (KORVANE_TEST_FRAMES, KORVANE_TEST_DUMP)
// make it run that many frames, write its back buffer and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/win/testdriver/testscript.h"
#include "tests/game_app_win/fixture.h"
#include "tests/game_app_win/gameprocess.h"
#include "tests/support/win/windriver.h"

using namespace gamewin_test;

namespace {

// Pixels of the frame-rate text's corner of a 24-bit dump that are not black.
int LitPixelsNearFps(const std::string& path) {
  const std::string bmp = testing_support::ReadFile(path);
  if (bmp.size() < 54 + 640 * 480 * 3) return -1;
  int n = 0;
  for (int y = 455; y < 480; ++y)
    for (int x = 490; x < 640; ++x) {
      const size_t at = 54 + static_cast<size_t>(479 - y) * 640 * 3 + static_cast<size_t>(x) * 3;
      if (bmp[at] || bmp[at + 1] || bmp[at + 2]) ++n;
    }
  return n;
}

TEST(GameProgram, RunsFramesOnTheSampleWithEitherBackEndAndExitsWithZero) {
  for (int nDirect3D : {0, 1}) {
    SCOPED_TRACE(nDirect3D);
    cSampleCopy copy(nDirect3D);
    cGameProcess game(copy.Path(), SW_SHOWNORMAL, 10);
    ASSERT_TRUE(game.Started());
    const cRun run = game.Finish();
    EXPECT_EQ(run.dwExit, 0u);
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
    const std::string report = testing_support::ReadFile(copy.File("Report_Game.txt"));
    EXPECT_NE(report.find("App : ver 543"), std::string::npos);
    EXPECT_NE(report.find("frame dump: saved shot.bmp, 9 frames"), std::string::npos) << report;
    EXPECT_GT(LitPixelsNearFps(copy.File("shot.bmp")), 20);
  }
}

TEST(GameProgram, WithoutAnAudioDriverItPlaysOnSilently) {
  cSampleCopy copy(0);
  cGameProcess game(copy.Path(), SW_SHOWNORMAL, 10, "shot.bmp", "winealsa.drv,winepulse.drv,wineoss.drv=d");
  ASSERT_TRUE(game.Started());
  const cRun run = game.Finish();
  EXPECT_EQ(run.dwExit, 0u);
  EXPECT_TRUE(run.boxes.empty());
  const std::string report = testing_support::ReadFile(copy.File("Report_Game.txt"));
  EXPECT_NE(report.find("frame dump: saved"), std::string::npos) << report;
}

TEST(GameProgram, ASecondInstanceSaysSoAndExitsWithZero) {
  cSampleCopy copy(0);
  cGameProcess first(copy.Path(), SW_SHOWNORMAL, 100000, "");
  ASSERT_TRUE(first.Started());
  // The first instance is up once its window exists.
  ASSERT_TRUE(testing_support::WaitUntil([] { return FindWindowA("Korvane", nullptr) != nullptr; }));
  cGameProcess second(copy.Path(), SW_SHOWNORMAL, 10, "");
  const cRun run = second.Finish();
  EXPECT_EQ(run.dwExit, 0u);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0], "既に起動しています");
  // The first one is untouched and closes normally.
  HWND hFirst = FindWindowA("Korvane", nullptr);
  ASSERT_TRUE(hFirst);
  PostMessageA(hFirst, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Finish().dwExit, 0u);
}

// A slow run goes on while its frames advance; one whose frames stand still is a hang and
// is given up long before the whole limit.
TEST(GameProgram, AWaitIsGivenUpOnlyWhenTheGameStopsRunning) {
  cSampleCopy copy(0);
  cGameProcess running(copy.Path(), SW_SHOWNORMAL, 100000, "");
  ASSERT_TRUE(running.Started());
  // From its first frame on: on a loaded machine the start alone may take longer than the stall limit.
  ASSERT_TRUE(windriver::PumpUntil([&running] { return RunFrameOf(running.Pid()) >= 1; }));
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION held = {};
  std::string cmd = "\"" + GameExe() + "\"";
  ASSERT_TRUE(CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, copy.Path().c_str(), &si, &held));
  struct Case {
    const char* lpName;
    HANDLE hProcess;
    DWORD dwPid;
    bool bStalled;
  } cases[] = {
      {"running", running.Process(), running.Pid(), false},
      {"never resumed", held.hProcess, held.dwProcessId, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    const DWORD t0 = GetTickCount();
    // Limits of this wait's own test, short for its time: a running game moves its frame
    // every 16 ms, so a stall limit of 2 s still holds a hundredfold slowing.
    const cRun run = FinishProcess(c.hProcess, c.dwPid, 2000, 6000);
    const DWORD dwWaited = GetTickCount() - t0;
    EXPECT_EQ(run.bStalled, c.bStalled);
    EXPECT_EQ(run.dwExit, static_cast<DWORD>(STILL_ACTIVE));
    // The hang is seen after the stall limit, the running game waited for until the whole one.
    if (c.bStalled) EXPECT_LT(dwWaited, 5000u);
    else EXPECT_GE(dwWaited, 6000u);
  }
  TerminateProcess(held.hProcess, 99);
  CloseHandle(held.hThread);
  CloseHandle(held.hProcess);
  HWND hGame = FindWindowA("Korvane", nullptr);
  ASSERT_TRUE(hGame);
  PostMessageA(hGame, WM_CLOSE, 0, 0);
  EXPECT_EQ(running.Finish().dwExit, 0u);
}

// A visible window of the process, by class and title.
HWND WindowOf(DWORD dwPid, const char* lpClass, const char* lpTitle) {
  struct FIND {
    DWORD dwPid;
    const char *lpClass, *lpTitle;
    HWND hFound;
  } find = {dwPid, lpClass, lpTitle, nullptr};
  EnumWindows(
      [](HWND hWnd, LPARAM lParam) -> BOOL {
        FIND& f = *reinterpret_cast<FIND*>(lParam);
        DWORD pid = 0;
        GetWindowThreadProcessId(hWnd, &pid);
        char szClass[64] = "", szTitle[128] = "";
        GetClassNameA(hWnd, szClass, sizeof szClass);
        GetWindowTextA(hWnd, szTitle, sizeof szTitle);
        if (pid != f.dwPid || !IsWindowVisible(hWnd) || std::string(szClass) != f.lpClass ||
            (f.lpTitle && std::string(szTitle) != f.lpTitle))
          return TRUE;
        f.hFound = hWnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.hFound;
}

// The player asks to save the replay during a test play, then closes the game while the
// save box is open and leaves it open past the close's wait for each thread; once the
// box is answered the game ends cleanly, no thread ended by force.
TEST(GameProgram, ACloseWhileTheReplaySaveBoxIsHeldOpenEndsTheGameCleanlyOnceItIsAnswered) {
  const DWORD kStopMs = 300;
  cSampleCopy copy(0);
  copy.WriteIni(0, "data\\stg4\\c01-1.stg4");
  SetEnvironmentVariableA("KORVANE_TEST_STOP_MS", std::to_string(kStopMs).c_str());
  // F1 once the stage plays: after its fade in and its stage and ready captions.
  cGameProcess game(copy.Path(), SW_SHOWNORMAL, 100000, "", nullptr, "", "175:F1");
  SetEnvironmentVariableA("KORVANE_TEST_STOP_MS", nullptr);
  ASSERT_TRUE(game.Started());
  HWND hBox = nullptr;
  ASSERT_TRUE(windriver::PumpUntil([&] {
    if (HWND hGame = WindowOf(game.Pid(), "Korvane", nullptr)) SetForegroundWindow(hGame);  // frames run only then
    hBox = WindowOf(game.Pid(), "#32770", "保存先のファイル選択");
    return hBox != nullptr;
  })) << "the replay save box never opened";
  HWND hGame = WindowOf(game.Pid(), "Korvane", nullptr);
  ASSERT_TRUE(hGame);
  PostMessageA(hGame, WM_CLOSE, 0, 0);
  // Past the close's wait for the first thread: a close that did not wait for the box
  // would have taken it by then.
  for (const DWORD t0 = GetTickCount(); GetTickCount() - t0 < 2 * kStopMs; Sleep(5)) cGameProcess::Pump();
  EXPECT_TRUE(IsWindow(hBox)) << "the box went before it was answered";
  PostMessageA(hBox, WM_COMMAND, IDCANCEL, 0);
  // Gone before the end is awaited: a box still showing would be read as one more.
  EXPECT_TRUE(windriver::PumpUntil([&] { return !IsWindow(hBox); })) << "the box was never answered";
  const cRun run = game.Finish();
  EXPECT_EQ(run.dwExit, 0u);
  EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
  for (const std::string& line : testing_support::ReadLines(copy.File("Report_Game.txt")))
    EXPECT_EQ(line.find("by force"), std::string::npos) << line;
}

// A test play put in the background (frames stop there), then closed as Alt+F4 closes it
// and closed once more from outside while that close waits for the game thread, held
// meanwhile where it stands idle as a busy machine may hold it: the second close returns
// at once, and the game ends on the first, with exit code 0 and no thread ended by force.
// The first close is queued before the second and the window answers them in that order;
// the close waits for each thread up to the wait limit.
TEST(GameProgram, ClosedTwiceInTheBackgroundItEndsWithZeroAndNoForcedEnd) {
  const int kHoldFrom = 200;
  cSampleCopy copy(0);
  copy.WriteIni(0, "data\\stg4\\c01-1.stg4");
  SetEnvironmentVariableA("KORVANE_TEST_STOP_MS", std::to_string(testing_support::kWaitLimitMs).c_str());
  SetEnvironmentVariableA("KORVANE_TEST_HOLD_AFTER", std::to_string(kHoldFrom).c_str());
  cGameProcess game(copy.Path(), SW_SHOWNORMAL, 100000, "");
  SetEnvironmentVariableA("KORVANE_TEST_STOP_MS", nullptr);
  SetEnvironmentVariableA("KORVANE_TEST_HOLD_AFTER", nullptr);
  ASSERT_TRUE(game.Started());
  // Past the stage's fade in and its captions: the stage plays.
  ASSERT_TRUE(windriver::PumpUntil([&] {
    if (HWND hGame = WindowOf(game.Pid(), "Korvane", nullptr)) SetForegroundWindow(hGame);  // frames run only then
    return RunFrameOf(game.Pid()) >= kHoldFrom;
  }));
  HWND hGame = WindowOf(game.Pid(), "Korvane", nullptr);
  ASSERT_TRUE(hGame);
  struct cHold {
    HANDLE hHeld, hGo;
    ~cHold() {
      // Let go however the test ends, or the close would end the thread by force.
      if (hGo) SetEvent(hGo);
      if (hHeld) CloseHandle(hHeld);
      if (hGo) CloseHandle(hGo);
    }
  } hold = {OpenEventA(SYNCHRONIZE, FALSE, TestHoldEventName("Held", game.Pid()).c_str()),
            OpenEventA(EVENT_MODIFY_STATE, FALSE, TestHoldEventName("Go", game.Pid()).c_str())};
  ASSERT_TRUE(hold.hHeld && hold.hGo) << "the game has no hold";
  SendMessageA(hGame, WM_ACTIVATEAPP, FALSE, 0);
  ASSERT_TRUE(windriver::PumpUntil([&] { return WaitForSingleObject(hold.hHeld, 0) == WAIT_OBJECT_0; }))
      << "the game thread never stood idle in the background";
  SendNotifyMessageA(hGame, WM_SYSCOMMAND, SC_CLOSE, 0);
  DWORD_PTR dwResult = 0;
  const bool bAnswered = SendMessageTimeoutA(hGame, WM_CLOSE, 0, 0, SMTO_NORMAL, testing_support::kWaitLimitMs, &dwResult) != 0;
  const bool bStillOpen = IsWindow(hGame) != 0;
  SetEvent(hold.hGo);
  EXPECT_TRUE(bAnswered) << "the second close waited on the first";
  EXPECT_TRUE(bStillOpen) << "the second close came only once the first was over";
  DWORD dwExit = STILL_ACTIVE;
  EXPECT_TRUE(windriver::PumpUntil([&] {
    GetExitCodeProcess(game.Process(), &dwExit);
    return dwExit != STILL_ACTIVE;
  })) << "the game did not end";
  EXPECT_EQ(dwExit, 0u);
  for (const std::string& line : testing_support::ReadLines(copy.File("Report_Game.txt"))) {
    EXPECT_EQ(line.find("by force"), std::string::npos) << line;
    EXPECT_EQ(line.find("could not be ended"), std::string::npos) << line;
  }
}

// The editor stand-in: a "Korvane" window titled "Korvane" that keeps what it is sent.
std::vector<std::pair<ULONG_PTR, int>> g_received;
LRESULT CALLBACK EditorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_COPYDATA) {
    const auto* lpCds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    int value = -1;
    if (lpCds->cbData == 4) value = *static_cast<const int*>(lpCds->lpData);
    g_received.push_back({lpCds->dwData, value});
    return 1;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class cEditorWindow {
 public:
  cEditorWindow() {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = EditorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Korvane";
    RegisterClassExA(&wc);
    m_hWnd = CreateWindowExA(0, "Korvane", "Korvane", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    g_received.clear();
  }
  ~cEditorWindow() { DestroyWindow(m_hWnd); }

 private:
  HWND m_hWnd;
};

TEST(GameProgram, TheEditorHearsOfAStartAndEndOnlyWhenItStartedTheGame) {
  cEditorWindow editor;
  typedef std::vector<std::pair<ULONG_PTR, int>> Notices;
  struct Case {
    const char* lpName;
    int nShow;
    bool bBreakProject;
    Notices expected;
  } cases[] = {
      {"started by the editor", SW_SHOW, false, {{1, 1}, {0, 1}}},
      {"started from the shell", SW_SHOWNORMAL, false, {}},
      {"start-up fails", SW_SHOW, true, {{1, 1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    g_received.clear();
    cSampleCopy copy(0);
    // Without its System data the project cannot start.
    if (c.bBreakProject) DeleteFileA(copy.File("data\\System.dat").c_str());
    if (c.bBreakProject) DeleteFileA(copy.File("default\\System.dat").c_str());
    cGameProcess game(copy.Path(), c.nShow, 5, "");
    ASSERT_TRUE(game.Started());
    const cRun run = game.Finish();
    EXPECT_EQ(run.dwExit, 0u);
    EXPECT_EQ(g_received, c.expected);
    EXPECT_EQ(run.boxes.empty(), !c.bBreakProject);
  }
}

}  // namespace
