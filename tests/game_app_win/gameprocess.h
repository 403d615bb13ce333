// The test build of the game (GameTest.exe) started by a test on a project folder, with
// the settings of a fixed run (KORVANE_TEST_FRAMES, KORVANE_TEST_DUMP, and optionally
// KORVANE_TEST_SHOTS and KORVANE_TEST_KEYS for pictures and key taps along the way).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gamewin_test {

struct cRun {
  DWORD dwExit = 0xFFFFFFFF;
  std::vector<std::string> boxes;  // texts of the boxes the program showed (then closed)
};

// Starts the game in dir with the show command; pumps this thread's messages (the
// editor stand-in's window lives here) until it ends.
class cGameProcess {
 public:
  cGameProcess(const std::string& dir, int nShow, int nFrames, const std::string& dump = "shot.bmp",
               const char* lpDllOverrides = nullptr, const std::string& shots = "", const std::string& keys = "");
  ~cGameProcess();
  bool Started() const { return m_bStarted; }
  DWORD Pid() const { return m_pi.dwProcessId; }
  // Runs until the program ends or nMs pass; boxes are read and closed on the way, and
  // the game's window kept active (it runs frames only then).
  cRun Finish(DWORD nMs = 60000);
  static void Pump();

 private:
  PROCESS_INFORMATION m_pi = {};
  bool m_bStarted = false;
};

}  // namespace gamewin_test
