// The game's additions to the common window, thread and log modules.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/report.h"
#include "common/win/gamelog.h"
#include "common/win/window.h"
#include "common/win/workerthread.h"
#include "tests/support/test_support.h"

using namespace testing_support;

namespace {

// A bare window whose messages reach a WINDOW_CLASS object through one static pointer, so only one
// cPlain can be served at a time.
class cPlain : public WINDOW_CLASS {
 public:
  static cPlain* s_lpInstance;
  static LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // A nonzero result means handled and ends the message with 0. A zero result, also given while
    // no instance is set, goes on to DefWindowProcA, whose answer window creation depends on.
    LRESULT r = s_lpInstance ? s_lpInstance->WndProc(h, m, w, l) : 0;
    return r ? 0 : DefWindowProcA(h, m, w, l);
  }
  LRESULT WndProc(HWND h, UINT m, WPARAM w, LPARAM l) override { return DefaultProc(h, m, w, l); }
};
cPlain* cPlain::s_lpInstance = nullptr;

HWND MakeWindow(cPlain& w, int width, int height) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = cPlain::StaticProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneTestPlain";
  RegisterClassA(&wc);
  // Set before CreateWindowExA, which sends messages to StaticProc before it returns.
  cPlain::s_lpInstance = &w;
  w.Setup(0, nullptr, nullptr);
  // WS_POPUP has no frame, so the outer size is exactly the width and height asked for.
  return CreateWindowExA(0, "KorvaneTestPlain", "plain", WS_POPUP, 3, 5, width, height, nullptr, nullptr, wc.hInstance,
                         nullptr);
}

std::atomic<int> g_ticks{0};
std::atomic<bool> g_finish{false};
// Runs until g_finish is set, so a test has to set it before it waits for the thread to end.
unsigned __stdcall Counts(void*) {
  while (!g_finish) {
    ++g_ticks;
    Sleep(1);
  }
  return 0;
}

}  // namespace

TEST(GameWindow, CentresOnTheDesktop) {
  cPlain w;
  HWND h = MakeWindow(w, 640, 480);
  ASSERT_NE(h, nullptr);
  w.CenterOnDesktop();
  RECT desk, rc;
  GetWindowRect(GetDesktopWindow(), &desk);
  GetWindowRect(h, &rc);
  EXPECT_EQ(rc.right - rc.left, 640);
  // On a desktop 1920 by 1080, left is (1920 - 640) / 2 = 640 and top is (1080 - 480) / 2 = 300.
  EXPECT_EQ(rc.left, (desk.right - 640) / 2);
  EXPECT_EQ(rc.top, (desk.bottom - 480) / 2);
  DestroyWindow(h);
  // StaticProc must not reach w once it goes out of scope.
  cPlain::s_lpInstance = nullptr;
}

TEST(GameThread, WaitForgetsAThreadThatEnded) {
  cWorkerThread t;
  t.Wait();  // no thread: nothing to wait for
  g_finish = false;
  g_ticks = 0;
  ASSERT_EQ(t.Start(Counts, nullptr), 1);
  // A first tick proves the thread is running, so Wait has a live thread to deal with.
  EXPECT_TRUE(testing_support::WaitUntil([] { return g_ticks > 0; }));
  HANDLE h = nullptr;
  // Wait clears the object's own handle, so a duplicate is needed to ask afterwards whether the
  // thread really ended.
  DuplicateHandle(GetCurrentProcess(), t.Handle(), GetCurrentProcess(), &h, SYNCHRONIZE, FALSE, 0);
  g_finish = true;
  t.Wait();
  EXPECT_EQ(t.Handle(), nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 0), DWORD(WAIT_OBJECT_0));
  CloseHandle(h);
}

TEST(GameLog, ReportErrorBoxNeedsTheReportFile) {
  ReportCapture report;
  TempDir dir;
  InitErrorLog(1, dir.File("EC_Game.txt").c_str());
  EXPECT_EQ(ReportErrorBoxF("DirectDraw %s", "初期化失敗"), 1);
  EXPECT_EQ(report.Lines(), std::vector<std::string>{"DirectDraw 初期化失敗"});
  EXPECT_EQ(report.Boxes(), std::vector<std::string>{"エラー|DirectDraw 初期化失敗"});
  EXPECT_EQ(ReadLines(dir.File("EC_Game.txt")), std::vector<std::string>{"DirectDraw 初期化失敗"});
  // With the report file gone the call returns 0, and neither a second box nor a second log line
  // appears.
  std::remove(GetReportPath());
  EXPECT_EQ(ReportErrorBoxF("lost"), 0);
  EXPECT_EQ(report.Boxes().size(), 1u);
  EXPECT_EQ(ReadLines(dir.File("EC_Game.txt")).size(), 1u);
  InitErrorLog(0, "");
}

// The box's line is written under the report's lock, as every other line is: the report's
// one writer holds it there mid-line (its hook waits), and no box comes before the line.
namespace {
std::atomic<int> g_bBoxLineHeld{0}, g_bBoxLineLetGo{0};
// Runs on the writer's thread and spins there, which holds the write open until the test sets
// g_bBoxLineLetGo.
void HoldTheBoxLine() {
  g_bBoxLineHeld = 1;
  while (!g_bBoxLineLetGo) std::this_thread::yield();
}
}  // namespace

TEST(GameLog, ReportErrorBoxWritesItsLineUnderTheReportsLock) {
  ReportCapture report;
  InitErrorLog(0, "");  // the hook is the report's alone
  g_bBoxLineHeld = 0;
  g_bBoxLineLetGo = 0;
  std::atomic<int> bWritten{0};
  SetLogWriteHook(HoldTheBoxLine);
  // The call blocks inside the hook, so it needs its own thread; made from the test's thread, it
  // could never be let go.
  std::thread writer([&] {
    ReportErrorBoxF("DirectDraw %s", "初期化失敗");
    bWritten = 1;
  });
  // EXPECT rather than ASSERT: returning here would destroy a thread not yet joined, which
  // terminates the program.
  EXPECT_TRUE(testing_support::WaitUntil([] { return g_bBoxLineHeld.load() != 0; }))
      << "the line went past the report's writer and its lock";
  EXPECT_TRUE(report.Boxes().empty()) << "the box came before its line";
  EXPECT_EQ(bWritten, 0);
  // Has to come before the join, which would otherwise wait forever on the spinning hook.
  g_bBoxLineLetGo = 1;
  writer.join();
  SetLogWriteHook(nullptr);
  EXPECT_EQ(report.Lines(), std::vector<std::string>{"DirectDraw 初期化失敗"});
  EXPECT_EQ(report.Boxes(), std::vector<std::string>{"エラー|DirectDraw 初期化失敗"});
}
