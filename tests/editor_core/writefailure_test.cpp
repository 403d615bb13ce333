#include "editor/core/writefailure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/editconfig.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::I32;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;

// The editor's write of the common variables' names: whole, or told with the old file kept.
TEST(WriteFailure, VarNamesReplaceWholeOrTellTheFileAndKeepTheOld) {
  ReportCapture report;
  TempDir dir;
  const std::string path = dir.File("GValInfo.dat");
  cVarNameList empty;
  ASSERT_EQ(SaveVarNamesOrTell(empty, path.c_str()), 1);
  EXPECT_EQ(ReadFile(path), I32(543) + I32(0));
  EXPECT_TRUE(report.Boxes().empty());

  // The fresh file cannot be made (a folder holds its name): the old file stays whole.
  ASSERT_TRUE(std::filesystem::create_directory(FreshFileOf(path.c_str())));
  cVarNameList names(2);
  names[1].m_strName.Set("score");
  EXPECT_EQ(SaveVarNamesOrTell(names, path.c_str()), 0);
  EXPECT_EQ(ReadFile(path), I32(543) + I32(0));
  EXPECT_TRUE(report.HasLineContaining("GValInfo.dat could not be written"));
  ASSERT_EQ(report.Boxes().size(), 1u);
  EXPECT_NE(report.Boxes()[0].find(path + " の保存に失敗しました！"), std::string::npos) << report.Boxes()[0];

  // A folder that does not exist: nothing written, told.
  const std::string missing = dir.File("none/GValInfo.dat");
  EXPECT_EQ(SaveVarNamesOrTell(names, missing.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(report.HasLineContaining("none/GValInfo.dat could not be written"));
  EXPECT_EQ(report.Boxes().size(), 2u);
}

// A write that fails in a window's teardown gives its report line at once and its box
// later, once for the file however often it failed; a later write of the file, told or
// done, leaves nothing to tell.
TEST(WriteFailure, NotedFailuresAreToldOnceLater) {
  ReportCapture report;
  TempDir dir;
  // Folders that do not exist yet: nothing can be written there.
  const std::string path = dir.File("e_data/EditConfig.dat");
  const std::string other = dir.File("none/Other.dat");
  cEdEditConfig cfg;
  auto noteConfig = [&cfg](const std::string& p) { return SaveOrNote(cfg, p.c_str()); };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(noteConfig(path), 0);
  EXPECT_EQ(noteConfig(other), 0);
  EXPECT_TRUE(report.HasLineContaining("EditConfig.dat could not be written"));
  EXPECT_TRUE(report.HasLineContaining("Other.dat could not be written"));
  EXPECT_TRUE(report.Boxes().empty());
  EXPECT_EQ(TellNotedWriteFailures(), 2);
  ASSERT_EQ(report.Boxes().size(), 2u);
  EXPECT_NE(report.Boxes()[0].find(path + " の保存に失敗しました！"), std::string::npos) << report.Boxes()[0];
  EXPECT_NE(report.Boxes()[1].find(other + " の保存に失敗しました！"), std::string::npos) << report.Boxes()[1];
  EXPECT_EQ(TellNotedWriteFailures(), 0);

  // Noted, then told by a write that fails in the open: one box, none left to tell.
  EXPECT_EQ(noteConfig(path), 0);
  EXPECT_EQ(SaveOrTell(cfg, path.c_str()), 0);
  EXPECT_EQ(report.Boxes().size(), 3u);
  EXPECT_EQ(TellNotedWriteFailures(), 0);
  // Noted, then written after all: the file holds it, nothing is told.
  EXPECT_EQ(noteConfig(path), 0);
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("e_data")));
  EXPECT_EQ(noteConfig(path), 1);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(TellNotedWriteFailures(), 0);
  EXPECT_EQ(report.Boxes().size(), 3u);
}
