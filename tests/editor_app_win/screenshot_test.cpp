/*
 * Starts the real editor on a sample stage, sets its windows at fixed places, lets them paint for
 * about a second and saves the result as a bitmap. Both tests read the target path before anything
 * starts, so a missing one ends them at once. Layer, positions and picked entry are set before the
 * paint rounds, and the picture is taken after the last round. One test saves a single window, the
 * other the whole desktop.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/app/editorglobals.h"
#include "editor/app/appresid.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/core/editstate.h"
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
    // Queued messages are handled first, then the window is redrawn at once with its frame and
    // children, and the map view is painted directly. The pause gives the screen time to show it
    // before the next round.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    pCurStageWnd->OnPaint();
    Sleep(50);
  }
  EXPECT_TRUE(windriver::SaveWindowBmp(h, path));
}

// The same for the chara layer: the stage window with both chara palettes and the group
// window beside it, the whole screen written.
TEST(Screenshot, DISABLED_StageWithCharaPalettes) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  editor_test::cProjectFolder project;
  project.RememberStage("data\\stg4\\c01-1.stg4_543");
  editor_test::cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  HWND h = pCurStageWnd->GetHwnd();
  SetWindowPos(h, HWND_TOP, 10, 110, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // Sent before the palettes are placed, so that the switch of layer cannot disturb their
  // positions afterwards.
  SendMessageA(h, WM_COMMAND, ID_STAGE_LAYER_CHARA, 0);
  RECT stage;
  GetWindowRect(h, &stage);
  HWND common = cPaletteWnd::Slot(PALETTE_COMMON, PALETTE_CHARA)->GetHwnd();
  HWND own = cPaletteWnd::Slot(PALETTE_STAGE, PALETTE_CHARA)->GetHwnd();
  SetWindowPos(common, HWND_TOP, stage.right + 4, 10, 256 + GetSystemMetrics(SM_CXVSCROLL) + 16, 300, 0);
  RECT top;
  // Read back instead of assumed, since a window may adjust the size it is asked for. If the
  // height of 300 is kept, the bottom is 310 and the second palette starts at 314 with the same
  // width.
  GetWindowRect(common, &top);
  SetWindowPos(own, HWND_TOP, stage.right + 4, top.bottom + 4, top.right - top.left, 260, 0);
  HWND group = pCurStageWnd->SideWindow(SIDEWND_GROUP)->GetHwnd();
  SetWindowPos(group, HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // Set before the paint rounds, so the palettes are repainted with index 2 of the common palette
  // as the picked entry.
  GetEditState().nPickedSource = PALETTE_COMMON;
  GetEditState().nPickedIndex = 2;
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    for (HWND w : {h, common, own, group})
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    pCurStageWnd->OnPaint();
    pCurStageWnd->RepaintPalettes();
    Sleep(50);
  }
  // The picture spans four separate windows, so the desktop is captured instead of any one of
  // them.
  EXPECT_TRUE(windriver::SaveWindowBmp(GetDesktopWindow(), path));
}
