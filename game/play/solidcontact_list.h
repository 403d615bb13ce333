// The block characters of the live character list, in list order. Every character
// asks for them several times a step, so during a simulation step the list is kept
// between changes of the live list instead of being gathered from it each time.
#pragma once

#include <vector>

class cChara;

// The characters of CharaList that are block characters, in list order. Whether each
// takes part now (present, alive) is for the caller to check.
const std::vector<cChara*>& BlockCharas();
// A block character joined or left the live list: the kept list is gathered again.
void BlockCharasChanged();

// While one lives (the simulation step), BlockCharas keeps its answer until
// BlockCharasChanged; outside it every call gathers afresh.
class cBlockCharaStep {
 public:
  cBlockCharaStep();
  ~cBlockCharaStep();
  cBlockCharaStep(const cBlockCharaStep&) = delete;
  cBlockCharaStep& operator=(const cBlockCharaStep&) = delete;
};

// Test-only: false turns the keeping off, so that every call gathers afresh.
void KeepBlockCharas(bool bKeep);
