// Standard MIDI file bytes for tests: big-endian numbers, variable-length deltas,
// track chunks and a header.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace testing_support {

inline std::string Be16(uint32_t v) { return {char(v >> 8), char(v)}; }
inline std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}
// A variable-length number, most significant group first (values up to 0x0FFFFFFF).
inline std::string VarLen(uint32_t v) {
  std::string s(1, char(v & 0x7F));
  while (v >>= 7) s.insert(s.begin(), char(0x80 | (v & 0x7F)));
  return s;
}
inline std::string MidiHeader(int format, int tracks, int division) {
  return "MThd" + Be32(6) + Be16(format) + Be16(tracks) + Be16(division);
}
inline std::string MidiTrack(const std::string& events) { return "MTrk" + Be32(uint32_t(events.size())) + events; }
inline std::string EndOfTrack(uint32_t delta) { return VarLen(delta) + Bytes({0xFF, 0x2F, 0x00}); }
inline std::string Tempo(uint32_t delta, uint32_t usPerQuarter) {
  return VarLen(delta) + Bytes({0xFF, 0x51, 0x03}) + char(usPerQuarter >> 16) + char(usPerQuarter >> 8) +
         char(usPerQuarter);
}

}  // namespace testing_support
