// Counted lists of the player's files: an int32 count, then the elements. Every
// count is checked against the bytes left (and a cap, for records) before anything
// is sized by it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/checked.h"
#include "model/record.h"

template <int W>
int ReadInt32List(FILE* fp, cCheckedVector<int32_t, W>& v, const char* lpWhat) {
  int32_t n = 0;
  if (!ReadCount(fp, 4, lpWhat, &n)) return 0;
  v.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    if (!ReadInt32(fp, &v[i])) {
      ReportDataError("file ends inside the %s", lpWhat);
      return 0;
    }
  return 1;
}

template <int W>
int WriteInt32List(FILE* fp, const cCheckedVector<int32_t, W>& v) {
  if (!WriteInt32(fp, v.Size())) return 0;
  for (int32_t x : v)
    if (!WriteInt32(fp, x)) return 0;
  return 1;
}

// The list becomes nothing but fresh records, then each reads itself. nMinBytes:
// the least one stored element takes.
template <class T, int W>
int ReadCappedRecords(FILE* fp, cCheckedVector<T, W>& v, int nMinBytes, int nMax, const char* lpWhat) {
  int32_t n = 0;
  if (!ReadCount(fp, nMinBytes, lpWhat, &n)) return 0;
  if (n > nMax) {
    ReportDataError("%s count %d is above %d", lpWhat, n, nMax);
    return 0;
  }
  v.Reset(n);
  for (int32_t i = 0; i < n; ++i)
    if (!v[i].Read(fp)) return 0;
  return 1;
}
