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

// The first shot the hero fires with X.
cShot* FireHeroShot(cStagePlay& play) {
  cStageScene& s = play.Scene();
  for (int i = 0; i < 20 && s.m_Shots.empty(); ++i) {
    play.Frame(0, i % 2 ? 0 : BUTTON_X);
    play.Present();
  }
  return s.m_Shots.empty() ? nullptr : &s.m_Shots.front();
}

void AddEffectObject(cStageScene& s, int nEffect, int sx, int sy) {
  const cEdEffect& e = Database.m_vEffect.At(nEffect);
  s.m_Effects.emplace_back(nEffect, s.m_Scroll[0].m_dPos + sx, s.m_Scroll[1].m_dPos + sy, e.m_nWidth, e.m_nHeight, 0);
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
  ASSERT_FALSE(CharaList.empty());
  for (cChara& c : CharaList) c.m_Effect.Start(nChara + 4 - 1, 0, 1);  // the horizontal wave, looping
  ASSERT_GT(Database.m_vEffect.Size(), 1);
  AddEffectObject(s, 1, 400, 200);
  s.m_Messages.emplace_back(MSG_TEXT, "ほしのかけらを あつめよう！", 0, 0, 0, 7, 1, 2, 0, 0, 1, MSG_UNTIL_END, 0, 0, 0, 0,
                            0);
  play.Frame();
  play.Frame();
  EXPECT_EQ(s.m_nState, STAGE_PLAYFRAME);
  EXPECT_FALSE(s.m_Shots.empty());
  EXPECT_FALSE(ItemList.empty());
  EXPECT_FALSE(s.m_Effects.empty());
  EXPECT_EQ(s.m_Messages.size(), 1u);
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

double Ms(const LARGE_INTEGER& a, const LARGE_INTEGER& b, const LARGE_INTEGER& f) {
  return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// 200 characters with looping effects, 300 shots, 50 effect objects, 4 backgrounds.
TEST_P(DrawStageBench, DISABLED_HeavyStage) {
  ReportCapture report;
  cStagePlay play(GetParam(), "data\\stg4\\c01-1.stg4", true);
  ASSERT_EQ(play.Failure(), "");
  cStageScene& s = play.Scene();
  ASSERT_EQ(s.m_Settings.m_vBacks.Size(), 4);
  const int nChara = AddCharaEffects(10);
  cShot* lpShot = FireHeroShot(play);
  ASSERT_NE(lpShot, nullptr);
  const cShot shot = *lpShot;

  const cEdChara* lpDef = nullptr;
  for (const cEdChara& c : LoadedStage.m_vCharas)
    if (c.m_cControl == 1 && c.m_cSide != 0) lpDef = &c;
  ASSERT_NE(lpDef, nullptr);
  const cEdChara def = *lpDef;
  const int nBefore = CharaList.Size();
  for (int i = 0; i < 200; ++i) {
    cEdChara cell = def;
    cell.m_sX = static_cast<int16_t>(i % 20);
    cell.m_sY = static_cast<int16_t>(1 + (i / 20) % 12);
    CreateCharasFromCell(CharaList, cell.m_sX, cell.m_sY, s.m_nNextCharaId, cell, nullptr);
  }
  ASSERT_EQ(CharaList.Size(), nBefore + 200);
  int k = 0;
  for (cChara& c : CharaList) c.m_Effect.Start(nChara + (k++ % 16), 0, 1);
  const double x0 = s.m_Scroll[0].m_dPos, y0 = s.m_Scroll[1].m_dPos;
  for (int i = 0; i < 300; ++i) {
    s.m_Shots.push_back(shot);
    s.m_Shots.back().m_dX = x0 + 8 + (i % 30) * 20;
    s.m_Shots.back().m_dY = y0 + 40 + (i / 30) * 40;
  }
  const int nEffects = Database.m_vEffect.Size() - 1;
  ASSERT_GT(nEffects, 0);
  auto topUp = [&] {
    for (int i = static_cast<int>(s.m_Effects.size()); i < 50; ++i)
      AddEffectObject(s, 1 + i % nEffects, 16 + (i % 10) * 60, 40 + (i / 10) * 80);
  };

  // Median milliseconds of DrawStage alone and with the present, after a warm-up.
  auto measure = [&](double* lpDraw, double* lpFrame) {
    LARGE_INTEGER f, t0, t1, t2;
    QueryPerformanceFrequency(&f);
    std::vector<double> draw, frame;
    for (int i = 0; i < 130; ++i) {
      topUp();
      QueryPerformanceCounter(&t0);
      DrawStage(1, 0, 1, 0);
      QueryPerformanceCounter(&t1);
      play.Present();
      QueryPerformanceCounter(&t2);
      if (i < 30) continue;
      draw.push_back(Ms(t0, t1, f));
      frame.push_back(Ms(t0, t2, f));
    }
    *lpDraw = Median(draw);
    *lpFrame = Median(frame);
  };
  double d = 0, p = 0, d0 = 0, p0 = 0;
  measure(&d, &p);
  EXPECT_GE(s.m_Shots.size(), 300u);
  EXPECT_GE(CharaList.Size(), 200);
  // The same stage with its characters drawn plain, to show what their effects cost.
  for (cChara& c : CharaList) c.m_Effect.Stop();
  measure(&d0, &p0);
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
