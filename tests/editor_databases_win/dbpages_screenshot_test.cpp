// Not part of the suite: pictures of the database pages and dialogs built here, written
// as BMPs into the folder named by KORVANE_SHOT_DIR (a Wine path), e.g.
//   KORVANE_SHOT_DIR='Z:\tmp\shots' scripts/wine-run --prefix build/win64/wineprefix
//     build/win64/tests/editor_databases_win/editor_databases_win_tests.exe
//     --gtest_also_run_disabled_tests --gtest_filter='DatabasePagesScreenshot.*'
// then scripts/bmp-to-png for each into docs/screens/.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/databasewnd.h"
#include "editor/databases/effectpages.h"
#include "editor/databases/effectresid.h"
#include "editor/databases/swordpage.h"
#include "editor/databases/swordresid.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

namespace {

// Empties the message queue without waiting: PeekMessageA returns zero as soon as nothing is left,
// so the loop also ends when no window has anything to do.
void PumpShots() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The window list sees each message first. One that it reports as handled must not be
    // translated and dispatched as well, or it would act twice.
    if (EditorWindows().PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Gives the window ten rounds of pumping and forced repainting, at least 300 ms in all, so that
// messages posted by one round are handled in a later one before the picture is taken.
void Settle(HWND h) {
  for (int i = 0; i < 10; ++i) {
    PumpShots();
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    // Called after RedrawWindow, so that what the page paints comes on top of the freshly drawn
    // controls.
    if (CurrentDatabaseWnd()) CurrentDatabaseWnd()->PaintCurrentPage();
    Sleep(30);
  }
}

// A modal dialog is caught before its loop has shown it.
void ShowOnTop(HWND h) {
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  Settle(h);
}

std::string Shot(const char* lpDir, const char* lpName) { return std::string(lpDir) + "\\" + lpName + ".bmp"; }

}  // namespace

TEST(DatabasePagesScreenshot, DISABLED_PagesAndDialogs) {
  const char* dir = std::getenv("KORVANE_SHOT_DIR");
  // Has to stop the test here, because Shot builds a std::string from this pointer and that may
  // not be null.
  ASSERT_NE(dir, nullptr);
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
  RegisterFrameClass(GetModuleHandleA(nullptr));
  ASSERT_TRUE(InitEditor());
  // The creator must be in the table before the stage command is sent, since that command opens
  // the window through it.
  SubWindowCreators()[SUBWND_DATABASE] = RunDatabaseWnd;
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_DATABASE, 0);
  PumpShots();
  ASSERT_NE(CurrentDatabaseWnd(), nullptr);
  HWND sheet = CurrentDatabaseWnd()->GetHwnd();
  SetWindowPos(sheet, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  struct Page {
    int nPage;
    const char* lpName;
  };
  const Page pages[] = {{DBPAGE_BMPCHARAEXC, "database_bmpchara"}, {DBPAGE_SWORDTYPE, "database_sword"},
                        {DBPAGE_EFFECT, "database_effect"},        {DBPAGE_CHARAEFFECT, "database_chara_effect"},
                        {DBPAGE_SCREFFECT, "database_scr_effect"}, {DBPAGE_PICTURE, "database_picture"},
                        {DBPAGE_SOUND, "database_sound"},          {DBPAGE_BGM, "database_bgm"}};
  for (const Page& p : pages) {
    // The page is made current before its dialog is asked for, because a property sheet normally
    // creates a page's window only when the page is first shown.
    CurrentDatabaseWnd()->SetCurPage(p.nPage);
    HWND page = CurrentDatabaseWnd()->Page(p.nPage)->Dialog()->GetHwnd();
    if (p.nPage == DBPAGE_CHARAEFFECT) windriver::ChooseItem(page, IDC_KIND_COMBO, 12);  // the colour sample
    Settle(sheet);
    EXPECT_TRUE(windriver::SaveWindowBmp(sheet, Shot(dir, p.lpName).c_str())) << p.lpName;
  }
  // The two element dialogs over their pages.
  auto* effect = static_cast<cEffectPage*>(CurrentDatabaseWnd()->Page(DBPAGE_EFFECT));
  CurrentDatabaseWnd()->SetCurPage(DBPAGE_EFFECT);
  PumpShots();
  // Set up before the click, because the click does not return until the modal dialog has closed.
  // The callback must therefore end with Cancel, or the test would hang at the click.
  windriver::cWhenOpen frame([&] { return effect->FrameDlg() ? effect->FrameDlg()->GetHwnd() : nullptr; },
                             [&](HWND w) {
                               ShowOnTop(w);
                               EXPECT_TRUE(windriver::SaveWindowBmp(w, Shot(dir, "effect_frame_dialog").c_str()));
                               windriver::Click(w, IDC_CANCEL);
                             });
  windriver::Click(effect->GetHwnd(), IDC_EFFECT_INSERT);
  // Without this check a dialog that never opened would leave its picture out and the test would
  // still pass.
  EXPECT_TRUE(frame.Ran());
  auto* sword = static_cast<cSwordTypePage*>(CurrentDatabaseWnd()->Page(DBPAGE_SWORDTYPE));
  CurrentDatabaseWnd()->SetCurPage(DBPAGE_SWORDTYPE);
  PumpShots();
  windriver::cWhenOpen pos([&] { return sword->PosDlg() ? sword->PosDlg()->GetHwnd() : nullptr; },
                           [&](HWND w) {
                             ShowOnTop(w);
                             EXPECT_TRUE(windriver::SaveWindowBmp(w, Shot(dir, "sword_position_dialog").c_str()));
                             windriver::Click(w, IDC_CANCEL);
                           });
  // Editing works on the current row, so the first position is selected before the button is
  // clicked.
  windriver::SelectRows(sword->GetHwnd(), IDC_SWORD_POSITIONS, {0}, 0);
  windriver::Click(sword->GetHwnd(), IDC_SWORD_EDIT);
  EXPECT_TRUE(pos.Ran());
  // Closes the sheet as its Cancel button would; the pumping that follows handles the messages
  // this leaves behind.
  SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  PumpShots();
}
