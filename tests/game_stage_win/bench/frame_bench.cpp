// Frames of the sample drawn under Wine on both back ends: DrawStage and the present,
// median of 100 frames after a warm-up, as a share of the 16.7 ms frame. Two stages:
// the heavy one (200 characters each running one of the sixteen effects, 300 shots,
// 50 effect objects, 4 backgrounds) and the sample's first stage as it is entered.
// Run by hand: scripts/wine-run build/win64/tests/game_stage_win/bench/frame_bench.exe
//   [ddraw|d3d] [heavy|first] [rounds]
// Rounds alternate the back ends in one sitting; each line is one measurement.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/report.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/input/input.h"
#include "game/play/objects/spawn.h"
#include "game/play/scene/liveobjects.h"
#include "tests/game_stage_win/stagewin_fixture.h"

using namespace stagewin;

namespace {

const double kFrameMs = 16.7;
const int kWarmUp = 30, kFrames = 100;

double BenchMs(const LARGE_INTEGER& a, const LARGE_INTEGER& b, const LARGE_INTEGER& f) {
  return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

double BenchMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BenchEffectObject(cStageScene& s, int nEffect, int sx, int sy) {
  const cEdEffect& e = Database.m_vEffect.At(nEffect);
  s.m_Effects.emplace_back(nEffect, s.m_Scroll[0].m_dPos + sx, s.m_Scroll[1].m_dPos + sy, e.m_nWidth, e.m_nHeight, 0);
}

// The heavy stage on top of the entered one; empty when made, else what is missing.
std::string MakeHeavy(cStagePlay& play) {
  cStageScene& s = play.Scene();
  if (s.m_Settings.m_vBacks.Size() != 4) return "not four backgrounds";
  const int nChara = AddCharaEffects(10);
  for (int i = 0; i < 20 && s.m_Shots.empty(); ++i) {
    play.Frame(0, i % 2 ? 0 : BUTTON_X);
    play.Present();
  }
  if (s.m_Shots.empty()) return "the hero fires no shot";
  const cShot shot = s.m_Shots.front();
  const cEdChara* lpDef = nullptr;
  for (const cEdChara& c : LoadedStage.m_vCharas)
    if (c.m_cControl == 1 && c.m_cSide != 0) lpDef = &c;
  if (!lpDef) return "no enemy character to copy";
  const cEdChara def = *lpDef;
  for (int i = 0; i < 200; ++i) {
    cEdChara cell = def;
    cell.m_sX = static_cast<int16_t>(i % 20);
    cell.m_sY = static_cast<int16_t>(1 + (i / 20) % 12);
    CreateCharasFromCell(CharaList, cell.m_sX, cell.m_sY, s.m_nNextCharaId, cell, nullptr);
  }
  int k = 0;
  for (cChara& c : CharaList) c.m_Effect.Start(nChara + (k++ % 16), 0, 1);
  const double x0 = s.m_Scroll[0].m_dPos, y0 = s.m_Scroll[1].m_dPos;
  for (int i = 0; i < 300; ++i) {
    s.m_Shots.push_back(shot);
    s.m_Shots.back().m_dX = x0 + 8 + (i % 30) * 20;
    s.m_Shots.back().m_dY = y0 + 40 + (i / 30) * 40;
  }
  if (Database.m_vEffect.Size() < 2) return "no effect object";
  return "";
}

// Median milliseconds of DrawStage alone and with the present.
void Measure(cStagePlay& play, bool bHeavy, double* lpDraw, double* lpFrame) {
  cStageScene& s = play.Scene();
  const int nEffects = Database.m_vEffect.Size() - 1;
  LARGE_INTEGER f, t0, t1, t2;
  QueryPerformanceFrequency(&f);
  std::vector<double> draw, frame;
  for (int i = 0; i < kWarmUp + kFrames; ++i) {
    if (bHeavy)
      for (int n = static_cast<int>(s.m_Effects.size()); n < 50; ++n)
        BenchEffectObject(s, 1 + n % nEffects, 16 + (n % 10) * 60, 40 + (n / 10) * 80);
    QueryPerformanceCounter(&t0);
    DrawStage(1, 0, 1, 0);
    QueryPerformanceCounter(&t1);
    play.Present();
    QueryPerformanceCounter(&t2);
    if (i < kWarmUp) continue;
    draw.push_back(BenchMs(t0, t1, f));
    frame.push_back(BenchMs(t0, t2, f));
  }
  *lpDraw = BenchMedian(draw);
  *lpFrame = BenchMedian(frame);
}

bool RunOne(int nBackEnd, bool bHeavy) {
  cStagePlay play(nBackEnd, "data\\stg4\\c01-1.stg4", bHeavy);
  if (!play.Failure().empty()) {
    std::printf("%s: %s\n", BackEndName(nBackEnd), play.Failure().c_str());
    return false;
  }
  if (bHeavy) {
    const std::string why = MakeHeavy(play);
    if (!why.empty()) {
      std::printf("%s heavy stage: %s\n", BackEndName(nBackEnd), why.c_str());
      return false;
    }
  }
  double d = 0, p = 0;
  Measure(play, bHeavy, &d, &p);
  std::printf("%-10s %-5s DrawStage %7.2f ms = %5.2f frame; with the present %7.2f ms = %5.2f frame\n",
              BackEndName(nBackEnd), bHeavy ? "heavy" : "first", d, d / kFrameMs, p, p / kFrameMs);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> backs = {BACK_DDRAW, BACK_D3D};
  std::vector<bool> stages = {true, false};
  int nRounds = 1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "ddraw")) backs = {BACK_DDRAW};
    else if (!std::strcmp(argv[i], "d3d")) backs = {BACK_D3D};
    else if (!std::strcmp(argv[i], "heavy")) stages = {true};
    else if (!std::strcmp(argv[i], "first")) stages = {false};
    else nRounds = std::max(1, std::atoi(argv[i]));
  }
  testing_support::ReportCapture report;
  bool bOk = true;
  for (int r = 0; r < nRounds; ++r)
    for (bool bHeavy : stages)
      for (int b : backs) bOk = RunOne(b, bHeavy) && bOk;
  if (report.CloseCalls() != 0) {
    std::printf("the game asked to close\n");
    bOk = false;
  }
  return bOk ? 0 : 1;
}
