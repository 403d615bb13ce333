/*
 * Polls the thread until it has ended, then clears and closes its handle.
 */
#include "common/win/workerthread.h"

void cWorkerThread::Wait() {
  if (!m_hThread) return;
  while (WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) Sleep(1);
  HANDLE h = m_hThread;
  m_hThread = nullptr;
  CloseWorkerHandle(h);
}
