// Counted lists that settings records store after their registered fields:
// int32 count, then the elements. Counts from the file are checked against
// the bytes left before anything is sized by them.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/checked.h"
#include "common/cstring.h"
#include "model/record.h"

typedef cCheckedVector<uint8_t> cByteList;
typedef cCheckedVector<int32_t> cIntList;
typedef cCheckedVector<cString> cStringList;

// Byte lists of flags: uint8_t for the system data, char where the
// placeable records keep their inherit flags.
int ReadByteList(FILE* fp, cByteList& v);
int ReadByteList(FILE* fp, cCheckedVector<char>& v);
// lpWhat names the list in the report of a damaged file.
int ReadIntList(FILE* fp, cIntList& v, const char* lpWhat = "int list");
// Each string: int32 length including its NUL (1 = empty), then the bytes.
int ReadStringList(FILE* fp, cStringList& v);

int WriteByteList(FILE* fp, const cByteList& v);
int WriteByteList(FILE* fp, const cCheckedVector<char>& v);
int WriteIntList(FILE* fp, const cIntList& v);
int WriteStringList(FILE* fp, cStringList& v);

// Moves elements k .. count-2 one place up; the list keeps its size and the
// last element is lost. Element k keeps its value for the caller to replace.
template <class T, int W>
void InsertKeepSize(cCheckedVector<T, W>& v, int k) {
  for (int i = v.Size() - 1; i > k; --i) v.At(i) = v.At(i - 1);
}

// InsertKeepSize, then element k = x.
template <class T, int W>
void InsertValueKeepSize(cCheckedVector<T, W>& v, int k, const T& x) {
  if (k < 0 || k >= v.Size()) return;
  InsertKeepSize(v, k);
  v.At(k) = x;
}

// Brings a list read from a file to the length the record keeps: new
// elements are new (zero, empty), surplus ones are dropped.
template <class T, int W>
void FitList(cCheckedVector<T, W>& v, int n) {
  if (v.Size() != n) v.resize(static_cast<size_t>(n));
}
