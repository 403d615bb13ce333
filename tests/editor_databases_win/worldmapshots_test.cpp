// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set to
// the BMP to write, for the documentation's pictures of the world-map editor on the sample.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/app/stagewnd.h"
#include "editor/core/projectload.h"
#include "editor/databases/mappalette.h"
#include "editor/databases/worldevent.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapsetting.h"
#include "editor/databases/worldmapwnd.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

namespace {

// Twenty rounds of 50 ms give the windows about a second to finish drawing. Waiting messages are
// dispatched before each redraw, and `w` may be null when a dialog is the subject and no map needs
// painting.
void Settle(std::initializer_list<HWND> windows, cWorldMapWnd* w) {
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    for (HWND h : windows) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    if (w) w->OnPaint();
    Sleep(50);
  }
}

// SetUp leaves the map window open near the top left corner, with room on its right for a palette.
// Each test then arranges its windows, lets them settle and saves one picture to m_path.
class WorldMapShots : public ::testing::Test {
 protected:
  void SetUp() override {
    m_path = std::getenv("KORVANE_SHOT");
    // A fatal failure here keeps the test body from running, so a null path never reaches
    // SaveWindowBmp.
    ASSERT_NE(m_path, nullptr);
    RegisterFrameClass(GetModuleHandleA(nullptr));
    SubWindowCreators()[SUBWND_WORLDMAP] = RunWorldMapWnd;
    ASSERT_TRUE(InitEditor());
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_WORLDMAP, 0);
    m_wnd = static_cast<cWorldMapWnd*>(pCurStageWnd->SubWindow(SUBWND_WORLDMAP));
    ASSERT_NE(m_wnd, nullptr);
    SetWindowPos(m_wnd->GetHwnd(), HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  // Lines up the tops and leaves a 4-pixel gap: a map window ending at x = 650 puts the palette at
  // 654. SWP_NOSIZE makes the two zero sizes ignored.
  void Beside(HWND h) {
    RECT rc;
    GetWindowRect(m_wnd->GetHwnd(), &rc);
    SetWindowPos(h, HWND_TOP, rc.right + 4, rc.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  }

  const char* m_path = nullptr;
  editor_test::cProjectFolder m_project;
  editor_test::cBoxScript m_boxes;
  cWorldMapWnd* m_wnd = nullptr;
};

TEST_F(WorldMapShots, DISABLED_MapWithChipPalette) {
  ASSERT_NE(m_wnd->ChipPalette(), nullptr);
  HWND p = m_wnd->ChipPalette()->GetHwnd();
  Beside(p);
  GetWorldMapEdit().nPaletteIndex = 6;
  Settle({m_wnd->GetHwnd(), p}, m_wnd);
  // Settle calls OnPaint for the map window alone, so the palette's own is called here.
  m_wnd->ChipPalette()->OnPaint();
  // The desktop is saved because the picture has to hold two separate windows.
  EXPECT_TRUE(windriver::SaveWindowBmp(GetDesktopWindow(), m_path));
}

TEST_F(WorldMapShots, DISABLED_MapWithEventPalette) {
  SendMessageA(m_wnd->GetHwnd(), WM_COMMAND, ID_WM_MODE_EVENT, 0);
  ASSERT_NE(m_wnd->EventPalette(), nullptr);
  HWND p = m_wnd->EventPalette()->GetHwnd();
  Beside(p);
  Settle({m_wnd->GetHwnd(), p}, m_wnd);
  EXPECT_TRUE(windriver::SaveWindowBmp(GetDesktopWindow(), m_path));
}

TEST_F(WorldMapShots, DISABLED_EventDialog) {
  cEdWorldMap& map = EditorProject().WorldMap;
  ASSERT_FALSE(map.m_vEvents.empty());
  // The dialog gets the address of this copy, so the project's own event stays as it was.
  cEdWorldEvent ev = map.m_vEvents.At(0);
  cWorldEventDlg dlg(m_wnd, &EditorWindows(), &ev, EditorProject().vCommonVarNames,
                     EditorBitmaps().At(24).GetHeight() / 32);
  // A local copy lets the lambda capture the path without capturing the fixture.
  const char* path = m_path;
  windriver::RunModal(&dlg, [path](HWND h) {
    SetWindowPos(h, HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Settle({h}, nullptr);
    EXPECT_TRUE(windriver::SaveWindowBmp(h, path));
  });
}

TEST_F(WorldMapShots, DISABLED_SettingsDialog) {
  cWorldMapSettingDlg dlg(m_wnd, &EditorWindows(), EditorProject().WorldMap);
  const char* path = m_path;
  windriver::RunModal(&dlg, [path](HWND h) {
    SetWindowPos(h, HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // No map window is passed: the dialog alone is redrawn and saved.
    Settle({h}, nullptr);
    EXPECT_TRUE(windriver::SaveWindowBmp(h, path));
  });
}

}  // namespace
