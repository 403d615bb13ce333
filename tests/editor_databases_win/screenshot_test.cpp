// Pictures for docs/screens/, written by tests/editor_app_win/make-screens.sh with a
// test's name: the database window on a page, and the pattern window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/editor_databases_win/dbwnd_fixture.h"
#include "tests/support/win/windriver.h"

namespace {
using namespace dbwnd_test;

class Screenshot : public DatabaseWindow {
 protected:
  const char* Path() {
    const char* path = std::getenv("KORVANE_SHOT");
    EXPECT_NE(path, nullptr);
    return path;
  }
  // The page's preview with its motion's frames drawn, then the sheet as it shows.
  void ShootPage(int nPage) {
    const char* path = Path();
    ASSERT_NE(path, nullptr);
    ASSERT_NE(Open(), nullptr);
    ShowPage(nPage);
    for (int i = 0; i < 10; ++i) {
      Pump();
      CurrentDatabaseWnd()->OnFrame(1);
      Sleep(30);
    }
    EXPECT_TRUE(windriver::SaveWindowBmp(Sheet(), path));
  }
};

TEST_F(Screenshot, DISABLED_AnimeSetPage) { ShootPage(DBPAGE_ANIMESET); }
TEST_F(Screenshot, DISABLED_AnimePage) { ShootPage(DBPAGE_ANIME); }

TEST_F(Screenshot, DISABLED_PatternWindow) {
  const char* path = Path();
  ASSERT_NE(path, nullptr);
  ASSERT_NE(Open(), nullptr);
  HWND page = ShowPage(DBPAGE_ANIME);
  windriver::SelectRows(page, IDC_DB_LIST_ANIME, {0}, 0);
  bool saved = false;
  windriver::cWhenOpen when([] { return FindDialog("アニメパターン"); },
                            [&](HWND h) {
                              // A modal dialog shows itself once its loop is idle; this timer can
                              // come first.
                              ShowWindow(h, SW_SHOW);
                              for (int i = 0; i < 5; ++i) {
                                Pump();
                                Sleep(30);
                              }
                              saved = windriver::SaveWindowBmp(h, path);
                              windriver::Click(h, IDC_AP_CANCEL);
                            });
  windriver::Click(page, IDC_AN_EDIT_PATTERN);
  EXPECT_TRUE(saved);
}

}  // namespace
