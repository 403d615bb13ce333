// The close of the game, in its one order: no new loop or read; the loop threads; the
// read; the game thread; the music. The game thread waits for the loops and the read, so
// it goes after them: ended by force while it waits, it would leave them nobody's.
#include "common/report.h"
#include "common/threadpark.h"
#include "game/app/scenemanager.h"
#include "game/app/win/loadthread.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/media.h"

namespace {
// The main thread's alone: a close sent while one waits for a thread is answered inside
// that wait, and returns at once.
bool g_bRunning = false;
bool g_bDone = false;
bool g_bLeft = false;
}  // namespace

bool CloseGame() {
  if (g_bRunning) return false;
  g_bRunning = true;
  if (CloseLoops()) {
    WriteErrorLog("WM_CLOSE thPause.m_hThread");
    // The pause loop and the stage read it.
    if (cScene* lpStage = SceneManager.m_lpLastStage) lpStage->RequestQuit();
  }
  WriteErrorLog("WM_CLOSE 成功！");
  // A parked thread would never see its quit message.
  while (ParkRequested()) ReleaseThreads();
  StopLoopThreads();
  WriteErrorLog("thPause.Exit()");
  StopLoad();
  StopGameThread();
  WriteErrorLog("thGame.Exit()");
  ForgetLoadLeft();
  StopMusicThread();
  // The music thread too: it may still run on what the shut-down frees.
  g_bLeft = LoopThreadLeft() || thGame.Running() || !thLoad.Ended() || MusicThreadLeft();
  g_bRunning = false;
  g_bDone = true;
  return true;
}

bool CloseLeftThreadRunning() { return g_bLeft; }

void OpenGameClose() { g_bDone = g_bLeft = false; }

bool CloseBeforeShutDown() {
  if (!g_bDone) CloseGame();
  return !g_bLeft;
}
