/*
 * Runs the replay save and open services with a scripted dialog in place of the system's file
 * dialog, then compares the dialog's arguments, the written files and the replay globals with what
 * is expected. A test puts the user's choice in g_call.answer, calls a service, and reads back the
 * return code, the request's state and the rest of g_call. The services work on program-wide
 * globals, so the fixture clears them and installs the dialog before each test, then undoes both
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "common/files.h"
#include "common/win/mainwindow.h"
#include "game/app/replayfile.h"
#include "game/app/win/replayservice.h"
#include "game/app/win/services.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "tests/support/test_support.h"

using namespace testing_support;

namespace {

// What the dialog was asked, and what the test answers.
struct DialogCall {
  int calls = 0;
  std::string proposal, folder, title, filter, defExt;
  int bSave = -1;
  std::string answer;  // empty: cancel
};
// AnsweringDialog is a free function without state of its own, so its script and its record both
// pass through this global. SetUp replaces it whole, which also makes cancel the default answer.
DialogCall g_call;

int AnsweringDialog(HWND, char* lpPath, int bSave, const char* lpDir, const char* lpTitle, const char* lpFilter,
                    const char* lpDefExt) {
  ++g_call.calls;
  // The buffer carries the proposed name in and the chosen path out, so the proposal is copied
  // before the answer overwrites it.
  g_call.proposal = lpPath;
  g_call.bSave = bSave;
  g_call.folder = lpDir;
  g_call.title = lpTitle;
  // Both strings of the filter up to its double zero.
  g_call.filter.assign(lpFilter, std::strlen(lpFilter) + 1 + std::strlen(lpFilter + std::strlen(lpFilter) + 1));
  g_call.defExt = lpDefExt;
  if (g_call.answer.empty()) return 0;
  // The bound includes the terminator. The caller's buffer must hold MAX_PATH bytes, as the tests'
  // own path buffers do.
  std::snprintf(lpPath, MAX_PATH, "%s", g_call.answer.c_str());
  return 1;
}

void MakeStage(cGameStage& st, int w) {
  st.Init();
  st.m_nWidth = w;
  st.m_nHeight = 15;
  st.m_vPalCharas.resize(2);
  st.m_vCharas.push_back(cEdChara());
}

class ReplayServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    g_call = DialogCall();
    // The dialog in force before is kept so that TearDown can put it back.
    m_old = SetReplayFileDialog(AnsweringDialog);
    Reset();
    ASSERT_TRUE(MakeFolder("user_data\\rpl4"));
  }
  void TearDown() override {
    SetReplayFileDialog(m_old);
    Reset();
  }
  // Clears both replay slots with their story copies, the stage and its path. A test may also call
  // it halfway, so that what it finds later can only have come from a file.
  static void Reset() {
    Replay.Reset();
    PrevReplay.Reset();
    StoryData.Init();
    StageStartStory.Init();
    PrevStageStartStory.Init();
    LoadedStage.Init();
    StageStart.Init();
    LoadedStagePath.Set("");
  }
  // Slot 1 and slot 2 with different logs and story copies, on a 30-wide stage.
  static void FillSlots() {
    MakeStage(LoadedStage, 30);
    // The start settings are copied from the loaded stage, so the stage has to be built first.
    StageStart.CopySettings(LoadedStage);
    StoryData.m_strStage.Set("Forest.");
    // Slot 1 gets five records, seed 1 and score 100; slot 2 gets one record, seed 2 and score
    // 200. A mix-up of the slots therefore shows in the seed and in the score.
    for (int i = 0; i < 5; ++i) Replay.Record(2, 0);
    Replay.m_nSeed = 1;
    PrevReplay.Record(8, 1);
    PrevReplay.m_nSeed = 2;
    StageStartStory.m_nScore = 100;
    PrevStageStartStory.m_nScore = 200;
  }

  // As a member it exists before SetUp makes the replay folder and lasts until after TearDown.
  InTempFolder m_dir;
  ReportCapture m_report;
  REPLAYFILEDIALOG m_old = nullptr;
};

TEST_F(ReplayServiceTest, SaveProposesANumberedNameAndWritesTheChosenSlot) {
  FillSlots();
  for (int slot = 0; slot < 2; ++slot) {
    g_call.answer = slot == 0 ? "user_data\\rpl4\\one.rpl4_543" : "user_data\\rpl4\\two.rpl4_543";
    char failed[MAX_PATH] = "";
    // Each request is begun anew, so the answered flag and the result below belong to this pass.
    BeginReplayRequest();
    EXPECT_EQ(ServiceSaveReplay(nullptr, slot, failed), 1);
    EXPECT_EQ(ReplayRequestAnswered(), 1);
    EXPECT_EQ(ReplayRequestResult(), 1);
  }
  // g_call holds the arguments of the second save only. The stage name "Forest." gives
  // "Forest_00", its dot dropped, and the number is still 00 because the first pass saved under
  // another name.
  EXPECT_EQ(g_call.proposal, "Forest_00.rpl4_543");
  EXPECT_EQ(g_call.bSave, 1);
  EXPECT_EQ(g_call.folder, "user_data\\rpl4\\");
  EXPECT_EQ(g_call.title, "保存先のファイル選択");
  // The zero between the two strings is added as a character, since a literal converted to
  // std::string would end there.
  EXPECT_EQ(g_call.filter, std::string("ReplayFile ( *.rpl4_543 )") + '\0' + "*.rpl4_543");
  EXPECT_EQ(g_call.defExt, "rpl4_543");

  const int scores[] = {100, 200};
  const int seeds[] = {1, 2};
  const char* files[] = {"user_data\\rpl4\\one.rpl4_543", "user_data\\rpl4\\two.rpl4_543"};
  for (int slot = 0; slot < 2; ++slot) {
    // Fresh objects for each file, so a value left from slot 1 can't satisfy the checks for slot
    // 2.
    cReplayLog log;
    cGameStage st, settings;
    cStoryData story;
    ASSERT_EQ(LoadReplayFile(log, files[slot], st, settings, story), 1) << slot;
    EXPECT_EQ(log.m_nSeed, seeds[slot]);
    EXPECT_EQ(story.m_nScore, scores[slot]);
    EXPECT_EQ(st.m_nWidth, 30);
  }
}

TEST_F(ReplayServiceTest, CancelledOrFailedSaves) {
  FillSlots();
  char failed[MAX_PATH] = "";
  BeginReplayRequest();
  // The answer is still empty, so this is a cancel: the service returns 0, yet the request counts
  // as answered.
  EXPECT_EQ(ServiceSaveReplay(nullptr, 0, failed), 0);
  EXPECT_EQ(ReplayRequestAnswered(), 1);
  EXPECT_EQ(ReplayRequestResult(), 0);
  EXPECT_EQ(g_call.calls, 1);

  // The folder doesn't exist, so the write fails. The return value and the path in failed tell
  // this from a cancel; the request's result is 0 for both.
  g_call.answer = "no\\such\\folder\\x.rpl4_543";
  BeginReplayRequest();
  EXPECT_EQ(ServiceSaveReplay(nullptr, 0, failed), REPLAY_FAILED);
  EXPECT_STREQ(failed, "no\\such\\folder\\x.rpl4_543");
  EXPECT_EQ(ReplayRequestAnswered(), 1);
  EXPECT_EQ(ReplayRequestResult(), 0);
}

TEST_F(ReplayServiceTest, OpenReadsTheChosenFileIntoSlotOneAndKeepsItsPath) {
  FillSlots();
  // The file is written from slot 2's data, seed 2 and score 200, because the open must place
  // exactly these in slot 1.
  ASSERT_EQ(SaveReplayFile(PrevReplay, "user_data\\rpl4\\r.rpl4_543", LoadedStage, StageStart, PrevStageStartStory), 1);
  Reset();
  g_call.answer = "user_data\\rpl4\\r.rpl4_543";
  char failed[MAX_PATH] = "";
  BeginReplayRequest();
  EXPECT_EQ(ServiceOpenReplay(nullptr, failed), 1);
  EXPECT_EQ(ReplayRequestResult(), 1);
  EXPECT_EQ(g_call.bSave, 0);
  // The open dialog gets the folder without the trailing backslash that the save dialog gets, and
  // its filter takes every extension starting with rpl4_.
  EXPECT_EQ(g_call.folder, "user_data\\rpl4");
  EXPECT_EQ(g_call.title, "リプレイファイルの選択");
  EXPECT_EQ(g_call.filter, std::string("ReplayFile ( *.rpl4_* )") + '\0' + "*.rpl4_*");
  EXPECT_EQ(Replay.m_nSeed, 2);
  EXPECT_EQ(StoryData.m_nScore, 200);
  EXPECT_EQ(LoadedStage.m_nWidth, 30);
  EXPECT_EQ(std::string(LoadedStagePath.GetStr()), "user_data\\rpl4\\r.rpl4_543");
}

TEST_F(ReplayServiceTest, CancelledOrDamagedOpenChangesNothing) {
  // Marker values: both must survive the cancelled open and the damaged file.
  LoadedStagePath.Set("data\\stg4\\a.stg4_543");
  StoryData.m_nScore = 5;
  char failed[MAX_PATH] = "";
  EXPECT_EQ(ServiceOpenReplay(nullptr, failed), 0);

  // The length is given because the bytes include zeros; read as a C string they would end after
  // two.
  WriteFile(HostPath("user_data\\rpl4\\bad.rpl4_543"), std::string("\x1f\x02\0\0\x05", 5));
  g_call.answer = "user_data\\rpl4\\bad.rpl4_543";
  BeginReplayRequest();
  EXPECT_EQ(ServiceOpenReplay(nullptr, failed), REPLAY_FAILED);
  EXPECT_STREQ(failed, "user_data\\rpl4\\bad.rpl4_543");
  EXPECT_EQ(ReplayRequestResult(), 0);
  EXPECT_EQ(StoryData.m_nScore, 5);
  EXPECT_EQ(std::string(LoadedStagePath.GetStr()), "data\\stg4\\a.stg4_543");
}

// The services as the main window runs them for the game thread's requests (the
// requests themselves, across the threads, are the program's): slot 2 saved, then
// opened into slot 1; a cancelled save and a missing file answer no replay.
TEST_F(ReplayServiceTest, SavedAndOpenedAsTheMainWindowRunsThem) {
  FillSlots();
  char failed[MAX_PATH] = "";
  g_call.answer = "user_data\\rpl4\\t.rpl4_543";
  EXPECT_EQ(ServiceSaveReplay(nullptr, 1, failed), 1);
  g_call.answer = "";
  EXPECT_EQ(ServiceSaveReplay(nullptr, 0, failed), 0);
  g_call.answer = "user_data\\rpl4\\t.rpl4_543";
  EXPECT_EQ(ServiceOpenReplay(nullptr, failed), 1);
  // FillSlots left seed 1 in slot 1, so 2 shows that the file saved from slot 2 has replaced it.
  EXPECT_EQ(Replay.m_nSeed, 2);
  g_call.answer = "user_data\\rpl4\\none.rpl4_543";
  EXPECT_EQ(ServiceOpenReplay(nullptr, failed), REPLAY_FAILED);
  EXPECT_STREQ(failed, "user_data\\rpl4\\none.rpl4_543");
}

}  // namespace
