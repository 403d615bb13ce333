// The sample project's stored replay played back frame for frame against the checksums
// stored with it. When play changes on purpose, make both files again with
//   cmake --build --preset native --target remake_replay
// (tools/replaymake records data/sample_run.txt through the game's recording path).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/replayfile.h"
#include "game/data/globals.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "tests/support/test_support.h"
#include "tools/headless/framesums.h"
#include "tools/headless/inputscript.h"
#include "tools/headless/replayrun.h"

using namespace headless;
namespace fs = std::filesystem;

namespace {

// A path of the build machine as this program reaches it (Wine maps the root to Z:).
std::string HostPath(const std::string& path) {
#ifdef _WIN32
  std::string s = "Z:" + path;
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
#else
  return path;
#endif
}

std::string DataFile(const std::string& name) { return HostPath(KORVANE_REPLAY_DATA) + "/" + name; }
std::string StoredReplayPath() { return DataFile(std::string("sample.") + ReplayExtension()); }

FRAMESUMS StoredSums() {
  FRAMESUMS sums;
  std::string error;
  EXPECT_TRUE(ParseFrameSums(testing_support::ReadFile(DataFile("sample_sums.txt")), &sums, &error)) << error;
  return sums;
}

// Slot 1's log as one pair of words per frame.
std::vector<INPUTFRAME> LoggedWords() {
  std::vector<INPUTFRAME> words;
  cReplayLog log(Replay);
  log.Rewind();
  INPUTFRAME f;
  while (!log.Play(&f.wDirs, &f.wButtons)) words.push_back(f);
  return words;
}

// Slot 1 recorded again from the words, with its seed.
void RecordIntoSlot(const std::vector<INPUTFRAME>& words) {
  cReplayLog log;
  log.m_nSeed = Replay.m_nSeed;
  for (const INPUTFRAME& f : words) log.Record(f.wDirs, f.wButtons);
  Replay = log;
  Replay.Rewind();
}

// The game reads and writes its project folder: the tests play in a copy of the sample.
class StoredReplay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new testing_support::TempDir;
    s_old = new fs::path(fs::current_path());
    fs::copy(fs::path(HostPath(KORVANE_SAMPLE_DIR)), fs::path(s_dir->Path()), fs::copy_options::recursive);
    fs::current_path(s_dir->Path());
    s_bStarted = StartGameData();
  }
  static void TearDownTestSuite() {
    fs::current_path(*s_old);
    delete s_old;
    delete s_dir;
  }
  void SetUp() override {
    ASSERT_TRUE(s_bStarted) << "the sample project's data does not load";
    ASSERT_TRUE(OpenReplay(StoredReplayPath().c_str())) << StoredReplayPath();
  }

  static testing_support::TempDir* s_dir;
  static fs::path* s_old;
  static int s_bStarted;
};
testing_support::TempDir* StoredReplay::s_dir = nullptr;
fs::path* StoredReplay::s_old = nullptr;
int StoredReplay::s_bStarted = 0;

TEST_F(StoredReplay, PlaysBackWithTheStoredChecksumsToTheEndOfItsLog) {
  const FRAMESUMS stored = StoredSums();
  ASSERT_GT(stored.nFrames, 0);
  EXPECT_EQ(LoggedFrames(), stored.nFrames);
  FRAMESUMS played;
  std::string error;
  int nLastState = -1;
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(PlayBackReplay(&played, &error, [&](int, const cStageScene& s) { nLastState = s.m_nState; })) << error;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("replay: %d frames played back in %.0f ms\n", played.nFrames, ms);
  EXPECT_EQ("", FirstDifference(stored, played));
  // The run ends in play, before the hero's death would start the stage again.
  EXPECT_EQ(STAGE_PLAYFRAME, nLastState);
  cReplayLog rest(Replay);
  uint16_t d, b;
  EXPECT_EQ(1, rest.Play(&d, &b)) << "the log still holds frames";
}

// The stored run is the sample played as a player would: a jump that leaves the floor
// and lands again, a coin taken, two walkers shot dead, the pit crossed on the floor the
// guide's words lay, and no harm to the hero.
TEST_F(StoredReplay, TheRunJumpsTakesACoinShootsWalkersDeadAndCrossesThePit) {
  const double kPitRight = (10 + 34) * 32;  // the stage's margin of 10 cells, the pit's end
  double yFloor = 0, yTop = 0;
  int nItems = -1, nCharas = -1, nHP = -1, nScore = -1;
  int nItemsEnd = -1, nCharasEnd = -1, nHPEnd = -1, nScoreEnd = -1;
  double yEnd = 0, xEnd = 0;
  FRAMESUMS played;
  std::string error;
  ASSERT_TRUE(PlayBackReplay(&played, &error, [&](int n, const cStageScene& s) {
    const cPlayer& hero = s.Player().At(0);
    if (n == 1) {
      yFloor = yTop = hero.m_dY;
      nItems = s.ItemList().Size();
      nCharas = s.CharaList().Size();
      nHP = hero.m_nHP;
      nScore = *s.m_lpScore;
    }
    yTop = std::min(yTop, hero.m_dY);
    yEnd = hero.m_dY;
    xEnd = hero.m_dX;
    nItemsEnd = s.ItemList().Size();
    nCharasEnd = s.CharaList().Size();
    nHPEnd = hero.m_nHP;
    nScoreEnd = *s.m_lpScore;
  })) << error;
  EXPECT_LT(yTop, yFloor - 64);
  EXPECT_EQ(yFloor, yEnd);
  EXPECT_EQ(nItems - 1, nItemsEnd);
  EXPECT_EQ(nCharas - 2, nCharasEnd);
  EXPECT_GT(xEnd, kPitRight);
  EXPECT_EQ(nHP, nHPEnd);
  EXPECT_GT(nScoreEnd, nScore);
}

// A run recorded from the stage select, which shows the stage's start captions, checks
// the same frames as its play-back from the title's replay choice, which shows the
// replay caption alone; and it begins as the stored run.
TEST_F(StoredReplay, ARecordingAndItsPlayBackCheckTheSameFrames) {
  std::vector<INPUTFRAME> words = LoggedWords();
  ASSERT_GE(words.size(), 2u * CHECK_EVERY);
  words.resize(2 * CHECK_EVERY);
  FRAMESUMS recorded, played;
  std::string error;
  ASSERT_TRUE(RecordChallengeWorld(1, words, &recorded, &error)) << error;
  const std::string path = std::string("again.") + ReplayExtension();
  ASSERT_TRUE(SaveRecordedReplay(path.c_str()));
  ASSERT_TRUE(OpenReplay(path.c_str()));
  ASSERT_TRUE(PlayBackReplay(&played, &error)) << error;
  EXPECT_EQ("", FirstDifference(recorded, played));
  FRAMESUMS stored = StoredSums();
  ASSERT_GE(stored.vSums.size(), 2u);
  stored.nFrames = 2 * CHECK_EVERY;
  stored.vSums.resize(2);
  EXPECT_EQ("", FirstDifference(stored, recorded));
}

// One frame's input changed: every checked frame before it still agrees, and the
// first checked frame at or after it is named.
TEST_F(StoredReplay, AChangedInputIsNamedAtTheNextCheckedFrame) {
  const FRAMESUMS stored = StoredSums();
  const std::vector<INPUTFRAME> words = LoggedWords();
  ASSERT_EQ(static_cast<int>(words.size()), stored.nFrames);
  struct CASE {
    int nFrame;  // 1-based
    INPUTFRAME change;
  };
  const CASE cases[] = {
      {30, {DIR_LEFT, 0}},     // a step back before the first check
      {61, {0, 0}},            // a frame without input just after one
      {250, {DIR_LEFT, 2}},    // turned and shooting
      {stored.nFrames / 2, {DIR_LEFT, 1}},
  };
  for (const CASE& c : cases) {
    ASSERT_LE(c.nFrame, stored.nFrames);
    std::vector<INPUTFRAME> altered = words;
    INPUTFRAME& f = altered[static_cast<size_t>(c.nFrame - 1)];
    ASSERT_FALSE(f.wDirs == c.change.wDirs && f.wButtons == c.change.wButtons) << c.nFrame;
    f = c.change;
    RecordIntoSlot(altered);
    FRAMESUMS played;
    std::string error;
    ASSERT_TRUE(PlayBackReplay(&played, &error)) << error;
    const int nChecked = (c.nFrame + CHECK_EVERY - 1) / CHECK_EVERY * CHECK_EVERY;
    const std::string named = "frame " + std::to_string(nChecked < stored.nFrames ? nChecked : stored.nFrames) + ":";
    EXPECT_EQ(named, FirstDifference(stored, played).substr(0, named.size())) << "changed frame " << c.nFrame;
  }
  // The words as they were play as stored: the change alone made the difference.
  RecordIntoSlot(words);
  FRAMESUMS played;
  std::string error;
  ASSERT_TRUE(PlayBackReplay(&played, &error)) << error;
  EXPECT_EQ("", FirstDifference(stored, played));
}

// A new player's first go: the hero faces the way the stage goes, and walking right and
// jumping at what stands in the way, nothing more, reaches the goal alive.
TEST_F(StoredReplay, PlainInputsClearTheFirstStage) {
  std::vector<INPUTFRAME> script;
  std::string error;
  ASSERT_TRUE(ParseInputScript(testing_support::ReadFile(DataFile("first_stage_plain.txt")), &script, &error))
      << error;
  for (const INPUTFRAME& f : script) {
    ASSERT_EQ(f.wDirs & ~DIR_RIGHT, 0) << "plain inputs walk right";
    ASSERT_EQ(f.wButtons & ~1, 0) << "plain inputs only jump";
  }
  int nFacing = -1, nLastState = -1, nFrames = 0;
  double xFurthest = 0;
  // The hero's side's other characters (the old man) as placed, and how far they moved.
  std::vector<double> xAllies;
  double dMostMoved = 0;
  FRAMESUMS sums;
  const bool bRan = RecordChallengeWorld(1, script, &sums, &error, [&](int n, const cStageScene& s) {
    const cPlayer& hero = s.Player().At(0);
    if (n == 1) nFacing = hero.m_nFacing;
    size_t k = 0;
    for (const cChara& c : s.CharaList()) {
      if (c.m_Def.m_cSide != hero.m_Def.m_cSide) continue;
      if (n == 1) xAllies.push_back(c.m_dX);
      if (k < xAllies.size()) dMostMoved = std::max(dMostMoved, std::fabs(c.m_dX - xAllies[k]));
      ++k;
    }
    xFurthest = std::max(xFurthest, hero.m_dX);
    nLastState = s.m_nState;
    nFrames = n;
  });
  EXPECT_TRUE(bRan) << error << " (furthest x " << xFurthest << ")";
  EXPECT_EQ(1, nFacing) << "the hero starts facing left, away from the stage";
  EXPECT_FALSE(xAllies.empty()) << "the old man stands at the start";
  EXPECT_LT(dMostMoved, 1.0) << "the old man is pushed about";
  EXPECT_EQ(STAGE_STAGEEND, nLastState) << "not cleared in " << nFrames << " frames; furthest x " << xFurthest;
}

}  // namespace
