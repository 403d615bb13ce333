// Settings changed in the stage settings sheet on a copy of the sample project, the stage
// saved by the editor's save command and read back by the game's stage loader.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/win/windowlist.h"
#include "editor/app/stagesettingresid.h"
#include "editor/app/stagesettingwnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/stageload.h"
#include "editor/core/stagesave.h"
#include "editor/core/undohistory.h"
#include "game/data/stageload.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "tests/support/test_support.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {

// The save command's questions: no dialog is ever needed for an overwrite.
class cNoDialogUI : public cStageFileUI {
 public:
  int OpenFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
  int SaveFileDialog(std::string&, const FILEDIALOGSPEC&) override { return 0; }
  int ReadStage(const char*) override { return 0; }
};

// The stage's number is left open by the wildcard. FindFirstFile returns a bare file name, so the
// folder is put in front again. Empty when nothing matches.
std::string FirstSampleStage() {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("data\\stg4\\c01-1.stg4_*", &fd);
  if (h == INVALID_HANDLE_VALUE) return "";
  FindClose(h);
  return std::string("data\\stg4\\") + fd.cFileName;
}

// 8 GiB, so that the growth below does not depend on the memory of the machine running the test.
unsigned long long PlentyFree() { return 8ULL << 30; }

TEST(StageSettingsIntoTheGame, WhatTheSheetStoresIsWhatTheGameReads) {
  // Makes the scratch folder current, so the sample is copied there and the relative paths below
  // refer to the copy.
  testing_support::InTempFolder dir;
  testing_support::ReportCapture capture;
  std::filesystem::copy(std::filesystem::path(testing_support::WinPath(KORVANE_SAMPLE_DIR)), std::filesystem::path(dir.Path()),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const std::string path = FirstSampleStage();
  ASSERT_FALSE(path.empty());
  std::filesystem::create_directory("e_data");  // the editor makes it at start; the sheet saves there
  Database.LoadAll("");
  // The stage's cells link into the common palette: the copy's own, whatever ran before.
  ASSERT_EQ(GetCommonPalette().Load(CommonPaletteFile()), 1);
  cEdStage& stage = GetCurrentStage();
  ASSERT_EQ(LoadStageInto(stage, path.c_str()), 1) << path;
  // SaveStage is given no path, so the one to save to has to be set here.
  SetStageFile(path.c_str(), 0);
  // Taken before the sheet changes the stage, to be compared with what the game reads.
  const int oldWidth = stage.m_nWidth, oldHeight = stage.m_nHeight;
  FREEMEMORYSOURCE oldFree = SetFreeMemorySource(PlentyFree);

  cWindowList windows;
  cPropertySheet* slot = nullptr;
  cEdEditConfig cfg;
  auto* sheet = new cStageSettingWnd(nullptr, &windows, &slot, stage, cfg, "e_data\\EditConfig.dat", [] {});
  // The sheet gets the slot's address in its constructor, but the slot is filled here, before the
  // window is shown.
  slot = sheet;
  sheet->Show();
  HWND hSheet = sheet->GetHwnd();
  // A page's window is created when the page is first shown, so it must be selected before its
  // handle is asked for.
  SendMessageA(hSheet, PSM_SETCURSEL, 0, 0);
  HWND basic = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  SetCheck(basic, IDC_SS_TIME_ON, BST_CHECKED);
  Paste(basic, IDC_SS_TIME, "321");
  Paste(basic, IDC_SS_GRAVITY, "0.5");
  // Relative to the old width, so it is a real growth whatever size the sample stage has.
  Paste(basic, IDC_SS_WIDTH, std::to_string(oldWidth + 12).c_str());
  SendMessageA(hSheet, PSM_SETCURSEL, 2, 0);
  HWND ranges = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  Paste(ranges, 1312, "20");
  // Pressing OK applies the pages but does not destroy a modeless sheet, so the window and then
  // the object are removed here.
  SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  sheet->DestroyWindow();
  delete sheet;
  SetFreeMemorySource(oldFree);
  EXPECT_EQ(GetEditState().bStageModified, 1);

  cNoDialogUI ui;
  ASSERT_EQ(SaveStage(1, ui), 1);
  // Reads the same path that the save has just overwritten. If it fails, the last captured message
  // box is printed as the reason.
  ASSERT_TRUE(LoadStageFile(path.c_str(), 0, &StageStart)) << (capture.Boxes().empty() ? "" : capture.Boxes().back());
  EXPECT_EQ(LoadedStage.m_bTimeLimit, 1);
  EXPECT_EQ(LoadedStage.m_nTimeLimit, 321);
  EXPECT_DOUBLE_EQ(LoadedStage.m_dGravity, 0.5);
  EXPECT_EQ(LoadedStage.m_nWidth, oldWidth + 12);
  EXPECT_EQ(LoadedStage.m_nHeight, oldHeight);
  EXPECT_EQ(LoadedStage.m_HeroBlockWalk.w, 20);
  // Covers the whole run: the apply, the save and the game's load all have to pass without a
  // message.
  EXPECT_TRUE(capture.Boxes().empty());
}

}  // namespace
