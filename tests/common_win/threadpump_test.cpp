#include "common/win/threadpump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "common/report.h"
#include "tests/support/test_support.h"

using testing_support::ReadLines;
using testing_support::TempDir;

namespace {
const UINT WM_PING = WM_APP + 7;
HANDLE g_pinged = nullptr;

LRESULT CALLBACK PingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_PING) {
    SetEvent(g_pinged);
    return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A window of this thread that sets g_pinged when it receives WM_PING.
class cPingWindow {
 public:
  cPingWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KorvanePumpTest";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowA("KorvanePumpTest", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    g_pinged = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
  ~cPingWindow() {
    DestroyWindow(m_hWnd);
    CloseHandle(g_pinged);
    g_pinged = nullptr;
  }
  HWND Handle() const { return m_hWnd; }

 private:
  HWND m_hWnd = nullptr;
};
}  // namespace

// The job can only see the message handled while the calling thread pumps.
TEST(ThreadPump, MessagesOfTheCallingThreadAreDispatchedOrDropped) {
  struct Case {
    int mode;
    DWORD wait;  // how long the job waits for the window to be pinged
    int result;
  } cases[] = {{PUMP_DISPATCH, 5000, 1}, {PUMP_DROP, 300, 0}};
  for (const Case& c : cases) {
    cPingWindow w;
    ASSERT_NE(w.Handle(), nullptr);
    ASSERT_TRUE(PostMessageA(w.Handle(), WM_PING, 0, 0));
    cWorkerThread thread;
    const DWORD wait = c.wait;
    auto job = [wait] { return WaitForSingleObject(g_pinged, wait) == WAIT_OBJECT_0 ? 1 : 0; };
    EXPECT_EQ(RunPumpingMessages(thread, job, c.mode, nullptr), c.result) << c.mode;
    EXPECT_EQ(thread.Handle(), nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, w.Handle(), WM_PING, WM_PING, PM_REMOVE)) << "taken from the queue either way";
  }
}

TEST(ThreadPump, QuitAsksTheJobToStopAndWaitsForIt) {
  TempDir dir;
  std::string elog = dir.File("EC_Game.txt");
  InitErrorLog(1, elog.c_str());
  std::atomic<int> stop{0}, ended{0};
  auto job = [&stop, &ended] {
    // A long read that looks at its stop request between records.
    for (int i = 0; i < 20000 && !stop.load(); ++i) Sleep(1);
    ended = 1;
    return 1;
  };
  cWorkerThread thread;
  PostQuitMessage(0);
  const DWORD t0 = GetTickCount();
  EXPECT_EQ(RunPumpingMessages(thread, job, PUMP_DISPATCH, [&stop] { stop = 1; }), PUMPED_QUIT);
  EXPECT_LT(GetTickCount() - t0, 3000u);
  InitErrorLog(0, "");
  EXPECT_EQ(ended.load(), 1);  // it ran to its end: joined, not killed
  EXPECT_EQ(thread.Handle(), nullptr);
  EXPECT_EQ(thread.LastTerminateRounds(), 0);
  auto lines = ReadLines(elog);
  auto quit = std::find(lines.begin(), lines.end(), "msg.message == WM_QUIT");
  ASSERT_NE(quit, lines.end());
  EXPECT_EQ(std::vector<std::string>(quit + 1, lines.end()),
            (std::vector<std::string>{"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"}));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(ThreadPump, TheJobsResultComesBack) {
  for (int want : {0, 1, 7}) {
    cWorkerThread thread;
    EXPECT_EQ(RunPumpingMessages(thread, [want] { return want; }, PUMP_DISPATCH, nullptr), want);
    EXPECT_EQ(thread.Handle(), nullptr);
  }
}
