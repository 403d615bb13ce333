// The toolbars on a project's first start, before the editor has stored the heights it
// measures, and on the sample project as a new user gets it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/safewrite.h"
#include "common/win/resid.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/mappalette.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"
#include "editor/program/program.h"
#include "model/editconfig.h"
#include "tests/editor_app_win/session.h"

namespace {

RECT ChildRect(HWND hWnd, int nId) {
  RECT rc = {0, 0, 0, 0};
  if (HWND h = GetDlgItem(hWnd, nId)) GetWindowRect(h, &rc);
  return rc;
}

// Nothing below a window's toolbar reaches into it.
void ExpectBelowToolbar(const char* lpWhat, HWND hWnd, int nToolbar, int nBelow) {
  const RECT bar = ChildRect(hWnd, nToolbar), below = ChildRect(hWnd, nBelow);
  ASSERT_GT(bar.bottom, bar.top) << lpWhat;
  ASSERT_GT(below.bottom, below.top) << lpWhat;
  EXPECT_GE(below.top, bar.bottom) << lpWhat << ": the picture covers the toolbar's buttons";
}

// What lies above a window's status bar ends where the bar begins: no band between.
void ExpectOnStatusBar(const char* lpWhat, HWND hWnd, int nAbove, int nStatus) {
  const RECT above = ChildRect(hWnd, nAbove), status = ChildRect(hWnd, nStatus);
  ASSERT_GT(above.bottom, above.top) << lpWhat;
  ASSERT_GT(status.bottom, status.top) << lpWhat;
  EXPECT_EQ(above.bottom, status.top) << lpWhat << ": a band between it and the status bar";
}

class FirstStart : public ::testing::Test {
 protected:
  void TearDown() override { editor_test::TakeDownEditor(); }

  editor_test::cProjectFolder m_project;
};

}  // namespace

// A configuration with the record's own heights, as a project whose editor never
// measured them has: the stage view and the palettes' pictures start below the toolbars
// and reach down to the status bars.
// The sample's configuration carries the heights the editor measures, so that a new
// user's first start lays out as every later one.
TEST_F(FirstStart, TheToolbarsAndStatusBarsFitAndTheSampleCarriesTheMeasuredHeights) {
  m_project.RememberStage("data\\stg4\\c01-1.stg4_543");
  cEdEditConfig sample;
  ASSERT_TRUE(sample.Load("e_data\\EditConfig.dat"));
  cEdEditConfig cfg;
  ASSERT_TRUE(cfg.Load("e_data\\EditConfig.dat"));
  cfg.m_nToolBar1Height = 20;
  cfg.m_nToolBar2Height = 28;
  ASSERT_TRUE(SaveSafely(cfg, "e_data\\EditConfig.dat"));
  RegisterEditorWindows();
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  ASSERT_NE(pCurStageWnd, nullptr);
  const HWND hStage = pCurStageWnd->GetHwnd();
  ExpectBelowToolbar("stage window", hStage, IDC_STAGE_TOOLBAR, IDC_STAGE_VIEW);
  // The stage view, its horizontal bar below it, then the status bar.
  const RECT view = ChildRect(hStage, IDC_STAGE_VIEW), hbar = ChildRect(hStage, IDC_HSCROLL);
  EXPECT_EQ(view.bottom, hbar.top);
  ExpectOnStatusBar("stage window", hStage, IDC_HSCROLL, IDC_STAGE_STATUS);
  for (int palette : {PALETTE_COMMON, PALETTE_STAGE}) {
    cPaletteWnd* w = cPaletteWnd::Slot(palette, PALETTE_BLOCK);
    ASSERT_NE(w, nullptr);
    const char* lpWhat = palette == PALETTE_COMMON ? "common palette" : "stage palette";
    ExpectBelowToolbar(lpWhat, w->GetHwnd(), IDC_PALETTE_TOOLBAR, IDC_PALETTE_CANVAS);
    ExpectOnStatusBar(lpWhat, w->GetHwnd(), IDC_PALETTE_CANVAS, IDC_PALETTE_STATUS);
  }
  // So do the world map's window and its chip palette, opened later in the session.
  SendMessageA(hStage, WM_COMMAND, ID_STAGE_WORLDMAP, 0);
  const auto* lpMap = static_cast<cWorldMapWnd*>(pCurStageWnd->SubWindow(SUBWND_WORLDMAP));
  ASSERT_TRUE(lpMap && lpMap->GetHwnd());
  ExpectBelowToolbar("world map", lpMap->GetHwnd(), IDC_WORLDMAP_TOOLBAR, IDC_WORLDMAP_VIEW);
  ExpectOnStatusBar("world map", lpMap->GetHwnd(), IDC_HSCROLL, IDC_WORLDMAP_STATUS);
  ASSERT_NE(lpMap->ChipPalette(), nullptr);
  ExpectOnStatusBar("chip palette", lpMap->ChipPalette()->GetHwnd(), IDC_WORLDMAP_VIEW, IDC_WORLDMAP_STATUS);

  const RECT bar = ChildRect(hStage, IDC_STAGE_TOOLBAR), status = ChildRect(hStage, IDC_STAGE_STATUS);
  EXPECT_EQ(EditConfig().m_nToolBar1Height, bar.bottom - bar.top);
  EXPECT_EQ(EditConfig().m_nToolBar2Height, status.bottom - status.top);
  EXPECT_EQ(sample.m_nToolBar1Height, EditConfig().m_nToolBar1Height) << "the sample's toolbar";
  EXPECT_EQ(sample.m_nToolBar2Height, EditConfig().m_nToolBar2Height) << "the sample's status bar";
}
