// Counts the beeps the controls give through their beep seam.
#pragma once

inline int g_beeps = 0;
inline void CountBeep() { ++g_beeps; }
