// An editor configuration that cannot be written: the windows that store their placement
// as they go say nothing while they go, and the user hears of it once.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/stagewnd.h"
#include "editor/program/program.h"
#include "tests/editor_app_win/session.h"
#include "tests/editor_app_win/startonstage.h"
#include "tests/support/test_support.h"

namespace {

const char kConfigBox[] = "エラー|e_data\\EditConfig.dat の保存に失敗しました！";

class UnwritableConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(editor_test::StartEditorOn(m_project));
    ASSERT_TRUE(SetFileAttributesA("e_data\\EditConfig.dat", FILE_ATTRIBUTE_READONLY));
  }
  void TearDown() override {
    SetFileAttributesA("e_data\\EditConfig.dat", FILE_ATTRIBUTE_NORMAL);
    editor_test::TakeDownEditor();
  }

  editor_test::cProjectFolder m_project;
  testing_support::ReportCapture m_report;
};

}  // namespace

TEST_F(UnwritableConfig, IsToldOnceAfterTheWindowsWentNotWhileTheyGo) {
  // Opening a stage builds the stage window and its side windows anew, as the loop
  // takes the frame window's message.
  PostMessageA(hMainWnd, WM_USER, 1, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) HandleEditorMessage(&msg);
  ASSERT_NE(pCurStageWnd, nullptr);
  EXPECT_EQ(m_report.Boxes(), std::vector<std::string>{kConfigBox});
  EXPECT_TRUE(m_report.HasLineContaining("EditConfig.dat could not be written"));

  // Leaving: the windows go, then the configuration is written once more and told.
  ShutdownEditor();
  EXPECT_EQ(m_report.Boxes(), (std::vector<std::string>{kConfigBox, kConfigBox}));
  EXPECT_TRUE(GetFileAttributesA("e_data\\EditConfig.dat") & FILE_ATTRIBUTE_READONLY);
}
