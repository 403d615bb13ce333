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

template <class T, int W>
size_t FixedBytes(const cCheckedVector<T, W>& layer) {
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
  cCheckedVector<cEdBlock> blocks(st.m_vBlocks);
  cCheckedVector<cEdChara> charas(st.m_vCharas);
  cCheckedVector<cEdItem> items(st.m_vItems);
  std::chrono::steady_clock::duration copy{}, plain{};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (bFresh) {
      cCheckedVector<cEdBlock> b(st.m_vBlocks);
      cCheckedVector<cEdChara> c(st.m_vCharas);
      cCheckedVector<cEdItem> i(st.m_vItems);
      benchmark::DoNotOptimize(b.data());
      benchmark::DoNotOptimize(c.data());
      benchmark::DoNotOptimize(i.data());
    } else {
      blocks = st.m_vBlocks;
      charas = st.m_vCharas;
      items = st.m_vItems;
      benchmark::DoNotOptimize(blocks.data());
    }
    auto t1 = std::chrono::steady_clock::now();
    if (bFresh) {
      std::unique_ptr<char[]> to(new char[bytes]);
      std::memcpy(to.get(), from.data(), bytes);
      benchmark::DoNotOptimize(to.get());
    } else {
      std::memcpy(kept.data(), from.data(), bytes);
      benchmark::DoNotOptimize(kept.data());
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
