// Byte builders for hand-made data-file fixtures of the settings records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace fixture {

inline std::string I32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(&s[0], &v, 4);
  return s;
}
inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }
// A stored string: int32 length with the NUL (1 = empty), then the bytes.
inline std::string Str(const std::string& text) {
  return text.empty() ? I32(1) : I32(static_cast<int32_t>(text.size() + 1)) + text + '\0';
}
// A record block: plain-field count and bytes, string count and strings.
inline std::string Block(int nFields, const std::string& fields, int nStrings, const std::string& strings) {
  return I32(nFields) + fields + I32(nStrings) + strings;
}

}  // namespace fixture
