// The editing rules' error boxes are the error box of the common library, which the
// editor shows owned by the active window: the window the user worked in when it failed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/core/bmpconvert.h"
#include "editor/core/datatarget.h"
#include "editor/core/writefailure.h"
#include "tests/support/test_support.h"

namespace {

TEST(EditorErrorBoxes, EachIsTheActiveWindowsErrorBox) {
  testing_support::TempDir dir;
  const std::string missing = dir.File("none.bmp");
  const std::string output = "out.bmp";  // never written: the input is missing
  struct {
    const char* lpName;
    std::function<void()> fail;
    std::string box;
  } cases[] = {
      {"a write", [] { TellWriteFailed("ステージファイル", "data\\stg4\\a.stg4_543"); },
       "active|エラー|ステージファイル data\\stg4\\a.stg4_543 の保存に失敗しました！"},
      {"a write noted for later",
       [] {
         NoteWriteFailed("e_data\\EditConfig.dat");
         TellNotedWriteFailures();
       },
       "active|エラー|e_data\\EditConfig.dat の保存に失敗しました！"},
      {"a conversion",
       [&] {
         BmpConvertSettings settings = {};
         BmpConvertPalettes pal = {};
         ConvertBitmap(output.c_str(), missing.c_str(), settings, pal);
       },
       "active|エラー|" + missing + " のロードに失敗！"},
      {"a cell the stage lost",
       [] {
         EditState st;
         cEdStage stage;
         cEdCommonPalette common;
         EXPECT_TRUE(stage.SetSize(4, 3, 0, 0));
         cEdChara* cell = &stage.m_vCharas.At(stage.CellIndex(2, 1));
         const EDITCELL opened = FindEditCell(stage, cell);
         EXPECT_TRUE(stage.SetSize(8, 3, 0, 0));
         cCheckedVector<cEdChara> none;
         WriteBackRecord(st, stage, common, EDIT_TARGET_CELL, cell, opened, 0, cEdChara(), none);
       },
       "active|エラー|編集中のセルはステージの変更で無くなったため、書き込めませんでした！"},
  };
  for (const auto& c : cases) {
    testing_support::ReportCapture report;
    testing_support::BoxOwners boxes(&dir, "some window");
    c.fail();
    EXPECT_EQ(boxes.Boxes(), std::vector<std::string>{c.box}) << c.lpName;
  }
}

}  // namespace
