// A routine on a thread of its own, stopped from outside: a quit message first,
// then, after about 200 ms, by force; one the system refuses to end, or that has not gone
// a while after it was ended, is reported and keeps its handle and its owner: an owner
// that goes while it still runs ends the process.
#pragma once

#include <windows.h>

#include "common/checked.h"

typedef unsigned(__stdcall* WORKERROUTINE)(void*);

// How long a thread ended by force is waited for before it is taken for one that could not
// be ended: a thread held in a call to the system (a read of a stalled drive) ends only
// once that call returns.
enum { WORKER_END_WAIT_MS = 2000 };

// How a thread is ended by force: TerminateThread; a test gives one that ends it later
// or fails.
typedef BOOL(WINAPI* THREADTERMINATOR)(HANDLE hThread, DWORD dwExitCode);
THREADTERMINATOR SetThreadTerminator(THREADTERMINATOR fn);
BOOL TerminateWorkerThread(HANDLE hThread, DWORD dwExitCode);
// How a stop closes the thread's handle: CloseHandle; a test gives one that notes who
// closed which handle.
typedef BOOL(WINAPI* THREADHANDLECLOSER)(HANDLE hThread);
THREADHANDLECLOSER SetThreadHandleCloser(THREADHANDLECLOSER fn);
BOOL CloseWorkerHandle(HANDLE hThread);

class cWorkerThread {
 public:
  // lpName names the thread in the report when it has to be ended by force.
  explicit cWorkerThread(const char* lpName = "worker thread") : m_lpName(lpName) {}
  cWorkerThread(const cWorkerThread&) = delete;
  cWorkerThread& operator=(const cWorkerThread&) = delete;
  virtual ~cWorkerThread();

  int Start(WORKERROUTINE lpRoutine, void* lpArg);
  int Resume();
  void Exit();
  // Waits for a thread that ends by itself, then forgets it (common/win/workerthread_wait.cpp).
  void Wait();

  HANDLE Handle() const { return m_hThread; }
  DWORD ThreadId() const { return m_dwThreadId; }
  // How many rounds of the last Exit tried to end the thread by force (0: it quit by itself).
  int LastTerminateRounds() const { return m_nTerminateRounds; }

 protected:
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
  cCheckedVector<void*, CLOSE_POST> m_vPending;
  const char* m_lpName;

 private:
  int m_nTerminateRounds = 0;
};
