/*
 * Drives the startup dialog through its real window and checks three things: what it shows, what
 * it leaves in the BOOTDATA it was given, and what it writes to disk. RunModal hands the window to
 * a callback, which reads or presses the controls while the dialog is up. The checks follow once
 * the dialog has ended, on copies taken in the callback, on the return value and on the file.
 */
#include <gtest/gtest.h>

#include "common/files.h"
#include "game/app/bootdata.h"
#include "game/app/win/dialogids.h"
#include "game/app/win/startupdlg.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;
using namespace testing_support;

namespace {

// Copies of the control states, because the window is gone by the time the tests compare them.
struct Shown {
  bool d3d, ddraw, tick;
  std::string caption;
};

Shown Read(HWND h) {
  char caption[128] = "";
  GetWindowTextA(h, caption, sizeof caption);
  return {IsDlgButtonChecked(h, IDC_USE_D3D) == BST_CHECKED, IsDlgButtonChecked(h, IDC_USE_DDRAW) == BST_CHECKED,
          IsDlgButtonChecked(h, IDC_NO_SHOW_AGAIN) == BST_CHECKED, caption};
}

// SendMessage returns only after the button has handled the click, so the next step already sees
// the new state.
void Press(HWND h, WORD id) { SendMessageA(GetDlgItem(h, id), BM_CLICK, 0, 0); }

class StartupDialogTest : public testing::Test {
 protected:
  InTempFolder m_dir;
  ReportCapture m_report;
};

TEST_F(StartupDialogTest, FirstStartShowsTheDefaultsUnderTheGameTitle) {
  BOOTDATA boot;
  StartupDialog dlg(nullptr, nullptr, &boot, "Boot.dat", "森の冒険");
  Shown shown{};
  RECT rc = {};
  bool opened = false;
  RunModal(&dlg, [&](HWND h) {
    shown = Read(h);
    GetWindowRect(h, &rc);
  }, &opened);
  // Without a window, shown would keep its zeros and the checks below would say nothing about the
  // dialog.
  ASSERT_TRUE(opened);
  EXPECT_TRUE(shown.d3d);
  EXPECT_FALSE(shown.ddraw);
  EXPECT_FALSE(shown.tick);
  EXPECT_EQ(shown.caption, "森の冒険");
  // The centre at 320, 240 less the half sizes 187 and 136 puts the corner at 133, 104.
  EXPECT_EQ(rc.left, 320 - 187);  // centred on a game window at the screen's corner
  EXPECT_EQ(rc.top, 240 - 136);
  EXPECT_FALSE(PathExists("Boot.dat"));
}

TEST_F(StartupDialogTest, SavedChoiceIsShown) {
  BOOTDATA boot;
  // Both values are the opposite of the defaults, so a dialog that ignored BOOTDATA would fail
  // here.
  boot.m_bUseDirect3D = 0;
  boot.m_bNoShowAgain = 1;
  StartupDialog dlg(nullptr, nullptr, &boot, "Boot.dat", "t");
  Shown shown{};
  RunModal(&dlg, [&](HWND h) { shown = Read(h); });
  EXPECT_FALSE(shown.d3d);
  EXPECT_TRUE(shown.ddraw);
  EXPECT_TRUE(shown.tick);
}

TEST_F(StartupDialogTest, DirectDrawTickedAndStartedIsWrittenToBootData) {
  BOOTDATA boot;
  StartupDialog dlg(nullptr, nullptr, &boot, "Boot.dat", "t");
  const int result = RunModal(&dlg, [&](HWND h) {
    Press(h, IDC_USE_DDRAW);
    Press(h, IDC_NO_SHOW_AGAIN);
    Click(h, IDC_START);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(boot.m_bUseDirect3D, 0);
  EXPECT_EQ(boot.m_bNoShowAgain, 1);
  BOOTDATA back;
  // 7 is neither choice, so the 0 checked below must have been read from the file.
  back.m_bUseDirect3D = 7;
  ASSERT_TRUE(LoadBootData(back, "Boot.dat"));
  EXPECT_EQ(back.m_bUseDirect3D, 0);
  EXPECT_EQ(back.m_bNoShowAgain, 1);
}

TEST_F(StartupDialogTest, StartWithTheDefaultsWritesThem) {
  BOOTDATA boot;
  // Starts from the other choice, so pressing the Direct3D button has to turn 0 into 1.
  boot.m_bUseDirect3D = 0;
  StartupDialog dlg(nullptr, nullptr, &boot, "Boot.dat", "t");
  EXPECT_EQ(RunModal(&dlg, [&](HWND h) {
              Press(h, IDC_USE_D3D);
              Click(h, IDC_START);
            }),
            IDOK);
  BOOTDATA back;
  back.m_bUseDirect3D = 7;
  back.m_bNoShowAgain = 7;
  ASSERT_TRUE(LoadBootData(back, "Boot.dat"));
  EXPECT_EQ(back.m_bUseDirect3D, 1);
  EXPECT_EQ(back.m_bNoShowAgain, 0);
}

TEST_F(StartupDialogTest, CancelOrCloseWritesNothing) {
  // The dialog gets this file's path, and the content must come through both ways of leaving
  // unchanged.
  WriteFile(HostPath("Old.dat"), "keep");
  for (int way = 0; way < 2; ++way) {
    BOOTDATA boot;
    StartupDialog dlg(nullptr, nullptr, &boot, "Old.dat", "t");
    const int result = RunModal(&dlg, [&](HWND h) {
      Press(h, IDC_USE_DDRAW);
      Press(h, IDC_NO_SHOW_AGAIN);
      if (way == 0)
        Click(h, IDC_STOP);
      else
        SendMessageA(h, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(result, 0) << way;
    // The buttons were pressed in the window, but BOOTDATA still holds its defaults 1 and 0:
    // leaving without a start discards the choices.
    EXPECT_EQ(boot.m_bUseDirect3D, 1) << way;
    EXPECT_EQ(boot.m_bNoShowAgain, 0) << way;
    EXPECT_EQ(ReadFile(HostPath("Old.dat")), "keep") << way;
  }
}

}  // namespace
