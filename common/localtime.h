// The wall-clock time of day as the game stamps its save files with it.
#pragma once

#include "common/wintypes.h"

// The local time; tests replace the source so that stamps are known.
typedef void (*LocalTimeSource)(SYSTEMTIME* lpTime);
// Returns the source it replaces; null puts the system clock back.
LocalTimeSource SetLocalTimeSource(LocalTimeSource fn);
void GetLocalTimeNow(SYSTEMTIME* lpTime);
