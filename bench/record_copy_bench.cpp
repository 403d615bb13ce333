// Copying a chara with behaviour: two flows of three commands each.
#include <benchmark/benchmark.h>

#include "model/placeable_chara.h"

namespace {

// Builds one chara with behaviour and times copying it in two ways: into a new object each
// iteration, and over an object that lives through the whole loop.
cEdCommand Command(int kind, int time) {
  cEdCommand c;
  c.m_cNumbering = CMD_NUMBERING_CHARA;
  c.m_cKind = static_cast<int8_t>(kind);
  c.m_sTime = static_cast<int16_t>(time);
  c.Adjust();
  return c;
}

cEdChara Chara() {
  cEdFlow flow;
  flow.m_cId = 1;
  flow.m_vConds.resize(1);
  for (int k = 1; k <= 3; ++k) flow.m_vCommands.push_back(Command(k, 10 * k));
  cEdChara c;
  c.m_sGraphic = 5;
  c.m_strName.Set("てき");
  c.m_vFlows.assign(2, flow);
  return c;
}

void BM_CharaCopyConstruct(benchmark::State& state) {
  cEdChara from = Chara();
  for (auto _ : state) {
    // The copy dies at the end of each iteration, so its destruction is timed too.
    cEdChara to(from);
    benchmark::DoNotOptimize(to.m_vFlows.data());
  }
}
BENCHMARK(BM_CharaCopyConstruct);

void BM_CharaAssign(benchmark::State& state) {
  cEdChara from = Chara();
  cEdChara to;
  for (auto _ : state) {
    // From the second pass on, the target already holds two flows.
    to = from;
    benchmark::DoNotOptimize(to.m_vFlows.data());
  }
}
BENCHMARK(BM_CharaAssign);

}  // namespace

BENCHMARK_MAIN();
