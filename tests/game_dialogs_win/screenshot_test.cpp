#include <gtest/gtest.h>

#include <string>

#include "game/app/bootdata.h"
#include "game/app/win/nameentry.h"
#include "game/app/win/startupdlg.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

// Not part of the suite: run with --gtest_also_run_disabled_tests, KORVANE_SHOT_DIR naming
// the folder, for the documentation's pictures. Each is written once the screen shows the
// window as it painted itself.
TEST(Screenshot, DISABLED_StartupDialogAndNameEntryWindow) {
  BOOTDATA boot;
  StartupDialog start(nullptr, nullptr, &boot, "Boot.dat", "Korvane サンプルゲーム");
  bool saved = false;
  RunModal(&start, [&](HWND h) { saved = Shoot(h, "startup_dialog.bmp"); });
  EXPECT_TRUE(saved);
  cString name("aaa");
  NameEntryWindow entry(nullptr, nullptr, &name, 0);
  saved = false;
  RunModal(&entry, [&](HWND h) { saved = Shoot(h, "name_entry.bmp"); });
  EXPECT_TRUE(saved);
}
