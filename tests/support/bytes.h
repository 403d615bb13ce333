// Little-endian byte strings for data-file fixtures written in tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

inline std::string I8(int v) { return std::string(1, static_cast<char>(static_cast<int8_t>(v))); }
inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }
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
// A stored string: int32 length with its NUL (1 = empty), then the bytes.
inline std::string Str(const std::string& text) {
  return text.empty() ? I32(1) : I32(static_cast<int32_t>(text.size() + 1)) + text + '\0';
}

// A replay log body (without the file's version): values of both channels, then their
// run counts, given apart so a test can make them disagree.
inline std::string ReplayLogBody(int seed, const std::vector<int>& dirs, const std::vector<int>& dirRuns,
                                 const std::vector<int>& buttons, const std::vector<int>& buttonRuns) {
  std::string b = I32(1) + I32(seed) + I32(0);
  b += I32(static_cast<int32_t>(dirs.size()));
  for (int v : dirs) b += I16(v);
  b += I32(static_cast<int32_t>(buttons.size()));
  for (int v : buttons) b += I16(v);
  b += I32(static_cast<int32_t>(dirRuns.size()));
  for (int v : dirRuns) b += I32(v);
  b += I32(static_cast<int32_t>(buttonRuns.size()));
  for (int v : buttonRuns) b += I32(v);
  return b;
}

}  // namespace testing_support
