// The toolbars on a project's first start, before the editor has stored the heights it
// measures, and on the sample project as a new user gets it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/safewrite.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd.h"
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

class FirstStart : public ::testing::Test {
 protected:
  void TearDown() override { editor_test::TakeDownEditor(); }

  editor_test::cProjectFolder m_project;
};

}  // namespace

// A configuration with the record's own heights, as a project whose editor never
// measured them has: the stage view and the palettes' pictures start below the toolbars.
// The sample's configuration carries the heights the editor measures, so that a new
// user's first start lays out as every later one.
TEST_F(FirstStart, TheToolbarsAreNotCoveredAndTheSampleCarriesTheMeasuredHeights) {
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
  for (int palette : {PALETTE_COMMON, PALETTE_STAGE}) {
    cPaletteWnd* w = cPaletteWnd::Slot(palette, PALETTE_BLOCK);
    ASSERT_NE(w, nullptr);
    ExpectBelowToolbar(palette == PALETTE_COMMON ? "common palette" : "stage palette", w->GetHwnd(),
                       IDC_PALETTE_TOOLBAR, IDC_PALETTE_CANVAS);
  }
  const RECT bar = ChildRect(hStage, IDC_STAGE_TOOLBAR), status = ChildRect(hStage, IDC_STAGE_STATUS);
  EXPECT_EQ(EditConfig().m_nToolBar1Height, bar.bottom - bar.top);
  EXPECT_EQ(EditConfig().m_nToolBar2Height, status.bottom - status.top);
  EXPECT_EQ(sample.m_nToolBar1Height, EditConfig().m_nToolBar1Height) << "the sample's toolbar";
  EXPECT_EQ(sample.m_nToolBar2Height, EditConfig().m_nToolBar2Height) << "the sample's status bar";
}
