// The game's worker threads. A thread may be blocked in SendMessageA to the main
// window when the main window stops it, so the stop keeps answering sent messages.
#pragma once

#include <mutex>

#include "common/win/workerthread.h"

enum { THREAD_STOP_MS = 3000 };
// How long a stop waits for a thread before ending it: THREAD_STOP_MS, shorter in a
// test run.
extern DWORD ThreadStopMs;

// How a stop ended.
enum eThreadStop { THREAD_STOPPED, THREAD_FORCED, THREAD_LEFT };

// Waits for the thread of hThread to end, answering messages sent to this thread's
// windows meanwhile and, with a thread id, posting it WM_QUIT every round (a thread
// takes it only once it has its queue). Only a thread still running after nWaitMs is
// ended by force, with a report line naming lpName, and then outside the logs' locks and
// lpShared (a lock it takes, when given); one the system will not end, or that has not
// gone WORKER_END_WAIT_MS after it was ended, is reported and left (THREAD_LEFT). No lock is held
// while it waits for the thread to stop. hThread stays open.
eThreadStop StopThread(HANDLE hThread, DWORD dwThreadId, const char* lpName, DWORD nWaitMs,
                       std::mutex* lpShared = nullptr);

// Taken by the game thread and the close only for a look at, or a change of, the state of
// the worker threads the game thread starts (a loop's or a read's start and end), never
// across a wait: the close ends the game thread by force only outside it.
std::mutex& WorkerStateLock();

class cGameThread : public cWorkerThread {
 public:
  using cWorkerThread::cWorkerThread;
  // StopThread on this thread, then the handle is closed and forgotten; a thread the
  // system would not end keeps its handle (Running stays true) and all it uses. False
  // when it had to be forced or was left.
  bool ExitAnswering(const char* lpName, DWORD nWaitMs = ThreadStopMs, std::mutex* lpShared = nullptr);
  bool Running() const { return m_hThread != nullptr; }
  // A thread whose routine has already returned (start-up checks it while waiting).
  bool Ended() const;
  // A handle of this thread of the caller's own (closed with CloseHandle), so that a wait
  // on it outlives the owner's close; null without a thread.
  HANDLE DuplicateOwnHandle() const;
};
