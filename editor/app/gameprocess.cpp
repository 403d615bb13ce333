/*
 * Starts the game and keeps its process handle in g_hGame, the one piece of state here. The idle
 * wait or a poll notices when the handle is signalled, releases it and tells the stage window.
 */
#include "editor/app/gameprocess.h"

#include <shellapi.h>

#include "editor/app/editorglobals.h"
#include "editor/app/stagewnd.h"

namespace {
HANDLE g_hGame = nullptr;
}

int StartGameProcess(HWND hOwner, const char* lpProgram, const char* lpParameters) {
  ReleaseGameProcess();
  SHELLEXECUTEINFOA sei = {};
  sei.cbSize = sizeof sei;
  // SEE_MASK_NOCLOSEPROCESS makes the shell hand back hProcess, which this code must then close
  // itself.
  sei.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  sei.hwnd = hOwner;
  sei.lpVerb = "open";
  sei.lpFile = lpProgram;
  sei.lpParameters = lpParameters;
  sei.nShow = SW_SHOW;
  if (!ShellExecuteExA(&sei) || reinterpret_cast<INT_PTR>(sei.hInstApp) <= 32) {
    if (sei.hProcess) CloseHandle(sei.hProcess);
    return 0;
  }
  g_hGame = sei.hProcess;
  return 1;
}

HANDLE GameProcess() { return g_hGame; }

void ReleaseGameProcess() {
  if (g_hGame) CloseHandle(g_hGame);
  g_hGame = nullptr;
}

int PollGameProcess() {
  if (!g_hGame || WaitForSingleObject(g_hGame, 0) != WAIT_OBJECT_0) return 0;
  // Let go before the stage window is told, so the end is reported once and a game started from
  // that call would keep its new handle.
  ReleaseGameProcess();
  if (pCurStageWnd) pCurStageWnd->OnGameProcessEnded();
  return 1;
}

void WaitForMessageOrGame() {
  if (!g_hGame) {
    WaitMessage();
    return;
  }
  HANDLE h = g_hGame;
  if (MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) PollGameProcess();
}
