#include "common/win/workerthread.h"

#include <process.h>

#include "common/report.h"

namespace {
THREADTERMINATOR g_lpTerminator = TerminateThread;
THREADHANDLECLOSER g_lpCloser = CloseHandle;
}  // namespace

THREADTERMINATOR SetThreadTerminator(THREADTERMINATOR fn) {
  const THREADTERMINATOR old = g_lpTerminator;
  g_lpTerminator = fn ? fn : TerminateThread;
  return old;
}

BOOL TerminateWorkerThread(HANDLE hThread, DWORD dwExitCode) { return g_lpTerminator(hThread, dwExitCode); }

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
  uintptr_t h = _beginthreadex(nullptr, 0, lpRoutine, lpArg, 0, &id);
  if (h == 0) return 0;
  m_hThread = reinterpret_cast<HANDLE>(h);
  m_dwThreadId = id;
  m_vPending.clear();
  return 1;
}

int cWorkerThread::Resume() {
  if (!m_hThread) return 1;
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
  m_nTerminateRounds = 0;
  bool bRefused = false, bStuck = false;
  DWORD dwError = 0;
  for (int round = 0; WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT; ++round) {
    Sleep(1);
    PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
    if (round >= 199) {
      // Not ended while it writes a line: the log's lock would stay taken for good. The
      // end comes after the call returns (under Wine it is a signal), so the locks are
      // held until the thread is gone, or at most a while: ended, it runs none of its code
      // again, and one held in a call to the system ends only once the call returns.
      cLogsHeld logs;
      ++m_nTerminateRounds;
      if (TerminateWorkerThread(m_hThread, 0)) {
        bStuck = WaitForSingleObject(m_hThread, WORKER_END_WAIT_MS) != WAIT_OBJECT_0;
        if (bStuck) break;
      } else {
        // Refused: a wait for it would never end, so it is left to the end of the process.
        bRefused = true;
        dwError = GetLastError();
        break;
      }
    }
  }
  if (bRefused || bStuck) {
    if (bStuck)
      ReportF("%s did not stop within 200 ms and did not end when ended by force", m_lpName);
    else
      ReportF("%s did not stop within 200 ms and could not be ended (error %lu)", m_lpName,
              static_cast<unsigned long>(dwError));
    // It runs on: its handle and its owner stay, and a later stop tries again.
    WriteErrorLog("Exit D");
    WriteErrorLog("Exit E");
    return;
  }
  if (m_nTerminateRounds > 0)
    ReportF("%s did not stop within 200 ms and was ended by force", m_lpName);
  WriteErrorLog("Exit D");
  // Forgotten before it is closed: a thread ended by force in between leaves it open,
  // not closed twice by whoever takes its place.
  HANDLE h = m_hThread;
  m_hThread = nullptr;
  CloseWorkerHandle(h);
  WriteErrorLog("Exit E");
}
