// The game's main window procedure on a window of the test, and the sample project
// copied where a test may change it.
#pragma once

#include <windows.h>

#include <string>

#include "game/app/win/gamethread.h"
#include "tests/support/test_support.h"

namespace gamewin_test {

// A Windows path for a path of the build (Wine maps the root to Z:).
using testing_support::WinPath;
std::string SampleDir();
std::string GameExe();

// The sample project in a fresh temp folder, with a System.ini for a window.
class cSampleCopy {
 public:
  explicit cSampleCopy(int nDirect3D);
  const std::string& Path() const { return m_dir.Path(); }
  std::string File(const std::string& name) const { return m_dir.File(name); }
  void WriteIni(int nDirect3D, const std::string& freeStage = "", int bShowFps = 1);

 private:
  testing_support::TempDir m_dir;
};

// A hidden window whose procedure is the game's, made the main window.
class cTestMainWindow {
 public:
  cTestMainWindow();
  ~cTestMainWindow();
  HWND Hwnd() const { return m_hWnd; }
  // Removes a WM_CLOSE waiting in this thread's queue; whether there was one.
  bool TakeClose();

 private:
  HWND m_hWnd;
};

// For the scope the game is in the background (no WM_ACTIVATEAPP has made it active).
class cInBackground {
 public:
  cInBackground();
  ~cInBackground();

 private:
  int m_nOld;
};

// The game's threads as a case leaves them: when it goes, the stop times it set come
// back and what a failed case left running (loops, read, game thread) is stopped, so the
// next case starts with none. nReadStopMs, when given, is the read's own stop time.
class cGameThreadsScope {
 public:
  explicit cGameThreadsScope(DWORD nStopMs = THREAD_STOP_MS, DWORD nReadStopMs = 0);
  ~cGameThreadsScope();
  cGameThreadsScope(const cGameThreadsScope&) = delete;
  cGameThreadsScope& operator=(const cGameThreadsScope&) = delete;

 private:
  DWORD m_nOldStopMs, m_nOldReadStopMs;
};

// A 8-bit mono PCM WAV of nSamples samples.
std::string MakeWave(int nSamples);

}  // namespace gamewin_test
