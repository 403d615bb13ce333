#include "common/win/workerthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "common/report.h"
#include "tests/support/test_support.h"
#include "tests/support/win/scopes.h"

using testing_support::ReadLines;
using testing_support::ReportCapture;
using testing_support::RunOrStopTests;
using testing_support::TempDir;
using testing_support::WaitUntil;

namespace {
// Set once the thread runs (with its message queue, where it takes any).
std::atomic<bool> g_bRunning{false};
// Lets a thread that took no quit go, once the test has seen it left.
std::atomic<bool> g_bLetGo{false};

unsigned __stdcall QuitsOnMessage(void*) {
  MSG msg;
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) return 0;
    g_bRunning = true;
    Sleep(1);
  }
}

unsigned __stdcall IgnoresMessages(void*) {
  g_bRunning = true;
  while (!g_bLetGo) Sleep(1);
  return 0;
}

}  // namespace

// The stop's steps, whether the thread quits or takes no quit: one that does not stop in
// its stop time is named in the report and left running, never ended by force; it keeps
// its handle (the object still stands for it) until a later stop finds it ended.
TEST(WorkerThread, ExitLogsEveryStepAndClosesTheHandleOrLeavesTheThread) {
  struct Case {
    const char* what;
    WORKERROUTINE routine;
    const char* line;  // the report's, null: none
  } cases[] = {
      {"quits", QuitsOnMessage, nullptr},
      {"ignores the quit", IgnoresMessages, "thTest did not stop within 200 ms and is left running"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ReportCapture report;
    std::string elog = dir.File("EC_Editor.txt");
    InitErrorLog(1, elog.c_str());
    cWorkerThread t("thTest");
    g_bRunning = false;
    g_bLetGo = false;
    ASSERT_EQ(t.Start(c.routine, nullptr), 1);
    ASSERT_NE(t.Handle(), nullptr);
    HANDLE hOwn = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t.Handle(), GetCurrentProcess(), &hOwn, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    ASSERT_TRUE(WaitUntil([] { return g_bRunning.load(); }));
    const bool bLeft = c.line != nullptr;
    // One that quits is waited for until it has, however busy the machine: its stop time
    // stands still. One that takes no quit is left once the time has run.
    {
      testing_support::cStopClockGiven clock(bLeft ? nullptr : testing_support::StillClock);
      RunOrStopTests([&] { t.Exit(); }, "Exit waits for a thread that takes no quit");
    }
    EXPECT_EQ(t.Handle() != nullptr, bLeft);
    EXPECT_EQ(WaitForSingleObject(hOwn, 0) == WAIT_TIMEOUT, bLeft) << "a left thread runs on, unended";
    EXPECT_EQ(report.HasLineContaining("did not stop"), bLeft);
    if (c.line) {
      EXPECT_TRUE(report.HasLineContaining(c.line));
    }
    const std::vector<std::string> steps = {"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"};
    EXPECT_EQ(ReadLines(elog), steps);
    // Let go, the thread ends by itself; the next stop finds it ended.
    g_bLetGo = true;
    EXPECT_EQ(WaitForSingleObject(hOwn, testing_support::kWaitLimitMs), WAIT_OBJECT_0);
    CloseHandle(hOwn);
    t.Exit();  // idle once stopped: nothing more is logged
    EXPECT_EQ(t.Handle(), nullptr);
    EXPECT_EQ(ReadLines(elog).size(), bLeft ? 10u : 5u);
    InitErrorLog(0, "");
  }
}

namespace {
std::atomic<int> g_nLinesWritten{0};
unsigned __stdcall WritesLines(void*) {
  for (int i = 0; !g_bLetGo; ++i) {
    ReportF("line %06d", i);
    ++g_nLinesWritten;
  }
  return 0;
}
}  // namespace

// A thread that writes lines without end and takes no quit is left, not ended inside the
// report's lock: the stop returns, the next line is written, and every line is whole.
TEST(WorkerThread, AThreadLeftWhileWritingLinesLeavesThemWholeAndTheLogFree) {
  TempDir dir;
  const std::string report = dir.File("Report.txt");
  ASSERT_EQ(InitReport(report.c_str()), 1);
  cWorkerThread t("thWriter");
  g_nLinesWritten = 0;
  g_bLetGo = false;
  ASSERT_EQ(t.Start(WritesLines, nullptr), 1);
  ASSERT_TRUE(WaitUntil([] { return g_nLinesWritten > 0; }));
  // Stopped from a thread of its own: a log left locked would hold this one for good.
  RunOrStopTests(
      [&] {
        t.Exit();
        ReportF("after");
      },
      "the report's lock was left taken");
  EXPECT_NE(t.Handle(), nullptr) << "left running";
  g_bLetGo = true;
  t.Wait();
  const std::vector<std::string> lines = ReadLines(report);
  int nLine = 0, nLeft = 0, nAfter = 0;
  for (const std::string& line : lines) {
    if (line == "thWriter did not stop within 200 ms and is left running") {
      ++nLeft;
    } else if (line == "after") {
      ++nAfter;
    } else {
      char szWant[16];
      std::snprintf(szWant, sizeof szWant, "line %06d", nLine++);
      EXPECT_EQ(line, szWant);
    }
  }
  EXPECT_EQ(nLeft, 1);
  EXPECT_EQ(nAfter, 1);
  EXPECT_EQ(nLine, g_nLinesWritten.load());
  InitReport("");
}

namespace {
const UINT WM_ASK = WM_APP + 11;
// The stop's clock, driven by the test: the answer to the thread's request takes three
// stop times on it.
std::atomic<DWORD> g_dwClock{0};
DWORD TestClock() { return g_dwClock; }

LRESULT CALLBACK SlowAnswerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_ASK) {
    g_dwClock += 3 * WORKER_STOP_MS;
    return 1;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

std::atomic<HWND> g_hAsked{nullptr};
std::atomic<int> g_nAnswer{0};
unsigned __stdcall AsksThenQuits(void*) {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // its queue, for the quit
  g_bRunning = true;
  while (!g_bLetGo) Sleep(1);
  g_nAnswer = static_cast<int>(SendMessageA(g_hAsked, WM_ASK, 0, 0));
  for (;;) {
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) return 0;
  }
}
}  // namespace

// A thread that asks the stopping thread's window something as the stop begins gets its
// answer, and the time the answer takes is not its stop time: it takes its quit and is
// stopped, not left (before, the stop never answered and ended it by force).
TEST(WorkerThread, TheStopAnswersTheThreadsRequestAndItsTimeIsNotTheThreads) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = SlowAnswerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneWorkerAsked";
  RegisterClassA(&wc);
  ReportCapture report;
  g_dwClock = 0;
  testing_support::cStopClockGiven clock(TestClock);
  cWorkerThread t("thAsker");
  g_bRunning = false;
  g_bLetGo = false;
  g_nAnswer = 0;
  ASSERT_EQ(t.Start(AsksThenQuits, nullptr), 1);
  ASSERT_TRUE(WaitUntil([] { return g_bRunning.load(); }));
  // The asked window is the stopping thread's.
  RunOrStopTests(
      [&] {
        g_hAsked = CreateWindowA("KorvaneWorkerAsked", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        g_bLetGo = true;
        t.Exit();
        DestroyWindow(g_hAsked);
        g_hAsked = nullptr;
      },
      "the stop never answered the thread");
  EXPECT_EQ(g_nAnswer.load(), 1);
  EXPECT_EQ(t.Handle(), nullptr) << "stopped";
  EXPECT_FALSE(report.HasLineContaining("did not stop"));
  t.Wait();
}
