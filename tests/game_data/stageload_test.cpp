#include "game/data/stageload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/files.h"
#include "common/paths.h"
#include "common/report.h"
#include "game/seam/null/program.h"
#include "game/seam/null/recorder.h"
#include "game/seam/program.h"
#include "model/stage_document.h"
#include "model/stage_files.h"
#include "tests/game_data/fixture.h"
#include "tests/support/bytes.h"

using gamedata_test::cPlayFolder;
using gamedata_test::GameDataTest;
using gamedata_test::SaveEditorStage;
using testing_support::I32;
using testing_support::ReadLines;
using testing_support::ReportCapture;

namespace {

class StageLoad : public GameDataTest {
 protected:
  // A stage named lpName as the editor saves it, with a player unless told otherwise.
  static void SaveNamed(const char* lpPath, const char* lpName, bool bPlayer = true) {
    cEdStage st;
    st.m_strName.Set(lpName);
    st.m_nTimeLimit = 150;
    st.m_vVarNames[3].m_strName.Set("扉");
    cEdChara c;
    c.m_sGraphic = 1;
    c.m_cControl = bPlayer ? 0 : 1;
    st.m_vCharas[st.CellIndex(2, 3)] = c;
    cEdBlock b;
    b.m_sGraphic = 5;
    st.m_vBlocks[st.CellIndex(0, 14)] = b;
    ASSERT_EQ(st.Save(lpPath), 1);
  }

  // LoadedStage as a name and a marker, to see that a failure leaves it alone.
  static void MarkLoadedStage() {
    LoadedStage.Init();
    LoadedStage.m_strName.Set("as it was");
  }

  cPlayFolder m_folder;
  ReportCapture m_cap;
};

bool Read() { return !nullplatform::CallsStartingWith("RunOnLoadThread").empty(); }

}  // namespace

TEST_F(StageLoad, TheNewestNumberedFileOfTheNameIsRead) {
  SaveNamed("data\\stg4\\a.stg4_100", "old");
  SaveNamed("data\\stg4\\a.stg4_543", "new");
  SaveNamed("data\\stg4\\b_007", "no dot");
  struct Case {
    const char* name;
    const char* path;
    const char* stage;
  } cases[] = {{"data\\stg4\\a.stg4", "data\\stg4\\a.stg4_543", "new"},
               {"data\\stg4\\a.xyz", "data\\stg4\\a.stg4_543", "new"},
               {"data\\stg4\\b", "data\\stg4\\b_007", "no dot"}};
  for (const Case& c : cases) {
    LoadedStage.Init();
    EXPECT_TRUE(LoadStageFile(c.name, 1, &StageStart)) << c.name;
    EXPECT_STREQ(LoadedStagePath.GetStr(), c.path) << c.name;
    EXPECT_STREQ(LoadedStage.m_strName.GetStr(), c.stage) << c.name;
  }
  EXPECT_TRUE(m_cap.Boxes().empty());
}

TEST_F(StageLoad, AStartCopyTakesTheSettingsPartWithoutPaletteOrCells) {
  SaveNamed("data\\stg4\\s.stg4_543", "start");
  StageStart.m_vBlocks.resize(3);
  ASSERT_TRUE(LoadStageFile("data\\stg4\\s.stg4_543", 0, &StageStart));
  EXPECT_EQ(LoadedStage.m_vCharas.Size(), 1);
  EXPECT_EQ(LoadedStage.m_vBlocks.Size(), 1);
  EXPECT_EQ(StageStart.Compare(LoadedStage), 1);
  EXPECT_STREQ(StageStart.m_strName.GetStr(), "start");
  EXPECT_EQ(StageStart.m_nTimeLimit, 150);
  ASSERT_EQ(StageStart.m_vVarNames.Size(), LoadedStage.m_vVarNames.Size());
  EXPECT_STREQ(StageStart.m_vVarNames[3].m_strName.GetStr(), "扉");
  EXPECT_EQ(StageStart.m_vBacks.Size(), LoadedStage.m_vBacks.Size());
  EXPECT_EQ(StageStart.m_vRanking, LoadedStage.m_vRanking);
  for (auto* v : {&StageStart.m_vBlocks, &StageStart.m_vPalBlocks}) {
    EXPECT_TRUE(v->empty());
    EXPECT_EQ(v->capacity(), 0u);
  }
  EXPECT_TRUE(StageStart.m_vCharas.empty() && StageStart.m_vItems.empty());
  EXPECT_TRUE(StageStart.m_vPalCharas.empty() && StageStart.m_vPalItems.empty());
  // Without a start copy the stage is loaded all the same.
  StageStart.Init();
  ASSERT_TRUE(LoadStageFile("data\\stg4\\s.stg4_543", 0, nullptr));
  EXPECT_TRUE(StageStart.m_strName.IsEmpty());
}

TEST_F(StageLoad, AnAbsolutePathIsKeptRelativeToTheCurrentFolder) {
  SaveNamed("data\\stg4\\s.stg4_543", "start");
  std::string here;
  ASSERT_EQ(GetCurrentFolder(here), 1);
  const std::string full = here + "\\data\\stg4\\s.stg4_543";
  ASSERT_TRUE(LoadStageFile(full.c_str(), 0, &StageStart));
  EXPECT_EQ(IsRelativePath(LoadedStagePath.GetStr()), 1);
  EXPECT_STREQ(LoadedStage.m_strName.GetStr(), "start");
}

// Each row of the failure table: its message, whether it closes the game, whether the
// read's thread was asked (the search for the file and its end check run there too, where
// the close can stop them) and what LoadedStage holds afterwards.
TEST_F(StageLoad, FailuresShowTheirMessage) {
  SaveNamed("data\\stg4\\ok.stg4_543", "ok");
  SaveNamed("data\\stg4\\nohero.stg4_543", "no hero", false);
  const std::string whole = cPlayFolder::Read("data\\stg4\\ok.stg4_543");
  cPlayFolder::Write("data\\stg4\\nomarker.stg4_543", whole.substr(0, whole.size() - 4) + I32(1));
  cPlayFolder::Write("data\\stg4\\cut.stg4_543", whole.substr(0, whole.size() / 2) + I32(STAGE_END_MARKER));
  struct Case {
    const char* what;
    const char* name;
    int mode;
    int loadThread;  // scripted answer of the loader thread
    const char* box;
    bool closes;
    bool read;
    const char* stageAfter;
  } cases[] = {
      {"no numbered file", "data\\stg4\\none.stg4", 1, 0, nullptr, false, true, "as it was"},
      {"end marker missing", "data\\stg4\\nomarker.stg4_543", 0, 0,
       "エラー|ステージファイル data\\stg4\\nomarker.stg4_543 が破損しています！", true, true, "as it was"},
      {"quit during the read", "data\\stg4\\ok.stg4_543", 0, LOADRUN_QUIT, nullptr, false, true, "as it was"},
      {"quit during the search", "data\\stg4\\ok.stg4", 1, LOADRUN_QUIT, nullptr, false, true, "as it was"},
      {"no such file", "data\\stg4\\gone.stg4_543", 0, 0,
       "エラー|ステージファイル data\\stg4\\gone.stg4_543 の読み込みに失敗しました！", false, true, "as it was"},
      {"damaged inside", "data\\stg4\\cut.stg4_543", 0, 0,
       "エラー|ステージファイル data\\stg4\\cut.stg4_543 の読み込みに失敗しました！", false, true, "as it was"},
      {"no thread", "data\\stg4\\ok.stg4_543", 0, LOADRUN_NO_THREAD,
       "エラー|ステージファイル data\\stg4\\ok.stg4_543 の読み込みに失敗しました！", false, true, "as it was"},
      {"no player", "data\\stg4\\nohero.stg4_543", 0, 0, "エラー|主人公が配置されていないのでプレイできません！", true, true,
       "no hero"},
  };
  for (const Case& c : cases) {
    ReportCapture cap;
    testing_support::TempDir logs;
    InitErrorLog(1, logs.File("EC_Game.txt").c_str());
    nullplatform::ResetRecorder();
    nullplatform::Recorder().nLoadThread = c.loadThread;
    MarkLoadedStage();
    LoadedStagePath.Set("earlier");
    StageStart.Init();
    StageStart.m_strName.Set("start as it was");
    EXPECT_FALSE(LoadStageFile(c.name, c.mode, &StageStart)) << c.what;
    // Only the quit says nothing of the file.
    EXPECT_EQ(StageLoadAbandoned(), c.loadThread == LOADRUN_QUIT) << c.what;
    InitErrorLog(0, "");
    if (c.box) {
      ASSERT_EQ(cap.Boxes().size(), 1u) << c.what;
      EXPECT_EQ(cap.Boxes()[0], c.box) << c.what;
      // What the box says is in the report as well.
      const std::string text = std::string(c.box).substr(std::string(c.box).find('|') + 1);
      EXPECT_TRUE(cap.HasLineContaining(text)) << c.what;
    } else {
      EXPECT_TRUE(cap.Boxes().empty()) << c.what;
    }
    EXPECT_EQ(cap.CloseCalls(), c.closes ? 1 : 0) << c.what;
    if (c.closes) {
      EXPECT_EQ(cap.LastCloseWay(), CLOSE_POST) << c.what;
    }
    EXPECT_EQ(Read(), c.read) << c.what;
    EXPECT_STREQ(LoadedStage.m_strName.GetStr(), c.stageAfter) << c.what;
    EXPECT_STREQ(StageStart.m_strName.GetStr(), "start as it was") << c.what;
    EXPECT_STREQ(LoadedStagePath.GetStr(), c.mode == 1 ? "earlier" : c.name) << c.what;
    const auto log = ReadLines(logs.File("EC_Game.txt"));
    const bool quitLine = std::find(log.begin(), log.end(), "msg.message == WM_QUIT") != log.end();
    EXPECT_EQ(quitLine, c.loadThread == LOADRUN_QUIT) << c.what;
  }
}

// Stage files of 173 carry the marker, but only 174 and later are checked.
TEST_F(StageLoad, TheEndMarkerIsCheckedFromVersion174) {
  struct Case {
    int version;
    bool damaged;
  } cases[] = {{173, false}, {174, true}, {543, true}};
  for (const Case& c : cases) {
    ReportCapture cap;
    SetDataVersion(c.version, 0);
    SaveNamed("data\\stg4\\v.stg4_543", "versioned");
    SetDataVersion(DATA_VERSION, 0);
    const std::string whole = cPlayFolder::Read("data\\stg4\\v.stg4_543");
    cPlayFolder::Write("data\\stg4\\v.stg4_543", whole.substr(0, whole.size() - 4) + I32(42));
    EXPECT_EQ(CheckStageFileEnd("data\\stg4\\v.stg4_543"), !c.damaged) << c.version;
    EXPECT_EQ(cap.Boxes().size(), c.damaged ? 1u : 0u) << c.version;
    EXPECT_EQ(LoadStageFile("data\\stg4\\v.stg4_543", 0, &StageStart), !c.damaged) << c.version;
  }
  // A file that is not there passes the check: its read fails instead.
  ReportCapture cap;
  EXPECT_TRUE(CheckStageFileEnd("data\\stg4\\nothing.stg4_543"));
  EXPECT_TRUE(cap.Boxes().empty());
}

TEST_F(StageLoad, AStageOfANewerVersionIsNotReadNorTouched) {
  SaveNamed("data\\stg4\\n.stg4_543", "newer");
  std::string bytes = cPlayFolder::Read("data\\stg4\\n.stg4_543");
  bytes.replace(0, 4, I32(600));
  cPlayFolder::Write("data\\stg4\\n.stg4_543", bytes);
  MarkLoadedStage();
  EXPECT_FALSE(LoadStageFile("data\\stg4\\n.stg4_543", 0, &StageStart));
  EXPECT_STREQ(LoadedStage.m_strName.GetStr(), "as it was");
  EXPECT_TRUE(m_cap.HasLineContaining("n.stg4_543 has data version 600"));
  ASSERT_EQ(m_cap.Boxes().size(), 1u);
  EXPECT_TRUE(cPlayFolder::Read("data\\stg4\\n.stg4_543") == bytes);
}

namespace {
// The stage loader thread whose waiter is gone before the read answers: a game thread
// the close ended by force while the disk held the read up. The read is kept and runs
// only once the load has returned, as the thread left running would.
class cWaiterGoneProgram : public nullplatform::cRecordingProgram {
 public:
  int RunOnLoadThread(const std::function<int()>& read) override {
    m_read = read;
    return LOADRUN_QUIT;
  }
  int AnswerLate() { return m_read(); }

 private:
  std::function<int()> m_read;
};

int g_nLateReads = 0;
// The read writes into the stage it reads into and reads its path, as a real one does.
int ReadIntoTheStage(cGameStage& stage, const char* lpPath) {
  ++g_nLateReads;
  stage.m_strName.Set(lpPath);
  return 1;
}
}  // namespace

// What the read writes, and the path it reads, live as long as the read: a read that
// answers after its waiter has gone writes into nothing freed (the sanitizer's check).
TEST_F(StageLoad, AReadThatAnswersAfterItsWaiterIsGoneWritesIntoNothingFreed) {
  SaveNamed("data\\stg4\\late.stg4_543", "late");
  cWaiterGoneProgram program;
  nullplatform::cProgramScope installed(program);
  testing_support::cScopedHook<GAMESTAGEREAD> read(SetGameStageRead, ReadIntoTheStage);
  MarkLoadedStage();
  g_nLateReads = 0;
  {
    // A name built here and gone with the call, as the callers' are.
    std::string name = "data\\stg4\\late.stg4_543";
    EXPECT_FALSE(LoadStageFile(name.c_str(), 0, &StageStart));
  }
  EXPECT_TRUE(StageLoadAbandoned());
  EXPECT_EQ(program.AnswerLate(), 1);
  EXPECT_EQ(g_nLateReads, 1);
  EXPECT_STREQ(LoadedStage.m_strName.GetStr(), "as it was") << "a read given up took the loaded stage";
}
