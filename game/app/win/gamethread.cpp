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
std::atomic<DWORD (*)()> g_pStopClock{nullptr};

DWORD StopClockNow() {
  DWORD (*pClock)() = g_pStopClock;
  return pClock ? pClock() : GetTickCount();
}
}  // namespace

void SetStopClock(DWORD (*pClock)()) { g_pStopClock = pClock; }

void BeginClosing() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  g_bClosing = true;
}

bool Closing() { return g_bClosing; }

void OpenClosing() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  g_bClosing = false;
}

eThreadStop StopThread(HANDLE hThread, DWORD dwThreadId, const char* lpName, DWORD nWaitMs) {
  DWORD dwWaited = 0;
  for (;;) {
    if (dwThreadId) PostThreadMessageA(dwThreadId, WM_QUIT, 0, 0);
    // Wakes for a message sent to us too; PeekMessage with PM_NOREMOVE answers it.
    const DWORD dwBefore = StopClockNow();
    const DWORD r = MsgWaitForMultipleObjects(1, &hThread, FALSE, 1, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0) return THREAD_STOPPED;
    dwWaited += StopClockNow() - dwBefore;
    // The time spent answering is not the thread's: one waiting for that answer (a device
    // reset) cannot stop before it has it.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (dwWaited < nWaitMs) continue;
    if (WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0) return THREAD_STOPPED;
    // Never ended by force: ended inside a lock (the heap's, a log's, the music queue's)
    // it would keep it for good and hold whoever comes next. It runs on, and the game
    // ends its process once the close is over.
    ReportF("%s did not stop within %lu ms and is left running", lpName, static_cast<unsigned long>(nWaitMs));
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

bool cGameThread::ExitAnswering(const char* lpName, DWORD nWaitMs) {
  if (!m_hThread) return true;
  while (!Resume()) {
  }
  const eThreadStop stop = StopThread(m_hThread, m_dwThreadId, lpName, nWaitMs);
  // Still running: its handle and what it runs on stay.
  if (stop == THREAD_LEFT) return false;
  HANDLE h = m_hThread;
  m_hThread = nullptr;
  m_dwThreadId = 0;
  CloseWorkerHandle(h);
  return stop == THREAD_STOPPED;
}
