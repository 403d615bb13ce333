// The large stage file read by the game's list reader, against the editor's
// grid reader and a plain read of the same bytes. Each program reads a stage
// into a fresh stage object, so both readers start from one here too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/big_stage.h"
#include "bench/resident.h"
#include "game/data/stage.h"

namespace {

using bench_stage::BenchFile;
using bench_stage::BigStage;

long FileBytes() {
  std::error_code ec;
  return static_cast<long>(std::filesystem::file_size(BenchFile(), ec));
}

size_t PlainRead(std::vector<char>& buf) {
  FILE* fp = std::fopen(BenchFile().c_str(), "rb");
  size_t got = std::fread(buf.data(), 1, buf.size(), fp);
  std::fclose(fp);
  return got;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What one load into a fresh stage holds once done, and its peak on the way.
template <class Stage>
void Measure(double& held, double& peak) {
  bench_memory::cResidentProbe probe;
  auto st = std::make_unique<Stage>();
  if (!st->Load(BenchFile().c_str())) std::fprintf(stderr, "read failed\n");
  held = probe.HeldMB();
  peak = probe.PeakMB();
}

void BM_GameStageRead(benchmark::State& state) {
  BigStage()->Save(BenchFile().c_str());
  std::vector<char> buf(static_cast<size_t>(FileBytes()));
  double gameHeld = 0, gamePeak = 0, editorHeld = 0, editorPeak = 0;
  Measure<cGameStage>(gameHeld, gamePeak);
  Measure<cEdStage>(editorHeld, editorPeak);
  std::chrono::steady_clock::duration game{}, editor{}, plain{};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto g = std::make_unique<cGameStage>();
    if (!g->Load(BenchFile().c_str())) state.SkipWithError("game read failed");
    auto t1 = std::chrono::steady_clock::now();
    auto e = std::make_unique<cEdStage>();
    if (!e->Load(BenchFile().c_str())) state.SkipWithError("editor read failed");
    auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainRead(buf));
    auto t3 = std::chrono::steady_clock::now();
    game += t1 - t0;
    editor += t2 - t1;
    plain += t3 - t2;
    state.PauseTiming();
    g.reset();
    e.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
  state.counters["game_MBps"] = state.iterations() * FileBytes() / 1e6 / Seconds(game);
  state.counters["game_over_plain"] = Seconds(game) / Seconds(plain);
  state.counters["game_over_editor"] = Seconds(game) / Seconds(editor);
  state.counters["game_held_MB"] = gameHeld;
  state.counters["game_peak_MB"] = gamePeak;
  state.counters["editor_held_MB"] = editorHeld;
  state.counters["editor_peak_MB"] = editorPeak;
}
BENCHMARK(BM_GameStageRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
