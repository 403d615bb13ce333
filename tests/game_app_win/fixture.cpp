/*
 * Sets up and takes down what the game's Windows tests share: a private copy of the sample with
 * its own "System.ini", a main window, the active flag, the thread time limits and a small sound
 * file. Most of it works by scope: a constructor changes global state and its destructor puts it
 * back, so that one case leaves nothing for the next. Objects that change the same global must
 * therefore end in reverse order of their making.
 */
#include "tests/game_app_win/fixture.h"

#include <filesystem>

#include "common/win/mainwindow.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/program/gamewin.h"
#include "model/record.h"

namespace gamewin_test {

std::string SampleDir() { return WinPath(KORVANE_SAMPLE_DIR); }
std::string GameExe() { return WinPath(KORVANE_GAME_EXE); }

cSampleCopy::cSampleCopy(int nDirect3D) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(SampleDir()), fs::path(m_dir.Path()), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  WriteIni(nDirect3D);
}

// Replaces the whole file. The closing "Exit" line is what makes the reader count it as complete.
void cSampleCopy::WriteIni(int nDirect3D, const std::string& freeStage, int bShowFps) {
  testing_support::WriteFile(File("System.ini"), "Direct3D=" + std::to_string(nDirect3D) +
                                                     "\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nShowFps=" +
                                                     std::to_string(bShowFps) + "\r\nFreeStage=" +
                                                     freeStage + "\r\nExit\r\n");
}

cTestMainWindow::cTestMainWindow() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneGameTest";
  RegisterClassExA(&wc);
  m_hWnd = CreateWindowExA(0, "KorvaneGameTest", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  SetMainWindow(m_hWnd);
}

cTestMainWindow::~cTestMainWindow() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  SetMainWindow(nullptr);
  // WM_DESTROY posts the quit that ends a real program's loop; the test goes on.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  while (PeekMessageA(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
  }
  // The next case's game has had no close, as a new program's has not.
  OpenClosing();
}

// Removes the message it finds, so one posted close is reported once.
bool cTestMainWindow::TakeClose() {
  MSG msg;
  return PeekMessageA(&msg, m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
}

cInBackground::cInBackground() : m_nOld(GameActive.load()) { GameActive = 0; }
cInBackground::~cInBackground() { GameActive = m_nOld; }

cGameThreadsScope::cGameThreadsScope(DWORD nStopMs, DWORD nReadStopMs)
    : m_nOldStopMs(ThreadStopMs), m_nOldReadStopMs(ReadStopMs) {
  ThreadStopMs = nStopMs;
  ReadStopMs = nReadStopMs;
}

// The stop request is raised before waiting for thLoad, so that a data read under way can end
// early, and lowered once the threads have been told to exit, or later reads would stop too. The
// limits are restored last because the exits above still run under the test's own.
cGameThreadsScope::~cGameThreadsScope() {
  thPause.ExitAnswering("thPause");
  thRanking.ExitAnswering("thRanking");
  RequestDataReadStop(1);
  thLoad.ExitAnswering("thLoad");
  thGame.ExitAnswering("thGame");
  RequestDataReadStop(0);
  OpenClosing();
  ThreadStopMs = m_nOldStopMs;
  ReadStopMs = m_nOldReadStopMs;
}

// Builds 8-bit mono at 22050 Hz, where 0x80 is silence. Numbers go low byte first; 100 samples
// give a RIFF size of 136 and a file of 144 bytes.
std::string MakeWave(int nSamples) {
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  std::string data(static_cast<size_t>(nSamples), '\x80');
  return "RIFF" + le(36 + nSamples, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(22050, 4) +
         le(1, 2) + le(8, 2) + "data" + le(nSamples, 4) + data;
}

}  // namespace gamewin_test
