// The system's millisecond clock for the frame timer.
#pragma once

#include <cstdint>

// timeGetTime, the clock the frame pacing counts in.
uint32_t SystemFrameClock();
