/*
 * Runs the threaded stage loader on small stage files in a scratch folder and checks what it
 * leaves behind after a success, a failed read, a repaired file and a quit message. The tests save
 * stages under known names, call LoadStageThreaded, then compare the current stage with the stage
 * state, which have to agree on what is open. Both are shared by the whole process, so they are
 * reset before and after each test. The quit test also swaps the read routine for a slow one and
 * puts it back.
 */
#include "editor/app/stageloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/report.h"
#include "editor/core/currentstage.h"
#include "editor/core/stageload.h"
#include "model/record.h"
#include "model/stage_files.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

class StageLoader : public ::testing::Test {
 protected:
  // The scratch folder is a member and thus already current, so these relative paths land in it.
  // Saved copies lie under data\work, in a folder named like the stage's own.
  void SetUp() override {
    fs::create_directories("data\\stg4");
    fs::create_directories("data\\work\\stg4");
    GetCurrentStage().Init();
    SetNoStage();
  }
  void TearDown() override {
    GetCurrentStage().Init();
    SetNoStage();
  }

  // Marks one cell with graphic 9, so a test can tell that the blocks were loaded and not just the
  // name. Returns nothing because ASSERT_TRUE needs a void function.
  static void SaveNamed(const char* name, const std::string& path) {
    cEdStage st;
    st.m_strName.Set(name);
    st.m_vBlocks[st.CellIndex(4, 3)].m_sGraphic = 9;
    ASSERT_TRUE(st.Save(path.c_str()));
  }

  testing_support::InTempFolder m_dir;
  ReportCapture m_rc;
};

TEST_F(StageLoader, LoadsTheNewestNumberedFileIntoTheCurrentStage) {
  SaveNamed("older", "data\\stg4\\s.stg4_540");
  SaveNamed("newest", "data\\stg4\\s.stg4_543");
  cEdStage target;
  // With the second argument 1 the number in the path is only a starting point: 540 is asked for,
  // 543 is opened, and the state records the path really read. With 0 the given file is taken as
  // it is.
  ASSERT_EQ(LoadStageThreaded("data\\stg4\\s.stg4_540", 1, &target), 1);
  cEdStage& cur = GetCurrentStage();
  EXPECT_STREQ(cur.m_strName.GetStr(), "newest");
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\s.stg4_543");
  EXPECT_EQ(GetStageState().bNumbered, 1);
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  EXPECT_EQ(cur.m_vBlocks[cur.CellIndex(4, 3)].m_sGraphic, 9);
  // The target gets the settings only.
  EXPECT_STREQ(target.m_strName.GetStr(), "newest");
  EXPECT_TRUE(target.m_vBlocks.empty());
  EXPECT_TRUE(target.m_vPalBlocks.empty());
  // A failed load returns 0 and leaves the state on the stage opened before. The target may be
  // null.
  EXPECT_EQ(LoadStageThreaded("data\\stg4\\none.stg4", 1, nullptr), 0);
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), "data\\stg4\\s.stg4_543");
}

TEST_F(StageLoader, DamagedFileLeavesTheCurrentStageAsItWas) {
  SaveNamed("kept", "data\\stg4\\k.stg4_543");
  ASSERT_EQ(LoadStageThreaded(".\\data\\stg4\\k.stg4_543", 0, nullptr), 1);
  EXPECT_EQ(GetStageState().bNumbered, 0);
  std::string bytes = ReadFile("data\\stg4\\k.stg4_543");
  // Half of a good file followed by eight 0xFF bytes: the start reads normally, so the failure
  // comes when part of the stage has already been read.
  WriteFile("data\\stg4\\bad.stg4_543", bytes.substr(0, bytes.size() / 2) + std::string(8, '\xff'));
  EXPECT_EQ(LoadStageThreaded("data\\stg4\\bad.stg4_543", 0, nullptr), 0);
  cEdStage& cur = GetCurrentStage();
  EXPECT_STREQ(cur.m_strName.GetStr(), "kept");
  EXPECT_EQ(cur.m_vBlocks[cur.CellIndex(4, 3)].m_sGraphic, 9);
  // The state still names the stage that is open.
  EXPECT_STREQ(GetStageState().strStagePath.GetStr(), ".\\data\\stg4\\k.stg4_543");
  EXPECT_EQ(GetStageState().bStageLoaded, 1);
  ASSERT_FALSE(m_rc.Boxes().empty());
  EXPECT_EQ(m_rc.Boxes().back(), "エラー|ステージファイル data\\stg4\\bad.stg4_543 の読み込みに失敗しました！");
}

TEST_F(StageLoader, CutFileIsRestoredBeforeTheLoad) {
  SaveNamed("saved before", "data\\stg4\\c.stg4_543");
  fs::copy_file("data\\stg4\\c.stg4_543", "data\\work\\stg4\\c.stg4_543.copy");
  std::string bytes = ReadFile("data\\stg4\\c.stg4_543");
  // Only the last four bytes are missing. The complete copy in the work folder takes the file's
  // place before the load and is gone afterwards.
  WriteFile("data\\stg4\\c.stg4_543", bytes.substr(0, bytes.size() - 4));
  ASSERT_EQ(LoadStageThreaded("data\\stg4\\c.stg4_543", 0, nullptr), 1);
  EXPECT_STREQ(GetCurrentStage().m_strName.GetStr(), "saved before");
  EXPECT_FALSE(fs::exists("data\\work\\stg4\\c.stg4_543.copy"));
}

// A read still under way when the quit message comes: it lasts until the loader asks it
// to stop (up to the wait limit, should the request never come).
bool g_bSlowLoadStopped = false;
// Waiting for the stop request first keeps the read unfinished until the loader has seen the quit
// message, so the test does not depend on timing.
int SlowLoad(cEdStage& stage, const char* lpPath) {
  g_bSlowLoadStopped = testing_support::WaitUntil([] { return DataReadStopRequested() != 0; });
  return stage.Load(lpPath);
}

TEST_F(StageLoader, QuitMessageEndsTheLoad) {
  SaveNamed("never", "data\\stg4\\q.stg4_543");
  std::string elog = m_dir.File("EC.txt");
  InitErrorLog(1, elog.c_str());
  STAGEREADROUTINE old = SetStageReadRoutine(SlowLoad);
  // Posted before the load starts, so the loader finds it in this thread's queue while it waits
  // for the read.
  PostQuitMessage(0);
  EXPECT_EQ(LoadStageThreaded("data\\stg4\\q.stg4_543", 0, nullptr), 0);
  SetStageReadRoutine(old);
  EXPECT_TRUE(g_bSlowLoadStopped);
  // The request is withdrawn again; left set, it would reach the next load too.
  EXPECT_EQ(DataReadStopRequested(), 0);
  InitErrorLog(0, "");
  EXPECT_EQ(StageLoaderThread().Handle(), nullptr);
  auto lines = ReadLines(elog);
  auto quit = std::find(lines.begin(), lines.end(), "msg.message == WM_QUIT");
  ASSERT_NE(quit, lines.end());
  // Compares everything after the quit line, so a missing, extra or reordered exit step fails.
  EXPECT_EQ(std::vector<std::string>(quit + 1, lines.end()),
            (std::vector<std::string>{"Exit A", "Exit B", "Exit C", "Exit D", "Exit E"}));
  EXPECT_STRNE(GetCurrentStage().m_strName.GetStr(), "never");
  EXPECT_EQ(GetStageState().bStageLoaded, 0);
  // The quit message is not posted again.
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
