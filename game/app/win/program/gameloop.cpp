// The game thread: frames while the program is active, until WM_QUIT.
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/app/scenemanager.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/loadthread.h"

int GameLoop() {
  for (;;) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteErrorLog("GameLoop WM_QUIT!");
        return 1;
      }
      continue;
    }
    // In the background the game stands still where it is.
    if (!GameActive) {
      Sleep(1);
      continue;
    }
    if (!SceneManager.Frame()) {
      PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0);
      return 1;
    }
  }
}

namespace {
void EachGameThread(bool bSuspend) {
  cGameThread* threads[] = {&thGame, &thPause, &thRanking, &thLoad};
  for (cGameThread* t : threads) {
    if (!t->Running()) continue;
    if (bSuspend)
      t->Suspend();
    else
      t->Resume();
  }
}
}  // namespace

void SuspendGameThreads() { EachGameThread(true); }
void ResumeGameThreads() { EachGameThread(false); }
