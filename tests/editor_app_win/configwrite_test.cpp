// An editor configuration that cannot be written: the windows that store their placement
// as they go say nothing while they go, and the user hears of it once a session, at the
// first failure, the exit's included; the report names the failure once.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/frametimer.h"
#include "common/hooks.h"
#include "common/win/mainwindow.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/program/program.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/test_support.h"
#include "tests/support/win/boxsight.h"

namespace {

const char kConfigText[] = "e_data\\EditConfig.dat の保存に失敗しました！";
const char kConfigBox[] = "エラー|e_data\\EditConfig.dat の保存に失敗しました！";
const char kConfigLine[] = "EditConfig.dat could not be written";

using editor_test::cProgramBoxes;

class UnwritableConfig : public ::testing::Test {
 protected:
  // The editor started on lpStage ("" opens none), its configuration then made read-only.
  void Start(const char* lpStage) {
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(m_project, lpStage));
    ASSERT_EQ(GetStageState().bStageLoaded != 0, *lpStage != '\0');
    ASSERT_TRUE(SetFileAttributesA("e_data\\EditConfig.dat", FILE_ATTRIBUTE_READONLY));
  }
  void TearDown() override {
    SetFileAttributesA("e_data\\EditConfig.dat", FILE_ATTRIBUTE_NORMAL);
    editor_test::TakeDownEditor();
  }
  // The user closes the stage window (Alt+F4); the editor's loop runs until it ends.
  static void Leave() {
    ASSERT_NE(pCurStageWnd, nullptr);
    PostMessageA(pCurStageWnd->GetHwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_FALSE(IsWindow(hMainWnd));
  }
  int ConfigLines() const {
    int n = 0;
    for (const std::string& line : m_report.Lines()) n += line.find(kConfigLine) != std::string::npos;
    return n;
  }

  editor_test::cProjectFolder m_project;
  testing_support::ReportCapture m_report;
};

}  // namespace

// Opening a stage rebuilds the windows, whose placements cannot be written: one box then,
// none at the exit, and one report line for the file however often it failed.
TEST_F(UnwritableConfig, ASessionWithAStageOpenedIsToldOnceInAll) {
  ASSERT_NO_FATAL_FAILURE(Start("data\\stg4\\c01-1.stg4_543"));
  PostMessageA(hMainWnd, WM_USER, 1, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) HandleEditorMessage(&msg);
  ASSERT_NE(pCurStageWnd, nullptr);
  EXPECT_EQ(m_report.Boxes(), std::vector<std::string>{kConfigBox});
  // A second rebuild, the palette view toggled and the exit write it again and again.
  PostMessageA(hMainWnd, WM_USER, 1, 0);
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) HandleEditorMessage(&msg);
  ASSERT_NE(pCurStageWnd, nullptr);
  SendMessageA(pCurStageWnd->GetHwnd(), WM_COMMAND, ID_STAGE_VIEW_COMMON, 0);
  ASSERT_NO_FATAL_FAILURE(Leave());
  EXPECT_EQ(m_report.Boxes(), std::vector<std::string>{kConfigBox});
  EXPECT_EQ(ConfigLines(), 1);
  EXPECT_TRUE(GetFileAttributesA("e_data\\EditConfig.dat") & FILE_ATTRIBUTE_READONLY);
}

// A session that opens no stage writes the configuration first as it ends: the box
// comes then, shown for real after every window of the editor has gone, and is read
// from the screen while it is open.
TEST_F(UnwritableConfig, ASessionThatOpensNoStageIsToldAtTheExitInABoxThatShows) {
  ASSERT_NO_FATAL_FAILURE(Start(""));
  boxsight::cBoxSight sight("エラー");
  const cProgramBoxes program;
  ASSERT_NO_FATAL_FAILURE(Leave());
  ASSERT_EQ(sight.Seen().size(), 1u);
  EXPECT_EQ(sight.Seen()[0].text, kConfigText);
  EXPECT_TRUE(sight.Seen()[0].Readable()) << "ink " << sight.Seen()[0].nInk << ", paper " << sight.Seen()[0].nPaper;
  EXPECT_EQ(ConfigLines(), 1);
  EXPECT_TRUE(GetFileAttributesA("e_data\\EditConfig.dat") & FILE_ATTRIBUTE_READONLY);
}
