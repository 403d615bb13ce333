// Byte tables for behaviour-record fixtures, reading or writing a record
// through a real data file, and database limits installed for one test.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/behaviour_limits.h"
#include "model/record.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

namespace behaviour_test {

using testing_support::F64;
using testing_support::I16;
using testing_support::I32;
using testing_support::I8;
using testing_support::Str;
using testing_support::Zeros;

// A stored command: the registered part (time 0, sound 0, sound on screen 1,
// animation 0 unless given), the move and shot (their record bytes, or empty for
// none), no flows unless given, and the parameters.
struct CmdBytes {
  int numbering = 0;
  int kind = 0;
  std::vector<int32_t> params;
  std::string move;
  std::string shot;
  int time = 0;
  int sound = 0;
  int anime = 0;
  std::string text;
  std::string flows = I32(0);

  std::string Bytes() const {
    std::string s = I32(8) + I8(numbering) + I8(kind) + I16(time) + I16(0) + I8(0) + I16(sound) + I8(1) + I16(anime) +
                    I32(1) + Str(text);
    s += move.empty() ? I32(0) : I32(1) + move;
    s += shot.empty() ? I32(0) : I32(1) + shot;
    s += flows + I32(static_cast<int32_t>(params.size()));
    for (int32_t p : params) s += I32(p);
    return s;
  }
};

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

// Installs database limits (or none) for the object's lifetime and puts back the
// ones installed before, also when a failed assertion leaves the test early.
class ScopedDatabaseLimits {
 public:
  explicit ScopedDatabaseLimits(const cDatabaseLimits* lpLimits) : m_lpOld(GetDatabaseLimits()) {
    SetDatabaseLimits(lpLimits);
  }
  ~ScopedDatabaseLimits() { SetDatabaseLimits(m_lpOld); }
  ScopedDatabaseLimits(const ScopedDatabaseLimits&) = delete;
  ScopedDatabaseLimits& operator=(const ScopedDatabaseLimits&) = delete;

 private:
  const cDatabaseLimits* m_lpOld;
};

}  // namespace behaviour_test
