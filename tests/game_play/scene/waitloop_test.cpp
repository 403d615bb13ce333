#include <gtest/gtest.h>

#include "game/play/draw/stagedraw.h"
#include "tests/game_play/stageend_fixture.h"

namespace play_test {
namespace {

using WaitLoopTest = StageEndTest;

TEST_F(WaitLoopTest, CountsKeyWaitsAndSkippedFrames) {
  const struct Case {
    const char* what;
    cWaitRecord wait;
    std::function<uint16_t(int)> buttons;
    std::set<int> saveKeys;
    int passes, drawn, latch;
    const char* sound;  // the sound at the end, "" for none
    int heldBefore = 0;  // the stage's one-shot latch holds the button already
  } cases[] = {
      {"count 30 shows 30 frames and ends on the 31st pass", {0, 0, 0, 30, 0}, nullptr, {}, 31, 30, 0, ""},
      {"frames left first, then the count", {0, 10, 0, 2, 0}, nullptr, {}, 13, 12, 0, ""},
      {"decide held from the start must be released and pressed again", {1, 3, 1, 0, 0},
       [](int f) -> uint16_t { return f <= 6 || f >= 9 ? BUTTON_DECIDE : 0; }, {}, 9, 8, 1, "RequestSound(12)"},
      {"decide held by the stage as the wait starts without frames left", {1, 0, 1, 0, 0},
       [](int f) -> uint16_t { return f <= 2 || f >= 4 ? BUTTON_DECIDE : 0; }, {}, 4, 3, 1, "RequestSound(12)", 1},
      {"a key wait of another kind ends with sound 1", {2, 0, 1, 0, 0},
       [](int f) -> uint16_t { return f == 4 ? BUTTON_DECIDE : 0; }, {}, 4, 3, 1, "RequestSound(1)"},
      {"another button does not end a key wait", {1, 0, 1, 0, 0},
       [](int f) -> uint16_t { return f < 5 ? 2 : f == 7 ? BUTTON_DECIDE : 0; }, {}, 7, 6, 1, "RequestSound(12)"},
      {"a frame the replay-save keys act on is not drawn nor counted", {0, 0, 0, 3, 0}, nullptr, {2, 3}, 6, 3, 0,
       ""},
  };
  for (const Case& c : cases) {
    nullplatform::ResetRecorder();
    m_loop = InlineLoop();
    m_loop.Buttons = c.buttons;
    m_loop.SaveKeyFrames = c.saveKeys;
    m_lpScene->m_bInputLatch = 0;
    m_lpScene->m_Wait = c.wait;
    // The stage's own input is left as it was.
    Input.At(0).m_wButtons = 0x55;
    Input.At(0).m_bLatched = c.heldBefore;
    EXPECT_EQ(WaitLoop(*m_lpScene), 1) << c.what;
    EXPECT_EQ(m_loop.nFrame, c.passes) << c.what;
    EXPECT_EQ(Calls(kCaptionFrame), static_cast<size_t>(c.drawn)) << c.what;
    EXPECT_EQ(Calls("Present()"), static_cast<size_t>(c.drawn)) << c.what;
    EXPECT_EQ(m_lpScene->m_bInputLatch, c.latch) << c.what;
    const auto sounds = nullplatform::CallsStartingWith("RequestSound");
    EXPECT_EQ(sounds.empty() ? std::string() : sounds.back(), c.sound) << c.what;
    EXPECT_EQ(Input.At(0).m_wButtons, 0x55) << c.what;
  }
}

TEST_F(WaitLoopTest, ClosingEndsTheWait) {
  // Closing before the wait: nothing runs.
  m_lpScene->m_bQuit = 1;
  m_lpScene->m_Wait = cWaitRecord{0, 0, 0, 30, 0};
  EXPECT_EQ(WaitLoop(*m_lpScene), 0);
  EXPECT_EQ(m_loop.nFrame, 0);
  // Closing during the wait: nothing more is drawn, and the thread is told to quit
  // 2 seconds later.
  m_lpScene->m_bQuit = 0;
  m_loop.OnFrame = [this](int f) {
    if (f == 2) m_lpScene->m_bQuit = 1;
  };
  EXPECT_EQ(WaitLoop(*m_lpScene), 1);
  EXPECT_TRUE(m_loop.bQuitPosted);
  EXPECT_EQ(m_loop.nFrame, 2);
  EXPECT_EQ(Calls(kDrawnFrame), 2u);
  EXPECT_GE(m_loop.nNow, 2000u);
  EXPECT_LT(m_loop.nNow, 2300u);
}

// The close reaches the wait only by the quit it posts the loop's thread: the loop tells
// its stage, which waits for it, and nothing more is drawn.
TEST_F(WaitLoopTest, TheClosesQuitTellsTheStage) {
  m_lpScene->m_bQuit = 0;
  m_lpScene->m_Wait = cWaitRecord{0, 0, 0, 30, 0};
  m_loop.OnFrame = [this](int f) {
    if (f == 3) m_loop.bQuitPosted = true;
  };
  EXPECT_EQ(WaitLoop(*m_lpScene), 1);
  EXPECT_EQ(m_lpScene->m_bQuit, 1);
  EXPECT_EQ(m_loop.nFrame, 3);
  EXPECT_EQ(Calls(kDrawnFrame), 3u);
}

}  // namespace
}  // namespace play_test
