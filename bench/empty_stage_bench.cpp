// The largest stage the format allows, empty: resizing to it, loading it from
// its small file, and the memory one such stage holds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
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

// The floor: writing as many bytes as the stage's layers hold into memory fresh
// from the system, as the layers of a new stage are. Non-zero bytes, so that the
// write cannot become a request for zeroed pages.
double FreshWriteSeconds(const cEdStage& st) {
  size_t bytes = static_cast<size_t>(st.CellCount()) * (sizeof(cEdBlock) + sizeof(cEdChara) + sizeof(cEdItem));
  cResidentProbe settle;
  auto t0 = std::chrono::steady_clock::now();
  std::unique_ptr<char[]> to(new char[bytes]);
  std::memset(to.get(), 1, bytes);
  benchmark::DoNotOptimize(to.get());
  auto t1 = std::chrono::steady_clock::now();
  return Seconds(t1 - t0);
}

// The same bytes written again into memory already in use: what is left once
// the system has handed out and mapped the pages.
double WarmWriteSeconds(const cEdStage& st) {
  size_t bytes = static_cast<size_t>(st.CellCount()) * (sizeof(cEdBlock) + sizeof(cEdChara) + sizeof(cEdItem));
  std::unique_ptr<char[]> to(new char[bytes]);
  std::memset(to.get(), 2, bytes);
  benchmark::DoNotOptimize(to.get());
  auto t0 = std::chrono::steady_clock::now();
  std::memset(to.get(), 1, bytes);
  benchmark::DoNotOptimize(to.get());
  auto t1 = std::chrono::steady_clock::now();
  return Seconds(t1 - t0);
}

// Construction and destruction of the stage lie outside the measured time.
void BM_EmptyStageSetSize(benchmark::State& state) {
  double peak = 0, held = 0, made = 0, floor = 0, warm = 0;
  for (auto _ : state) {
    auto st = std::make_unique<cEdStage>();
    cResidentProbe probe;
    auto t0 = std::chrono::steady_clock::now();
    st->SetSize(STAGE_MAX_SIDE, STAGE_MAX_SIDE, 0, 0);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(Seconds(t1 - t0));
    peak = probe.PeakMB();
    held = probe.HeldMB();
    benchmark::DoNotOptimize(&st->m_vCharas);
    made += Seconds(t1 - t0);
    floor += FreshWriteSeconds(*st);
    warm += WarmWriteSeconds(*st);
  }
  state.counters["over_warm_write"] = made / warm;
  state.counters["peak_MB"] = peak;
  state.counters["held_MB"] = held;
  state.counters["over_fresh_write"] = made / floor;
}
BENCHMARK(BM_EmptyStageSetSize)->UseManualTime()->Unit(benchmark::kMillisecond);

// Loads into a fresh stage each time, as the editor's first load does.
void BM_EmptyStageLoad(benchmark::State& state) {
  {
    cEdStage st;
    st.SetSize(STAGE_MAX_SIDE, STAGE_MAX_SIDE, 0, 0);
    if (!st.Save(StageFile().c_str())) state.SkipWithError("write failed");
  }
  double peak = 0, held = 0, loaded = 0, floor = 0, warm = 0;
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
    loaded += Seconds(t1 - t0);
    floor += FreshWriteSeconds(*st);
    warm += WarmWriteSeconds(*st);
  }
  state.counters["over_warm_write"] = loaded / warm;
  state.counters["over_fresh_write"] = loaded / floor;
  std::error_code ec;
  state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(StageFile(), ec)) / 1024.0;
  state.counters["peak_MB"] = peak;
  state.counters["held_MB"] = held;
}
BENCHMARK(BM_EmptyStageLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
