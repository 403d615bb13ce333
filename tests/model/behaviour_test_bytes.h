// Byte tables for behaviour-record fixtures, and reading or writing a record
// through a real data file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "model/record.h"
#include "tests/support/test_support.h"

namespace behaviour_test {

inline std::string I8(int v) { return std::string(1, static_cast<char>(static_cast<int8_t>(v))); }
inline std::string I16(int v) {
  int16_t x = static_cast<int16_t>(v);
  std::string s(2, '\0');
  std::memcpy(&s[0], &x, 2);
  return s;
}
inline std::string I32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(&s[0], &v, 4);
  return s;
}
inline std::string F64(double v) {
  std::string s(8, '\0');
  std::memcpy(&s[0], &v, 8);
  return s;
}
inline std::string Zeros(int n) { return std::string(static_cast<size_t>(n), '\0'); }

// Reads rec from a file of data version nVersion whose body is the given bytes;
// 1 only when Read succeeded and nothing was reported damaged.
template <class T>
int ReadFromBytes(T& rec, int nVersion, const std::string& body) {
  testing_support::TempDir dir;
  std::string path = dir.File("rec.dat");
  testing_support::WriteFile(path, I32(nVersion) + body);
  FILE* fp = OpenLoadFile(path.c_str());
  if (!fp) return 0;
  int ok = rec.Read(fp) && !DataReadFailed();
  CloseDataFile(fp);
  return ok;
}

// The bytes rec writes at the current version (without the file's version word).
template <class T>
std::string WriteToBytes(T& rec) {
  testing_support::TempDir dir;
  std::string path = dir.File("rec.dat");
  if (!rec.Save(path.c_str())) return "save failed";
  return testing_support::ReadFile(path).substr(4);
}

}  // namespace behaviour_test
