#include "editor/core/writefailure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

  // The new file cannot be made (folders of someone else's hold every name a save would
  // take): the old file stays whole.
  testing_support::BlockSavesOf(path);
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

namespace {
int LinesNaming(const ReportCapture& report, const std::string& text) {
  int n = 0;
  for (const std::string& line : report.Lines()) n += line.find(text) != std::string::npos;
  return n;
}
}  // namespace

// The settings file written as windows go: a failure in a teardown gives its box later,
// once for the file however often it failed; the user hears of a file once a session and
// the report names a failure once, until the file is written again.
TEST(WriteFailure, SettingsAreToldOnceASessionAndReportedOncePerFailure) {
  ReportCapture report;
  TempDir dir;
  StartWriteFailureSession();
  // Folders that do not exist yet: nothing can be written there.
  const std::string path = dir.File("e_data/EditConfig.dat");
  const std::string other = dir.File("none/Other.dat");
  const char kLine[] = "EditConfig.dat could not be written";
  cEdEditConfig cfg;
  auto note = [&cfg](const std::string& p) { return SaveSettingsOrNote(cfg, p.c_str()); };
  auto tell = [&cfg](const std::string& p) { return SaveSettingsOrTell(cfg, p.c_str()); };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(note(path), 0);
  EXPECT_EQ(note(other), 0);
  EXPECT_EQ(LinesNaming(report, kLine), 1);
  EXPECT_EQ(LinesNaming(report, "Other.dat could not be written"), 1);
  EXPECT_TRUE(report.Boxes().empty());
  EXPECT_EQ(TellNotedWriteFailures(), 2);
  ASSERT_EQ(report.Boxes().size(), 2u);
  EXPECT_NE(report.Boxes()[0].find(path + " の保存に失敗しました！"), std::string::npos) << report.Boxes()[0];
  EXPECT_NE(report.Boxes()[1].find(other + " の保存に失敗しました！"), std::string::npos) << report.Boxes()[1];
  EXPECT_EQ(TellNotedWriteFailures(), 0);

  // Told already: neither a write in the open nor one in a teardown tells again.
  EXPECT_EQ(tell(path), 0);
  EXPECT_EQ(note(path), 0);
  EXPECT_EQ(TellNotedWriteFailures(), 0);
  EXPECT_EQ(report.Boxes().size(), 2u);
  EXPECT_EQ(LinesNaming(report, kLine), 1);

  // Written after all, then failing anew: the report names the new failure, the box
  // stays the session's one.
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("e_data")));
  EXPECT_EQ(tell(path), 1);
  EXPECT_TRUE(std::filesystem::exists(path));
  // Folders of someone else's hold every name the save would take.
  testing_support::BlockSavesOf(path);
  EXPECT_EQ(tell(path), 0);
  EXPECT_EQ(LinesNaming(report, kLine), 2);
  EXPECT_EQ(report.Boxes().size(), 2u);

  // The next session: the first failure in the open is told at once.
  StartWriteFailureSession();
  EXPECT_EQ(tell(path), 0);
  EXPECT_EQ(report.Boxes().size(), 3u);
  EXPECT_EQ(LinesNaming(report, kLine), 3);
  // Noted, then told by a write that fails in the open: one box, none left to tell.
  EXPECT_EQ(note(other), 0);
  EXPECT_EQ(tell(other), 0);
  EXPECT_EQ(report.Boxes().size(), 4u);
  EXPECT_EQ(TellNotedWriteFailures(), 0);
  // Noted, then written after all: the file holds it, nothing is told.
  StartWriteFailureSession();
  EXPECT_EQ(note(other), 0);
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("none")));
  EXPECT_EQ(note(other), 1);
  EXPECT_EQ(TellNotedWriteFailures(), 0);
  EXPECT_EQ(report.Boxes().size(), 4u);
}

namespace {
std::string g_heldAtLoad;
int HeldAtItsLoad(const char* lpStep, const char* lpHostPath) {
  return std::string(lpStep) == "read" && g_heldAtLoad == lpHostPath;
}
}  // namespace

// A save refused because its file could not be read when it was loaded says so in its box:
// the user learns that the file is as it was, and that nothing failed to write it. A save that
// failed otherwise says only that it failed.
TEST(WriteFailure, ASaveOfAFileNotReadSaysWhyInItsBox) {
  enum { HELD, NEWER, BLOCKED };
  struct Case {
    const char* lpWhat;
    int nKind;
    bool bWhy;
  } cases[] = {
      {"held by another program at its load", HELD, true},
      {"written by a newer build", NEWER, true},
      {"read, but no save of it can be made", BLOCKED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpWhat);
    ReportCapture report;
    TempDir dir;
    const std::string path = dir.File("EditConfig.dat");
    cEdEditConfig rec;
    ASSERT_EQ(rec.Save(path.c_str()), 1);
    if (c.nKind == NEWER) {
      std::string bytes = ReadFile(path);
      bytes[0] = '\x20';  // 544
      testing_support::WriteFile(path, bytes);
    }
    g_heldAtLoad = c.nKind == HELD ? HostPath(path.c_str()) : std::string();
    const FileStepFault old = SetFileStepFault(HeldAtItsLoad);
    cEdEditConfig loaded;
    EXPECT_EQ(LoadRecordSafely(loaded, path.c_str()), c.nKind == BLOCKED ? 1 : 0);
    SetFileStepFault(old);
    if (c.nKind == BLOCKED) testing_support::BlockSavesOf(path);
    EXPECT_EQ(SaveOrTell(loaded, path.c_str(), "エディター設定"), 0);
    if (c.nKind == BLOCKED) testing_support::UnblockSavesOf(path);
    ASSERT_EQ(report.Boxes().size(), 1u);
    const std::string& box = report.Boxes()[0];
    EXPECT_EQ(box.rfind("エラー|エディター設定 " + path + " の保存に失敗しました！", 0), 0u) << box;
    EXPECT_EQ(box.find("読み込めなかったため") != std::string::npos, c.bWhy) << box;
  }
}
