// The stage settings sheet opened from the stage window's menu on a copy of the sample
// project, and the stage window taking over again when it closes.
#include <gtest/gtest.h>

#include <prsht.h>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/editstate.h"
#include "editor/program/program.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"

namespace {

TEST(StageSettingsFromTheStageWindow, TheMenuOpensTheSheetAndClosingItGivesTheHistoryBack) {
  editor_test::cProjectFolder project;
  editor_test::cBoxScript boxes;
  ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(project));
  EXPECT_GT(GetEditState().Undo.Capacity(), 0);

  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_SETTINGS, 0);
    cPropertySheet* sheet = pCurStageWnd->SettingSheet();
    ASSERT_NE(sheet, nullptr);
    char caption[64] = "";
    GetWindowTextA(sheet->GetHwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "ステージの設定");
    EXPECT_GT(GetEditState().Undo.Capacity(), 0) << "the sheet keeps the history";
    SendMessageA(sheet->GetHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    // The message loop's look at the sheets ends it.
    MSG msg = {};
    msg.hwnd = pCurStageWnd->GetHwnd();
    EditorWindows().PreTranslateMessage(&msg);
    EXPECT_EQ(pCurStageWnd->SettingSheet(), nullptr) << button;
    EXPECT_GT(GetEditState().Undo.Capacity(), 0) << button;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
