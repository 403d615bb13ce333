// The frame driver's pacing, restore, frame rate text and present on the null back end.
#include "tests/game_app/app_fixture.h"

namespace app_test {
namespace {

using Calls = std::vector<std::string>;
using nullplatform::Recorder;

Calls PresentCalls() {
  Calls out;
  for (const auto& c : Recorder().vCalls)
    if (c.rfind("DDPresent", 0) == 0 || c.rfind("DDBlt", 0) == 0 || c.rfind("DDFlip", 0) == 0 ||
        c.rfind("RequestDeviceReset", 0) == 0)
      out.push_back(c);
  return out;
}

TEST_F(AppTest, PresentByBackEndWindowPacingAndStageSpeed) {
  UseTestScenes({SCENE_TITLE, SCENE_STAGE});
  struct Case {
    int nBackEnd, nWindowMode, bTimerPaced, nRunning, nFrameRate;
    bool bPresentOk;
    Calls calls;
  } cases[] = {
      {1, 0, 0, SCENE_TITLE, 60, true, {"DDPresent()"}},
      {1, 1, 1, SCENE_STAGE, 90, false, {"DDPresent()", "RequestDeviceReset()"}},
      {0, 1, 0, SCENE_TITLE, 60, true, {"DDBltToClient(1)"}},
      {0, 1, 0, SCENE_STAGE, 60, true, {"DDBltToClient(1)"}},
      {0, 1, 0, SCENE_STAGE, 61, true, {"DDBltToClient(0)"}},
      {0, 1, 0, SCENE_TITLE, 61, true, {"DDBltToClient(1)"}},  // only a running stage catches up
      {0, 0, 0, SCENE_TITLE, 60, true, {"DDFlip()"}},
      {0, 0, 1, SCENE_TITLE, 60, true, {"DDBltFast(primary,0,0,640,480,back,0,0,0)"}},
      {0, 0, 0, SCENE_STAGE, 75, true, {"DDBltFast(primary,0,0,640,480,back,0,0,0)"}},
  };
  for (const auto& c : cases) {
    Recorder().Display = DDDISPLAYINFO{c.nBackEnd, 32, c.nWindowMode, 0};
    Recorder().bPresentOk = c.bPresentOk;
    DisplayState.bTimerPaced = c.bTimerPaced;
    SceneManager.m_nRunning = c.nRunning;
    SceneManager.m_nFrameRate = c.nFrameRate;
    SceneManager.SwitchScene(c.nRunning);
    Recorder().vCalls.clear();
    SceneManager.Present();
    EXPECT_EQ(c.calls, PresentCalls()) << c.nBackEnd << c.nWindowMode << c.bTimerPaced << " kind " << c.nRunning
                                       << " rate " << c.nFrameRate;
  }
}

std::vector<std::string> RestoreLog;
bool RestoreChara() {
  RestoreLog.push_back("chara");
  return true;
}
bool RestoreEffectsFails() {
  RestoreLog.push_back("effects");
  return false;
}
bool RestoreScenes() {
  RestoreLog.push_back("scenes");
  return true;
}

TEST_F(AppTest, RestoreBringsBackTheListsInOrderUntilOneFails) {
  SurfaceRestorers[RESTORE_CHARA_BITMAPS] = RestoreChara;
  SurfaceRestorers[RESTORE_SCENES] = RestoreScenes;
  struct Case {
    int nBackEnd;
    bool bLost, bRestoreOk, bEffectsFail;
    bool bResult;
    std::vector<std::string> log;
    bool bRestoreCalled;
  } cases[] = {
      {1, true, true, false, true, {}, false},  // Direct3D resets on the main thread instead
      {0, false, true, false, true, {}, false},
      {0, true, true, false, true, {"chara", "scenes"}, true},
      {0, true, true, true, false, {"chara", "effects"}, true},
      {0, true, false, false, false, {}, true},
  };
  for (const auto& c : cases) {
    RestoreLog.clear();
    Recorder().vCalls.clear();
    Recorder().Display = DDDISPLAYINFO{c.nBackEnd, 16, 0, 1};
    Recorder().bPrimaryLost = c.bLost;
    Recorder().bRestoreOk = c.bRestoreOk;
    SurfaceRestorers[RESTORE_EFFECTS] = c.bEffectsFail ? RestoreEffectsFails : nullptr;
    EXPECT_EQ(c.bResult, SceneManager.RestoreSurfaces());
    EXPECT_EQ(c.log, RestoreLog);
    EXPECT_EQ(c.bRestoreCalled, !nullplatform::CallsStartingWith("DDRestore").empty());
  }
}

TEST_F(AppTest, UnrestoredDisplayEndsTheFrameBeforeAnythingRuns) {
  UseTestScenes({SCENE_TITLE});
  Recorder().Display = DDDISPLAYINFO{0, 32, 1, 0};
  Recorder().bPrimaryLost = true;
  Recorder().bRestoreOk = false;
  EXPECT_EQ(0, SceneManager.Frame());
  EXPECT_TRUE(SceneLog.empty());
  EXPECT_TRUE(PresentCalls().empty());
}

TEST_F(AppTest, WaitFramePacesByTheFrameRateOnEveryBackEnd) {
  struct Case {
    int nBackEnd, nVSync, nRate;
    int nPaced;  // milliseconds between two frames
  } cases[] = {{0, 0, 60, 16}, {0, 1, 60, 16}, {1, 0, 60, 16}, {1, 1, 60, 16}, {0, 0, 30, 33}, {1, 1, 30, 33}};
  for (const auto& c : cases) {
    ResetFrameTimer();
    Recorder().Display = DDDISPLAYINFO{c.nBackEnd, 32, 1, c.nVSync};
    SceneManager.m_nFrameRate = c.nRate;
    WaitFrame();
    const uint32_t dwFirstDue = GetFrameTimer().dwNextFrame;
    WaitFrame();
    EXPECT_EQ(static_cast<uint32_t>(c.nPaced), GetFrameTimer().dwNextFrame - dwFirstDue)
        << c.nBackEnd << c.nVSync << " rate " << c.nRate;
  }
}

// Game time counts frames, so a second of the test clock must hold the frame rate's
// frames, whether the present waits for a blank of that rate or returns at once (a
// display without a blank, with vertical sync asked for all the same).
TEST_F(AppTest, FramesKeepTheRateWhetherOrNotThePresentWaitsForABlank) {
  UseTestScenes({SCENE_TITLE});
  struct Case {
    const char* lpWhat;
    int nBackEnd, nVSync;
    uint32_t dwPresent;  // what each frame's present (here its work) waits
    uint32_t dwTick;     // what each clock read takes
    int nAtLeast, nAtMost;  // the timer's whole milliseconds make 60 a second 62.5
  } cases[] = {
      {"Direct3D, no blank", 1, 1, 0, 1, 55, 64},
      {"Direct3D, a 60 Hz blank: the timer adds nothing", 1, 1, 17, 0, 58, 59},
      {"Direct3D, no vertical sync", 1, 0, 0, 1, 55, 64},
      {"DirectDraw window", 0, 0, 0, 1, 55, 64},
  };
  for (const auto& c : cases) {
    ResetFrameTimer();
    Recorder().Display = DDDISPLAYINFO{c.nBackEnd, 32, 1, c.nVSync};
    SceneManager.m_nRunning = SCENE_TITLE;
    SceneManager.m_nFrameRate = 60;
    Scripts[SCENE_TITLE].dwWork = c.dwPresent;
    ClockTick = c.dwTick;
    const uint32_t dwEnd = ClockNow + 1000;
    int nFrames = 0;
    while (ClockNow < dwEnd && nFrames < 5000) {
      SceneManager.Frame();
      ++nFrames;
    }
    EXPECT_GE(nFrames, c.nAtLeast) << c.lpWhat;
    EXPECT_LE(nFrames, c.nAtMost) << c.lpWhat;
  }
}

TEST_F(AppTest, FrameRateTextShowsLastSecondAndAnAverageRenewedEvery16Frames) {
  UseTestScenes({SCENE_TITLE});
  SystemIni.nShowFps = 1;
  SceneManager.m_nFrameRate = 0;  // no pacing: the test clock moves only by the scene's work
  ClockTick = 0;
  std::vector<std::string> texts;
  for (int frame = 1; frame <= 32; ++frame) {
    Scripts[SCENE_TITLE].dwWork = frame <= 16 ? 40 : 60;
    Recorder().vCalls.clear();
    SceneManager.Frame();
    auto drawn = nullplatform::CallsStartingWith("FontDrawWindowF");
    ASSERT_EQ(1u, drawn.size());
    texts.push_back(drawn[0]);
  }
  const std::string at = "FontDrawWindowF(1,back,495,463,0,0,";
  EXPECT_EQ(at + "FPS 0( 0))", texts[14]);
  EXPECT_EQ(at + "FPS 0(40))", texts[15]);
  EXPECT_EQ(at + "FPS 0(40))", texts[21]);
  EXPECT_EQ(at + "FPS22(40))", texts[22]);  // the first whole second held 22 frames
  EXPECT_EQ(at + "FPS22(40))", texts[30]);
  EXPECT_EQ(at + "FPS22(60))", texts[31]);
  EXPECT_EQ(22, SceneManager.m_nLastSecondFrames);
}

// The shown time is the work after the last pacing of the frame: a frame that ran a loop
// of its own (the stage's pause) does not count the loop's time.
TEST_F(AppTest, AFrameThatRanALoopOfItsOwnShowsTheWorkAfterIt) {
  UseTestScenes({SCENE_TITLE});
  SystemIni.nShowFps = 1;
  SceneManager.m_nFrameRate = 0;
  ClockTick = 0;
  Scripts[SCENE_TITLE].dwOwnLoop = 5000;
  Scripts[SCENE_TITLE].dwWork = 40;
  std::string last;
  for (int frame = 1; frame <= 16; ++frame) {
    Recorder().vCalls.clear();
    SceneManager.Frame();
    auto drawn = nullplatform::CallsStartingWith("FontDrawWindowF");
    ASSERT_EQ(1u, drawn.size());
    last = drawn[0];
  }
  EXPECT_EQ("FontDrawWindowF(1,back,495,463,0,0,FPS 0(40))", last);
}

TEST_F(AppTest, NoFrameRateTextWhenItIsOff) {
  UseTestScenes({SCENE_TITLE});
  Frames(20);
  EXPECT_TRUE(nullplatform::CallsStartingWith("FontDrawWindowF").empty());
  EXPECT_EQ(0, SceneManager.m_nFrameTimePos);
}

}  // namespace
}  // namespace app_test
