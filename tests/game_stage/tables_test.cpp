// The stage scene's small rules as tables: scroll clamps and limits, the automatic
// scroll, the shot check mask, lives, the clocks and block contact.
#include <gtest/gtest.h>

#include "common/frametimer.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/null/program.h"
#include "game/seam/null/recorder.h"
#include "model/system_record.h"
#include "tests/game_stage/stage_fixture.h"
#include "tests/support/test_support.h"

namespace stage_test {
namespace {

cScrollAxis Axis(double pos, int lower, int upper, int view = 640) {
  cScrollAxis a;
  cScrollLayout l;
  l.nView = view;
  a.SetLayout(l);
  a.MoveTo(pos);
  a.SetViewLimits(lower, upper);
  return a;
}

TEST(ScrollAxis, ClampKeepsTheViewInsideItsLimits) {
  struct Case {
    double pos;
    int lower, upper;
    double want;
    int flag;
  } cases[] = {
      {400, 320, 1600, 400, 0},   // inside
      {320, 320, 1600, 320, 0},   // at the lower limit with room: inside
      {100, 320, 1600, 320, 1},   // below the lower limit
      {1000, 320, 1600, 960, 1},  // far edge past the upper limit
      {960, 320, 1600, 960, 1},   // far edge exactly at the upper limit
      {500, 320, 800, 320, 1},    // a stage narrower than the view settles on the lower limit
  };
  for (const Case& c : cases) {
    // The flag the clamp leaves does not depend on the one before it.
    for (int bBefore : {0, 1}) {
      cScrollAxis a = Axis(bBefore ? -1000 : 0, 0, 100000);
      a.Clamp();
      ASSERT_EQ(bBefore != 0, a.AtLimit());
      a.SetViewLimits(c.lower, c.upper);
      a.MoveTo(c.pos);
      a.Clamp();
      EXPECT_EQ(c.want, a.Pos()) << c.pos << " " << c.lower << " " << c.upper;
      EXPECT_EQ(c.flag != 0, a.AtLimit()) << c.pos << " " << c.lower << " " << c.upper << " " << bBefore;
    }
  }
}

TEST(ScrollAxis, SetLimitsFromCellsAndSwitches) {
  struct Case {
    int low, high, useLow, useHigh;
    int lower, upper;
  } cases[] = {
      {0, 0, 0, 0, 320, 1600},       // the stage's own range
      {5, 30, 1, 1, 480, 1312},      // start + 5 x 32; start + 31 x 32
      {10, 3, 1, 1, 640, 640},       // the high cell left of the low one: raised to the lower limit
      {4, 0, 1, 0, 448, 1600},       // without the high switch the stage end stands, unchecked
      {0, -20, 0, 1, 320, 320},      // a high cell before the start is raised as well
  };
  for (const Case& c : cases) {
    cScrollAxis a;
    cScrollLayout l;
    l.nStageStart = 320;
    l.nStageEnd = 1600;
    a.SetLayout(l);
    a.SetLimits(c.low, c.high, c.useLow, c.useHigh);
    EXPECT_EQ(c.lower, a.Lower()) << c.low << "," << c.high;
    EXPECT_EQ(c.upper, a.Upper()) << c.low << "," << c.high;
  }
}

class SceneTables : public StageTest {};

TEST_F(SceneTables, AutoScrollAtGTwoAndSpeedSixtyMovesOneDotAFrame) {
  m_Stage.m_nLevel = 2;
  m_Stage.m_nScrollModeX = 1;
  m_Stage.m_nAutoScrollX = 60;
  Place(2, 12, Hero());
  Load();
  Enter();
  cScrollAxis& a = Scene().m_Scroll[0];
  EXPECT_EQ(2, Scene().Steps());
  EXPECT_DOUBLE_EQ(0.5, a.AutoSpeed());
  const double start = a.Pos();
  for (int i = 1; i <= 10; ++i) {
    Frame();
    EXPECT_DOUBLE_EQ(start + i, a.Pos()) << i;
  }
  // It runs on until the far edge meets the upper limit, then stays there, clamped.
  for (int i = 0; i < 2000; ++i) Frame();
  EXPECT_EQ(a.Upper() - 640, a.Pos());
  EXPECT_TRUE(a.AtLimit());
  EXPECT_EQ(0.0, Scene().AutoStep(0));
}

TEST_F(SceneTables, ShotCheckMaskMarksPrecisionStepsOfAFrame) {
  struct Case {
    int level, precision;
    std::vector<int> mask;
  } cases[] = {
      {10, 3, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
      {10, 4, {1, 0, 1, 0, 0, 1, 0, 1, 0, 0}},
      {10, 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {10, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {4, 3, {1, 1, 1, 0}},  // d = 1.33: 0, 1.33, 2.67 -> count 3
      {5, 2, {1, 0, 1, 0, 0}},
      {3, 5, {1, 1, 1}},
  };
  Place(2, 12, Hero());
  Load();
  for (const Case& c : cases) {
    LoadedStage.m_nShotPrecision = c.precision;
    LoadedStage.SetLevel(c.level);
    Scene().BuildShotMask();
    EXPECT_EQ(c.mask, std::vector<int>(Scene().m_vShotMask.begin(), Scene().m_vShotMask.end()))
        << c.level << "/" << c.precision;
  }
}

TEST(StageLives, UseLifeTakesOneUnlessUnlimitedOrTestPlay) {
  struct Case {
    int lives, testPlay, result, after;
  } cases[] = {{3, 0, 1, 2}, {1, 0, 1, 0}, {0, 0, 0, 0}, {-2, 0, 0, -2}, {999999, 0, 1, 999999}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    cStoryData story;
    story.m_nLife = c.lives;
    EXPECT_EQ(c.result, cStageScene::UseLife(story, c.testPlay)) << c.lives;
    EXPECT_EQ(c.after, story.m_nLife) << c.lives;
  }
}

TEST_F(SceneTables, TimeLimitCountsSecondsAndReportsZeroOnce) {
  Place(2, 12, Hero());
  Load();
  Enter();
  cStageScene& sc = Scene();
  CountFrames(0, 0);
  sc.m_Clocks.SetNoTimeLimit(true);
  sc.m_Clocks.SetTimeLeft(5);
  for (int i = 0; i < 600; ++i) EXPECT_EQ(0, sc.m_Clocks.AdvanceTimeLimit(-1));
  EXPECT_EQ(5, sc.m_Clocks.TimeLeft());

  sc.m_Clocks.SetNoTimeLimit(false);
  sc.m_Clocks.SetTimeLeft(2);
  int reports = 0, frames = 0;
  while (reports == 0 && frames < 1000) {
    reports += sc.m_Clocks.AdvanceTimeLimit(-1);
    ++frames;
  }
  EXPECT_EQ(1, reports);
  EXPECT_EQ(120, frames);  // one second every 60th frame
  EXPECT_EQ(0, sc.m_Clocks.TimeLeft());
  // A gain is cut to 999.
  sc.m_Clocks.SetTimeLeft(998);
  for (int i = 0; i < 60; ++i) sc.m_Clocks.AdvanceTimeLimit(5);
  EXPECT_EQ(999, sc.m_Clocks.TimeLeft());
}

TEST_F(SceneTables, PlayClockStopsAt99Minutes59Point99) {
  Place(2, 12, Hero());
  Load();
  cStageScene& sc = Scene();
  struct Case {
    int frames, clock;
  } cases[] = {{0, 1}, {59, 100}, {1, 3}, {359993, 599990}, {359997, 599996}, {359998, 599998}, {359999, 599999}};
  for (const Case& c : cases) {
    sc.m_Clocks.SetPlayClock(c.frames, 0);
    sc.m_Clocks.AdvancePlayClock();
    EXPECT_EQ(c.clock, sc.m_Clocks.Clock()) << c.frames;
  }
  sc.m_Clocks.SetPlayClock(7, PLAY_CLOCK_MAX);
  sc.m_Clocks.AdvancePlayClock();
  EXPECT_EQ(PLAY_CLOCK_MAX, sc.m_Clocks.Clock());
  EXPECT_EQ(7, sc.m_Clocks.FrameCount());
}

TEST_F(SceneTables, BlockContactBySideAndConditions) {
  Place(2, 12, Hero());
  Load();
  cStageCell cell;
  struct Case {
    int type, exempt, side, want;
  } cases[] = {{0, -1, 0, 0}, {1, -1, 0, 1}, {2, -1, 0, 2}, {1, 3, 3, 0}, {2, 3, 1, 2}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    cell.m_cBlockType = static_cast<int8_t>(c.type);
    cell.m_cExemptSide = static_cast<int8_t>(c.exempt);
    EXPECT_EQ(c.want, cell.GetBlockContact(Scene(), c.side)) << c.type << " " << c.exempt << " " << c.side;
  }
}

TEST_F(SceneTables, DataSoundsAreProjectSoundsAndZeroIsSilent) {
  Place(2, 12, Hero());
  Load();
  nullplatform::ResetRecorder();
  // A command's sound parameter is 32 bits; only its low 16 name the sound, so 0x10000 is none.
  for (int n : {0, 0x10000, 3, 7}) Scene().Program().ProjectSound(n);
  Scene().Program().Sound(9);
  EXPECT_EQ((std::vector<std::string>{"RequestSound(19)", "RequestSound(23)", "RequestSound(9)"}),
            nullplatform::CallsStartingWith("RequestSound"));
}

// The number is the parameter's low 16 bits, taken as they are: 0x10001 is sound 1 and
// -1 is 65535, never a system sound. A number past the table plays nothing; the report
// names it once, however often it is asked for, and nothing closes the game.
TEST(ProjectSound, TheNumberIsSixteenBitsAndOneWithNoSoundIsReportedOnce) {
  testing_support::ReportCapture report;
  nullplatform::ResetRecorder();
  nullplatform::Recorder().nSoundEntries = PROJECT_SOUND_BASE + 8;  // database sounds 1 to 7
  nullplatform::cRecordingProgram program;
  struct Case {
    int n;
    const char* lpPlayed;  // null: nothing
    const char* lpReported;
  } cases[] = {
      {1, "RequestSound(17)", nullptr},
      {7, "RequestSound(23)", nullptr},
      {0x10001, "RequestSound(17)", nullptr},
      {0x10000, nullptr, nullptr},
      {8, nullptr, "sound 8 is not in the sound database"},
      {-1, nullptr, "sound 65535 is not in the sound database"},
      {-16, nullptr, "sound 65520 is not in the sound database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const size_t nLines = report.Lines().size();
    for (int i = 0; i < 3; ++i) {
      nullplatform::Recorder().vCalls.clear();
      program.ProjectSound(c.n);
      EXPECT_EQ(nullplatform::CallsStartingWith("RequestSound"),
                c.lpPlayed ? std::vector<std::string>{c.lpPlayed} : std::vector<std::string>{});
    }
    const std::vector<std::string> lines = report.Lines();
    ASSERT_EQ(lines.size(), nLines + (c.lpReported ? 1 : 0));
    if (c.lpReported) {
      EXPECT_NE(lines.back().find(c.lpReported), std::string::npos) << lines.back();
    }
  }
  EXPECT_EQ(report.CloseCalls(), 0);
  nullplatform::ResetRecorder();
}

}  // namespace
}  // namespace stage_test
