#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set to
// the BMP to write, for the documentation's picture of the stage window on the sample.
TEST(Screenshot, DISABLED_StageWindow) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  editor_test::cProjectFolder project;
  project.RememberStage("data\\stg4\\c01-1.stg4_543");
  editor_test::cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  HWND h = pCurStageWnd->GetHwnd();
  SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    pCurStageWnd->OnPaint();
    Sleep(50);
  }
  EXPECT_TRUE(windriver::SaveWindowBmp(h, path));
}
