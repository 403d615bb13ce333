// The largest stage the format allows, empty: resizing to it, loading it from
// its small file, and the memory one such stage holds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/resident.h"
#include "model/stage_document.h"

namespace {

using bench_memory::cResidentProbe;

std::string StageFile() {
  static std::string path = (std::filesystem::temp_directory_path() / "korvane_bench_empty.stg4_543").string();
  return path;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Construction and destruction of the stage lie outside the measured time.
void BM_EmptyStageSetSize(benchmark::State& state) {
  double peak = 0, held = 0;
  for (auto _ : state) {
    auto st = std::make_unique<cEdStage>();
    cResidentProbe probe;
    auto t0 = std::chrono::steady_clock::now();
    st->SetSize(STAGE_MAX_SIDE, STAGE_MAX_SIDE, 0, 0);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(Seconds(t1 - t0));
    peak = probe.PeakMB();
    held = probe.HeldMB();
    benchmark::DoNotOptimize(st->m_vCharas.data());
  }
  state.counters["peak_MB"] = peak;
  state.counters["held_MB"] = held;
}
BENCHMARK(BM_EmptyStageSetSize)->UseManualTime()->Unit(benchmark::kMillisecond);

// Loads into a fresh stage each time, as the editor's first load does.
void BM_EmptyStageLoad(benchmark::State& state) {
  {
    cEdStage st;
    st.SetSize(STAGE_MAX_SIDE, STAGE_MAX_SIDE, 0, 0);
    if (!st.Save(StageFile().c_str())) state.SkipWithError("write failed");
  }
  double peak = 0, held = 0;
  for (auto _ : state) {
    auto st = std::make_unique<cEdStage>();
    cResidentProbe probe;
    auto t0 = std::chrono::steady_clock::now();
    if (!st->Load(StageFile().c_str())) state.SkipWithError("read failed");
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(Seconds(t1 - t0));
    peak = probe.PeakMB();
    held = probe.HeldMB();
    if (st->m_vBlocks.Size() != STAGE_MAX_SIDE * STAGE_MAX_SIDE) state.SkipWithError("wrong size after load");
  }
  std::error_code ec;
  state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(StageFile(), ec)) / 1024.0;
  state.counters["peak_MB"] = peak;
  state.counters["held_MB"] = held;
}
BENCHMARK(BM_EmptyStageLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
