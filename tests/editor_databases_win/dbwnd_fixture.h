// The editor started on a copy of the sample project with the database window's command
// registered, and the driving of the window's sheet and pages.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>

#include "common/frametimer.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/animepages.h"
#include "editor/databases/databasewnd.h"
#include "model/database_set.h"
#include "model/project_paths.h"
#include "model/record.h"
#include "tests/common/fakeclock.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

namespace dbwnd_test {

using editor_test::cBoxScript;
using editor_test::cProjectFolder;


inline HWND FindDialog(const char* lpCaption) { return FindWindowA("#32770", lpCaption); }

// The frame clock moved by hand for the scope.
class cScopedClock {
 public:
  cScopedClock() : m_old(SetFrameClock(FakeClock)) { ResetFrameTimer(); }
  ~cScopedClock() {
    SetFrameClock(m_old);
    ResetFrameTimer();
  }

 private:
  FrameClock m_old;
};

template <class T>
cCheckedVector<T> ReadDatabaseFile(int nPath) {
  cCheckedVector<T> v;
  EXPECT_TRUE(LoadRecordVector(ProjectPaths[nPath], v)) << ProjectPaths[nPath];
  return v;
}

class DatabaseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    // The program registers these at start-up (the start-up test shows it).
    SubWindowCreators()[SUBWND_DATABASE] = RunDatabaseWnd;
    SetIdleAnimation(&DatabaseIdleAnimation);
  }
  void TearDown() override {
    if (CurrentDatabaseWnd()) Press(PSBTN_CANCEL);
    SetIdleAnimation(nullptr);
  }

  // The stage window's command, as its menu sends it.
  cDatabaseWnd* Open() {
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_DATABASE, 0);
    Pump();
    return CurrentDatabaseWnd();
  }
  HWND Sheet() { return CurrentDatabaseWnd()->GetHwnd(); }
  // The pages made here come first in the sheet, so their tab is their table index.
  HWND ShowPage(int nPage) {
    CurrentDatabaseWnd()->SetCurPage(nPage);
    Pump();
    return CurrentDatabaseWnd()->Page(nPage)->Dialog()->GetHwnd();
  }
  cAnimePage* AnimePage() { return static_cast<cAnimePage*>(CurrentDatabaseWnd()->Page(DBPAGE_ANIME)); }
  cAnimeSetPage* AnimeSetPage() {
    return static_cast<cAnimeSetPage*>(CurrentDatabaseWnd()->Page(DBPAGE_ANIMESET));
  }
  // A sheet button; a closed sheet is then deleted by the window list, as in the main loop.
  void Press(int nButton) {
    SendMessageA(Sheet(), PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    Pump();
  }
  static void Pump() { windriver::PumpAllThrough(EditorWindows()); }
  static bool StageShown() {
    HWND h = pCurStageWnd->GetHwnd();
    return IsWindowVisible(h) && IsWindowEnabled(h);
  }

  cProjectFolder m_project;
  cBoxScript m_boxes;
};

}  // namespace dbwnd_test
