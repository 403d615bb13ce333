// The player's own files (a story slot, the challenge progress, the options, a ranking, a
// replay) saved while the program ends at each step of the file layer, or the power goes
// there: the file is whole, old or new, what the save left is cleaned by the next save or
// load of the file, and the next save works.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/safewrite.h"
#include "game/data/option.h"
#include "game/data/ranking.h"
#include "game/data/replayfile.h"
#include "model/project_paths.h"
#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

namespace fs = std::filesystem;

// Each kind saves a record made from a number and reads the number back (-1: not read).
struct SaveKind {
  const char* lpWhat;
  const char* lpPath;
  int (*save)(int n);
  int (*load)();
};

int StoryNumber(cStoryData& s) { return s.m_nScore; }
void MakeStory(cStoryData& s, int n) {
  s.Init();
  s.m_nScore = n;
  s.m_strName.Set("abc");
}

int SaveSlot(int n) {
  cStoryData s;
  MakeStory(s, n);
  return s.Save(0);
}
int LoadSlot() {
  cStoryData s;
  s.Init();
  return s.LoadSlot(0) ? StoryNumber(s) : -1;
}

int SaveChallenge(int n) {
  cStoryData s;
  MakeStory(s, n);
  // As the stage end keeps the challenge's progress.
  return SaveAndReport(s, ProjectPaths[PP_USER_CHALLENGE_DATA]);
}
int LoadChallenge() {
  cStoryData s;
  s.Init();
  return s.LoadChallenge() ? StoryNumber(s) : -1;
}

int SaveOptions(int n) {
  cOption o;
  o.m_nVolume = n;
  return SaveOptionFile(o, ProjectPaths[PP_USER_OPTION]);
}
int LoadOptions() {
  cOption o;
  return LoadOptionFile(o, ProjectPaths[PP_USER_OPTION]) ? o.m_nVolume : -1;
}

int SaveRank(int n) {
  cRankFile f;
  f.m_vTables[0].Insert("aaa", n);
  return SaveRanking(f, 2, "stg4\\Forest.");
}
int LoadRank() {
  cRankFile f;
  return LoadRanking(f, 2, "stg4\\Forest.") ? f.m_vTables[0].m_vEntries[0].m_nScore : -1;
}

const char kReplay[] = "user_data\\rpl4\\Forest.rpl4_543";
int SaveReplay(int n) {
  cGameStage stage;
  stage.Init();
  stage.m_nWidth = 20;
  stage.m_nHeight = 15;
  cReplayLog log;
  log.m_nSeed = n;
  for (int i = 0; i < n * 10; ++i) log.Record(static_cast<uint16_t>(i / 3), 0);
  cStoryData story;
  MakeStory(story, n);
  return SaveReplayFile(log, kReplay, stage, stage, story);
}
int LoadReplay() {
  cGameStage stage, settings;
  cReplayLog log;
  cStoryData story;
  story.Init();
  return LoadReplayFile(log, kReplay, stage, settings, story) ? log.m_nSeed : -1;
}

const SaveKind kKinds[] = {
    {"a story slot", "user_data\\story\\Story01.dat", SaveSlot, LoadSlot},
    {"the challenge progress", "user_data\\challenge\\Challenge.dat", SaveChallenge, LoadChallenge},
    {"the options", "user_data\\Option.dat", SaveOptions, LoadOptions},
    {"a ranking", "user_data\\free\\Forest.rkg", SaveRank, LoadRank},
    {"a replay", kReplay, SaveReplay, LoadReplay},
};

const int kOld = 1, kNew = 2, kNext = 3;

// Everything below the current folder, as relative names with '/'.
std::set<std::string> Tree() {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator("."))
    out.insert(fs::relative(e.path(), ".").generic_string());
  return out;
}

std::string Bytes(const char* lpPath) {
  const std::string host = HostPath(lpPath);
  return fs::exists(host) ? ReadFile(host) : "(none)";
}

class SavesStopped : public SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    ASSERT_TRUE(MakeFolder("user_data\\free"));
    ASSERT_TRUE(MakeFolder("user_data\\rpl4"));
    m_before = Tree();
  }
  // The folder as before the save: the kind's file holds the old record, or is missing.
  void Lay(const SaveKind& k, bool bOld, const std::string& oldBytes) {
    for (const std::string& e : Tree())
      if (!m_before.count(e)) fs::remove_all(e);
    fs::remove_all(HostPath(k.lpPath));
    if (bOld) WriteFile(HostPath(k.lpPath), oldBytes);
  }
  // The bytes a whole save of n leaves in the file.
  static std::string SavedBytes(const SaveKind& k, int n) {
    EXPECT_EQ(k.save(n), 1);
    return Bytes(k.lpPath);
  }
  // Nothing but the file and, when bSaveFolders, the save's own folders beside it.
  void ExpectOnlyTheFile(const SaveKind& k, bool bSaveFolders) const {
    const std::string file = fs::path(HostPath(k.lpPath)).generic_string();
    for (const std::string& e : Tree()) {
      if (m_before.count(e) || e == file) continue;
      EXPECT_TRUE(bSaveFolders && e.compare(0, file.size() + 7, file + ".saving") == 0) << "left beside it: " << e;
    }
  }
  std::set<std::string> m_before;
};

TEST_F(SavesStopped, APlayersFileSavedAndStoppedAtAnyStepIsWholeAndTheNextSaveOrLoadCleansUp) {
  for (const SaveKind& k : kKinds)
    for (const bool bOld : {true, false}) {
      SCOPED_TRACE(std::string(k.lpWhat) + (bOld ? " over its old file" : ", a first save"));
      Lay(k, false, "");
      const std::string oldBytes = SavedBytes(k, kOld);
      const std::string old = bOld ? oldBytes : "(none)";
      Lay(k, false, "");
      const std::string next = SavedBytes(k, kNext);
      std::vector<std::string> steps;
      std::string fresh;
      {
        Lay(k, bOld, oldBytes);
        FileStepScript script;
        ASSERT_EQ(k.save(kNew), 1);
        steps = script.Steps();
        fresh = Bytes(k.lpPath);
      }
      ASSERT_FALSE(steps.empty());
      ASSERT_NE(fresh, old);
      for (const bool bPowerCut : {false, true})
        for (const bool bNextIsLoad : {false, true})
          for (size_t stop = 0; stop <= steps.size(); ++stop) {
            if (bPowerCut && !kPowerCutPlayed) continue;
            SCOPED_TRACE((bPowerCut ? "power cut " : "killed ") +
                         (stop < steps.size() ? "before " + steps[stop] : std::string("after the save")) +
                         (bNextIsLoad ? ", then a load" : ", then a save"));
            Lay(k, bOld, oldBytes);
            bool bSaved;
            {
              FileStepScript script(stop);
              script.WatchDisk(m_dir.Path());
              bSaved = RanToItsEnd([&k] { k.save(kNew); });
              if (bPowerCut) script.DropUnflushed();
            }
            ASSERT_EQ(bSaved, stop == steps.size());
            const std::string now = Bytes(k.lpPath);
            EXPECT_TRUE(now == old || now == fresh) << "neither the old file nor the new one, whole";
            if (bSaved) {
              EXPECT_EQ(now, fresh);
            }
            if (stop == 0) {
              EXPECT_EQ(now, old);
            }
            ExpectOnlyTheFile(k, true);
            if (bNextIsLoad) {
              const int read = k.load();
              // A new file left whole for a missing one is the file now.
              const std::string after = Bytes(k.lpPath);
              EXPECT_TRUE(after == now || (now == "(none)" && after == fresh));
              EXPECT_EQ(read, after == fresh ? kNew : after == old && bOld ? kOld : -1);
              ExpectOnlyTheFile(k, false);
            }
            EXPECT_EQ(k.save(kNext), 1);
            EXPECT_EQ(Bytes(k.lpPath), next);
            EXPECT_EQ(k.load(), kNext);
            ExpectOnlyTheFile(k, false);
          }
    }
}

// A replay read that the close stops (the game's load thread, told to give up) tells nothing of
// the file: the whole new file a killed first save of it left stays for the next load, which
// takes it, however the stop came.
TEST_F(SavesStopped, AReplayReadTheCloseStopsLeavesWhatAStoppedSaveLeft) {
  std::vector<std::string> steps;
  {
    FileStepScript script;
    ASSERT_EQ(SaveReplay(kNew), 1);
    steps = script.Steps();
  }
  const std::string fresh = Bytes(kReplay);
  // The save killed just before its new file takes the name.
  const std::string to = HostPath(kReplay);
  size_t at = 0;
  while (at < steps.size() && steps[at] != "replace " + to && steps[at] != "move " + to) ++at;
  ASSERT_LT(at, steps.size());
  for (const bool bStopped : {true, false}) {
    SCOPED_TRACE(bStopped ? "the read stopped" : "the read let run");
    fs::remove_all(HostPath(kReplay));
    for (const std::string& e : Tree())
      if (!m_before.count(e)) fs::remove_all(e);
    {
      FileStepScript script(at);
      ASSERT_FALSE(RanToItsEnd([] { SaveReplay(kNew); }));
    }
    ASSERT_FALSE(fs::exists(HostPath(kReplay)));
    RequestDataReadStop(bStopped ? 1 : 0);
    const int read = LoadReplay();
    RequestDataReadStop(0);
    EXPECT_EQ(read, bStopped ? -1 : kNew);
    EXPECT_EQ(LoadReplay(), kNew) << "the new file the save left is gone";
    EXPECT_TRUE(Bytes(kReplay) == fresh);
    ExpectOnlyTheFile(kKinds[4], false);
  }
}

}  // namespace
}  // namespace saves_test
