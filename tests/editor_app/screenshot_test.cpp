// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT_DIR set
// to a folder, for the documentation's pictures of the input and progress windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/win/windowlist.h"
#include "editor/app/inputdlg.h"
#include "editor/app/inputresid.h"
#include "tests/support/win/windriver.h"

// The two input dialogs are modal, so the code that takes each picture is set up before the dialog
// is shown and also cancels it; otherwise the call would not return. The progress window is not
// modal and is captured directly.
TEST(Screenshot, DISABLED_InputAndProgressWindows) {
  ASSERT_NE(std::getenv("KORVANE_SHOT_DIR"), nullptr);
  bool saved = false;
  int value = 24;
  {
    // "#32770" is the Windows class of standard dialogs; the caption picks out the right one.
    windriver::cWhenOpen when([] { return FindWindowA("#32770", "データ数"); }, [&](HWND h) {
      saved = windriver::Shoot(h, "value_input.bmp");
      windriver::Click(h, IDC_CANCEL);
    });
    ShowValueInputDlgAt(nullptr, nullptr, &value, 1, 999, "データ数", 40, 40);
    EXPECT_TRUE(saved);
  }
  saved = false;
  cString name("コイン枚数");
  {
    windriver::cWhenOpen when([] { return FindWindowA("#32770", "変数名の入力"); }, [&](HWND h) {
      saved = windriver::Shoot(h, "string_input.bmp");
      windriver::Click(h, IDC_CANCEL);
    });
    ShowStringInputDlg(nullptr, nullptr, &name, 12, 1, "変数名の入力", nullptr, 0);
    EXPECT_TRUE(saved);
  }
  cWindowList list;
  ShowProgress(nullptr, &list, "ステージを読み込んでいます...", "ステージの読み込み", nullptr, 0, 0);
  ASSERT_NE(ShownProgressWnd(), nullptr);
  EXPECT_TRUE(windriver::Shoot(ShownProgressWnd()->GetHwnd(), "progress.bmp"));
  // Nothing else closes this window, as there is no user and no modal loop to end.
  CloseProgressWnd();
}
