// Writing and reading a large populated stage file, against a plain read of
// the same bytes into memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/big_stage.h"
#include "bench/resident.h"
#include "model/stage_document.h"

namespace {

using bench_stage::BenchFile;
using bench_stage::BigStage;

long FileBytes() {
  std::error_code ec;
  return static_cast<long>(std::filesystem::file_size(BenchFile(), ec));
}

void BM_StageWrite(benchmark::State& state) {
  auto st = BigStage();
  for (auto _ : state) {
    if (!st->Save(BenchFile().c_str())) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
  state.counters["file_MB"] = FileBytes() / 1e6;
}
BENCHMARK(BM_StageWrite)->Unit(benchmark::kMillisecond);

// The floor the parse is measured against: the same bytes into memory.
size_t PlainRead(std::vector<char>& buf) {
  FILE* fp = std::fopen(BenchFile().c_str(), "rb");
  size_t got = std::fread(buf.data(), 1, buf.size(), fp);
  std::fclose(fp);
  return got;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Reports, beside the parse's own rate, its time over that of a plain read of
// the file, each plain read taken right after a parse.
void BM_StageRead(benchmark::State& state) {
  BigStage()->Save(BenchFile().c_str());
  std::vector<char> buf(static_cast<size_t>(FileBytes()));
  cEdStage st;
  // What the loaded stage holds, measured on the first load into a new stage.
  double held = 0, peak = 0;
  {
    bench_memory::cResidentProbe probe;
    if (!st.Load(BenchFile().c_str())) state.SkipWithError("read failed");
    held = probe.HeldMB();
    peak = probe.PeakMB();
  }
  std::chrono::steady_clock::duration parse{}, plain{};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (!st.Load(BenchFile().c_str())) state.SkipWithError("read failed");
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainRead(buf));
    auto t2 = std::chrono::steady_clock::now();
    parse += t1 - t0;
    plain += t2 - t1;
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
  state.counters["parse_MBps"] = state.iterations() * FileBytes() / 1e6 / Seconds(parse);
  state.counters["plain_MBps"] = state.iterations() * FileBytes() / 1e6 / Seconds(plain);
  state.counters["parse_over_plain"] = Seconds(parse) / Seconds(plain);
  state.counters["held_MB"] = held;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_StageRead)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  BigStage()->Save(BenchFile().c_str());
  std::vector<char> buf(static_cast<size_t>(FileBytes()));
  for (auto _ : state) benchmark::DoNotOptimize(PlainRead(buf));
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
