/*
 * Checks that a replay's stage, input log and story survive saving and loading, that a refused
 * file leaves the live objects as they were, and that proposed names, recorded attempts, play-back
 * and the save keys keep their rules. WriteGoodFile saves one known replay; the damage tests cut,
 * splice or patch its bytes and load the result through Live, whose starting values differ from
 * the file's so that a partial load shows. Later tests work on the program's global objects, which
 * is why the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "game/app/replayfile.h"
#include "game/app/scenemanager.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/input/input.h"
#include "game/seam/null/recorder.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using namespace testing_support;

namespace {

std::string Bytes(const std::string& path) { return ReadFile(HostPath(path.c_str())); }

// A stage with a size, a palette chara and one placed cell, so the stage part is not trivial.
void MakeStage(cGameStage& st) {
  st.Init();
  st.m_nWidth = 20;
  st.m_nHeight = 15;
  st.m_nLevel = 7;
  st.m_vPalCharas.resize(2);
  cEdChara c;
  c.m_sX = 3;
  c.m_sY = 4;
  st.m_vCharas.push_back(c);
}

// The values follow from n so that two stories can be told apart: 41 gives world 6 and variable
// 123, 8 gives world 1 and variable 24.
void MakeStory(cStoryData& s, int n) {
  s.Init();
  s.m_nScore = n;
  s.m_nWorld = n % 7;
  s.m_strName.Set("abc");
  s.m_anCommonVar[5] = n * 3;
}

// The directions change every fourth frame and the button is down on every third, so both lists
// get several runs. 30 frames give directions 0 to 7, the last held for only 2 frames, and button
// runs of 1 and 2 in turn.
cReplayLog MakeLog(int32_t seed, int frames) {
  cReplayLog log;
  log.m_nSeed = seed;
  for (int i = 0; i < frames; ++i) log.Record(static_cast<uint16_t>(i / 4), static_cast<uint16_t>(i % 3 == 0));
  return log;
}

// The bytes of one record part as written into a data file.
template <class F>
std::string PartBytes(F write) {
  // The part is written through the real save functions, and the 4 bytes of version number that
  // open a data file are then dropped.
  TempDir dir;
  const std::string p = dir.File("part");
  FILE* fp = OpenSaveFile(p.c_str());
  EXPECT_TRUE(fp && write(fp));
  CloseDataFile(fp);
  return ReadFile(p).substr(4);
}

std::string LogBody(int seed, const std::vector<int>& dirs, const std::vector<int>& dirRuns,
                    const std::vector<int>& buttons, const std::vector<int>& buttonRuns) {
  return ReplayLogBody(seed, dirs, dirRuns, buttons, buttonRuns);
}

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    // One test switches to version 172, and a failed assertion there returns before it switches
    // back; this keeps that from reaching the next test.
    SetDataVersion(DATA_VERSION, 0);
    nullplatform::ResetRecorder();
    Replay.Reset();
    PrevReplay.Reset();
    StoryData.Init();
    StageStartStory.Init();
    PrevStageStartStory.Init();
    LoadedStage.Init();
    StageStart.Init();
    LoadedStagePath.Set("");
    SceneManager.m_nTitleChoice = TITLE_NEW;
    SystemData.SetDefault();
    ResetReplaySaveKeys();
  }

  // A whole replay file and what it was made of.
  std::string WriteGoodFile(const char* lpPath, bool bShortStory = false) {
    MakeStage(m_stage);
    MakeStory(m_story, 41);
    // Six variables are the fewest that still hold index 5, which MakeStory fills.
    if (bShortStory) {
      m_story.m_anCleared.resize(1);
      m_story.m_anCommonVar.resize(6);
    }
    m_log = MakeLog(99, 30);
    EXPECT_EQ(SaveReplayFile(m_log, lpPath, m_stage, m_stage, m_story), 1);
    return Bytes(lpPath);
  }

  // The live objects a failed load must leave alone.
  struct Live {
    cReplayLog log = MakeLog(5, 7);
    cGameStage stage, settings;
    cStoryData story;
    Live() {
      stage.Init();
      stage.m_nWidth = 9;
      settings.Init();
      settings.m_nLevel = 3;
      MakeStory(story, 8);
    }
    int Load(const char* p) { return LoadReplayFile(log, p, stage, settings, story); }
    void ExpectUnchanged() {
      EXPECT_TRUE(log == MakeLog(5, 7));
      EXPECT_EQ(stage.m_nWidth, 9);
      EXPECT_EQ(settings.m_nLevel, 3);
      EXPECT_EQ(story.m_nScore, 8);
      EXPECT_EQ(story.m_anCommonVar[5], 24);
    }
  };

  InTempFolder m_dir;
  ReportCapture m_report;
  cGameStage m_stage;
  cStoryData m_story;
  cReplayLog m_log;
};

TEST_F(ReplayTest, FileHoldsStageLogAndStoryInOrderAndReadsBack) {
  const std::string bytes = WriteGoodFile("a.rpl4_543");
  const std::string stage = PartBytes([&](FILE* fp) { return m_stage.WriteWithSettings(fp, m_stage); });
  const std::string log = PartBytes([&](FILE* fp) { return m_log.Write(fp); });
  const std::string story = PartBytes([&](FILE* fp) { return m_story.Write(fp); });
  // The version stands once, at the head of the whole file, not before each part.
  EXPECT_EQ(bytes, I32(543) + stage + log + story);

  Live live;
  ASSERT_EQ(live.Load("a.rpl4_543"), 1);
  EXPECT_TRUE(live.log == m_log);
  EXPECT_EQ(live.stage.m_nWidth, 20);
  EXPECT_EQ(live.stage.m_vCharas.Size(), 1);
  EXPECT_EQ(live.settings.m_nLevel, 7);  // the settings part of the loaded stage
  // The placed cell belongs to the stage alone; the settings object receives the stage's settings
  // without it.
  EXPECT_EQ(live.settings.m_vCharas.Size(), 0);
  EXPECT_EQ(live.story.m_nScore, 41);
  EXPECT_EQ(live.story.m_anCommonVar[5], 123);
}

TEST_F(ReplayTest, SettingsPartComesFromTheSettingsObject) {
  MakeStage(m_stage);
  cGameStage settings;
  settings.Init();
  settings.m_nWidth = 20;
  settings.m_nHeight = 15;
  settings.m_nLevel = 99;
  cReplayLog log = MakeLog(1, 3);
  ASSERT_EQ(SaveReplayFile(log, "s.rpl4_543", m_stage, settings, m_story), 1);
  Live live;
  ASSERT_EQ(live.Load("s.rpl4_543"), 1);
  // MakeStage gave the stage level 7, so 99 can only have come from the settings object passed to
  // the save.
  EXPECT_EQ(live.stage.m_nLevel, 99);
  EXPECT_EQ(live.stage.m_vCharas.Size(), 1);
}

TEST_F(ReplayTest, FileOfVersion172KeepsTheStoryData) {
  MakeStage(m_stage);
  m_log = MakeLog(12, 20);
  SetDataVersion(172, 0);
  FILE* fp = OpenSaveFile("old.rpl4_543");
  ASSERT_NE(fp, nullptr);
  // Stage files before 173 end without the marker.
  ASSERT_TRUE(m_stage.WriteHead(fp) && WriteInt32(fp, 0) && WriteInt32(fp, 0) && WriteInt32(fp, 0) &&
              WriteInt32(fp, 0) && WriteInt32(fp, 0) && WriteInt32(fp, 0) && m_stage.WriteTail(fp) &&
              m_log.Write(fp));
  ASSERT_EQ(CloseDataFile(fp), 1);
  // The current version is back before the load, so only the file itself can tell the reader that
  // it is an old one.
  SetDataVersion(DATA_VERSION, 0);
  Live live;
  ASSERT_EQ(live.Load("old.rpl4_543"), 1);
  EXPECT_TRUE(live.log == m_log);
  EXPECT_EQ(live.stage.m_nWidth, 20);
  // The old file ends after the log. The load still succeeds, and the story keeps the 8 and 24
  // that Live gave it.
  EXPECT_EQ(live.story.m_nScore, 8);
  EXPECT_EQ(live.story.m_anCommonVar[5], 24);
}

TEST_F(ReplayTest, EveryCutOfARealFileIsRefusedAndChangesNothing) {
  // Short lists keep the story part small; the reader makes them full length again.
  const std::string bytes = WriteGoodFile("good.rpl4_543", true);
  Live live;
  // The cuts run from an empty file to one lacking just its last byte. One Live serves them all,
  // so a change made by any cut would be caught.
  for (size_t n = 0; n < bytes.size(); ++n) {
    WriteFile(HostPath("cut.rpl4_543"), bytes.substr(0, n));
    EXPECT_EQ(live.Load("cut.rpl4_543"), 0) << n;
    live.ExpectUnchanged();
  }
}

TEST_F(ReplayTest, DamagedLogsAreRefusedAndChangeNothing) {
  const std::string bytes = WriteGoodFile("good.rpl4_543");
  // The log lies between the stage, measured from the front after the 4-byte version, and the
  // story, measured from the end. Head and tail stay whole, so only the log between them varies.
  const size_t logAt = 4 + PartBytes([&](FILE* fp) { return m_stage.WriteWithSettings(fp, m_stage); }).size();
  const size_t storyAt = bytes.size() - PartBytes([&](FILE* fp) { return m_story.Write(fp); }).size();
  const std::string head = bytes.substr(0, logAt), tail = bytes.substr(storyAt);
  // The good body spliced in must load, so the refusals below are the log's doing.
  WriteFile(HostPath("spliced.rpl4_543"), head + LogBody(3, {1, 2}, {4, 5}, {0}, {9}) + tail);
  {
    Live live;
    EXPECT_EQ(live.Load("spliced.rpl4_543"), 1);
    EXPECT_EQ(live.log.m_vDirRuns, (cCheckedVector<int32_t, CLOSE_POST>{4, 5}));
  }
  std::string huge = LogBody(3, {1}, {4}, {0}, {9});
  // The count promises about two thousand million entries while few bytes follow, so it must be
  // refused and not believed.
  huge.replace(12, 4, I32(0x7FFFFFF0));  // directions count
  const std::string bad[] = {
      LogBody(3, {1, 2}, {4}, {0}, {9}),        // fewer runs than values
      LogBody(3, {1}, {4}, {0}, {9, 1}),        // more runs than values
      LogBody(3, {1, 2}, {4, 0}, {0}, {9}),     // a run of 0
      LogBody(3, {1}, {-2}, {0}, {9}),          // a negative run
      huge,
      LogBody(3, {1}, {4}, {0}, {9}).replace(12, 4, I32(-1)),  // negative count
  };
  for (const std::string& log : bad) {
    WriteFile(HostPath("bad.rpl4_543"), head + log + tail);
    Live live;
    // The loop variable refers to the array element itself, so the pointer difference is the
    // number of the failing case.
    EXPECT_EQ(live.Load("bad.rpl4_543"), 0) << &log - bad;
    live.ExpectUnchanged();
  }
}

TEST_F(ReplayTest, MissingOrNewerFilesAreRefused) {
  std::string bytes = WriteGoodFile("good.rpl4_543");
  // Only the version changes, from 543 to 544. The rest is the file that loads elsewhere, so the
  // number alone causes the refusal.
  bytes.replace(0, 4, I32(544));
  WriteFile(HostPath("newer.rpl4_543"), bytes);
  for (const char* p : {"none.rpl4_543", "newer.rpl4_543"}) {
    Live live;
    EXPECT_EQ(live.Load(p), 0) << p;
    live.ExpectUnchanged();
  }
}

TEST_F(ReplayTest, FailedSaveReturnsZeroAndKeepsTheOldFile) {
  const std::string before = WriteGoodFile("keep.rpl4_543");
  testing_support::BlockSavesOf("keep.rpl4_543");  // the new file cannot be made
  cReplayLog other = MakeLog(1, 2);
  EXPECT_EQ(SaveReplayFile(other, "keep.rpl4_543", m_stage, m_stage, m_story), 0);
  // A failed save must not cost the player the earlier replay: the old file is compared byte for
  // byte.
  EXPECT_EQ(Bytes("keep.rpl4_543"), before);
  EXPECT_EQ(SaveReplayFile(other, "no\\such\\folder\\x.rpl4_543", m_stage, m_stage, m_story), 0);
  EXPECT_EQ(SaveReplayFile(other, "", m_stage, m_stage, m_story), 0);
}

// The folder and the text from the last dot on are dropped, then a two-digit number and the replay
// ending are added. An empty name stays empty.
TEST_F(ReplayTest, ProposedNamesAreNumberedInTheReplayFolder) {
  ASSERT_TRUE(MakeFolder("user_data\\rpl4"));
  char out[MAX_PATH];
  struct {
    const char* proposed;
    const char* expected;
  } cases[] = {
      {"Stage01-1.stg4", "Stage01-1_00.rpl4_543"},
      {"Forest.", "Forest_00.rpl4_543"},  // a stage key
      {"data\\stg4\\Cave.stg4_543", "Cave_00.rpl4_543"},
      {"NoDot", "NoDot_00.rpl4_543"},
      {"", ""},
  };
  for (auto& c : cases) EXPECT_STREQ(ProposeReplayName(out, c.proposed), c.expected) << c.proposed;

  // Creates the file whose number is made of the digits i and j, so that this name counts as
  // taken.
  auto touch = [](int i, int j) {
    char p[64];
    std::snprintf(p, sizeof p, "user_data\\rpl4\\Stage01-1_%d%d.rpl4_543", i, j);
    WriteFile(HostPath(p), "x");
  };
  touch(0, 0);
  EXPECT_STREQ(ProposeReplayName(out, "Stage01-1.stg4"), "Stage01-1_01.rpl4_543");
  // With 00 to 08 taken, the next name is 10, because each digit runs from 0 to 8.
  for (int j = 1; j <= 8; ++j) touch(0, j);
  EXPECT_STREQ(ProposeReplayName(out, "Stage01-1.stg4"), "Stage01-1_10.rpl4_543");  // no 9
  for (int i = 1; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) touch(i, j);
  // All 9 * 9 = 81 names are now taken, and the last one is proposed again. A caller can therefore
  // be given the name of a file that exists.
  EXPECT_STREQ(ProposeReplayName(out, "Stage01-1.stg4"), "Stage01-1_88.rpl4_543");
}

TEST_F(ReplayTest, NamesThatCannotFitAPathProposeNothing) {
  char out[MAX_PATH];
  // The added ending is 12 characters long, so 240 letters already make 252 before the folder is
  // put in front. The whole path must stay below MAX_PATH to leave room for the closing zero.
  for (size_t len : {200u, 230u, 240u, 300u, 1000u}) {
    const std::string name = std::string(len, 'a') + ".stg4";
    ProposeReplayName(out, name.c_str());
    const std::string full = std::string(REPLAY_FOLDER) + out;
    EXPECT_LT(full.size(), static_cast<size_t>(MAX_PATH)) << len;
    // A name is proposed whole or not at all; a shortened one could point at another stage's
    // replay.
    if (out[0]) {
      EXPECT_EQ(std::string(out), std::string(len, 'a') + "_00.rpl4_543") << len;
    }
  }
  EXPECT_STREQ(ProposeReplayName(out, (std::string(200, 'b') + ".x").c_str()),
               (std::string(200, 'b') + "_00.rpl4_543").c_str());
  EXPECT_STREQ(ProposeReplayName(out, (std::string(300, 'b') + ".x").c_str()), "");
}

TEST_F(ReplayTest, EachRecordedAttemptMovesSlotOneToSlotTwo) {
  MakeStory(StoryData, 1);
  StartRecordedAttempt(111);
  for (int i = 0; i < 5; ++i) Replay.Record(2, 0);
  MakeStory(StoryData, 2);
  // The second start moves the first attempt's log and story to slot two, then puts the present
  // StoryData and the new seed in slot one. The five equal frames arrive there as a single run of
  // 5.
  StartRecordedAttempt(222);
  EXPECT_EQ(PrevReplay.m_nSeed, 111);
  EXPECT_EQ(PrevReplay.m_vDirRuns, (cCheckedVector<int32_t, CLOSE_POST>{5}));
  EXPECT_EQ(PrevStageStartStory.m_nScore, 1);
  EXPECT_EQ(StageStartStory.m_nScore, 2);
  EXPECT_EQ(Replay.m_nSeed, 222);
  // Slot one must start empty, or the new attempt would be recorded behind the old one's frames.
  EXPECT_TRUE(Replay.m_vDirValues.empty());
  EXPECT_TRUE(Replay.m_vButtonRuns.empty());
  ClearReplaySlots();
  EXPECT_TRUE(Replay == cReplayLog());
  EXPECT_TRUE(PrevReplay == cReplayLog());
}

// Opened, a replay plays from its first frame; played again (the stage's set-up), it is
// rewound in memory and gives the same frames with the same seed.
TEST_F(ReplayTest, AnEndedReplayStartsOverWithTheSameSeed) {
  MakeStage(m_stage);
  MakeStory(m_story, 77);
  cReplayLog log = MakeLog(31337, 10);
  ASSERT_EQ(SaveReplayFile(log, "ten.rpl4_543", m_stage, m_stage, m_story), 1);
  ASSERT_EQ(LoadReplayFile(Replay, "ten.rpl4_543", LoadedStage, StageStart, StoryData), 1);
  Replay.Rewind();
  EXPECT_EQ(Replay.m_nSeed, 31337);
  EXPECT_EQ(StoryData.m_nScore, 77);
  EXPECT_EQ(LoadedStage.m_vCharas.Size(), 1);
  cInput in;
  std::vector<uint16_t> first;
  for (int f = 1; f <= 10; ++f) {
    in.m_wDirs = 0x0F;  // whatever the keyboard gave is replaced
    // The result is 0 while the log still has frames and 1 once it has run out. The ten frames
    // give direction 0 four times, 1 four times and 2 twice.
    ASSERT_EQ(StepReplayInput(in, 1, 1), 0) << f;
    first.push_back(in.m_wDirs);
    // The direction number is derived from the direction bits, so it has to be renewed when
    // play-back replaces them.
    EXPECT_EQ(in.m_nDirNumber, GetDirNumber(in.m_wDirs));
  }
  EXPECT_EQ(StepReplayInput(in, 1, 1), 1);  // frame 11
  Replay.Rewind();
  EXPECT_EQ(Replay.m_nSeed, 31337);
  ASSERT_EQ(StepReplayInput(in, 1, 1), 0);
  EXPECT_EQ(in.m_wDirs, first[0]);
  EXPECT_EQ(Replay.m_vDirRuns, log.m_vDirRuns);  // play-back never records
}

TEST_F(ReplayTest, RecordingTakesTheFramesWordsOnlyWhenAllowed) {
  cInput in;
  in.m_wDirs = 4;
  in.m_wButtons = 1;
  // Neither playing nor allowed to record: the log stays empty. The two allowed calls that follow
  // have equal input and make one run of 2; had this call been recorded, the run would be 3.
  EXPECT_EQ(StepReplayInput(in, 0, 0), 0);
  EXPECT_TRUE(Replay.m_vDirValues.empty());
  EXPECT_EQ(StepReplayInput(in, 0, 1), 0);
  EXPECT_EQ(StepReplayInput(in, 0, 1), 0);
  EXPECT_EQ(Replay.m_vDirValues, (cCheckedVector<uint16_t, CLOSE_POST>{4}));
  EXPECT_EQ(Replay.m_vButtonRuns, (cCheckedVector<int32_t, CLOSE_POST>{2}));
}

TEST_F(ReplayTest, SaveKeys) {
  SystemData.m_bReplayKeys = 1;
  auto& keys = nullplatform::Recorder().KeysDown;
  auto calls = [] { return nullplatform::Recorder().vCalls; };

  keys = {KEY_F2};  // slot 2 empty: the error sound, then 60 quiet frames
  EXPECT_EQ(CheckReplaySaveKeys(), 0);
  EXPECT_EQ(calls(), std::vector<std::string>{"RequestSound(3)"});
  // The first call sounded, the next 59 stay quiet although the key is still down, and the 61st
  // sounds again, 60 frames after the first.
  for (int i = 0; i < 59; ++i) EXPECT_EQ(CheckReplaySaveKeys(), 0);
  EXPECT_EQ(calls().size(), 1u);
  EXPECT_EQ(CheckReplaySaveKeys(), 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"RequestSound(3)", "RequestSound(3)"}));

  nullplatform::ResetRecorder();
  // Ends the wait that the error sound began, which would otherwise hold back the key press tested
  // next.
  ResetReplaySaveKeys();
  Replay.Record(2, 0);
  keys = {KEY_F1, KEY_F2};  // F1 wins
  // A filled slot gives the other sound and a request that carries the slot's index, 0 for F1 and
  // 1 for F2.
  EXPECT_EQ(CheckReplaySaveKeys(), 1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"RequestSound(1)", "RequestSaveReplay(0)"}));

  // The save keys are not reset here, so the F2 press also shows that a successful save starts no
  // wait.
  nullplatform::ResetRecorder();
  PrevReplay.Record(1, 0);
  keys = {KEY_F2};
  EXPECT_EQ(CheckReplaySaveKeys(), 1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"RequestSound(1)", "RequestSaveReplay(1)"}));

  // Both slots hold frames by now, so the silence comes from the case itself: a replay being
  // played, the keys switched off, no key down, or a key with no slot. Not even the error sound
  // may be heard.
  struct {
    int choice, allowed;
    std::set<int> keys;
  } quiet[] = {{TITLE_REPLAY, 1, {KEY_F1}}, {TITLE_NEW, 0, {KEY_F1}}, {TITLE_NEW, 1, {}}, {TITLE_NEW, 1, {KEY_F3}}};
  for (auto& q : quiet) {
    nullplatform::ResetRecorder();
    nullplatform::Recorder().KeysDown = q.keys;
    SceneManager.m_nTitleChoice = q.choice;
    SystemData.m_bReplayKeys = q.allowed;
    EXPECT_EQ(CheckReplaySaveKeys(), 0);
    EXPECT_TRUE(calls().empty());
  }
}

}  // namespace
