// The music thread: every open, start and stop of the music runs here, in the order
// asked. Opening a MIDI stream can stall for good (a device that hangs, a driver
// without a device); then only the music waits, never the window or the game thread.
#include <chrono>
#include <deque>
#include <mutex>

#include "common/report.h"
#include "game/app/scenemanager.h"
#include "game/app/win/program/media.h"
#include "game/data/globals.h"
#include "game/seam/program.h"

namespace {
cGameThread thMusic("thMusic");
// Timed: the close never waits without end for a thread it left holding it.
std::timed_mutex g_lock;
std::deque<MUSICREQUEST> g_queue;
HANDLE g_hWake = nullptr;
// Under g_lock: a request taken and not yet played. With the queue it is all that is
// still to serve; a close drops the queue, never the request a thread left running holds.
bool g_bInHand = false;
// Under g_lock: the music thread runs to take what is queued. thMusic is the main thread's
// (it starts and stops it); the game thread asks this instead.
bool g_bTaking = false;
DWORD g_dwOldestQueued = 0;  // since then nothing was served
bool g_bStallReported = false;
bool g_bAbandoned = false;
DWORD g_nStallMs = MUSIC_STALL_MS;

bool TakeRequest(MUSICREQUEST& r) {
  std::lock_guard<std::timed_mutex> guard(g_lock);
  if (g_queue.empty()) return false;
  r = g_queue.front();
  g_queue.pop_front();
  g_bInHand = true;
  return true;
}

void Served() {
  std::lock_guard<std::timed_mutex> guard(g_lock);
  g_bInHand = false;
  g_dwOldestQueued = GetTickCount();
}

// Under g_lock.
bool AllServed() { return g_queue.empty() && !g_bInHand; }

unsigned __stdcall MusicLoop(void*) {
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        MusicManager.Stop();
        return 0;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MUSICREQUEST r;
    if (TakeRequest(r)) {
      PlaySceneMusic(r);
      Served();
      continue;
    }
    MsgWaitForMultipleObjects(1, &g_hWake, FALSE, INFINITE, QS_ALLINPUT);
  }
}

MUSICREQUEST Asked(int nKind, int nNumber) {
  MUSICREQUEST r = {nKind, nNumber, StoryData.m_bBgmLoop, SceneManager.m_nRunning, SceneManager.m_nPrevious};
  // The game thread reads the stage music number back at once (SetStage keeps music).
  if (nKind == MUSIC_STAGE) StoryData.m_nBgm = nNumber;
  return r;
}
}  // namespace

// False once the game is closing: a close at start-up (a box there takes the player's
// Esc) has stopped the music already and would never stop it again.
bool StartMusicThread() {
  if (thMusic.Running()) return true;
  if (Closing()) return false;
  if (!g_hWake) g_hWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  {
    std::lock_guard<std::timed_mutex> guard(g_lock);
    g_queue.clear();
    g_bInHand = false;
    g_bStallReported = false;
  }
  const bool bStarted = g_hWake && thMusic.Start(MusicLoop, nullptr);
  {
    std::lock_guard<std::timed_mutex> guard(g_lock);
    g_bTaking = bStarted;
  }
  if (!bStarted) ReportF("thMusic could not start; the game plays without music");
  return bStarted;
}

bool StopMusicThread(DWORD nWaitMs) {
  if (!thMusic.Running()) return true;
  const bool bStopped = thMusic.ExitAnswering("thMusic", nWaitMs);
  // Left inside a device call, the manager is the thread's still.
  if (!bStopped) g_bAbandoned = true;
  std::unique_lock<std::timed_mutex> guard(g_lock, std::defer_lock);
  if (!guard.try_lock_for(std::chrono::milliseconds(nWaitMs))) {
    // A thread left running holds it: the queue is its still, and the game ends its
    // process once the close is over.
    ReportF("the music queue is held by a thread left running; it stays as it is");
    return false;
  }
  g_queue.clear();
  // A thread that is gone serves nothing more; one left running still plays what it holds.
  g_bTaking = thMusic.Running();
  if (!g_bTaking) g_bInHand = false;
  return bStopped;
}

bool MusicThreadLeft() { return thMusic.Running(); }

std::timed_mutex& MusicQueueLock() { return g_lock; }

bool MusicThreadEnded() { return thMusic.Ended(); }

bool SetMusicAbandoned(bool bAbandoned) {
  const bool bOld = g_bAbandoned;
  g_bAbandoned = bAbandoned;
  return bOld;
}

void ExitMusic() {
  if (!g_bAbandoned) MusicManager.Exit();
}

void QueueMusic(const MUSICREQUEST& r) {
  DWORD dwStalled = 0;
  {
    std::lock_guard<std::timed_mutex> guard(g_lock);
    if (!g_bTaking) return;
    const DWORD dwNow = GetTickCount();
    const bool bIdle = AllServed();
    if (bIdle) g_dwOldestQueued = dwNow;
    if (!bIdle && dwNow - g_dwOldestQueued >= g_nStallMs && !g_bStallReported) {
      g_bStallReported = true;
      dwStalled = dwNow - g_dwOldestQueued;
    }
    g_queue.push_back(r);
  }
  SetEvent(g_hWake);
  // Written outside the queue's lock, which a thread ended inside the write would keep.
  if (dwStalled)
    ReportF("music has not answered for %lu ms; its requests wait, the game goes on",
            static_cast<unsigned long>(dwStalled));
}

bool WaitMusicServed(DWORD nMs) {
  const DWORD dwStart = GetTickCount();
  for (;;) {
    {
      std::lock_guard<std::timed_mutex> guard(g_lock);
      if (AllServed()) return true;
    }
    if (GetTickCount() - dwStart >= nMs) return false;
    Sleep(1);
  }
}

void SetMusicStallMs(DWORD nMs) { g_nStallMs = nMs; }

void QueueSceneMusic(int nKind, int nNumber) { QueueMusic(Asked(nKind, nNumber)); }

// The options scene's switch of the music: off ends the manager, on sets it up again.
void QueueMusicRestart(int bOn) { QueueMusic(Asked(MUSIC_RESTART, bOn)); }
