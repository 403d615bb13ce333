// Name entry opened while a stage file is read on the load thread: the reader stands
// still at a point between record lists for as long as the window is open, holding
// none of the locks it shares with the main window, and finishes after it.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

#include "game/app/scenemanager.h"
#include "game/app/win/dialogids.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/winprogram.h"
#include "model/record.h"
#include "tests/game_app_win/fixture.h"
#include "tests/support/win/windriver.h"

using namespace gamewin_test;

namespace {

// Stands for the heap's and the report file's locks: the reader holds it for most
// of each record list.
std::timed_mutex g_shared;
std::atomic<int> g_nLists{0};
std::atomic<int> g_bReadDone{0};
std::atomic<int> g_bAskDone{0};
enum { LISTS = 400 };

unsigned __stdcall ReadLists(void* lpArg) {
  FILE* fp = static_cast<FILE*>(lpArg);
  for (int i = 0; i < LISTS; ++i) {
    {
      std::lock_guard<std::timed_mutex> lock(g_shared);
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
      while (std::chrono::steady_clock::now() < until) {
      }
    }
    int32_t n = 0;
    if (!ReadCount(fp, 4, "record list", &n)) break;
    ++g_nLists;
  }
  g_bReadDone = 1;
  return 0;
}

unsigned __stdcall AskName(void*) {
  WindowsProgram().NameEntry(nullptr);
  g_bAskDone = 1;
  return 0;
}

HWND FindNameEntry() {
  HWND hFound = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM l) -> BOOL {
        if (!GetDlgItem(h, IDC_NAME_EDIT)) return TRUE;
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&hFound));
  return hFound;
}

TEST(NameEntry, ALoadRunningMeanwhileWaitsBetweenRecordListsAndFinishesAfter) {
  testing_support::ReportCapture report;
  testing_support::TempDir dir;
  const std::string path = dir.File("lists.dat");
  testing_support::WriteFile(path, std::string(LISTS * 4, '\0'));
  FILE* fp = std::fopen(path.c_str(), "rb");
  ASSERT_NE(fp, nullptr);
  cTestMainWindow w;
  SceneManager.m_nTitleChoice = TITLE_OPTIONS;
  g_nLists = 0;
  g_bReadDone = 0;
  g_bAskDone = 0;
  ASSERT_TRUE(thLoad.Start(ReadLists, fp));
  ASSERT_TRUE(testing_support::WaitUntil([] { return g_nLists >= 20; }));

  int nAtOpen = -1, nBeforeClose = -1;
  bool bLockFree = false;
  windriver::cWhenOpen answer(FindNameEntry, [&](HWND h) {
    // The reader stops at its next point between record lists (or, were it not asked to,
    // reads on to its end).
    testing_support::WaitUntil([] { return ParkedThreads() > 0 || g_bReadDone; });
    nAtOpen = g_nLists;
    bLockFree = g_shared.try_lock_for(std::chrono::milliseconds(testing_support::kWaitLimitMs));
    if (bLockFree) g_shared.unlock();
    // Long enough for a reader that goes on to pass a few record lists.
    Sleep(50);
    nBeforeClose = g_nLists;
    windriver::Click(h, IDC_NAME_CANCEL);
  });
  ASSERT_TRUE(thGame.Start(AskName, nullptr));
  EXPECT_TRUE(windriver::PumpUntil([] { return g_bAskDone && g_bReadDone; }));
  EXPECT_TRUE(answer.Ran());
  EXPECT_TRUE(bLockFree) << "the reader was stopped inside the lock it shares";
  EXPECT_EQ(nBeforeClose, nAtOpen) << "the reader went on while the window was open";
  EXPECT_LT(nAtOpen, static_cast<int>(LISTS));
  EXPECT_EQ(g_bReadDone, 1);
  EXPECT_EQ(g_nLists, static_cast<int>(LISTS));
  thGame.ExitAnswering("thGame");
  thLoad.ExitAnswering("thLoad");
  std::fclose(fp);
}

}  // namespace
