/*
 * Keeps a fixed table of named moments in system time and, when asked, hands them to a callback as
 * milliseconds since the process was created.
 */
#include "game/app/win/program/startsteps.h"

namespace {
enum { MAX_STEPS = 32 };
struct STEP {
  const char* lpName;
  ULONGLONG qwAt;  // 100 ns units, as FILETIME
};
STEP g_Steps[MAX_STEPS];
int g_nSteps = 0;

ULONGLONG Now() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
}  // namespace

void MarkStartStep(const char* lpName) {
  if (g_nSteps < MAX_STEPS) g_Steps[g_nSteps++] = {lpName, Now()};
}

void ForEachStartStep(void (*lpfn)(const char* lpName, unsigned long nMs)) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
  const ULONGLONG qwCreated = (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  // Both times are in 100 ns units, so 10000 make a millisecond: a step 2,500,000 units after
  // creation is passed on as 250.
  for (int i = 0; i < g_nSteps; ++i)
    lpfn(g_Steps[i].lpName, static_cast<unsigned long>((g_Steps[i].qwAt - qwCreated) / 10000));
}
