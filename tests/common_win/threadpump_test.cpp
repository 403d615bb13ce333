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
using testing_support::WaitUntil;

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

// Set once this thread's loop has taken WM_PING from its queue.
std::atomic<bool> g_bPingTaken{false};
LRESULT CALLBACK NotePingTaken(int nCode, WPARAM wParam, LPARAM lParam) {
  const MSG* lpMsg = reinterpret_cast<const MSG*>(lParam);
  if (nCode == HC_ACTION && wParam == PM_REMOVE && lpMsg->message == WM_PING) g_bPingTaken = true;
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
}  // namespace

// The job can only see the message handled while the calling thread pumps.
TEST(ThreadPump, MessagesOfTheCallingThreadAreDispatchedOrDropped) {
  // A dropped ping never comes: once the loop has taken it, 300 ms is long past the
  // dispatch that would follow at once.
  struct Case {
    int mode;
    DWORD wait;  // how long the job waits for the window to be pinged, once the ping is taken
    int result;
  } cases[] = {{PUMP_DISPATCH, testing_support::kWaitLimitMs, 1}, {PUMP_DROP, 300, 0}};
  for (const Case& c : cases) {
    cPingWindow w;
    ASSERT_NE(w.Handle(), nullptr);
    ASSERT_TRUE(PostMessageA(w.Handle(), WM_PING, 0, 0));
    g_bPingTaken = false;
    HHOOK hHook = SetWindowsHookExA(WH_GETMESSAGE, NotePingTaken, nullptr, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    cWorkerThread thread;
    const DWORD wait = c.wait;
    auto job = [wait] {
      if (!WaitUntil([] { return g_bPingTaken.load(); })) return -1;
      return WaitForSingleObject(g_pinged, wait) == WAIT_OBJECT_0 ? 1 : 0;
    };
    EXPECT_EQ(RunPumpingMessages(thread, job, c.mode, nullptr), c.result) << c.mode;
    UnhookWindowsHookEx(hHook);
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
    // A long read that looks at its stop request between records; it ends on its own only
    // after the wait limit, so one that ended stopped on the request.
    WaitUntil([&stop] { return stop.load() != 0; });
    ended = stop.load() ? 1 : 2;
    return 1;
  };
  cWorkerThread thread;
  PostQuitMessage(0);
  EXPECT_EQ(RunPumpingMessages(thread, job, PUMP_DISPATCH, [&stop] { stop = 1; }), PUMPED_QUIT);
  InitErrorLog(0, "");
  EXPECT_EQ(ended.load(), 1);  // it ran to its end on the request: joined, not killed
  EXPECT_EQ(thread.Handle(), nullptr);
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

namespace {
std::atomic<int> g_nStopAsked{0};
// Posted after the message a case sends: once this thread's loop takes it off the queue,
// the loop has done all it does with the message before it.
const UINT WM_MARK = WM_APP + 12;
HWND g_hWatched = nullptr;
std::atomic<bool> g_bMarkTaken{false};
LRESULT CALLBACK NoteTaken(int nCode, WPARAM wParam, LPARAM lParam) {
  const MSG* lpMsg = reinterpret_cast<const MSG*>(lParam);
  if (nCode == HC_ACTION && wParam == PM_REMOVE && lpMsg->hwnd == g_hWatched && lpMsg->message == WM_MARK)
    g_bMarkTaken = true;
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
}  // namespace

// While this thread only takes its messages off the queue, a close taken off it is kept:
// it asks the job to stop, and comes back on the queue, as the close it asks for, once
// the job's thread has ended; any other message is dropped.
TEST(ThreadPump, ACloseTakenOffTheQueueStopsTheJobAndComesBackAfterIt) {
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool bKept;
    UINT kept;  // the message that comes back
    WPARAM keptParam;
  } cases[] = {
      {"WM_CLOSE", WM_CLOSE, 0, 0, true, WM_CLOSE, 0},
      {"the system menu's close", WM_SYSCOMMAND, SC_CLOSE, 0, true, WM_SYSCOMMAND, SC_CLOSE},
      {"Alt+F4", WM_SYSKEYDOWN, VK_F4, 1 << 29, true, WM_SYSCOMMAND, SC_CLOSE},
      {"F4 alone", WM_KEYDOWN, VK_F4, 0, false, 0, 0},
      {"another command", WM_SYSCOMMAND, SC_MINIMIZE, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A top-level window, as the closes are kept for the window they close.
    cPingWindow classOnly;
    const HWND hWnd = CreateWindowA("KorvanePumpTest", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hWnd, nullptr);
    ASSERT_TRUE(PostMessageA(hWnd, c.message, c.wParam, c.lParam));
    ASSERT_TRUE(PostMessageA(hWnd, WM_MARK, 0, 0));
    g_nStopAsked = 0;
    g_hWatched = hWnd;
    g_bMarkTaken = false;
    HHOOK hHook = SetWindowsHookExA(WH_GETMESSAGE, NoteTaken, nullptr, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    cWorkerThread thread;
    // The stop is asked for as the close is taken off the queue: by the time the mark
    // after it is taken, it has been or never will be.
    auto job = [] {
      if (!WaitUntil([] { return g_bMarkTaken.load(); })) return -1;
      return g_nStopAsked ? 2 : 1;
    };
    const int result = RunPumpingMessages(thread, job, PUMP_DROP, [] { ++g_nStopAsked; });
    UnhookWindowsHookEx(hHook);
    EXPECT_EQ(thread.Handle(), nullptr);
    EXPECT_EQ(result, c.bKept ? 2 : 1);
    EXPECT_EQ(g_nStopAsked.load(), c.bKept ? 1 : 0);
    MSG msg;
    const bool bBack = PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE) != 0;
    EXPECT_EQ(bBack, c.bKept) << "kept, or dropped";
    if (c.bKept && bBack) {
      EXPECT_EQ(msg.message, c.kept);
      EXPECT_EQ(msg.wParam, c.keptParam);
    }
    DestroyWindow(hWnd);
  }
}
