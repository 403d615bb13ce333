/*
 * Starts, resumes and stops a worker thread by posting it WM_QUIT, answering messages sent to the
 * calling thread while it waits. Start records the handle and id; Exit passes them to StopThread,
 * whose result decides whether the handle is closed or kept. The destructor runs Exit first and
 * takes a handle still set to mean a thread still running.
 */
#include "common/win/workerthread.h"

#include <process.h>

#include <atomic>

#include "common/report.h"

namespace {
THREADHANDLECLOSER g_lpCloser = CloseHandle;
std::atomic<DWORD (*)()> g_pStopClock{nullptr};
}  // namespace

DWORD StopClockNow() {
  DWORD (*pClock)() = g_pStopClock;
  return pClock ? pClock() : GetTickCount();
}

void SetStopClock(DWORD (*pClock)()) { g_pStopClock = pClock; }

eThreadStop StopThread(HANDLE hThread, DWORD dwThreadId, const char* lpName, DWORD nWaitMs) {
  DWORD dwWaited = 0;
  for (;;) {
    if (dwThreadId) PostThreadMessageA(dwThreadId, WM_QUIT, 0, 0);
    // Wakes for a message sent to us too; PeekMessage with PM_NOREMOVE answers it.
    const DWORD dwBefore = StopClockNow();
    // The 1 ms timeout ends the round, so WM_QUIT is posted again until the thread has a queue to
    // take it.
    const DWORD r = MsgWaitForMultipleObjects(1, &hThread, FALSE, 1, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0) return THREAD_STOPPED;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFFE to 3 gives 5.
    dwWaited += StopClockNow() - dwBefore;
    // The time spent answering is not the thread's.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (dwWaited < nWaitMs) continue;
    // A last look without waiting, since the thread may have ended while a message was being
    // answered.
    if (WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0) return THREAD_STOPPED;
    ReportF("%s did not stop within %lu ms and is left running", lpName, static_cast<unsigned long>(nWaitMs));
    return THREAD_LEFT;
  }
}

THREADHANDLECLOSER SetThreadHandleCloser(THREADHANDLECLOSER fn) {
  const THREADHANDLECLOSER old = g_lpCloser;
  g_lpCloser = fn ? fn : CloseHandle;
  return old;
}

BOOL CloseWorkerHandle(HANDLE hThread) { return g_lpCloser(hThread); }

cWorkerThread::~cWorkerThread() {
  Exit();
  if (m_hThread) {
    // Still running on what goes with this object: nothing is safe but to end here.
    ReportF("%s still runs as its owner goes; the program ends", m_lpName);
    TerminateProcess(GetCurrentProcess(), 1);
  }
  m_vPending.Reset(0);
}

int cWorkerThread::Start(WORKERROUTINE lpRoutine, void* lpArg) {
  unsigned id = 0;
  // Creation flags of 0 let the thread run at once, so lpRoutine may be under way before the
  // members below are set.
  uintptr_t h = _beginthreadex(nullptr, 0, lpRoutine, lpArg, 0, &id);
  if (h == 0) return 0;
  m_hThread = reinterpret_cast<HANDLE>(h);
  m_dwThreadId = id;
  m_vPending.clear();
  return 1;
}

int cWorkerThread::Resume() {
  if (!m_hThread) return 1;
  // ResumeThread gives the previous suspend count, so 0 from a thread already running is a success
  // too; only -1 is a failure.
  return ResumeThread(m_hThread) != static_cast<DWORD>(-1) ? 1 : 0;
}

void cWorkerThread::Exit() {
  if (!m_hThread) return;
  while (!Resume()) {
  }
  WriteErrorLog("Exit A");
  PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
  WriteErrorLog("Exit B");
  WriteErrorLog("Exit C");
  const eThreadStop stop = StopThread(m_hThread, m_dwThreadId, m_lpName, WORKER_STOP_MS);
  WriteErrorLog("Exit D");
  if (stop == THREAD_STOPPED) {
    // Cleared before the close, so a later Exit or the destructor finds no thread and does not
    // close the handle twice.
    HANDLE h = m_hThread;
    m_hThread = nullptr;
    CloseWorkerHandle(h);
  }
  WriteErrorLog("Exit E");
}
