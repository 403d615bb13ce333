// The system settings sheet opened by the stage window's command on a sample copy.
#include <gtest/gtest.h>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/syssettingwnd.h"
#include "tests/editor_app_win/session.h"
#include "tests/support/win/windriver.h"

namespace {

// Runs the editor's system command once for each way of closing the sheet, on a new project folder
// and a newly started editor each time. While the sheet is up, its holder is set and the stage
// window is disabled. After the close, the holder is null, the sheet's window is destroyed, and
// the stage is enabled and visible again with no message box shown.
TEST(SystemSettingsOpen, TheCommandOpensTheSheetOverADisabledEditorAndEveryCloseBringsItBack) {
  for (const windriver::SheetClose& c : windriver::SheetCloseWays()) {
    SCOPED_TRACE(c.way);
    editor_test::cProjectFolder project;
    editor_test::cBoxScript boxes;
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
    // The creator has to be in its slot before the command is sent, because the sheet is looked
    // for as soon as SendMessageA returns.
    SubWindowCreators()[SUBWND_SYSTEM] = RunSystemSettingWnd;
    HWND stage = pCurStageWnd->GetHwnd();
    SendMessageA(stage, WM_COMMAND, ID_STAGE_SYSTEM, 0);
    cPropertySheet* sheet = SystemSettingHolder();
    ASSERT_NE(sheet, nullptr);
    HWND hSheet = sheet->GetHwnd();
    ASSERT_NE(hSheet, nullptr);
    char caption[64] = {};
    GetWindowTextA(hSheet, caption, sizeof caption);
    EXPECT_STREQ(caption, "システムの設定");
    EXPECT_FALSE(IsWindowEnabled(stage));
    editor_test::CloseSheet(hSheet, c.close);
    EXPECT_EQ(SystemSettingHolder(), nullptr);
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_TRUE(IsWindowEnabled(stage));
    EXPECT_TRUE(IsWindowVisible(stage));
    EXPECT_TRUE(boxes.Boxes().empty());
    editor_test::TakeDownEditor();
  }
}

}  // namespace
