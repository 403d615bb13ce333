// A test play's start, step by step, as the editor starts it (SW_SHOW, the stage on the
// command line): the test build of the game on a copy of the sample, on both back ends,
// notes when each step of its start ended (KORVANE_TEST_START_STEPS) and closes after
// its first frames. Prints, per back end, the median over the rounds of each step's end
// and length, counted from the process's creation.
// Run by hand: scripts/wine-run build/win64/tests/game_app_win/bench/start_bench.exe
//   [ddraw|d3d] [rounds] [exe=PATH ...]
// Rounds alternate the back ends, and the programs given (a baseline build's GameTest.exe
// beside this build's), in one sitting.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

// One round: each step's end in ms from the process's creation, in the order noted.
typedef std::vector<std::pair<std::string, unsigned long>> STEPS;

void KeepGameActive(DWORD dwPid) {
  EnumWindows(
      [](HWND hWnd, LPARAM lParam) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(hWnd, &pid);
        char szClass[64] = "";
        GetClassNameA(hWnd, szClass, sizeof szClass);
        if (pid == static_cast<DWORD>(lParam) && std::strcmp(szClass, "Korvane") == 0 && IsWindowVisible(hWnd) &&
            GetForegroundWindow() != hWnd)
          SetForegroundWindow(hWnd);
        return TRUE;
      },
      static_cast<LPARAM>(dwPid));
}

bool RunOnce(const std::string& exe, int nDirect3D, STEPS* lpSteps, unsigned long* lpExitMs) {
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  fs::copy(fs::path(testing_support::WinPath(KORVANE_SAMPLE_DIR)), fs::path(dir.Path()),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  testing_support::WriteFile(dir.File("System.ini"), "Direct3D=" + std::to_string(nDirect3D) +
                                                         "\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nShowFps=1\r\n"
                                                         "FreeStage=\r\nExit\r\n");
  SetEnvironmentVariableA("KORVANE_TEST_FRAMES", "3");
  SetEnvironmentVariableA("KORVANE_TEST_DUMP", "");
  SetEnvironmentVariableA("KORVANE_TEST_START_STEPS", "1");
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOW;
  std::string cmd = "\"" + exe + "\" data\\stg4\\c01-1.stg4";
  PROCESS_INFORMATION pi = {};
  const bool bStarted =
      CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir.Path().c_str(), &si, &pi) != 0;
  for (const char* lpName : {"KORVANE_TEST_FRAMES", "KORVANE_TEST_DUMP", "KORVANE_TEST_START_STEPS"})
    SetEnvironmentVariableA(lpName, nullptr);
  if (!bStarted) return false;
  const DWORD t0 = GetTickCount();
  while (WaitForSingleObject(pi.hProcess, 10) == WAIT_TIMEOUT && GetTickCount() - t0 < 120000) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    KeepGameActive(pi.dwProcessId);
  }
  *lpExitMs = GetTickCount() - t0;
  if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  lpSteps->clear();
  const std::string prefix = "start step: ";
  for (const std::string& line : testing_support::ReadLines(dir.File("Report_Game.txt"))) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t at = line.rfind(" at ");
    if (at == std::string::npos) continue;
    lpSteps->push_back({line.substr(prefix.size(), at - prefix.size()), std::strtoul(line.c_str() + at + 4, nullptr, 10)});
  }
  return !lpSteps->empty();
}

unsigned long Median(std::vector<unsigned long> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> backs = {1, 0};
  std::vector<std::string> exes;
  int nRounds = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "ddraw") == 0) backs = {0};
    else if (std::strcmp(argv[i], "d3d") == 0) backs = {1};
    else if (std::strncmp(argv[i], "exe=", 4) == 0) exes.push_back(argv[i] + 4);
    else if (std::atoi(argv[i]) > 0) nRounds = std::atoi(argv[i]);
  }
  if (exes.empty()) exes.push_back(testing_support::WinPath(KORVANE_GAME_EXE));
  // Keyed by program and back end.
  std::map<std::pair<size_t, int>, std::vector<STEPS>> rounds;
  std::map<std::pair<size_t, int>, std::vector<unsigned long>> exits;
  for (int r = 0; r < nRounds; ++r)
    for (size_t e = 0; e < exes.size(); ++e)
      for (int nBack : backs) {
        STEPS steps;
        unsigned long nExitMs = 0;
        if (!RunOnce(exes[e], nBack, &steps, &nExitMs)) {
          std::printf("program %d, %s, round %d: the game noted no step\n", static_cast<int>(e + 1),
                      nBack ? "d3d" : "ddraw", r + 1);
          continue;
        }
        rounds[{e, nBack}].push_back(steps);
        exits[{e, nBack}].push_back(nExitMs);
        std::printf("program %d, %s, round %d: first frame at %lu ms\n", static_cast<int>(e + 1),
                    nBack ? "d3d" : "ddraw", r + 1, steps.back().second);
        std::fflush(stdout);
      }
  for (size_t e = 0; e < exes.size(); ++e) {
    for (int nBack : backs) {
      const std::vector<STEPS>& all = rounds[{e, nBack}];
      if (all.empty()) continue;
      std::printf("\nprogram %d (%s), %s, median of %d rounds (ms)\n%-28s %8s %8s\n", static_cast<int>(e + 1),
                  exes[e].c_str(), nBack ? "Direct3D" : "DirectDraw", static_cast<int>(all.size()), "step",
                  "ends at", "takes");
      for (size_t i = 0; i < all[0].size(); ++i) {
        std::vector<unsigned long> ends, lengths;
        for (const STEPS& s : all) {
          if (i >= s.size()) continue;
          ends.push_back(s[i].second);
          lengths.push_back(s[i].second - (i ? s[i - 1].second : 0));
        }
        std::printf("%-28s %8lu %8lu\n", all[0][i].first.c_str(), Median(ends), Median(lengths));
      }
      std::printf("%-28s %8lu\n", "whole run, seen from here", Median(exits[{e, nBack}]));
    }
  }
  return 0;
}
