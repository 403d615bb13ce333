// A frame clock the tests move by hand.
#pragma once

#include <cstdint>

inline uint32_t g_now = 0;
inline uint32_t FakeClock() { return g_now; }
