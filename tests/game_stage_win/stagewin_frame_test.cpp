// A whole played frame of the sample with every kind of object on it, and the drawing
// benchmark of a heavy stage.
//
// Screenshots: KORVANE_SHOT=<Windows folder> writes stage_ddraw.bmp and stage_d3d.bmp
// there. Benchmark (not in the suite): --gtest_also_run_disabled_tests
// --gtest_filter='*DrawStageBench*'.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/report.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/input/input.h"
#include "game/play/objects/message.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "game/seam/graphics.h"
#include "tests/game_stage_win/stagewin_fixture.h"

using namespace stagewin;
using testing_support::ReportCapture;

namespace {

std::string BackEndParamName(const testing::TestParamInfo<int>& i) {
  return i.param == BACK_D3D ? "Direct3D" : "DirectDraw";
}

class StageFrame : public testing::TestWithParam<int> {};

TEST_P(StageFrame, APlayedFrameWithEveryKindOfObjectDrawsWithoutAnErrorLine) {
  ReportCapture report;
  cStagePlay play(GetParam(), "data\\stg4\\c01-1.stg4");
  ASSERT_EQ(play.Failure(), "");
  cStageScene& s = play.Scene();
  const int nChara = AddCharaEffects(20);
  const cQuietCheck quiet(report, play.File("EC_Frame.txt"));

  // Walk right, jump, fire twice.
  for (int i = 0; i < 16; ++i) {
    play.Frame(DIR_RIGHT, i == 4 ? BUTTON_Z : 0);
    play.Present();
  }
  for (int i = 0; i < 14; ++i) {
    play.Frame(0, i == 0 || i == 8 ? BUTTON_X : 0);
    play.Present();
  }
  ASSERT_FALSE(s.CharaList().empty());
  for (cChara& c : s.CharaList()) c.m_Effect.Start(nChara + 4 - 1, 0, 1);  // the horizontal wave, looping
  ASSERT_GT(Database.m_vEffect.Size(), 1);
  AddEffectObject(s, 1, 400, 200);
  s.Live().Messages().emplace_back(s, MSG_TEXT, "ほしのかけらを あつめよう！", 0, 0, 0, 7, 1, 2, 0, 0, 1, MSG_UNTIL_END, 0, 0, 0, 0,
                                   0);
  play.Frame();
  play.Frame();
  EXPECT_EQ(s.m_nState, STAGE_PLAYFRAME);
  EXPECT_FALSE(s.Live().Shots().empty());
  EXPECT_FALSE(s.ItemList().empty());
  EXPECT_FALSE(s.Live().Effects().empty());
  EXPECT_EQ(s.Live().Messages().size(), 1u);
  const std::vector<DWORD> px = play.ReadBackBuffer();
  ASSERT_EQ(px.size(), 640u * 480u);
  // The status window's strip is its picture, not the stage behind it.
  EXPECT_EQ(std::count(px.begin(), px.begin() + 640 * 20, 0xFF00FFu), 0);
  if (const char* lpDir = std::getenv("KORVANE_SHOT")) {
    const char* lpName = GetParam() == BACK_D3D ? "\\stage_d3d.bmp" : "\\stage_ddraw.bmp";
    EXPECT_TRUE(play.SaveBackBuffer(std::string(lpDir) + lpName));
  }
  play.Present();

  quiet.Check();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StageFrame, testing::Values(BACK_DDRAW, BACK_D3D), BackEndParamName);

class DrawStageBench : public testing::TestWithParam<int> {};

// 200 characters with looping effects, 300 shots, 50 effect objects, 4 backgrounds.
TEST_P(DrawStageBench, DISABLED_HeavyStage) {
  ReportCapture report;
  cStagePlay play(GetParam(), "data\\stg4\\c01-1.stg4", true);
  ASSERT_EQ(play.Failure(), "");
  cStageScene& s = play.Scene();
  ASSERT_EQ(MakeHeavyStage(play), "");
  double d = 0, p = 0, d0 = 0, p0 = 0;
  MeasureFrames(play, true, 30, 100, &d, &p);
  EXPECT_GE(s.Live().Shots().size(), 300u);
  EXPECT_GE(s.CharaList().Size(), 200);
  // The same stage with its characters drawn plain, to show what their effects cost.
  for (cChara& c : s.CharaList()) c.m_Effect.Stop();
  MeasureFrames(play, true, 30, 100, &d0, &p0);
  std::printf("DrawStage %s: median %.2f ms = %.2f of the 16.7 ms frame; with the present %.2f ms = %.2f\n",
              BackEndName(GetParam()), d, d / 16.7, p, p / 16.7);
  std::printf("  without character effects: %.2f ms = %.2f; with the present %.2f ms = %.2f\n", d0, d0 / 16.7, p0,
              p0 / 16.7);
  RecordProperty("draw_ms", std::to_string(d));
  RecordProperty("frame_ms", std::to_string(p));
  EXPECT_EQ(report.CloseCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, DrawStageBench, testing::Values(BACK_DDRAW, BACK_D3D), BackEndParamName);

}  // namespace
