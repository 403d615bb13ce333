// 2,000 live shots of mixed kinds (straight, aimed, homing, wave, wide) on a stage with
// blocks, stepped for one drawn frame at 4 steps a frame by the play step's shot pass. The
// "frame_share" counter is the time of that frame as a fraction of 16.7 ms.
#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "game/data/stage.h"
#include "game/play/move/shot.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagescene.h"
#include "model/stage_settings.h"
#include "model/system_record.h"

namespace {

// Builds a play scene in code, launches 2,000 shots into a prepared list, then times one frame of
// shot steps on a fresh copy of that list per iteration. The set-up order matters: scroll axes and
// grid come first, then the hero and eight charas, and last the shots, whose launch takes the
// scene and the shooting chara.
const int kCols = 100, kRows = 40, kShift = 7;

void Place(cCharaBase& c, double x, double y) {
  c.m_nDrawW = c.m_nDrawH = c.m_nWidth = c.m_nHeight = 32;
  c.m_dX = x;
  c.m_dY = y;
  c.UpdateScreenRect(*StageScene);
}

// The flag is true on the first step of the frame only: with 4 steps it goes true, false, false,
// false.
void RunFrame(ShotList& list, cStageScene& sc) {
  for (int step = 0; step < sc.Steps(); ++step) StepShots(sc, list, step == 0);
}

void BM_ShotFrame(benchmark::State& state) {
  cEdStageSettings settings;
  settings.InitSettings();
  settings.m_dGravity = 0.4;
  settings.SetLevel(4);
  // The same shift goes to the grid's Build below, so keep the two equal. 1 << 7 = 128 is the
  // first power of two that covers 100 columns.
  settings.m_nPitchShift = kShift;
  settings.m_HeroShotShot = settings.m_EnemyShotShot = {16, 16};
  settings.m_HeroShotChara = settings.m_EnemyShotChara = {12, 12};
  cEdSystem system;
  std::vector<int32_t> vars(256);
  cStageScene scene(settings, system, vars, Program());
  const int cells[2] = {kCols, kRows}, views[2] = {640, 480};
  for (int i = 0; i < 2; ++i) {
    cScrollAxis& a = scene.m_Scroll[i];
    cScrollLayout l;
    l.nView = views[i];
    l.nOuter = l.nStageEnd = cells[i] * 32;
    a.SetLayout(l);
    a.SetLimits(0, 0, 0, 0);
    // Centres the 640 x 480 view on the hero at (1280, 400): 960 + 320 and 160 + 240.
    a.MoveTo(i == 0 ? 960 : 160);
  }
  // Columns of blocks every eighth column, with gaps; the hero's side passes them.
  if (!scene.m_Grid.Build(cGameStage(), kCols, kShift, kRows)) {
    state.SkipWithError("the grid could not be made");
    return;
  }
  for (int c = 0; c < kCols; c += 8)
    for (int r = 0; r < kRows; ++r) {
      // Rows 0, 5, ... 35 stay open, so each of the 13 columns has 32 blocks, 416 in all.
      if (r % 5 == 0) continue;
      cStageCell& cell = scene.m_Grid.Cell(scene.m_Grid.Index(c, r));
      cell.m_cBlockType = 1;
      cell.m_cExemptSide = 0;
    }

  SeedRandom(1);
  cEdChara def;
  def.m_nHP = 10;
  scene.Player().emplace_back();
  scene.Player().At(0).Setup(scene, 1, def, 1280, 400);
  Place(scene.Player().At(0), 1280, 400);
  def.m_cControl = 1;
  for (int i = 0; i < 8; ++i) {
    scene.CharaList().emplace_back();
    cChara& c = scene.CharaList().back();
    c.Setup(scene, 10 + i, def, nullptr, 1000 + 60 * i, 300, 0);
    Place(c, 1000 + 60 * i, 300 + 20 * i);
    c.m_nFaction = 2;
    c.m_bPresent = c.m_bOnScreen = 1;
    scene.Live().JoinFaction(c, 2);
  }
  cChara& user = scene.CharaList().front();
  user.m_nOperation = 1;
  user.m_nFaction = 1;
  user.SetTarget(&*std::next(scene.CharaList().begin(), 3));

  // Straight, aimed at the hero, homing on the hero and the target, wave, and wide.
  const int kinds[6][3] = {{0, 0, 1}, {1, 2, 1}, {4, 1, 1}, {6, 1, 1}, {8, 0, 1}, {0, 0, 3}};
  ShotList prepared;
  for (int i = 0; i < 2000; ++i) {
    // The kinds take turns, so neighbours in the list differ; the columns are movement, its first
    // parameter and enlargement.
    const int* k = kinds[i % 6];
    cEdShot rec;
    rec.m_sSpeed = static_cast<int16_t>(20 + i % 30);
    rec.m_cMovement = static_cast<int8_t>(k[0]);
    rec.m_sMovementParam[0] = static_cast<int16_t>(k[1]);
    rec.m_sMovementParam[1] = 50;
    if (k[0] == 8) rec.m_sMovementParam[1] = 12;
    rec.m_cEnlargement = static_cast<int8_t>(k[2]);
    rec.m_bSameFaction = 1;
    SHOTLAUNCH l;
    // Record speeds are in tenths: 20 to 49 become 2.0 to 4.9.
    l.dSpeed = rec.m_sSpeed * 0.1;
    l.dVX = (i & 1) ? l.dSpeed : -l.dSpeed;
    l.dVY = (i % 7 - 3) * 0.2;
    // 37 shares no factor with 1000, nor 53 with 700, so a pair of coordinates comes back only
    // after 7,000 shots and no two of the 2,000 start at the same point.
    l.nCurX = 700 + (i * 37) % 1000;
    l.nCurY = 200 + (i * 53) % 700;
    cShot s;
    s.Launch(scene, i, user, CMD_SHOT, rec, l);
    // Only movement 6, which homes on the target, keeps what Launch gave it.
    if (k[0] != 6) s.ClearTarget();
    prepared.push_back(s);
  }
  size_t nLive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Stepping changes the list, so each iteration needs its own copy; copying and clearing stay
    // outside the measured time.
    ShotList list = prepared;
    state.ResumeTiming();
    RunFrame(list, scene);
    nLive = list.size();
    state.PauseTiming();
    list.clear();
    state.ResumeTiming();
  }
  state.counters["frame_share"] =
      benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["shots_left"] = static_cast<double>(nLive);
  // Leaves the random generator in a known state for whatever runs next.
  SeedRandom(1);
}
BENCHMARK(BM_ShotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
