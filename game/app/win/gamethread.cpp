/*
 * Keeps the closing flag and stops a worker thread. The flag changes only under WorkerStateLock
 * but is read without it, so a start that must not race with the close has to hold the lock while
 * it looks.
 */
#include "game/app/win/gamethread.h"

#include <atomic>

#include "common/report.h"

DWORD ThreadStopMs = THREAD_STOP_MS;

std::mutex& WorkerStateLock() {
  static std::mutex lock;
  return lock;
}

namespace {
std::atomic<bool> g_bClosing{false};
}  // namespace

void BeginClosing() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  g_bClosing = true;
}

bool Closing() { return g_bClosing; }

void OpenClosing() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  g_bClosing = false;
}

bool cGameThread::Ended() const { return !m_hThread || WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0; }

HANDLE cGameThread::DuplicateOwnHandle() const {
  HANDLE hOwn = nullptr;
  if (m_hThread)
    DuplicateHandle(GetCurrentProcess(), m_hThread, GetCurrentProcess(), &hOwn, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return hOwn;
}

bool cGameThread::ExitAnswering(const char* lpName, DWORD nWaitMs) {
  if (!m_hThread) return true;
  // A suspended thread could not answer the stop request.
  while (!Resume()) {
  }
  const eThreadStop stop = StopThread(m_hThread, m_dwThreadId, lpName, nWaitMs);
  // Still running: its handle and what it runs on stay.
  if (stop == THREAD_LEFT) return false;
  // The members are cleared before the handle is closed, so Running is already false by then.
  HANDLE h = m_hThread;
  m_hThread = nullptr;
  m_dwThreadId = 0;
  CloseWorkerHandle(h);
  return stop == THREAD_STOPPED;
}
