// Equality of record vectors: same length and pairwise equal records.
#pragma once

#include "common/checked.h"

template <class T, int W>
bool RecordVectorsEqual(const cCheckedVector<T, W>& a, const cCheckedVector<T, W>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
