// A routine on a thread of its own, stopped from outside by a quit message; a thread not
// stopped in its stop time is reported and left running, never ended by force (ended inside
// a lock, of the heap, a log or a file, it would keep it and hold whoever comes next): its
// handle and its owner stay, and the process ends itself at its end, after its saves; an
// owner that goes while it still runs ends the process.
#pragma once

#include <windows.h>

#include "common/checked.h"

typedef unsigned(__stdcall* WORKERROUTINE)(void*);

// How long Exit waits for the thread to take its quit.
enum { WORKER_STOP_MS = 200 };

// How a stop ended.
enum eThreadStop { THREAD_STOPPED, THREAD_LEFT };

// Waits for the thread of hThread to end, answering messages sent to this thread's
// windows meanwhile and, with a thread id, posting it WM_QUIT every round (a thread
// takes it only once it has its queue). The time spent answering a sent message does not
// count against nWaitMs: a thread waiting for that answer (a device reset) cannot stop
// before it has it. A thread still running after nWaitMs is reported ("<lpName> did not
// stop within <n> ms and is left running") and left (THREAD_LEFT), to the end of the
// process. No lock is held while it waits. hThread stays open.
eThreadStop StopThread(HANDLE hThread, DWORD dwThreadId, const char* lpName, DWORD nWaitMs);
// The milliseconds the stop's wait is counted in (GetTickCount unless a test drives it;
// nullptr gives it back).
void SetStopClock(DWORD (*pClock)());
// Now, on that clock: every stop time is counted on it.
DWORD StopClockNow();

// How a stop closes the thread's handle: CloseHandle; a test gives one that notes who
// closed which handle.
typedef BOOL(WINAPI* THREADHANDLECLOSER)(HANDLE hThread);
THREADHANDLECLOSER SetThreadHandleCloser(THREADHANDLECLOSER fn);
BOOL CloseWorkerHandle(HANDLE hThread);

class cWorkerThread {
 public:
  // lpName names the thread in the report when it is left running.
  explicit cWorkerThread(const char* lpName = "worker thread") : m_lpName(lpName) {}
  cWorkerThread(const cWorkerThread&) = delete;
  cWorkerThread& operator=(const cWorkerThread&) = delete;
  virtual ~cWorkerThread();

  int Start(WORKERROUTINE lpRoutine, void* lpArg);
  int Resume();
  // Resumes the thread, posts it WM_QUIT and stops it (StopThread, WORKER_STOP_MS), with the
  // steps "Exit A" to "Exit E" in the error log; a thread stopped is forgotten and its
  // handle closed, one left keeps both, and a later Exit looks again.
  void Exit();
  // Waits for a thread that ends by itself, then forgets it (common/win/workerthread_wait.cpp).
  void Wait();

  HANDLE Handle() const { return m_hThread; }
  DWORD ThreadId() const { return m_dwThreadId; }

 protected:
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
  cCheckedVector<void*, CLOSE_POST> m_vPending;
  const char* m_lpName;
};
