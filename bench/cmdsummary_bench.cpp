// The flow page's command list redrawn after a keystroke: the rows of a 999-command flow
// of every kind, as a share of one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>

#include "editor/core/cmdsummary.h"
#include "model/database_set.h"
#include "model/palette_common.h"
#include "model/stage_document.h"

namespace {

// Kinds 1..36 in turn, each with the parameters and parts its kind carries and values
// that reach into the databases, palettes and names.
cCheckedVector<cEdCommand> MixedFlow() {
  cCheckedVector<cEdCommand> flow;
  for (int i = 0; i < 999; ++i) {
    cEdCommand c;
    c.m_cNumbering = CMD_NUMBERING_CHARA;
    c.m_cKind = static_cast<int8_t>(1 + i % 36);
    c.m_sTime = static_cast<int16_t>(i % 100);
    c.m_bParallel = static_cast<int8_t>(i % 2);
    c.m_strText = "hp = hp + 10";
    c.Adjust();
    for (int p = 0; p < c.m_vParams.Size(); ++p) c.m_vParams.At(p) = p % 2;
    if (c.m_cKind == CMD_STATUS_OP) c.m_vParams.At(0) = 1, c.m_vParams.At(2) = 1 + i % 255, c.m_vParams.At(6) = 3;
    if (c.m_pMove) c.m_pMove->m_cTimeMode = static_cast<int8_t>(i % 3);
    flow.push_back(c);
  }
  return flow;
}

void BM_CommandRowsOfAFlow(benchmark::State& state) {
  cDatabaseSet db;
  cEdCommonPalette common;
  common.Init();
  cEdStage stage;
  cVarNameList names;
  names.resize(256);
  for (int i = 0; i < names.Size(); ++i) names.At(i).m_strName.Format("変数%d", i);
  const CMDTEXTCONTEXT ctx = MakeCmdTextContext(db, common, stage, names);
  const cCheckedVector<cEdCommand> flow = MixedFlow();
  cString row;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int i = 0; i < flow.Size(); ++i) {
      CommandRowText(&row, flow.At(i), CMDTEXT_FLOW_LIST, ctx);
      benchmark::DoNotOptimize(row.GetStr());
    }
  }
  // Wall time of one redraw over 16.7 ms.
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["frame_share"] = spent.count() / static_cast<double>(state.iterations()) / 0.0167;
}
BENCHMARK(BM_CommandRowsOfAFlow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
