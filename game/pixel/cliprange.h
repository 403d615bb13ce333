// The part of a run of offsets 0..n-1 whose positions base + k fall inside 0..limit-1.
#pragma once

#include <algorithm>

struct CLIPRANGE {
  int nFirst, nEnd;  // offsets nFirst..nEnd-1; empty when nEnd <= nFirst
  bool Empty() const { return nEnd <= nFirst; }
};

inline CLIPRANGE ClipRange(long long nBase, long long n, long long nLimit) {
  const long long first = std::max<long long>(0, -nBase);
  const long long end = std::min<long long>(n, nLimit - nBase);
  if (end <= first) return {0, 0};
  return {static_cast<int>(first), static_cast<int>(end)};
}

inline CLIPRANGE Intersect(CLIPRANGE a, CLIPRANGE b) {
  const CLIPRANGE r = {std::max(a.nFirst, b.nFirst), std::min(a.nEnd, b.nEnd)};
  return r.Empty() ? CLIPRANGE{0, 0} : r;
}
