/*
 * Records direction and button words frame by frame and checks that play-back returns the same
 * frames. The log keeps the two channels apart, each as a list of values with a list of run
 * lengths beside it. PlayAll drives the checks by calling Play until it reports the end. Play
 * moves the log's own position, so a second pass needs Rewind first.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/replaylog.h"

namespace {

typedef std::vector<std::pair<uint16_t, uint16_t>> Frames;

// The limit turns a log that never reports its end into a failure instead of an endless loop.
Frames PlayAll(cReplayLog& log, int nLimit = 100000) {
  Frames out;
  for (int i = 0; i < nLimit; ++i) {
    uint16_t d = 0xABCD, b = 0xABCD;
    if (log.Play(&d, &b)) {
      EXPECT_EQ(d, 0xABCD);  // nothing written at the end
      EXPECT_EQ(b, 0xABCD);
      return out;
    }
    out.push_back({d, b});
  }
  ADD_FAILURE() << "the log never ended";
  return out;
}

TEST(ReplayRecording, SixHundredFramesOfRightAreOneRunAndPlayBack) {
  cReplayLog log;
  for (int i = 0; i < 600; ++i) log.Record(2, 0);
  EXPECT_EQ(log.m_vDirValues, (cCheckedVector<uint16_t, CLOSE_POST>{2}));
  EXPECT_EQ(log.m_vDirRuns, (cCheckedVector<int32_t, CLOSE_POST>{600}));
  EXPECT_EQ(log.m_vButtonValues, (cCheckedVector<uint16_t, CLOSE_POST>{0}));
  EXPECT_EQ(log.m_vButtonRuns, (cCheckedVector<int32_t, CLOSE_POST>{600}));
  EXPECT_EQ(PlayAll(log), Frames(600, {2, 0}));
}

TEST(ReplayRecording, ChangingWordsPlayBackFrameForFrame) {
  const Frames cases[] = {
      {{1, 0}},
      {{0, 0}, {0, 0}, {8, 0}, {8, 1}, {8, 1}, {8, 3}, {0, 3}, {0, 0}},
      {{4, 16}, {5, 16}, {4, 16}, {5, 17}, {0xFFFF, 0xFFFF}, {0xFFFF, 0}},
  };
  for (const Frames& input : cases) {
    cReplayLog log;
    for (auto& f : input) log.Record(f.first, f.second);
    EXPECT_EQ(PlayAll(log), input);
  }
  // Runs are counted per channel: the directions change while the buttons hold.
  cReplayLog log;
  for (auto& f : cases[1]) log.Record(f.first, f.second);
  // Directions 0 0 8 8 8 8 0 0 make runs of 2, 4 and 2; buttons 0 0 0 1 1 3 3 0 make 3, 2, 2 and
  // 1. Both add up to the same 8 frames.
  EXPECT_EQ(log.m_vDirRuns, (cCheckedVector<int32_t, CLOSE_POST>{2, 4, 2}));
  EXPECT_EQ(log.m_vButtonRuns, (cCheckedVector<int32_t, CLOSE_POST>{3, 2, 2, 1}));
}

TEST(ReplayRecording, UnequalChannelsEndAtTheShorter) {
  struct {
    std::vector<int> dirRuns, buttonRuns;
    // The smaller of the two sums: runs 2+2 against 1+2 give 3 frames, and a channel without runs
    // ends the log at once.
    size_t frames;
  } cases[] = {{{5}, {3, 4}, 5}, {{3, 4}, {5}, 5}, {{2, 2}, {1, 2}, 3}, {{}, {9}, 0}};
  for (auto& c : cases) {
    cReplayLog log;
    for (size_t i = 0; i < c.dirRuns.size(); ++i) {
      log.m_vDirValues.push_back(static_cast<uint16_t>(i + 1));
      log.m_vDirRuns.push_back(c.dirRuns[i]);
    }
    for (size_t i = 0; i < c.buttonRuns.size(); ++i) {
      log.m_vButtonValues.push_back(static_cast<uint16_t>(i + 10));
      log.m_vButtonRuns.push_back(c.buttonRuns[i]);
    }
    EXPECT_EQ(PlayAll(log).size(), c.frames);
  }
}

TEST(ReplayRecording, AnEndedLogPlaysAgainFromItsFirstFrameWhenRewound) {
  cReplayLog log;
  log.m_nSeed = 4711;
  // Directions change every third frame and buttons on each one, so Rewind has to take both
  // channels back over several runs.
  for (int i = 0; i < 10; ++i) log.Record(static_cast<uint16_t>(i / 3), static_cast<uint16_t>(i % 2));
  const Frames first = PlayAll(log);
  ASSERT_EQ(first.size(), 10u);
  uint16_t d, b;
  EXPECT_EQ(log.Play(&d, &b), 1);  // frame 11 stays the end until the restart
  log.Rewind();
  EXPECT_EQ(PlayAll(log), first);
  EXPECT_EQ(log.m_nSeed, 4711);
}

}  // namespace
