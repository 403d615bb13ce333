/*
 * Paces frames, counts them per second and moves a point toward a cell. Pacing and counting share
 * g_timer and read time through the replaceable g_clock. IsFrameDue stores its reading by way of
 * GetFrameTime, and GetElapsedTime measures from that. StepToward stands apart and keeps no state.
 */
#include "common/frametimer.h"

#include <chrono>
#include <cstdlib>

namespace {
// Until a program installs the system's clock at start-up.
uint32_t DefaultClock() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

FrameClock g_clock = DefaultClock;
FRAMETIMER g_timer = {};
}  // namespace

FrameClock SetFrameClock(FrameClock fn) {
  FrameClock old = g_clock;
  g_clock = fn ? fn : DefaultClock;
  return old;
}

// Clearing the started flags makes the next IsFrameDue and CountFps take fresh starting times; the
// installed clock stays.
void ResetFrameTimer() { g_timer = FRAMETIMER{}; }
const FRAMETIMER& GetFrameTimer() { return g_timer; }

int GetElapsedTime() { return static_cast<int>(g_clock() - g_timer.dwNow); }

uint32_t GetFrameTime() {
  g_timer.dwNow = g_clock();
  return g_timer.dwNow;
}

bool IsFrameDue(int nFps) {
  if (!g_timer.bPaceStarted) {
    g_timer.bPaceStarted = 1;
    g_timer.dwNextFrame = g_clock();
  }
  // Read even when no frame is due or nFps is 0, so dwNow is the time of the latest poll.
  uint32_t now = GetFrameTime();
  if (nFps == 0) return true;
  // By the signed difference: the counter wraps after 49.7 days of uptime.
  if (static_cast<int32_t>(now - g_timer.dwNextFrame) < 0) return false;
  // Counted from now, not from the missed due time, so a late frame brings no burst after it. 60
  // gives 1000 / 60 = 16 ms.
  g_timer.dwNextFrame = now + 1000 / static_cast<uint32_t>(nFps);
  return true;
}

int CountFps() {
  if (!g_timer.bCountStarted) {
    g_timer.bCountStarted = 1;
    g_timer.dwSecondStart = g_clock();
  }
  g_timer.dwLastCount = g_clock();
  if (g_timer.dwLastCount - g_timer.dwSecondStart < 1000u) {
    ++g_timer.nFrameCounter;
    return g_timer.nLastSecondCount;
  }
  // The count of the finished span is what callers see until the next one ends; before the first
  // it is 0.
  g_timer.nLastSecondCount = g_timer.nFrameCounter;
  g_timer.dwSecondStart = g_timer.dwLastCount;
  g_timer.nFrameCounter = 0;
  return g_timer.nLastSecondCount;
}

bool StepToward(double& x, double& y, int tx, int ty, double speed) {
  // From the cell the point is in: a point half a cell short of its
  // neighbour still has one cell to go.
  int dx = tx - static_cast<int>(x);
  int dy = ty - static_cast<int>(y);
  double sx = dx > 0 ? 0.1 * speed : (dx < 0 ? -0.1 * speed : 0.0);
  double sy = dy > 0 ? 0.1 * speed : (dy < 0 ? -0.1 * speed : 0.0);
  int adx = std::abs(dx), ady = std::abs(dy);
  auto reached = [&] { return static_cast<int>(x) == tx && static_cast<int>(y) == ty; };
  // The longer axis moves on each sub-step, the shorter when err fills up. With distances 4 and 2,
  // err starts at 2 and y moves on sub-steps 1, 3, 5.
  if (ady < adx) {
    int err = adx / 2;
    for (int i = 0; i < 10; ++i) {
      err += ady;
      if (err >= adx) {
        y += sy;
        err -= adx;
      }
      x += sx;
      if (reached()) return true;
    }
  } else {
    int err = ady / 2;
    for (int i = 0; i < 10; ++i) {
      err += adx;
      if (err >= ady) {
        x += sx;
        err -= ady;
      }
      y += sy;
      if (reached()) return true;
    }
  }
  return false;
}
