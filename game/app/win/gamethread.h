// The game's worker threads. A thread may be blocked in SendMessageA to the main
// window when the main window stops it, so the stop keeps answering sent messages.
#pragma once

#include <mutex>

#include "common/win/workerthread.h"

enum { THREAD_STOP_MS = 3000 };
// How long a stop waits for a thread before ending it: THREAD_STOP_MS, shorter in a
// test run.
extern DWORD ThreadStopMs;

class cGameThread : public cWorkerThread {
 public:
  using cWorkerThread::cWorkerThread;
  // Posts WM_QUIT and waits, answering messages sent to this thread's windows; only
  // a thread still running after nWaitMs is ended by force, with a report line, and
  // then outside the logs' locks and lpShared (a lock it takes, when given); one the
  // system will not end is reported and left. False when it had to be forced.
  bool ExitAnswering(const char* lpName, DWORD nWaitMs = ThreadStopMs, std::mutex* lpShared = nullptr);
  bool Running() const { return m_hThread != nullptr; }
  // A thread whose routine has already returned (start-up checks it while waiting).
  bool Ended() const;
};
