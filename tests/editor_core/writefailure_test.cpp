#include "editor/core/writefailure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
