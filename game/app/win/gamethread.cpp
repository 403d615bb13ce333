#include "game/app/win/gamethread.h"

#include "common/report.h"

DWORD ThreadStopMs = THREAD_STOP_MS;

std::mutex& WorkerStateLock() {
  static std::mutex lock;
  return lock;
}

eThreadStop StopThread(HANDLE hThread, DWORD dwThreadId, const char* lpName, DWORD nWaitMs, std::mutex* lpShared) {
  const DWORD dwStart = GetTickCount();
  for (;;) {
    if (dwThreadId) PostThreadMessageA(dwThreadId, WM_QUIT, 0, 0);
    // Wakes for a message sent to us too; PeekMessage with PM_NOREMOVE answers it.
    const DWORD r = MsgWaitForMultipleObjects(1, &hThread, FALSE, 1, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0) return THREAD_STOPPED;
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (GetTickCount() - dwStart < nWaitMs) continue;
    bool bAsked = false, bEnded = false;
    DWORD dwError = 0;
    {
      // Not ended inside a lock it shares: that lock would stay taken for good. The
      // end comes after the call returns, so the locks wait for it.
      std::unique_lock<std::mutex> shared;
      if (lpShared) shared = std::unique_lock<std::mutex>(*lpShared);
      cLogsHeld logs;
      bAsked = TerminateWorkerThread(hThread, 0) != 0;
      if (bAsked) {
        // A thread held in a call to the system (a read of a stalled drive) ends only once
        // the call returns: it is not waited for without end. Ended, it runs none of its
        // code again, so the locks may go whether or not it has gone.
        bEnded = WaitForSingleObject(hThread, WORKER_END_WAIT_MS) == WAIT_OBJECT_0;
      } else {
        dwError = GetLastError();
      }
    }
    if (bEnded) {
      ReportF("%s did not stop within %lu ms and was ended by force", lpName, static_cast<unsigned long>(nWaitMs));
      return THREAD_FORCED;
    }
    // Left to the end of the process: a wait for it would never end.
    if (bAsked)
      ReportF("%s did not stop within %lu ms and did not end when ended by force", lpName,
              static_cast<unsigned long>(nWaitMs));
    else
      ReportF("%s did not stop within %lu ms and could not be ended (error %lu)", lpName,
              static_cast<unsigned long>(nWaitMs), static_cast<unsigned long>(dwError));
    return THREAD_LEFT;
  }
}

bool cGameThread::Ended() const { return !m_hThread || WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0; }

HANDLE cGameThread::DuplicateOwnHandle() const {
  HANDLE hOwn = nullptr;
  if (m_hThread)
    DuplicateHandle(GetCurrentProcess(), m_hThread, GetCurrentProcess(), &hOwn, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return hOwn;
}

bool cGameThread::ExitAnswering(const char* lpName, DWORD nWaitMs, std::mutex* lpShared) {
  if (!m_hThread) return true;
  while (!Resume()) {
  }
  const eThreadStop stop = StopThread(m_hThread, m_dwThreadId, lpName, nWaitMs, lpShared);
  // Still running: its handle and what it runs on stay.
  if (stop == THREAD_LEFT) return false;
  HANDLE h = m_hThread;
  m_hThread = nullptr;
  m_dwThreadId = 0;
  CloseWorkerHandle(h);
  return stop == THREAD_STOPPED;
}
