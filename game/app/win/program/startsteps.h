// When each step of the start ended, counted from the process's creation, for the test
// build's start-up timing (the shipped program only keeps them).
#pragma once

#include <windows.h>

// Notes that the step just ended.
void MarkStartStep(const char* lpName);
// The steps noted so far, in order, with the milliseconds since the process was created.
void ForEachStartStep(void (*lpfn)(const char* lpName, unsigned long nMs));
