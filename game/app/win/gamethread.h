// The game's worker threads. A thread may be blocked in SendMessageA to the main
// window when the main window stops it, so the stop keeps answering sent messages.
#pragma once

#include <mutex>

#include "common/win/workerthread.h"

enum { THREAD_STOP_MS = 3000 };
// How long a stop waits for a thread before leaving it: THREAD_STOP_MS, shorter in a
// test run.
extern DWORD ThreadStopMs;

// Stops are common/win/workerthread.h's StopThread: a thread not stopped in its time is
// left, never ended by force.

// Taken by the game thread and the close only for a look at, or a change of, the state of
// the worker threads the game thread starts (a loop's or a read's start and end), never
// across a wait.
std::mutex& WorkerStateLock();

// The game's closing state, the close's own to begin: from then on no thread, loop or
// read starts, a running loop takes its next look at its messages as a quit, a read the
// close stopped is no answer and a service answers without asking the player. Begun under
// WorkerStateLock, so a start that looked at it under that lock has passed or not started.
void BeginClosing();
bool Closing();
// A new main window's: nothing is closing.
void OpenClosing();

class cGameThread : public cWorkerThread {
 public:
  using cWorkerThread::cWorkerThread;
  // StopThread on this thread, then the handle is closed and forgotten; a thread left
  // running keeps its handle (Running stays true) and all it uses. False when it was left.
  bool ExitAnswering(const char* lpName, DWORD nWaitMs = ThreadStopMs);
  bool Running() const { return m_hThread != nullptr; }
  // A thread whose routine has already returned (start-up checks it while waiting).
  bool Ended() const;
  // A handle of this thread of the caller's own (closed with CloseHandle), so that a wait
  // on it outlives the owner's close; null without a thread.
  HANDLE DuplicateOwnHandle() const;
};
