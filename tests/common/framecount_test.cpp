/*
 * Checks the frame counter's answers, then elapsed time on a fake clock. Both keep state between
 * calls, so the order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/frametimer.h"
#include "tests/common/fakeclock.h"

TEST(FrameCount, EveryNthCallAnswersOne) {
  CountFrames(0, 0);
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(CountFrames(1, 3));
  EXPECT_EQ(got, (std::vector<int>{0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(CountFrames(2, 3), 1);
  CountFrames(7, 3);
  EXPECT_EQ(CountFrames(2, 3), 0);
  EXPECT_EQ(CountFrames(0, 3), 0);
  EXPECT_EQ(CountFrames(2, 3), 1);
}

TEST(FrameCount, ElapsedSinceTheLastFrameTime) {
  FrameClock old = SetFrameClock(FakeClock);
  g_now = 0xFFFFFFF0u;
  GetFrameTime();
  g_now = 0x20;  // the clock wrapped
  // 0x10 up to the wrap plus 0x20 after it.
  EXPECT_EQ(GetElapsedTime(), 0x30);
  GetFrameTime();
  EXPECT_EQ(GetElapsedTime(), 0);
  // Later tests get the previous clock back.
  SetFrameClock(old);
}
