/*
 * Returns timeGetTime's millisecond count, which wraps to zero after about 49.7 days.
 */
#include "common/win/frameclock.h"

#include <windows.h>
#include <mmsystem.h>

uint32_t SystemFrameClock() { return timeGetTime(); }
