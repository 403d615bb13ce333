#include "game/app/win/gamethread.h"

#include "common/report.h"

DWORD ThreadStopMs = THREAD_STOP_MS;

bool cGameThread::Ended() const { return !m_hThread || WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0; }

bool cGameThread::ExitAnswering(const char* lpName, DWORD nWaitMs, std::mutex* lpShared) {
  if (!m_hThread) return true;
  while (!Resume()) {
  }
  const DWORD dwStart = GetTickCount();
  bool bForced = false;
  for (;;) {
    PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
    // Wakes for a message sent to us too; PeekMessage with PM_NOREMOVE answers it.
    const DWORD r = MsgWaitForMultipleObjects(1, &m_hThread, FALSE, 1, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0) break;
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (GetTickCount() - dwStart >= nWaitMs) {
      bool bEnded = false;
      DWORD dwError = 0;
      {
        // Not ended inside a lock it shares: that lock would stay taken for good. The
        // end comes after the call returns, so the locks wait for it.
        std::unique_lock<std::mutex> shared;
        if (lpShared) shared = std::unique_lock<std::mutex>(*lpShared);
        cLogsHeld logs;
        bEnded = TerminateWorkerThread(m_hThread, 0) != 0;
        if (bEnded)
          WaitForSingleObject(m_hThread, INFINITE);
        else
          dwError = GetLastError();
      }
      if (bEnded)
        ReportF("%s did not stop within %lu ms and was ended by force", lpName, static_cast<unsigned long>(nWaitMs));
      else
        // Left to the end of the process: a wait for it would never end.
        ReportF("%s did not stop within %lu ms and could not be ended (error %lu)", lpName,
                static_cast<unsigned long>(nWaitMs), static_cast<unsigned long>(dwError));
      bForced = true;
      break;
    }
  }
  HANDLE h = m_hThread;
  m_hThread = nullptr;
  m_dwThreadId = 0;
  CloseWorkerHandle(h);
  return !bForced;
}
