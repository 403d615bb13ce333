/*
 * Tables of Shift-JIS paths, with the double-byte characters spelled as bytes, are run through the
 * functions that classify a path, cut out its file name, compare two paths and take the part below
 * a folder. Each row carries its expected answer and is named by a trace, so a failure tells which
 * path broke. The tables share one rule: a byte 0x5C or 0x2F that follows a lead byte belongs to a
 * character and separates nothing. Rows that depend on letter case take their answer from one
 * constant, since hosts differ in it.
 */
#include "common/projectpath.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

// Every form a path read from someone's file may take, with '\' and '/' alike.
TEST(ProjectPath, EveryFormThatLeavesTheProjectIsRefused) {
  // The forms have an order: "\\?\C:\x.bat" holds a colon, yet its two leading separators make it
  // a share, not a drive. A part of dots and blanks alone counts as a parent step ("...", ". ."),
  // while "..rkg" is a plain name. A single "." is passed over, so ".\" has nothing left and is
  // empty.
  const struct {
    const char* lpPath;
    // A device is known whatever its letter case, extension or trailing blank ("nul.rkg", "Con "),
    // but only by its whole name: COM1 is one, COM0, COM10 and "console" are not.
    eProjectPathForm form;
  } cases[] = {
      {"data\\stg4\\a.stg4_543", PROJECT_PATH_INSIDE},
      {"data/stg4/a.stg4_543", PROJECT_PATH_INSIDE},
      {".\\data\\stg4\\a.stg4_543", PROJECT_PATH_INSIDE},
      {"data\\.\\a..b.stg4_543", PROJECT_PATH_INSIDE},
      {"..rkg", PROJECT_PATH_INSIDE},
      // A trail byte 0x5C or 0x2F is part of a name.
      {"data\\\x95\x5C..\\a", PROJECT_PATH_INSIDE},
      {"\x81\x2F..", PROJECT_PATH_INSIDE},
      {"", PROJECT_PATH_EMPTY},
      {nullptr, PROJECT_PATH_EMPTY},
      {".\\", PROJECT_PATH_EMPTY},
      {"..\\x.bat", PROJECT_PATH_PARENT},
      {"../x.bat", PROJECT_PATH_PARENT},
      {"data\\stg4\\..\\..\\..\\x.bat", PROJECT_PATH_PARENT},
      {"data/stg4/../../../x.bat", PROJECT_PATH_PARENT},
      {"data\\stg4/..\\../x.bat", PROJECT_PATH_PARENT},
      {"..", PROJECT_PATH_PARENT},
      {"data\\...\\x", PROJECT_PATH_PARENT},
      {"data\\.. \\x", PROJECT_PATH_PARENT},
      {"data\\. .\\x", PROJECT_PATH_PARENT},
      {"C:\\other\\data\\System.dat", PROJECT_PATH_DRIVE},
      {"C:/other/data/System.dat", PROJECT_PATH_DRIVE},
      {"C:System.dat", PROJECT_PATH_DRIVE},
      {"data\\a.stg4_543:hidden", PROJECT_PATH_DRIVE},
      {"\\other\\x.bat", PROJECT_PATH_ROOT},
      {"/other/x.bat", PROJECT_PATH_ROOT},
      {"\\\\server\\share\\x.bat", PROJECT_PATH_SHARE},
      {"//server/share/x.bat", PROJECT_PATH_SHARE},
      {"\\/server\\share", PROJECT_PATH_SHARE},
      {"\\\\?\\C:\\x.bat", PROJECT_PATH_SHARE},
      {"user_data\\story\\COM1.rkg", PROJECT_PATH_DEVICE},
      {"user_data\\story\\nul.rkg", PROJECT_PATH_DEVICE},
      {"data\\Con \\a.stg4_543", PROJECT_PATH_DEVICE},
      {"lpt9", PROJECT_PATH_DEVICE},
      {"CONOUT$", PROJECT_PATH_DEVICE},
      {"user_data\\story\\COM10.rkg", PROJECT_PATH_INSIDE},
      {"user_data\\story\\COM0.rkg", PROJECT_PATH_INSIDE},
      {"user_data\\story\\console.rkg", PROJECT_PATH_INSIDE},
      {"user_data\\story\\NULL.rkg", PROJECT_PATH_INSIDE},
  };
  for (const auto& c : cases) {
    // One row's path is null, which std::string cannot be built from, so it is replaced here and
    // below.
    SCOPED_TRACE(c.lpPath ? c.lpPath : "(null)");
    EXPECT_EQ(ClassifyProjectPath(c.lpPath), c.form);
    // Made anew for each row, so a refusal reported for an earlier path cannot pass for this
    // one's.
    testing_support::ReportCapture rc;
    // Only the inside form gives 1; an empty or null path is refused like the others, with a line
    // quoting "".
    EXPECT_EQ(CheckProjectPath(c.lpPath, "stage file"), c.form == PROJECT_PATH_INSIDE ? 1 : 0);
    const bool bLine = rc.HasLineContaining(std::string("stage file \"") + (c.lpPath ? c.lpPath : "") + "\" is refused");
    EXPECT_EQ(bLine, c.form != PROJECT_PATH_INSIDE);
  }
}

TEST(ProjectPath, FileNameIsCutAtEitherSeparator) {
  EXPECT_STREQ(FileNameOf("data\\stg4\\a.stg4"), "a.stg4");
  EXPECT_STREQ(FileNameOf("/../../a.stg4"), "a.stg4");
  EXPECT_STREQ(FileNameOf("x\\y/z"), "z");
  EXPECT_STREQ(FileNameOf("a"), "a");
  // A path that ends in a separator has an empty name, not the folder's.
  EXPECT_STREQ(FileNameOf("a\\"), "");
  EXPECT_STREQ(FileNameOf("\x95\x5C.stg4"), "\x95\x5C.stg4");
  // The cut falls after "d\"; 0x2F is the trail byte of 0x81, so both bytes stay in the name.
  EXPECT_STREQ(FileNameOf("d\\\x81\x2F"), "\x81\x2F");
}

// The answer expected for names that differ only in letter case: 1 where the host takes them for
// one file, otherwise 0.
constexpr int kCaseBlind = testing_support::kNamesCaseBlind ? 1 : 0;

// Two paths are one file when the system would open one file by both.
TEST(ProjectPath, PathsAreComparedAsTheSystemComparesThem) {
  const struct {
    const char* lpA;
    const char* lpB;
    int same;
  } cases[] = {
      {"data\\stg4\\a.stg4_543", "data\\stg4\\a.stg4_543", 1},
      {"data\\stg4\\a.stg4_543", "DATA\\Stg4\\A.STG4_543", kCaseBlind},
      {"data\\stg4\\a.stg4_543", "data/stg4/a.stg4_543", 1},
      {".\\data\\stg4\\a.stg4_543", "data\\.\\stg4\\\\a.stg4_543", 1},
      {"data\\stg4\\a.stg4_543", "data\\stg4\\a.stg4_500", 0},
      {"data\\stg4\\a.stg4_543", "data\\stg4\\a.stg4_543x", 0},
      {"data\\stg4\\a.stg4_543", "stg4\\a.stg4_543", 0},
      {"\\data\\a", "data\\a", 0},
      // Full-width A and a, Greek Alpha and alpha.
      {"\x82\x60.stg4_543", "\x82\x81.stg4_543", kCaseBlind},
      {"\x83\x9F\\x", "\x83\xBF\\x", kCaseBlind},
      {"\x82\x60.stg4_543", "\x82\x61.stg4_543", 0},
      // A double-byte character's trail byte is no letter: 0x81 0x61 and 0x81 0x41 are two
      // different characters.
      {"\x81\x61.stg4_543", "\x81\x41.stg4_543", 0},
      {"\x81\x61x", "\x81\x61X", kCaseBlind},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lpA) + " | " + c.lpB);
    EXPECT_EQ(SamePath(c.lpA, c.lpB), c.same);
    // The answer may not depend on which path comes first.
    EXPECT_EQ(SamePath(c.lpB, c.lpA), c.same);
  }
}

TEST(ProjectPath, BelowAFolderGivesTheRest) {
  // The folder may be given with or without its last separator, and the rest comes back with "\"
  // even where the path had "/". A folder is not below itself, and "database\a" is not below
  // "data\", because the match must end where a name ends.
  const struct {
    const char* lpPath;
    const char* lpFolder;
    const char* lpRest;  // null: not below
  } cases[] = {
      {"data\\stg4\\a.stg4_543", "data\\", "stg4\\a.stg4_543"},
      {".\\DATA/stg4/a.stg4_543", "data", kCaseBlind ? "stg4\\a.stg4_543" : nullptr},
      {"\x82\x60\\a", "\x82\x81", kCaseBlind ? "a" : nullptr},
      {"data\\a", "data\\", "a"},
      {"data", "data\\", nullptr},
      {"data\\", "data\\", nullptr},
      {"database\\a", "data\\", nullptr},
      {"x\\data\\a", "data\\", nullptr},
      // The folder's last byte is the lead byte of the path's character, not a name's end.
      {"d\x95\\x", "d\x95", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lpPath) + " in " + c.lpFolder);
    // A marker that shows the string is left alone when the path is not below the folder.
    std::string rest = "untouched";
    EXPECT_EQ(PathBelow(c.lpPath, c.lpFolder, &rest), c.lpRest ? 1 : 0);
    EXPECT_EQ(rest, c.lpRest ? c.lpRest : "untouched");
  }
}

}  // namespace
