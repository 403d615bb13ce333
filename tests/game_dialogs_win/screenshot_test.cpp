#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/app/bootdata.h"
#include "game/app/win/nameentry.h"
#include "game/app/win/startupdlg.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {
void Settle(HWND h) {
  ShowWindow(h, SW_SHOW);
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Sleep(50);
  }
}

// KORVANE_SHOT: the folder the BMPs go to.
std::string ShotPath(const char* lpName) {
  const char* dir = std::getenv("KORVANE_SHOT");
  return dir ? std::string(dir) + "\\" + lpName : std::string();
}
}  // namespace

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set,
// for the documentation's pictures.
TEST(Screenshot, DISABLED_StartupDialogAndNameEntryWindow) {
  ASSERT_FALSE(ShotPath("x").empty());
  BOOTDATA boot;
  StartupDialog start(nullptr, nullptr, &boot, "Boot.dat", "Korvane サンプルゲーム");
  bool saved = false;
  RunModal(&start, [&](HWND h) {
    Settle(h);
    saved = SaveWindowBmp(h, ShotPath("startup_dialog.bmp").c_str());
  });
  EXPECT_TRUE(saved);
  cString name("aaa");
  NameEntryWindow entry(nullptr, nullptr, &name, 0);
  saved = false;
  RunModal(&entry, [&](HWND h) {
    Settle(h);
    saved = SaveWindowBmp(h, ShotPath("name_entry.bmp").c_str());
  });
  EXPECT_TRUE(saved);
}
