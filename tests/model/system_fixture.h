// Byte builders for hand-made data-file fixtures of the settings records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "tests/support/bytes.h"

namespace fixture {

using testing_support::I32;
using testing_support::Str;
using testing_support::U8;

// A record block: plain-field count and bytes, string count and strings.
inline std::string Block(int nFields, const std::string& fields, int nStrings, const std::string& strings) {
  return I32(nFields) + fields + I32(nStrings) + strings;
}

}  // namespace fixture
