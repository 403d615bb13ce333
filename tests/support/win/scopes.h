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

// The system refuses to end the thread (error 5).
BOOL WINAPI CannotEnd(HANDLE hThread, DWORD dwExitCode);
// The end is asked for and never comes, as for a thread held in a call to the system
// until that call returns: the thread runs on.
BOOL WINAPI EndsNever(HANDLE hThread, DWORD dwExitCode);

// How threads are ended by force, for the scope's life (null: the system's).
class cTerminatorScope : public cScopedHook<THREADTERMINATOR> {
 public:
  explicit cTerminatorScope(THREADTERMINATOR fn) : cScopedHook<THREADTERMINATOR>(SetThreadTerminator, fn) {}
};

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
