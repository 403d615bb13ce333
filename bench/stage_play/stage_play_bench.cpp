// Simulated play frames per second on a 500 x 60 stage with 300 characters walking,
// turning at ledges and jumping, 10 steps a frame (level 10), 60 frames a second.
// Counters: frames per second over the frame rate (how many times faster than real
// time), and simulation steps per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "common/files.h"
#include "common/frametimer.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/null/recorder.h"
#include "game/seam/program.h"
#include "model/behaviour_vocab.h"
#include "model/stage_document.h"

namespace {

// Measures how fast the play scene runs on a stage the benchmark writes itself. SaveStage builds
// the file; cBenchStage saves it in a temporary folder, loads it into the globals, makes the scene
// from them and runs it up to play; BM_PlayFrames then drives it with scripted input. The set-up
// touches process-wide state such as the current folder and the recorder, which the destructor
// puts back.
cEdCommand Command(int nKind, int nTime) {
  cEdCommand c;
  c.m_cNumbering = CMD_NUMBERING_CHARA;
  c.m_cKind = static_cast<int8_t>(nKind);
  c.m_sTime = static_cast<int16_t>(nTime);
  c.Adjust();
  return c;
}

void SaveStage(const char* lpPath) {
  auto st = std::make_unique<cEdStage>();
  st->SetSize(500, 60, 0, 0);
  st->m_nLevel = 10;
  st->m_dGravity = 0.4;
  st->m_nFrameRate = 60;
  cEdBlock solid;
  solid.m_sGraphic = 1;
  solid.m_cBlockType = 1;
  // The bottom row is solid throughout; rows 19 and 39 have 20 solid cells, then a gap of 5.
  for (int x = 0; x < 500; ++x) {
    st->m_vBlocks[st->CellIndex(x, 59)] = solid;
    // Ledges every 25 cells to turn at.
    if (x % 25 < 20)
      for (int r : {19, 39}) st->m_vBlocks[st->CellIndex(x, r)] = solid;
  }
  cEdChara hero;
  hero.m_sGraphic = 1;
  hero.m_cControl = 0;
  hero.m_nHP = 100;
  st->m_vCharas[st->CellIndex(2, 57)] = hero;

  cEdCommand walk = Command(CMD_MOVE_GROUND, 40);
  // Relies on Adjust(), already called in Command, having provided m_pMove for this kind.
  walk.m_pMove->m_sSpeed = 20;
  cEdCommand jump = Command(CMD_JUMP, 0);
  jump.m_vParams = {0, 100, 4, 0, 4};
  cEdFlow flow;
  flow.m_cId = 1;
  flow.m_vCommands = {walk, jump};
  for (int i = 0; i < 300; ++i) {
    cEdChara c;
    c.m_sGraphic = 1;
    c.m_cControl = 1;
    c.m_cSide = 1;
    c.m_nHP = 100;
    c.m_cActiveRange = 3;  // acts anywhere on the stage
    c.m_cFacingRight = static_cast<int8_t>(i & 1);
    c.m_vFlows.push_back(flow);
    const int row = i % 3 == 0 ? 57 : i % 3 == 1 ? 37 : 17;
    // Three charas share a column, one per level, two rows above its floor: i = 7 gives column 5 +
    // 2 * 4 = 13, row 37. The last column used is 401, well inside 500.
    st->m_vCharas[st->CellIndex(5 + (i / 3) * 4, row)] = c;
  }
  st->Save(lpPath);
}

struct cBenchStage {
  std::filesystem::path dir;
  std::filesystem::path old;
  std::unique_ptr<cStageScene> scene;

  cBenchStage() {
    old = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() / "korvane_stage_play_bench";
    std::filesystem::create_directories(dir);
    // The paths below are relative, so the folder must change before they are used.
    std::filesystem::current_path(dir);
    MakeFolder("data");
    MakeFolder("data\\stg4");
    SaveStage("data\\stg4\\bench.stg4");
    // The clock gives the same value on every call, so code reading it sees no time pass.
    SetFrameClock([]() -> uint32_t { return 1; });
    nullplatform::Recorder().bKeepCalls = false;
    LoadStageFile("data\\stg4\\bench.stg4", 0, &StageStart);
    scene = std::make_unique<cStageScene>(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
    scene->m_Context.nGameMode = 2;
    // Runs the lead-in outside the measured loop. The limit of 400 keeps a scene that never
    // reaches play from hanging the program.
    for (int i = 0; i < 400 && scene->m_nState != STAGE_PLAYFRAME; ++i) scene->Run();
  }
  ~cBenchStage() {
    // The scene goes first, while the folder and globals it was made with are still there.
    scene.reset();
    SeedRandom(1);
    nullplatform::Recorder().bKeepCalls = true;
    std::filesystem::current_path(old);
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters in a destructor. The
    // current folder was left beforehand, as some systems refuse to remove it.
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_PlayFrames(benchmark::State& state) {
  cBenchStage b;
  cInput& in = Input.At(0);
  int nFrames = 0;
  for (auto _ : state) {
    // Right for frames 0 to 59, left for 60 to 119, and so on: one second of play each way.
    in.m_wDirs = (nFrames / 60) % 2 ? DIR_LEFT : DIR_RIGHT;
    in.m_wButtons = 0;
    b.scene->Run();
    ++nFrames;
  }
  state.counters["chars"] = static_cast<double>(b.scene->CharaList().Size());
  // Played seconds over measured seconds: 6,000 frames are 100 s of play, so 2 s of running gives
  // 50.
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(nFrames) / 60.0, benchmark::Counter::kIsRate);
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(nFrames) * b.scene->Steps(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayFrames)->MinTime(2.0);
// The same first 600 frames every run: for counting instructions under a profiler.
BENCHMARK(BM_PlayFrames)->Name("BM_PlayFrames600")->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
