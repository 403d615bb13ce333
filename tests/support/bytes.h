// Little-endian byte strings for data-file fixtures written in tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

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

}  // namespace testing_support
