// The undo history on a 512 x 512 stage: what its entries hold and what a
// push, an undo and a redo cost, each beside one copy of the three layers
// (what one entry held when every entry was a full copy). A one-cell edit
// costs what its chunk costs; BM_PushAllWritten is a push that must compare
// every cell of the stage, the cost of the exact equality itself.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/big_stage.h"
#include "editor/core/undohistory.h"

// Live heap bytes of the process, so that what the history holds is measured,
// not estimated.
namespace {
std::atomic<long long> g_live{0};
constexpr size_t kHead = 16;
}  // namespace

void* operator new(size_t n) {
  void* p = std::malloc(n + kHead);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  g_live += static_cast<long long>(n);
  return static_cast<char*>(p) + kHead;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - kHead;
  g_live -= static_cast<long long>(*reinterpret_cast<size_t*>(base));
  std::free(base);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

enum { SIDE = 512 };

std::unique_ptr<cEdStage> Stage(bool bFilled) {
  if (bFilled) return bench_stage::FilledStage(SIDE, SIDE);
  auto st = std::make_unique<cEdStage>();
  st->SetSize(SIDE, SIDE, 0, 0);
  return st;
}

// One edit of a map tool: one cell of the block layer changes.
void Edit(cEdStage& st, int n) {
  cEdBlock& b = st.m_vBlocks[st.CellIndex((n * 37) % SIDE, (n * 11) % SIDE)];
  b.m_sGraphic = static_cast<int16_t>(1 + (b.m_sGraphic + 1) % 100);
}

struct LAYERCOPY {
  cCellLayer<cEdBlock> vBlocks;
  cCellLayer<cEdChara> vCharas;
  cCellLayer<cEdItem> vItems;
  void From(const cEdStage& st) {
    vBlocks = st.m_vBlocks;
    vCharas = st.m_vCharas;
    vItems = st.m_vItems;
  }
};

void BM_LayerCopy(benchmark::State& state) {
  auto st = Stage(state.range(0) != 0);
  LAYERCOPY copy;
  copy.From(*st);
  for (auto _ : state) {
    copy.From(*st);
    benchmark::DoNotOptimize(&copy.vBlocks);
  }
}
BENCHMARK(BM_LayerCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// count, filled
void BM_Push(benchmark::State& state) {
  auto st = Stage(state.range(1) != 0);
  cUndoHistory h;
  h.Alloc(static_cast<int>(state.range(0)), st->m_nPitch, st->m_nHeight);
  int n = 0;
  for (int i = 0; i < state.range(0); ++i, ++n) {
    h.Push(LAYER_FLAG_ALL, *st);
    Edit(*st, n);
  }
  for (auto _ : state) {
    h.Push(LAYER_FLAG_ALL, *st);
    h.ClearRedo();
    state.PauseTiming();
    Edit(*st, n++);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Push)->Args({1, 1})->Args({9, 1})->Args({9, 0})->Unit(benchmark::kMillisecond);

// count: every chunk of the three layers handed out for writing before each
// push (as a palette edit that re-inherits every cell does), so that the push
// compares the whole populated stage.
void BM_PushAllWritten(benchmark::State& state) {
  auto st = Stage(true);
  cUndoHistory h;
  h.Alloc(static_cast<int>(state.range(0)), st->m_nPitch, st->m_nHeight);
  h.Push(LAYER_FLAG_ALL, *st);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Edit(*st, n++);
    st->m_vBlocks.EachBuilt([](size_t, cEdBlock&) {});
    st->m_vCharas.EachBuilt([](size_t, cEdChara&) {});
    st->m_vItems.EachBuilt([](size_t, cEdItem&) {});
    state.ResumeTiming();
    h.Push(LAYER_FLAG_ALL, *st);
    h.ClearRedo();
  }
}
BENCHMARK(BM_PushAllWritten)->Arg(9)->Unit(benchmark::kMillisecond);

// count, filled, 0 undo / 1 redo
void BM_UndoRedo(benchmark::State& state) {
  auto st = Stage(state.range(1) != 0);
  cUndoHistory h;
  const int count = static_cast<int>(state.range(0));
  h.Alloc(count, st->m_nPitch, st->m_nHeight);
  for (int i = 0; i < count; ++i) {
    h.Push(LAYER_FLAG_ALL, *st);
    Edit(*st, i);
  }
  const bool redo = state.range(2) != 0;
  for (auto _ : state) {
    if (redo) {
      state.PauseTiming();
      h.Undo(*st);
      state.ResumeTiming();
      h.Redo(*st);
    } else {
      h.Undo(*st);
      state.PauseTiming();
      h.Redo(*st);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_UndoRedo)
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({9, 1, 0})
    ->Args({9, 1, 1})
    ->Unit(benchmark::kMillisecond);

// Bytes the history holds at count 9 with every undo entry used (flags 7,
// one edit between pushes), and with the two sides shared out (5 undo, 4
// redo), beside one copy of the three layers.
void ReportMemory(bool bFilled) {
  auto st = Stage(bFilled);
  long long before = g_live;
  {
    LAYERCOPY copy;
    copy.From(*st);
    const long long one = g_live - before;
    before = g_live;
    cUndoHistory h;
    h.Alloc(9, st->m_nPitch, st->m_nHeight);
    for (int i = 0; i < 9; ++i) {
      h.Push(LAYER_FLAG_ALL, *st);
      Edit(*st, i);
    }
    const long long full = g_live - before;
    for (int i = 0; i < 4; ++i) h.Undo(*st);
    const long long both = g_live - before;
    std::printf("%s 512 x 512: one layer copy %.1f MiB; history at count 9: undo side full %.1f MiB (%.3fx), "
                "5 undo + 4 redo %.1f MiB (%.3fx)\n",
                bFilled ? "populated" : "empty", one / 1048576.0, full / 1048576.0,
                static_cast<double>(full) / static_cast<double>(one), both / 1048576.0,
                static_cast<double>(both) / static_cast<double>(one));
  }
}

}  // namespace

int main(int argc, char** argv) {
  ReportMemory(false);
  ReportMemory(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
