/*
 * Checks the table of project paths and the creation of a project's data folder from its default
 * folder. The table tests rely on each default path standing right after its data path. The
 * creation tests run in a temporary folder, where relative paths such as data and default are
 * looked up, and answer the question box through BoxAnswer, which swaps in a hook and restores the
 * old one when it goes out of scope.
 */
#include "model/project_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/hooks.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/wintypes.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace fs = std::filesystem;

namespace {

using InProject = testing_support::InTempFolder;

// Globals, because the hook is a plain function and cannot carry state of its own.
int g_answer = IDNO;
int g_asked = 0;
std::string g_text, g_caption;
int Answer(const char* text, const char* caption, unsigned int type) {
  ++g_asked;
  g_text = text;
  g_caption = caption;
  // The low four bits hold the set of buttons; icon and other flags lie above them and are left
  // free.
  EXPECT_EQ(type & 0xF, static_cast<unsigned>(MB_YESNO));
  return g_answer;
}

// Answers the question box and counts how often it was asked.
class BoxAnswer {
 public:
  explicit BoxAnswer(int answer) : m_old(SetMessageBoxHook(Answer)) {
    g_answer = answer;
    // Counting starts again for each box, but the texts last seen are kept, so a test can read
    // them later.
    g_asked = 0;
  }
  ~BoxAnswer() { SetMessageBoxHook(m_old); }
  int Asked() const { return g_asked; }

 private:
  MessageBoxHook m_old;
};

}  // namespace

TEST(ProjectPaths, EveryDataFileHasItsDefaultTwinRightAfterIt) {
  int twins = 0;
  for (int i = 0; i < PROJECT_PATH_COUNT; ++i) {
    const char* twin = DefaultTwin(i);
    if (!twin) continue;
    ++twins;
    std::string data = ProjectPaths[i];
    ASSERT_EQ(data.rfind("data\\", 0), 0u) << data;
    EXPECT_EQ(std::string(twin), "default\\" + data.substr(5)) << data;
  }
  // The loop skips entries without a twin, so without this count it would also pass if none had
  // one.
  EXPECT_EQ(twins, 16);
  EXPECT_EQ(DefaultTwin(PP_EDIT_CONFIG), nullptr);
  EXPECT_EQ(DefaultTwin(PP_PRJ_OPTION + 1), nullptr);  // a twin has no twin
  EXPECT_STREQ(ProjectPaths[PP_DB_ANIME_SET], "data\\database\\AnimeSet.dat");
  EXPECT_STREQ(ProjectPaths[PP_DB_BGM + 1], "default\\database\\Bgm.dat");
  EXPECT_STREQ(ProjectPaths[PP_SYSTEM], "data\\System.dat");
  EXPECT_STREQ(ProjectPaths[PP_USER_STORY_STEM], "user_data\\story\\Story");
  EXPECT_STREQ(ProjectPaths[PROJECT_PATH_COUNT - 1], "user_data\\Boot.dat");
  EXPECT_STREQ(ProjectExtensions[EXT_STAGE], "stg4");
  EXPECT_STREQ(ProjectExtensions[EXT_RANKING], "rkg");
  EXPECT_STREQ(InvincibleColorNames[9].GetStr(), "4色");
  EXPECT_TRUE(InvincibleColorNames[10].IsEmpty());
}

TEST(ProjectPaths, TheDefaultStageIsFoundByItsNumber) {
  InProject prj;
  fs::create_directories(fs::path("data") / "stg4");
  WriteFile(HostPath("data\\stg4\\Default.stg4_171"), "x");
  WriteFile(HostPath("data\\stg4\\Default.stg4_543"), "x");
  std::string found;
  ASSERT_EQ(FindNumberedFile(found, ProjectPaths[PP_DEFAULT_STAGE], ProjectExtensions[EXT_STAGE]), 1);
  // The higher number wins, and the result keeps the table's backslashes whatever the host uses.
  EXPECT_EQ(found, "data\\stg4\\Default.stg4_543");
}

TEST(CreateDefaultData, AsksOnlyWhenThereIsDefaultDataButNoData) {
  struct Case {
    bool data, def;
    int answer;
    int result;
    int asked;
  } cases[] = {
      {true, true, IDYES, 1, 0},
      {true, false, IDYES, 1, 0},
      {false, false, IDYES, 0, 0},
      {false, true, IDNO, 0, 1},
  };
  for (const Case& c : cases) {
    InProject prj;
    if (c.data) fs::create_directory("data");
    if (c.def) fs::create_directory("default");
    BoxAnswer box(c.answer);
    EXPECT_EQ(CreateDefaultData(), c.result);
    EXPECT_EQ(box.Asked(), c.asked);
    EXPECT_EQ(fs::exists("data"), c.data);  // nothing created
  }
  // The last case is the one that asks, so its texts are still there after the loop.
  EXPECT_EQ(g_text, "データが存在しません！デフォルトデータを作成しますか？\n");
  EXPECT_EQ(g_caption, "デフォルトデータ作成の確認");
}

TEST(CreateDefaultData, CopiesTheDefaultFolderOnYes) {
  InProject prj;
  fs::create_directories(fs::path("default") / "database");
  // An empty folder must be copied too, not just the folders that files need.
  fs::create_directories(fs::path("default") / "stg4" / "empty");
  WriteFile(HostPath("default\\database\\Sound.dat"), "sound bytes");
  WriteFile(HostPath("default\\System.dat"), "system");
  BoxAnswer box(IDYES);
  ASSERT_EQ(CreateDefaultData(), 1);
  EXPECT_EQ(ReadFile(HostPath("data\\database\\Sound.dat")), "sound bytes");
  EXPECT_EQ(ReadFile(HostPath("data\\System.dat")), "system");
  EXPECT_TRUE(fs::is_directory(HostPath("data\\stg4\\empty")));
  EXPECT_EQ(ReadFile(HostPath("default\\System.dat")), "system");
}

TEST(CreateDefaultData, AFailedCopyLeavesNoDataFolder) {
  ReportCapture cap;
#ifndef _WIN32
  {
    // An entry of default\ that cannot be copied, after the folder was begun.
    InProject prj;
    fs::create_directories(fs::path("default") / "database");
    WriteFile(HostPath("default\\a.dat"), "a");
    fs::create_symlink("missing-target", fs::path("default") / "database" / "broken.dat");
    BoxAnswer box(IDYES);
    EXPECT_EQ(CreateDefaultData(), 0);
    // What was copied so far must go: a data folder left behind would count as existing data at
    // the next start, and the question would not come again.
    EXPECT_FALSE(fs::exists("data"));
  }
#endif
  {
    // A plain file named "data" is not a data folder, and is not ours to remove.
    InProject prj;
    fs::create_directory("default");
    // The name is taken by a file, so the copy fails at once, and the clean-up may remove only
    // what the copy itself made.
    WriteFile("data", "a file");
    BoxAnswer box(IDYES);
    EXPECT_EQ(CreateDefaultData(), 0);
    EXPECT_EQ(ReadFile("data"), "a file");
  }
  EXPECT_TRUE(cap.HasLineContaining("could not be copied"));
}
