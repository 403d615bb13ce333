#include "common/frametimer.h"

#include <gtest/gtest.h>

#include "tests/common/fakeclock.h"

namespace {

struct FakeTime : ::testing::Test {
  FrameClock old;
  void SetUp() override {
    old = SetFrameClock(FakeClock);
    ResetFrameTimer();
    g_now = 100000;
  }
  void TearDown() override {
    SetFrameClock(old);
    ResetFrameTimer();
  }
};
}  // namespace

TEST_F(FakeTime, FrameDueEvery16msOrMoreAt60) {
  // The millisecond counter wraps after 49.7 days of uptime; the pace goes on across it.
  for (uint32_t start : {100000u, 0xFFFFFFF0u, 0xFFFFFFE0u, 0xFFFFFFD8u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(start);
    ResetFrameTimer();
    g_now = start;
    std::vector<uint32_t> due;
    for (int i = 0; i < 20; ++i, g_now += 5)
      if (IsFrameDue(60)) due.push_back(g_now - start);
    // Called every 5 ms: due at once, then at the first call 16 ms or more after the last due one.
    EXPECT_EQ(due, (std::vector<uint32_t>{0, 20, 40, 60, 80}));
  }
}

TEST_F(FakeTime, FrameAlwaysDueAtZeroFps) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsFrameDue(0));
}

TEST_F(FakeTime, CountFpsClosesTheSecond) {
  int last = -1;
  for (int i = 0; i < 61; ++i) {
    last = CountFps();
    EXPECT_EQ(last, 0);
    g_now += 16;
  }
  g_now = 100000 + 1000;
  EXPECT_EQ(CountFps(), 61);
  g_now += 10;
  EXPECT_EQ(CountFps(), 61);  // running count of the new second is not shown yet
  EXPECT_EQ(GetFrameTimer().nFrameCounter, 1);
}

TEST(StepToward, BresenhamSubSteps) {
  double x = 0.0, y = 0.0;
  EXPECT_FALSE(StepToward(x, y, 3, 1, 1.0));
  EXPECT_NEAR(x, 1.0, 1e-9);
  EXPECT_NEAR(y, 0.3, 1e-9);  // y stepped at the 2nd, 5th and 8th sub-steps

  double a = 0.0, b = 0.0;
  EXPECT_FALSE(StepToward(a, b, -1, -4, 2.0));  // y major, negative direction
  EXPECT_NEAR(b, -2.0, 1e-9);
  EXPECT_NEAR(a, -0.6, 1e-9);  // x stepped at the 2nd, 6th and 10th sub-steps

  double p = 2.5, q = 7.2;
  EXPECT_TRUE(StepToward(p, q, 2, 7, 1.0));  // already in the cell

  // The map's line walk starts in the middle of a cell; the neighbour is
  // reached within the call, on either side.
  struct {
    int tx, ty;
  } mids[] = {{6, 2}, {4, 2}, {5, 3}, {5, 1}};
  for (const auto& m : mids) {
    double mx = 5.5, my = 2.5;
    EXPECT_TRUE(StepToward(mx, my, m.tx, m.ty, 1.0)) << m.tx << " " << m.ty;
    EXPECT_EQ(static_cast<int>(mx), m.tx);
    EXPECT_EQ(static_cast<int>(my), m.ty);
  }
}
