/*
 * Runs the game as a separate process and watches it from outside through its top-level windows.
 * The constructor passes the run's settings in environment variables, which the child inherits at
 * creation. Finish then polls: it reads the frame number, pumps this thread's messages, answers
 * dialogs and brings the game forward until the process ends or a limit passes. The destructor
 * kills a process that is still running.
 */
#include "tests/game_app_win/gameprocess.h"

#include <utility>

#include "game/app/win/testdriver/testscript.h"
#include "tests/game_app_win/fixture.h"

namespace gamewin_test {

namespace {
// Box texts of the process's dialogs, each closed once read.
BOOL CALLBACK CloseBoxesOf(HWND hWnd, LPARAM lParam) {
  auto* lpArgs = reinterpret_cast<std::pair<DWORD, cRun*>*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  char szClass[64] = "";
  GetClassNameA(hWnd, szClass, sizeof szClass);
  // Returning TRUE keeps the enumeration going, so several boxes can be read in one pass; "#32770"
  // is the system's dialog class.
  if (pid != lpArgs->first || std::string(szClass) != "#32770" || !IsWindowVisible(hWnd)) return TRUE;
  char szText[512] = "";
  // 0xFFFF is the control id of a message box's text.
  GetDlgItemTextA(hWnd, 0xFFFF, szText, sizeof szText);
  lpArgs->second->boxes.push_back(szText);
  // Posted, not sent, so a busy game cannot block the polling thread.
  PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
  return TRUE;
}

BOOL CALLBACK ActivateGame(HWND hWnd, LPARAM lParam) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  char szClass[64] = "";
  GetClassNameA(hWnd, szClass, sizeof szClass);
  if (pid == static_cast<DWORD>(lParam) && std::string(szClass) == "Korvane" && IsWindowVisible(hWnd))
    SetForegroundWindow(hWnd);
  return TRUE;
}

void SetOrClear(const char* lpName, const std::string& value) {
  // A null value deletes the variable, so an empty setting reaches the child as absent.
  SetEnvironmentVariableA(lpName, value.empty() ? nullptr : value.c_str());
}
}  // namespace

cGameProcess::cGameProcess(const std::string& dir, int nShow, int nFrames, const std::string& dump,
                           const char* lpDllOverrides, const std::string& shots, const std::string& keys) {
  char szOld[1024] = "";
  GetEnvironmentVariableA("WINEDLLOVERRIDES", szOld, sizeof szOld);
  if (lpDllOverrides) SetEnvironmentVariableA("WINEDLLOVERRIDES", (std::string(szOld) + ";" + lpDllOverrides).c_str());
  SetEnvironmentVariableA("KORVANE_TEST_FRAMES", nFrames ? std::to_string(nFrames).c_str() : nullptr);
  SetEnvironmentVariableA("KORVANE_TEST_DUMP", dump.c_str());
  SetOrClear("KORVANE_TEST_SHOTS", shots);
  SetOrClear("KORVANE_TEST_KEYS", keys);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(nShow);
  std::string cmd = "\"" + GameExe() + "\"";
  m_bStarted = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &m_pi) != 0;
  // The child has its own copy by now; clearing these keeps them out of processes started later.
  for (const char* lpName : {"KORVANE_TEST_FRAMES", "KORVANE_TEST_DUMP", "KORVANE_TEST_SHOTS", "KORVANE_TEST_KEYS"})
    SetEnvironmentVariableA(lpName, nullptr);
  if (lpDllOverrides) SetEnvironmentVariableA("WINEDLLOVERRIDES", szOld[0] ? szOld : nullptr);
}

cGameProcess::~cGameProcess() {
  if (!m_bStarted) return;
  // Closing the handles would not end the process, so it is terminated first.
  if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_pi.hProcess, 99);
  CloseHandle(m_pi.hProcess);
  CloseHandle(m_pi.hThread);
}

INT_PTR RunFrameOf(DWORD dwPid) {
  // The -1 stays when no window of the process has the property, or its value is 0.
  std::pair<DWORD, INT_PTR> args(dwPid, -1);
  EnumWindows(
      [](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* lpArgs = reinterpret_cast<std::pair<DWORD, INT_PTR>*>(lParam);
        DWORD pid = 0;
        GetWindowThreadProcessId(hWnd, &pid);
        if (pid != lpArgs->first) return TRUE;
        if (HANDLE hFrame = GetPropA(hWnd, TEST_FRAME_PROP)) lpArgs->second = reinterpret_cast<INT_PTR>(hFrame);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&args));
  return args.second;
}

cRun FinishProcess(HANDLE hProcess, DWORD dwPid, DWORD nStallMs, DWORD nMs) {
  cRun run;
  const DWORD t0 = GetTickCount();
  DWORD dwProgress = t0;
  INT_PTR nFrameSeen = RunFrameOf(dwPid);
  while (WaitForSingleObject(hProcess, 20) == WAIT_TIMEOUT) {
    const DWORD now = GetTickCount();
    const INT_PTR nFrame = RunFrameOf(dwPid);
    if (nFrame != nFrameSeen) {
      nFrameSeen = nFrame;
      dwProgress = now;
    }
    // Unsigned subtraction survives the tick counter's wrap. With nStallMs 5000 and the last
    // change at 12000, the wait ends at 17000.
    if (now - dwProgress >= nStallMs) {
      run.bStalled = true;
      break;
    }
    // Running out of total time leaves bStalled false.
    if (now - t0 >= nMs) break;
    cGameProcess::Pump();
    std::pair<DWORD, cRun*> args(dwPid, &run);
    EnumWindows(CloseBoxesOf, reinterpret_cast<LPARAM>(&args));
    EnumWindows(ActivateGame, static_cast<LPARAM>(dwPid));
  }
  cGameProcess::Pump();
  // After giving up on a live process this yields STILL_ACTIVE (259).
  GetExitCodeProcess(hProcess, &run.dwExit);
  return run;
}

cRun cGameProcess::Finish(DWORD nStallMs, DWORD nMs) { return FinishProcess(m_pi.hProcess, m_pi.dwProcessId, nStallMs, nMs); }

void cGameProcess::Pump() {
  // PeekMessageA also delivers messages sent from other threads, so their senders are not left
  // waiting.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace gamewin_test
