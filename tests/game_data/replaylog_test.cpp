#include <gtest/gtest.h>

#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

cReplayLog Recorded() {
  cReplayLog log;
  log.m_nSeed = 1234;
  log.m_vDirValues = {2, 0, 0xFFFF};
  log.m_vDirRuns = {600, 3, 1};
  log.m_vButtonValues = {1};
  log.m_vButtonRuns = {604};
  return log;
}

// The log body with a file head; run counts given apart so a test can make them disagree.
std::string LogBytes(int seed, const std::vector<int>& dirs, const std::vector<int>& dirRuns,
                     const std::vector<int>& buttons, const std::vector<int>& buttonRuns) {
  return I32(543) + ReplayLogBody(seed, dirs, dirRuns, buttons, buttonRuns);
}

using ReplayLogFile = SavesTest;

TEST_F(ReplayLogFile, WrittenAsTheLogBodyAndReadBack) {
  cReplayLog log = Recorded();
  ASSERT_TRUE(log.Save("a.log"));
  EXPECT_EQ(ReadFile(m_dir.File("a.log")), LogBytes(1234, {2, 0, 0xFFFF}, {600, 3, 1}, {1}, {604}));
  cReplayLog r;
  ASSERT_TRUE(r.Load("a.log"));
  EXPECT_TRUE(r == log);
}

TEST_F(ReplayLogFile, ResetLogEqualsANewOne) {
  cReplayLog log = Recorded();
  log.m_nDirPos = 2;
  log.m_nDirFrame = 5;
  log.m_nButtonPos = 1;
  log.m_nButtonFrame = 7;
  log.Reset();
  EXPECT_TRUE(log == cReplayLog());
  EXPECT_TRUE(Replay == cReplayLog());
  EXPECT_TRUE(PrevReplay == cReplayLog());
}

// A log assigned mid-way through its play-back equals its source and plays on from the
// same frame; so does one assigned over a log of its own.
TEST_F(ReplayLogFile, AssignmentTakesTheRecordingAndThePlayBackState) {
  cReplayLog from = Recorded();
  uint16_t d = 0, b = 0;
  for (int i = 0; i < 601; ++i) ASSERT_EQ(0, from.Play(&d, &b));
  cReplayLog to;
  to.m_nButtonFrame = 4;
  to.m_vButtonValues = {7, 7};
  to = from;
  EXPECT_TRUE(to == from);
  EXPECT_EQ(to.m_nSeed, 1234);
  EXPECT_EQ(to.m_vDirRuns, from.m_vDirRuns);
  EXPECT_EQ(to.m_vButtonValues, from.m_vButtonValues);
  // The rest of the log: two frames of the second run, the last run, then the end.
  for (int i = 0; i < 4; ++i) {
    uint16_t d1 = 1, b1 = 1, d2 = 2, b2 = 2;
    const int nEnd = from.Play(&d1, &b1);
    EXPECT_EQ(nEnd, to.Play(&d2, &b2)) << i;
    EXPECT_EQ(i == 3, nEnd != 0) << i;
    if (nEnd) continue;
    EXPECT_EQ(d1, d2) << i;
    EXPECT_EQ(b1, b2) << i;
  }
  EXPECT_TRUE(to == from);
}

TEST_F(ReplayLogFile, DamagedLogsAreRefused) {
  const std::string good = LogBytes(5, {1, 2}, {3, 4}, {8}, {7});
  std::vector<std::string> files = {
      LogBytes(5, {1, 2}, {3}, {8}, {7}),      // fewer runs than values
      LogBytes(5, {1, 2}, {3, 4}, {8}, {}),    // a channel without runs
      LogBytes(5, {1}, {3, 4}, {8}, {7}),      // more runs than values
      LogBytes(5, {1, 2}, {3, 0}, {8}, {7}),   // a run of no frames
      LogBytes(5, {1, 2}, {3, 4}, {8}, {-2}),  // a negative run
      good.substr(0, 16) + I32(0x7FFFFFFF) + good.substr(20),
      good.substr(0, 16) + I32(-1) + good.substr(20),
  };
  for (size_t n = 0; n < good.size(); ++n) files.push_back(good.substr(0, n));
  cReplayLog log = Recorded();
  log.m_nDirPos = 1;
  const cReplayLog before = log;
  for (const std::string& bytes : files) {
    SCOPED_TRACE(bytes.size());
    WriteFile(m_dir.File("bad.log"), bytes);
    EXPECT_FALSE(log.Load("bad.log"));
    EXPECT_TRUE(log == before);
  }
  WriteFile(m_dir.File("bad.log"), good);
  EXPECT_TRUE(log.Load("bad.log"));
  EXPECT_EQ(log.m_nSeed, 5);
}

}  // namespace
}  // namespace saves_test
