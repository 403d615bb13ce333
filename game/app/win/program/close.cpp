// The close of the game, in its one order: no new loop or read; the loop threads; the
// read; the game thread; the music. The game thread waits for the loops and the read, so
// it goes after them. The close only posts and waits: the closing state tells every
// thread, and a thread that does not stop in time is left to the end of the process.
#include "common/report.h"
#include "common/threadpark.h"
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
  // The threads read it and stop by themselves: the close never reaches into a scene, a
  // loop or a queue another thread owns.
  BeginClosing();
  if (PauseLoopRuns()) WriteErrorLog("WM_CLOSE thPause.m_hThread");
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
  g_bLeft = LoopThreadLeft() || thGame.Running() || LoadStillRuns() || MusicThreadLeft();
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
