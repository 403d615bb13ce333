/*
 * Checks the variable name file byte for byte, and that a failed load leaves the caller's list
 * alone.
 */
#include "model/gvalinfo.h"

#include <gtest/gtest.h>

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
  // The version and the entry count come first, then one block per name with no fields and one
  // string; unnamed entries are written too, with an empty string.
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
  // The count promises 1000 entries but one follows, so the load fails after a good entry and must
  // still not touch the list.
  WriteFile(dir.File("GValInfo.dat"), I32(543) + I32(1000) + Block(0, "", 1, Str("a")));
  EXPECT_EQ(LoadVarNameList(list, dir.File("GValInfo.dat").c_str()), 0);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_STREQ(list[1].m_strName.GetStr(), "x");
}

