// The test build of the game (GameTest.exe) started by a test on a project folder, with
// the settings of a fixed run (KORVANE_TEST_FRAMES, KORVANE_TEST_DUMP, and optionally
// KORVANE_TEST_SHOTS and KORVANE_TEST_KEYS for pictures and key taps along the way).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace gamewin_test {

struct cRun {
  DWORD dwExit = 0xFFFFFFFF;
  std::vector<std::string> boxes;  // texts of the boxes the program showed (then closed)
  bool bStalled = false;           // stopped waiting: the run's frame did not move for a while
};

// The frame the game's test run is at; -1 before its window shows one.
INT_PTR RunFrameOf(DWORD dwPid);

// Waits for the game to end, reading and closing its boxes and keeping its window active.
// A loaded machine only slows a healthy run, so the wait is given up when the run's frame
// (on its window) has not moved for nStallMs, a hang, or after nMs in all. The tests give
// the wait limit for the stall; only the test of this wait itself gives less.
cRun FinishProcess(HANDLE hProcess, DWORD dwPid, DWORD nStallMs, DWORD nMs);

// Starts the game in dir with the show command; pumps this thread's messages (the
// editor stand-in's window lives here) until it ends.
class cGameProcess {
 public:
  cGameProcess(const std::string& dir, int nShow, int nFrames, const std::string& dump = "shot.bmp",
               const char* lpDllOverrides = nullptr, const std::string& shots = "", const std::string& keys = "");
  ~cGameProcess();
  bool Started() const { return m_bStarted; }
  DWORD Pid() const { return m_pi.dwProcessId; }
  HANDLE Process() const { return m_pi.hProcess; }
  // Runs until the program ends or stalls (see FinishProcess); boxes are read and closed
  // on the way, and the game's window kept active (it runs frames only then).
  cRun Finish(DWORD nStallMs = testing_support::kWaitLimitMs, DWORD nMs = 300000);
  static void Pump();

 private:
  PROCESS_INFORMATION m_pi = {};
  bool m_bStarted = false;
};

}  // namespace gamewin_test
