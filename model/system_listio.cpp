/*
 * Reads and writes lists stored as an int32 count followed by the elements. Each reader has
 * ReadCount check the count before resizing the list, then fills it in order. A failure returns 0
 * at once, and one among the elements leaves the list resized and partly filled.
 */
#include "model/system_listio.h"

#include <string>

namespace {


template <class B>
int ReadBytes(FILE* fp, cCheckedVector<B>& v) {
  // The elements move as one block of v.size() bytes, which is right only while an element takes
  // one byte.
  static_assert(sizeof(B) == 1, "one byte per flag");
  int32_t n = 0;
  if (!ReadCount(fp, 1, "byte list", &n)) return 0;
  v.resize(static_cast<size_t>(n));
  if (!ReadData(fp, v.data(), v.size())) {
    ReportDataError("file ends inside a byte list");
    return 0;
  }
  return 1;
}

template <class B>
int WriteBytes(FILE* fp, const cCheckedVector<B>& v) {
  return WriteInt32(fp, v.Size()) && WriteData(fp, v.data(), v.size());
}

}  // namespace

int ReadByteList(FILE* fp, cByteList& v) { return ReadBytes(fp, v); }
int ReadByteList(FILE* fp, cCheckedVector<char>& v) { return ReadBytes(fp, v); }

int ReadIntList(FILE* fp, cIntList& v, const char* lpWhat) {
  int32_t n = 0;
  if (!ReadCount(fp, 4, lpWhat, &n)) return 0;
  v.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (!ReadInt32(fp, &v[i])) {
      ReportDataError("file ends inside the %s", lpWhat);
      return 0;
    }
  return 1;
}

int ReadStringList(FILE* fp, cStringList& v) {
  int32_t n = 0;
  // Each string brings at least its 4-byte length, so 4 is a lower bound per element: 40 bytes
  // left can hold 10 strings at most.
  if (!ReadCount(fp, 4, "string list", &n)) return 0;
  v.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (!ReadStringData(fp, v[i], "list", i)) return 0;
  return 1;
}

int WriteByteList(FILE* fp, const cByteList& v) { return WriteBytes(fp, v); }
int WriteByteList(FILE* fp, const cCheckedVector<char>& v) { return WriteBytes(fp, v); }

int WriteIntList(FILE* fp, const cIntList& v) {
  if (!WriteInt32(fp, v.Size())) return 0;
  for (int32_t x : v)
    if (!WriteInt32(fp, x)) return 0;
  return 1;
}

int WriteStringList(FILE* fp, cStringList& v) {
  if (!WriteInt32(fp, v.Size())) return 0;
  for (cString& s : v)
    if (!WriteStringData(fp, s)) return 0;
  return 1;
}
