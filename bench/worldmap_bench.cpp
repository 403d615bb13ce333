// The world-map editor's undo snapshot on the largest map the settings allow
// (200 x 150) with 500 placed events of two pages: one push (the copy of the
// grid and of every event) and one undo, beside the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include "editor/core/worldmapedit.h"

namespace {

enum { WM_BENCH_EVENTS = 500 };

void FillMap(cEdWorldMap& map) {
  map.SetSize(200, 150);
  for (int y = 0; y < map.m_nHeight; ++y)
    for (int x = 0; x < map.m_nWidth; ++x) map.Chip(x, y) = (x * 7 + y) % 10;
  for (int i = 0; i < WM_BENCH_EVENTS; ++i) {
    cEdWorldEvent ev;
    ev.m_strName.Set("event");
    ev.m_vEntries.resize(2);
    ev.m_vEntries.At(1).m_strStage.Set("data\\stg4\\stage.stg4_543");
    map.SetEvent(ev, i % 200, (i / 200) * 7);
  }
}

void BM_WorldMapPushSnapshot(benchmark::State& state) {
  cEdWorldMap map;
  FillMap(map);
  cWorldMapEdit edit;
  for (auto _ : state) {
    edit.PushUndo(map.m_vnGrid, map.m_vEvents);
    benchmark::DoNotOptimize(edit.m_UndoChips.back().data());
  }
  state.counters["events"] = map.m_vEvents.Size();
  state.counters["bytes"] = static_cast<double>(cWorldMapEdit::SnapshotSize(map.m_vnGrid, map.m_vEvents));
}
BENCHMARK(BM_WorldMapPushSnapshot)->Unit(benchmark::kMicrosecond);

void BM_WorldMapUndo(benchmark::State& state) {
  cEdWorldMap map;
  FillMap(map);
  cWorldMapEdit edit;
  for (auto _ : state) {
    state.PauseTiming();
    edit.PushUndo(map.m_vnGrid, map.m_vEvents);
    state.ResumeTiming();
    edit.Undo(map.m_vnGrid, map.m_vEvents);
  }
}
BENCHMARK(BM_WorldMapUndo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
