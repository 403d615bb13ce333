// The system settings sheet opened by the stage window's command on a sample copy.
#include <gtest/gtest.h>

#include <functional>

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/syssettingwnd.h"
#include "tests/editor_app_win/session.h"

namespace {

void SysOpenPump() {
  MSG msg;
  for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (EditorWindows().PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TEST(SystemSettingsOpen, TheCommandOpensTheSheetOverADisabledEditorAndEveryCloseBringsItBack) {
  struct {
    const char* way;
    std::function<void(HWND)> close;
  } cases[] = {
      {"OK", [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_OK, 0); }},
      {"cancel", [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }},
      {"close box", [](HWND h) { SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    editor_test::cProjectFolder project;
    editor_test::cBoxScript boxes;
    RegisterFrameClass(GetModuleHandleA(nullptr));
    ASSERT_TRUE(InitEditor());
    ASSERT_NE(pCurStageWnd, nullptr);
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
    c.close(hSheet);
    PostMessageA(hSheet, WM_NULL, 0, 0);
    SysOpenPump();
    EXPECT_EQ(SystemSettingHolder(), nullptr);
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_TRUE(IsWindowEnabled(stage));
    EXPECT_TRUE(IsWindowVisible(stage));
    EXPECT_TRUE(boxes.Boxes().empty());
    editor_test::TakeDownEditor();
  }
}

}  // namespace
