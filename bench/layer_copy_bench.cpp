// Copying the three cell layers of a populated stage of the largest size, as
// the editor's undo and range copies do, against a memcpy of as many bytes as
// the records' fixed-width fields take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/big_stage.h"
#include "model/stage_document.h"

namespace {

using bench_stage::FilledStage;

cEdStage& PopulatedMaxStage() {
  static std::unique_ptr<cEdStage> st = FilledStage(STAGE_MAX_SIDE, STAGE_MAX_SIDE);
  return *st;
}

template <class T>
size_t FixedBytes(const cCellLayer<T>& layer) {
  return layer.size() * (layer.empty() ? 0 : layer[0].Layout().nFieldBytes);
}

size_t StageFixedBytes(const cEdStage& st) {
  return FixedBytes(st.m_vBlocks) + FixedBytes(st.m_vCharas) + FixedBytes(st.m_vItems);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Arg 0: assignment into layers of the same size (an undo snapshot taken
// again); arg 1: copies made afresh and released. The memcpy goes into memory
// in the same state, each right after the copy it is measured against.
void BM_LayerCopy(benchmark::State& state) {
  cEdStage& st = PopulatedMaxStage();
  const bool bFresh = state.range(0) == 1;
  const size_t bytes = StageFixedBytes(st);
  std::vector<char> from(bytes, 1), kept(bytes);
  cCellLayer<cEdBlock> blocks(st.m_vBlocks);
  cCellLayer<cEdChara> charas(st.m_vCharas);
  cCellLayer<cEdItem> items(st.m_vItems);
  std::chrono::steady_clock::duration copy{}, plain{};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (bFresh) {
      cCellLayer<cEdBlock> b(st.m_vBlocks);
      cCellLayer<cEdChara> c(st.m_vCharas);
      cCellLayer<cEdItem> i(st.m_vItems);
      benchmark::DoNotOptimize(&b);
      benchmark::DoNotOptimize(&c);
      benchmark::DoNotOptimize(&i);
    } else {
      blocks = st.m_vBlocks;
      charas = st.m_vCharas;
      items = st.m_vItems;
      benchmark::DoNotOptimize(&blocks);
    }
    auto t1 = std::chrono::steady_clock::now();
    if (bFresh) {
      std::unique_ptr<char[]> to(new char[bytes]);
      std::memcpy(to.get(), from.data(), bytes);
      benchmark::DoNotOptimize(to.get());
    } else {
      std::memcpy(kept.data(), from.data(), bytes);
      benchmark::DoNotOptimize(&kept);
    }
    auto t2 = std::chrono::steady_clock::now();
    copy += t1 - t0;
    plain += t2 - t1;
  }
  state.counters["fixed_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["copy_over_memcpy"] = Seconds(copy) / Seconds(plain);
}
BENCHMARK(BM_LayerCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
