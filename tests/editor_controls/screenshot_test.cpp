/*
 * Opens an effect page over a small made-up database, selects two frame rows, lets the window
 * paint and saves it as a bitmap at the path taken from the environment.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/editor_controls/effect_page.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set to
// the BMP to write, for the documentation's picture of a page.
TEST(Screenshot, DISABLED_EffectPage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  cCheckedVector<cEdEffect> db(4);
  const char* names[] = {"", "爆発", "煙", "火花"};
  // Entry 0 keeps its defaults. Entries 1 to 3 get 4, 5 and 6 frames, so the frame list has rows 1
  // and 2 to select.
  for (int i = 1; i < 4; ++i) {
    db.At(i).m_strName = names[i];
    db.At(i).m_strFile = "bmp\\effect\\sample.bmp";
    for (int f = 0; f < 3 + i; ++f) {
      cEdEffectFrame fr;
      fr.m_nFrame = f;
      fr.m_nTime = 2 + f;
      db.At(i).m_vFrame.push_back(fr);
    }
  }
  db.At(1).m_nWidth = 64;
  db.At(1).m_nHeight = 48;
  cEffectTestPage page(&db);
  page.Create(0, 1);
  HWND h = page.GetHwnd();
  SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SelectRows(h, IDC_E_FRAMES, {1, 2}, 2);
  // Twenty rounds of dispatching, redrawing and a 50 ms pause give the window about a second to
  // finish painting before it is captured.
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Sleep(50);
  }
  EXPECT_TRUE(SaveWindowBmp(h, path));
  page.Close(0);
}
