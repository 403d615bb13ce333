// Process-wide hooks of the Windows layer that tests set, each restored by a scope when
// it goes, also when the test fails.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/win/workerthread.h"
#include "tests/support/test_support.h"

namespace testing_support {

// The Ogg library's file name, for the scope's life.
class cVoxLibraryNamed {
 public:
  explicit cVoxLibraryNamed(const char* lpName);
  ~cVoxLibraryNamed();
  cVoxLibraryNamed(const cVoxLibraryNamed&) = delete;
  cVoxLibraryNamed& operator=(const cVoxLibraryNamed&) = delete;

 private:
  const char* m_lpOld;
};

// The clock every stop time is counted on, for the scope's life (the system's again after).
class cStopClockGiven {
 public:
  explicit cStopClockGiven(DWORD (*pClock)()) { SetStopClock(pClock); }
  ~cStopClockGiven() { SetStopClock(nullptr); }
  cStopClockGiven(const cStopClockGiven&) = delete;
  cStopClockGiven& operator=(const cStopClockGiven&) = delete;
};
// A clock that stands still: a thread that stops is waited for until it has, however busy
// the machine, and none is left for being slow.
inline DWORD StillClock() { return 0; }

// Every box asked for while it lives, as "caption|text", with the thread that asked;
// each is answered OK.
struct BOXSEEN {
  DWORD dwThread;
  std::string text;
};
class cBoxesSeen {
 public:
  cBoxesSeen();
  ~cBoxesSeen();
  cBoxesSeen(const cBoxesSeen&) = delete;
  cBoxesSeen& operator=(const cBoxesSeen&) = delete;
  std::vector<BOXSEEN> Boxes() const;

 private:
  MessageBoxHook m_old;
};

}  // namespace testing_support
