#include "common/win/workerthread.h"

#include <gtest/gtest.h>

#include "common/report.h"
#include "tests/support/test_support.h"

using testing_support::ReadLines;
using testing_support::TempDir;

namespace {
unsigned __stdcall QuitsOnMessage(void*) {
  MSG msg;
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) return 0;
    Sleep(1);
  }
}

unsigned __stdcall IgnoresMessages(void*) {
  for (;;) Sleep(1);
}
}  // namespace

TEST(WorkerThread, ExitLogsEveryStepAndClosesTheHandle) {
  struct Case {
    WORKERROUTINE routine;
    bool forced;
  } cases[] = {{QuitsOnMessage, false}, {IgnoresMessages, true}};
  for (const Case& c : cases) {
    TempDir dir;
    std::string elog = dir.File("EC_Editor.txt");
    InitErrorLog(1, elog.c_str());
    cWorkerThread t;
    ASSERT_EQ(t.Start(c.routine, nullptr), 1);
    ASSERT_NE(t.Handle(), nullptr);
    Sleep(20);
    t.Exit();
    EXPECT_EQ(t.Handle(), nullptr);
    EXPECT_EQ(t.LastTerminateRounds() > 0, c.forced);
    EXPECT_EQ(ReadLines(elog), (std::vector<std::string>{"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"}));
    t.Exit();  // idle: nothing more is logged
    EXPECT_EQ(ReadLines(elog).size(), 5u);
    InitErrorLog(0, "");
  }
}
