// Frame pacing and counting for the editor's idle tick, and point stepping for mouse tools.
#pragma once

#include <cstdint>

struct FRAMETIMER {
  uint32_t dwNextFrame;
  int bPaceStarted;
  int nFrameCounter;
  int nLastSecondCount;
  uint32_t dwLastCount;
  uint32_t dwSecondStart;
  int bCountStarted;
  uint32_t dwNow;
};

// The millisecond clock: a steady clock until a program installs the system's
// (common/win InstallWindowsHooks); tests replace it.
typedef uint32_t (*FrameClock)();
FrameClock SetFrameClock(FrameClock fn);
// Forgets the pacing and counting state (tests, and a restarted tick).
void ResetFrameTimer();
const FRAMETIMER& GetFrameTimer();

uint32_t GetFrameTime();
bool IsFrameDue(int nFps);
int CountFps();
// Milliseconds since the time the last GetFrameTime stored.
int GetElapsedTime();
// One counter shared by its callers: mode 0 resets it (0), mode 2 tells whether it is 0,
// any other mode counts one and answers 1 (starting again) when the count reaches n.
int CountFrames(int nMode, int n);

// Moves (x, y) toward the target cell in up to ten sub-steps of 0.1 x speed along a
// Bresenham line; true when the point has reached the cell.
bool StepToward(double& x, double& y, int tx, int ty, double speed);
