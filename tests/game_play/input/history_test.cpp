// What the record keeps over frames: value rings, run windows, repeat and latch.
#include <vector>

#include "tests/game_play/input_fixture.h"

namespace input_test {
namespace {

const int32_t kMax = 2147483647;

// Each word stands for one frame. Only the history rings advance; the run windows need UpdateRuns.
void PushDirs(cInput& in, std::initializer_list<uint16_t> words) {
  for (uint16_t w : words) {
    in.m_wDirs = w;
    in.PushHistory();
  }
}

TEST_F(InputTest, PastValuesCountBackOverRuns) {
  // Stored as runs of 3, 2 and 1 frames. Going back 3 skips the single 0 and both 2s and lands on
  // the newest 1; going back 6 passes the first frame and gives 0.
  PushDirs(in, {1, 1, 1, 2, 2, 0});
  struct Case {
    int nBack;
    uint16_t wValue;
  } cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 0}, {40, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.wValue, in.GetPastValue(CHANNEL_DIRS, c.nBack)) << c.nBack;
}

TEST_F(InputTest, ChannelsAreKeptApart) {
  const uint16_t buttons[] = {0, 1, 1, 0, 3};
  for (uint16_t b : buttons) {
    in.m_wButtons = b;
    // The direction never changes while the buttons do, so a new run in one channel must not
    // disturb the count in the other.
    in.m_wDirs = DIR_UP;
    in.PushHistory();
  }
  EXPECT_EQ(3, in.GetPastValue(CHANNEL_BUTTONS, 0));
  EXPECT_EQ(0, in.GetPastValue(CHANNEL_BUTTONS, 1));
  EXPECT_EQ(1, in.GetPastValue(CHANNEL_BUTTONS, 2));
  EXPECT_EQ(DIR_UP, in.GetPastValue(CHANNEL_DIRS, 4));
}

TEST_F(InputTest, ButtonNewlyPressedIsSetNowAndClearOneFrameAgo) {
  const uint16_t frames[] = {0, 1, 1, 0, 1};
  const bool newly[] = {false, true, false, false, true};
  for (int i = 0; i < 5; ++i) {
    in.m_wButtons = frames[i];
    in.PushHistory();
    // The press edge needs both frames: the bit set at 0 back and clear at 1 back. A held button
    // fails the second half.
    bool bNew = (in.GetPastValue(CHANNEL_BUTTONS, 0) & 1) && !(in.GetPastValue(CHANNEL_BUTTONS, 1) & 1);
    EXPECT_EQ(newly[i], bNew) << i;
  }
}

TEST_F(InputTest, RingKeepsTheLast32RunsAndWrapsSafely) {
  for (int i = 0; i < 100; ++i) {
    // Neighbouring values differ, so every frame opens a new run and 100 pushes go round the 32
    // places about three times. The oldest one checked, 31 back, is 68 % 7 = 5.
    in.m_wDirs = static_cast<uint16_t>(i % 7);
    in.PushHistory();
  }
  for (int back = 0; back < 32; ++back) EXPECT_EQ((99 - back) % 7, in.GetPastValue(CHANNEL_DIRS, back)) << back;
  in.GetPastValue(CHANNEL_DIRS, kMax);  // far past the ring: stays inside it
  in.ClearHistory();
  EXPECT_EQ(0, in.GetPastValue(CHANNEL_DIRS, 0));
  EXPECT_EQ(0, in.m_nRingPos[CHANNEL_DIRS]);
}

TEST_F(InputTest, RunLengthsStopAtTheLargestInt) {
  // Both counters start one below the limit, in runs that an empty direction word continues. The
  // first frame reaches kMax and the next two must leave it there, since one more would overflow.
  // The ring position stays 0 because no new run opens.
  in.m_Ring[CHANNEL_DIRS][0] = INPUTSLOT{0, kMax - 1};
  in.m_DirRuns[0].Runs[0] = INPUTRUN{1, kMax - 1};
  for (int i = 0; i < 3; ++i) {
    in.PushHistory();
    in.UpdateRuns();
  }
  EXPECT_EQ(kMax, in.m_Ring[CHANNEL_DIRS][0].nFrames);
  EXPECT_EQ(0, in.m_nRingPos[CHANNEL_DIRS]);
  EXPECT_EQ(kMax, in.m_DirRuns[0].Runs[0].nFrames);
}

TEST_F(InputTest, RunWindowsOfDirections) {
  // Direction windows compare the whole word: 5 ends the run of window 1 although the left bit is
  // still set. Runs[0] is the newest, and a window's first false frames extend its initial zero
  // run.
  const uint16_t frames[] = {1, 1, 1, 5, 0};
  for (uint16_t w : frames) {
    in.m_wDirs = w;
    in.UpdateRuns();
  }
  struct Case {
    int nWindow;
    std::vector<INPUTRUN> newest;
  } cases[] = {
      {0, {{1, 1}, {0, 4}, {0, 0}}},  // word 0: false for four frames, then true
      {1, {{0, 2}, {1, 3}, {0, 0}}},  // left alone
      {5, {{0, 1}, {1, 1}, {0, 3}}},  // left and up
      {9, {{0, 1}, {1, 4}, {0, 0}}},  // any direction
      {2, {{0, 5}, {0, 0}}},          // never right
  };
  for (const auto& c : cases)
    for (size_t i = 0; i < c.newest.size(); ++i) {
      EXPECT_EQ(c.newest[i].nState, in.m_DirRuns[c.nWindow].Runs[i].nState) << c.nWindow << " run " << i;
      EXPECT_EQ(c.newest[i].nFrames, in.m_DirRuns[c.nWindow].Runs[i].nFrames) << c.nWindow << " run " << i;
    }
}

TEST_F(InputTest, RunWindowsOfButtons) {
  // Button windows look at single bits, unlike those of the directions: 0x81 counts for button 1
  // and button 8 at once, so button 1's run lasts through 0x01 to three frames.
  const uint16_t frames[] = {0x81, 0x81, 0x01, 0};
  for (uint16_t b : frames) {
    in.m_wButtons = b;
    in.UpdateRuns();
  }
  EXPECT_EQ(1, in.m_ButtonRuns[0].Runs[0].nState);  // no button this frame
  EXPECT_EQ(1, in.m_ButtonRuns[0].Runs[0].nFrames);
  EXPECT_EQ(0, in.m_ButtonRuns[1].Runs[0].nState);  // button 1 released after three frames
  EXPECT_EQ(3, in.m_ButtonRuns[1].Runs[1].nFrames);
  EXPECT_EQ(2, in.m_ButtonRuns[8].Runs[0].nFrames);  // button 8 held two frames, released two
  EXPECT_EQ(2, in.m_ButtonRuns[8].Runs[1].nFrames);
  EXPECT_EQ(4, in.m_ButtonRuns[4].Runs[0].nFrames);  // button 4 never pressed
}

TEST_F(InputTest, RunWindowsKeep32RunsAndReset) {
  for (int i = 0; i < 50; ++i) {
    // The state flips every frame, giving 50 runs of one frame each. The newest, from frame 49,
    // has state 1, and the oldest 18 have dropped out.
    in.m_wDirs = static_cast<uint16_t>(i % 2);
    in.UpdateRuns();
  }
  for (int r = 0; r < INPUT_RUNS; ++r) {
    EXPECT_EQ(1, in.m_DirRuns[1].Runs[r].nFrames) << r;
    EXPECT_EQ((49 - r) % 2, in.m_DirRuns[1].Runs[r].nState) << r;
  }
  in.ResetRuns();
  for (const auto& w : in.m_DirRuns)
    for (const auto& run : w.Runs) EXPECT_EQ(0, run.nState | run.nFrames);
  for (const auto& w : in.m_ButtonRuns)
    for (const auto& run : w.Runs) EXPECT_EQ(0, run.nState | run.nFrames);
}

// Frames (from 0) on which a held word passes the repeat filter.
std::vector<int> PassingFrames(cInput& in, const std::vector<uint16_t>& held, uint16_t wPair) {
  std::vector<int> out;
  for (size_t f = 0; f < held.size(); ++f) {
    // KeyRepeat filters the word in place, so the held word must be written again each frame and
    // the result read after the call.
    in.m_wDirs = held[f];
    in.KeyRepeat();
    if (in.m_wDirs & wPair) out.push_back(static_cast<int>(f));
  }
  return out;
}

TEST_F(InputTest, HeldDirectionRepeatsAfterTheDelayAtTheInterval) {
  // Frame 0 passes at once, the next after the delay of 18, then every 6. Frame 42 would follow
  // but lies past the 40 frames.
  const std::vector<int> expected = {0, 18, 24, 30, 36};
  EXPECT_EQ(expected, PassingFrames(in, std::vector<uint16_t>(40, DIR_LEFT), DIR_LEFT | DIR_RIGHT));
  in = cInput();
  // A fresh record has no repeat settings, so without this call only frame 0 would pass.
  in.SetRepeat(18, 6);
  EXPECT_EQ(expected, PassingFrames(in, std::vector<uint16_t>(40, DIR_DOWN | DIR_RIGHT), DIR_DOWN));
}

TEST_F(InputTest, RepeatPairsAreIndependentAndAChangePassesAtOnce) {
  std::vector<uint16_t> held(10, DIR_LEFT);
  // The switch to right passes in frame 5 although left and right share a pair; its first repeat
  // would come at 23, after the end.
  for (int f = 5; f < 10; ++f) held[f] = DIR_RIGHT;
  EXPECT_EQ(std::vector<int>({0, 5}), PassingFrames(in, held, DIR_LEFT | DIR_RIGHT));

  in = cInput();
  in.SetRepeat(18, 6);
  std::vector<uint16_t> both(20, DIR_LEFT);
  for (int f = 3; f < 20; ++f) both[f] = DIR_LEFT | DIR_UP;  // up joins late: its own count
  // Up counts from its own first frame, so its repeat would fall on 3 + 18 = 21, beyond the 20
  // frames.
  EXPECT_EQ(std::vector<int>({3}), PassingFrames(in, both, DIR_UP));
}

TEST_F(InputTest, RecordWithoutRepeatSettingsPassesOnlyTheFirstFrame) {
  in = cInput();
  EXPECT_EQ(std::vector<int>({0}), PassingFrames(in, std::vector<uint16_t>(30, DIR_UP), DIR_UP | DIR_DOWN));
}

// Buttons words seen after the latch, frame by frame.
std::vector<uint16_t> Latched(cInput& in, const std::vector<uint16_t>& frames, int nMask) {
  std::vector<uint16_t> out;
  for (uint16_t b : frames) {
    // The latch rewrites this word, so the raw buttons are set anew each frame; what it remembers
    // between frames stays in the record.
    in.m_wButtons = b;
    in.LatchButtons(nMask);
    out.push_back(in.m_wButtons);
  }
  return out;
}

TEST_F(InputTest, LatchMakesSinglePresses) {
  struct Case {
    int nMask;
    std::vector<uint16_t> in, out;
  } cases[] = {
      {3, {1, 1, 1, 0, 1}, {1, 0, 0, 0, 1}},
      {3, {1, 3, 3, 2, 0, 2}, {1, 0, 0, 0, 0, 2}},  // button 2 pressed while 1 is held: never seen
      {3, {1, 5, 5, 4}, {1, 4, 4, 4}},              // button 3 is outside the mask
      {0, {0x80, 0x81, 0}, {0x80, 0, 0}},           // mask 0: all eight
      {15, {8, 8, 0, 8}, {8, 0, 0, 8}},
  };
  // Each case needs a new record, or a button held at the end of one would block the first press
  // of the next. A masked press passes only if no masked button was down in the frame before: in
  // the second case, 2 gets through only after the 0.
  for (const auto& c : cases) {
    in = cInput();
    EXPECT_EQ(c.out, Latched(in, c.in, c.nMask)) << c.nMask;
  }
}

}  // namespace
}  // namespace input_test
