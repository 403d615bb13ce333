#include "model/gvalinfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/safewrite.h"

#include "tests/model/system_fixture.h"
#include "tests/support/test_support.h"

using namespace fixture;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(VarNames, FileLayoutAndRoundTrip) {
  ReportCapture report;
  TempDir dir;
  cVarNameList a(3);
  a[1].m_strName.Set("コイン");
  ASSERT_EQ(SaveVarNameList(a, dir.File("GValInfo.dat").c_str()), 1);
  EXPECT_EQ(ReadFile(dir.File("GValInfo.dat")),
            I32(543) + I32(3) + Block(0, "", 1, Str("")) + Block(0, "", 1, Str(cString("コイン").GetStr())) +
                Block(0, "", 1, Str("")));
  cVarNameList b;
  ASSERT_EQ(LoadVarNameList(b, dir.File("GValInfo.dat").c_str()), 1);
  ASSERT_EQ(b.Size(), 3);
  EXPECT_STREQ(b[1].m_strName.GetStr(), "コイン");
}

TEST(VarNames, MissingOrDamagedFileLeavesTheList) {
  ReportCapture report;
  TempDir dir;
  cVarNameList list(2);
  list[1].m_strName.Set("x");
  EXPECT_EQ(LoadVarNameList(list, dir.File("none.dat").c_str()), 0);
  WriteFile(dir.File("GValInfo.dat"), I32(543) + I32(1000) + Block(0, "", 1, Str("a")));
  EXPECT_EQ(LoadVarNameList(list, dir.File("GValInfo.dat").c_str()), 0);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_STREQ(list[1].m_strName.GetStr(), "x");
}

TEST(VarNames, TheEditorsWriteReplacesWholeOrReportsAndKeepsTheOldFile) {
  ReportCapture report;
  TempDir dir;
  const std::string path = dir.File("GValInfo.dat");
  cVarNameList empty;
  ASSERT_EQ(SaveRecordVector(empty, path.c_str()), 1);
  EXPECT_EQ(ReadFile(path), I32(543) + I32(0));

  // The fresh file cannot be made (a folder holds its name): the old file stays whole.
  ASSERT_TRUE(std::filesystem::create_directory(FreshFileOf(path.c_str())));
  cVarNameList names(2);
  names[1].m_strName.Set("score");
  EXPECT_EQ(SaveRecordVector(names, path.c_str()), 0);
  EXPECT_EQ(ReadFile(path), I32(543) + I32(0));
  EXPECT_TRUE(report.HasLineContaining("GValInfo.dat could not be written"));

  // A folder that does not exist: nothing written, reported.
  const std::string missing = dir.File("none/GValInfo.dat");
  EXPECT_EQ(SaveRecordVector(names, missing.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(report.HasLineContaining("none/GValInfo.dat could not be written"));
}
