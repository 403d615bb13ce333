// The stage loader thread of the game: the read runs on thLoad while the
// calling thread dispatches its own messages.
#include "game/app/win/loadthread.h"

#include <atomic>
#include <mutex>

#include "common/win/threadpump.h"
#include "game/seam/program.h"
#include "model/record.h"

cGameThread thLoad("thLoad");

DWORD ReadStopMs = 0;

namespace {
// Under WorkerStateLock. The close's stop left the read running: the system would not end it.
bool g_bReadLeft = false;
// Between a read's admission and the publication of its thread, or its end.
bool g_bStarting = false;
// Under WorkerStateLock. A duplicate of thLoad's handle while a read runs: the close waits
// on it, while the waiter alone touches thLoad. One its waiter left running stays as
// g_hLeft, for the close's look.
HANDLE g_hRunning = nullptr;
HANDLE g_hLeft = nullptr;
// The thread waiting for thLoad, 0 when none; set at the read's admission. thLoad is the
// waiter's: the close touches it only once it has none.
std::atomic<DWORD> g_dwLoadWaiter{0};

bool ReadLeft() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  return g_bReadLeft;
}

bool LoadWaiterLives() {
  const DWORD dwWaiter = g_dwLoadWaiter;
  if (dwWaiter == 0) return false;
  if (dwWaiter == GetCurrentThreadId()) return true;
  HANDLE h = OpenThread(SYNCHRONIZE, FALSE, dwWaiter);
  if (!h) return false;
  const bool bLives = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return bLives;
}
}  // namespace

int ReadOnLoadThread(const std::function<int()>& read) {
  {
    std::lock_guard<std::mutex> guard(WorkerStateLock());
    // The close has passed its step: a read started now would be nobody's to stop.
    if (Closing()) return LOADRUN_QUIT;
    g_bStarting = true;
    g_dwLoadWaiter = GetCurrentThreadId();
  }
  const auto published = [](HANDLE h) {
    HANDLE hOwn = nullptr;
    DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &hOwn, 0, FALSE, DUPLICATE_SAME_ACCESS);
    std::lock_guard<std::mutex> guard(WorkerStateLock());
    g_hRunning = hOwn;
    g_bStarting = false;
  };
  const int result =
      RunPumpingMessages(thLoad, read, PUMP_DISPATCH, [] { RequestDataReadStop(1); }, published, ReadLeft);
  // Still set when the read was left running.
  const bool bLeft = thLoad.Handle() != nullptr;
  bool bStoppedByClose = false;
  {
    std::lock_guard<std::mutex> guard(WorkerStateLock());
    if (bLeft && g_hRunning) {
      if (g_hLeft) CloseHandle(g_hLeft);
      g_hLeft = g_hRunning;
    } else if (g_hRunning) {
      CloseHandle(g_hRunning);
    }
    g_hRunning = nullptr;
    g_bStarting = false;
    bStoppedByClose = Closing();
  }
  // Last: from here on thLoad is not touched by this thread.
  g_dwLoadWaiter = 0;
  if (result == PUMPED_QUIT || bStoppedByClose) {
    // A read stopped for the close is no fault of its file.
    if (!bStoppedByClose) RequestDataReadStop(0);
    return LOADRUN_QUIT;
  }
  return result == PUMPED_NO_THREAD ? LOADRUN_NO_THREAD : result;
}

bool StopLoad(DWORD nWaitMs) {
  // Before the read is asked to stop: a read that stops on the request is then taken for
  // the close's by its waiter, never for a file that failed.
  BeginClosing();
  RequestDataReadStop(1);
  HANDLE hOwn = nullptr;
  for (const DWORD dwStart = GetTickCount();; Sleep(1)) {
    {
      std::lock_guard<std::mutex> guard(WorkerStateLock());
      if (g_hRunning)
        DuplicateHandle(GetCurrentProcess(), g_hRunning, GetCurrentProcess(), &hOwn, 0, FALSE, DUPLICATE_SAME_ACCESS);
      // A read admitted but not yet running is waited for; its thread starts at once.
      if (g_hRunning || !g_bStarting || GetTickCount() - dwStart >= nWaitMs) break;
    }
  }
  eThreadStop stop = THREAD_STOPPED;
  if (hOwn) {
    // The read looks at its stop request between records; no quit message is its.
    stop = StopThread(hOwn, 0, "thLoad", nWaitMs);
    CloseHandle(hOwn);
  }
  // A read still running keeps its stop request, also one an earlier step of this close
  // left (a service's read); otherwise none runs any more.
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  if (stop == THREAD_LEFT) g_bReadLeft = true;
  if (!g_bReadLeft) RequestDataReadStop(0);
  return !g_bReadLeft;
}

void ForgetLoadLeft() {
  // thLoad is handed over once its waiter has finished with it; a read cannot be admitted
  // any more.
  if (LoadWaiterLives()) return;
  if (!thLoad.Running() || !thLoad.Ended()) return;
  thLoad.Wait();
}

bool LoadStillRuns() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  if (g_bStarting) return true;
  const HANDLE h = g_hRunning ? g_hRunning : g_hLeft;
  return h && WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
}

void OpenLoads() {
  std::lock_guard<std::mutex> guard(WorkerStateLock());
  g_bReadLeft = false;
  if (g_hLeft) CloseHandle(g_hLeft);
  g_hLeft = nullptr;
}
