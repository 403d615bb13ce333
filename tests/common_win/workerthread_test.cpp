#include "common/win/workerthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "common/report.h"
#include "tests/support/test_support.h"
#include "tests/support/win/scopes.h"

using testing_support::ReadLines;
using testing_support::ReportCapture;
using testing_support::RunOrStopTests;
using testing_support::TempDir;
using testing_support::CannotEnd;
using testing_support::EndsNever;
using testing_support::cTerminatorScope;
using testing_support::WaitUntil;

namespace {
// Set once the thread runs (with its message queue, where it takes any).
std::atomic<bool> g_bRunning{false};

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
  for (;;) Sleep(1);
}

}  // namespace

// The stop's steps, whether the thread quits, is ended by force, or cannot be ended: the
// system refuses, or the end never comes (a thread held in a call to the system), and the
// thread is named in the report and left running instead of being waited for without end;
// it keeps its handle (the object still stands for it) until a later stop finds it ended.
TEST(WorkerThread, ExitLogsEveryStepAndClosesTheHandle) {
  struct Case {
    const char* what;
    WORKERROUTINE routine;
    THREADTERMINATOR terminator;  // null: the system's
    const char* line;             // the report's, null: none
    bool bLeft;
  } cases[] = {
      {"quits", QuitsOnMessage, nullptr, nullptr, false},
      {"ignores the quit", IgnoresMessages, nullptr, "thTest did not stop within 200 ms and was ended by force", false},
      {"cannot be ended", IgnoresMessages, CannotEnd, "thTest did not stop within 200 ms and could not be ended (error 5)",
       true},
      {"does not end when ended", IgnoresMessages, EndsNever,
       "thTest did not stop within 200 ms and did not end when ended by force", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ReportCapture report;
    std::string elog = dir.File("EC_Editor.txt");
    InitErrorLog(1, elog.c_str());
    cWorkerThread t("thTest");
    g_bRunning = false;
    ASSERT_EQ(t.Start(c.routine, nullptr), 1);
    ASSERT_NE(t.Handle(), nullptr);
    HANDLE hOwn = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t.Handle(), GetCurrentProcess(), &hOwn, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    ASSERT_TRUE(WaitUntil([] { return g_bRunning.load(); }));
    {
      cTerminatorScope terminator(c.terminator);
      RunOrStopTests([&] { t.Exit(); }, "Exit waits for a thread it could not end");
    }
    const bool bLeft = c.bLeft;
    EXPECT_EQ(t.Handle() != nullptr, bLeft);
    EXPECT_EQ(WaitForSingleObject(hOwn, 0) == WAIT_TIMEOUT, bLeft);
    EXPECT_EQ(t.LastTerminateRounds() > 0, c.routine == IgnoresMessages);
    // Only a thread that had to be ended is named in the report.
    EXPECT_EQ(report.HasLineContaining("did not stop"), c.line != nullptr);
    if (c.line) {
      EXPECT_TRUE(report.HasLineContaining(c.line));
    }
    const std::vector<std::string> steps = {"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"};
    EXPECT_EQ(ReadLines(elog), steps);
    // The thread left running goes here; the next stop finds it ended.
    TerminateThread(hOwn, 0);
    WaitForSingleObject(hOwn, INFINITE);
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
  for (int i = 0;; ++i) {
    ReportF("line %06d", i);
    ++g_nLinesWritten;
  }
}
}  // namespace

// Ended by force while it writes lines: the stop holds the logs meanwhile, so every line
// is whole and the log's lock is free for the next.
TEST(WorkerThread, AThreadEndedWhileWritingLinesLeavesThemWholeAndTheLogFree) {
  TempDir dir;
  const std::string report = dir.File("Report.txt");
  ASSERT_EQ(InitReport(report.c_str()), 1);
  cWorkerThread t("thWriter");
  g_nLinesWritten = 0;
  ASSERT_EQ(t.Start(WritesLines, nullptr), 1);
  ASSERT_TRUE(WaitUntil([] { return g_nLinesWritten > 0; }));
  // Stopped from a thread of its own: a log left locked would hold this one for good.
  RunOrStopTests(
      [&] {
        t.Exit();
        ReportF("after");
      },
      "the report's lock was left taken");
  EXPECT_GT(t.LastTerminateRounds(), 0);
  const std::vector<std::string> lines = ReadLines(report);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.back(), "after");
  EXPECT_EQ(lines[lines.size() - 2], "thWriter did not stop within 200 ms and was ended by force");
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    char szWant[16];
    std::snprintf(szWant, sizeof szWant, "line %06d", static_cast<int>(i));
    EXPECT_EQ(lines[i], szWant);
  }
  InitReport("");
}

namespace {
std::atomic<int> g_nWritten{0};
std::atomic<int> g_nAtFirstEnd{-1};

unsigned __stdcall CountsItsLines(void*) {
  for (;;) {
    ReportF("line");
    ++g_nWritten;
  }
}

// The thread ends 50 ms after the call, as an end that is delivered as a signal may.
BOOL WINAPI EndsLater(HANDLE hThread, DWORD dwExitCode) {
  int nNone = -1;
  g_nAtFirstEnd.compare_exchange_strong(nNone, g_nWritten.load());
  HANDLE hOwn = nullptr;
  DuplicateHandle(GetCurrentProcess(), hThread, GetCurrentProcess(), &hOwn, 0, FALSE, DUPLICATE_SAME_ACCESS);
  std::thread([hOwn, dwExitCode] {
    Sleep(50);
    TerminateThread(hOwn, dwExitCode);
    CloseHandle(hOwn);
  }).detach();
  return TRUE;
}
}  // namespace

// The logs stay held until the thread is gone, not only until the call that ends it
// returns: meanwhile it writes no further line (one it had finished may still count).
TEST(WorkerThread, AThreadWhoseEndComesLateWritesNothingAfterTheCall) {
  TempDir dir;
  const std::string report = dir.File("Report.txt");
  ASSERT_EQ(InitReport(report.c_str()), 1);
  g_nWritten = 0;
  g_nAtFirstEnd = -1;
  cTerminatorScope terminator(EndsLater);
  cWorkerThread t("thWriter");
  ASSERT_EQ(t.Start(CountsItsLines, nullptr), 1);
  ASSERT_TRUE(WaitUntil([] { return g_nWritten > 0; }));
  RunOrStopTests(
      [&] {
        t.Exit();
        ReportF("after");
      },
      "the report's lock was left taken");
  ASSERT_GE(g_nAtFirstEnd, 0);
  EXPECT_LE(g_nWritten - g_nAtFirstEnd, 1);
  const std::vector<std::string> lines = ReadLines(report);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "thWriter did not stop within 200 ms and was ended by force");
  EXPECT_EQ(lines.back(), "after");
  InitReport("");
}
