// The stage loader thread of the game: the read runs on thLoad while the
// calling thread dispatches its own messages.
#include "game/app/win/loadthread.h"

#include <atomic>

#include "common/win/threadpump.h"
#include "game/seam/program.h"
#include "model/record.h"

cGameThread thLoad("thLoad");

namespace {
// The thread waiting for thLoad, 0 when none.
std::atomic<DWORD> g_dwLoadWaiter{0};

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
  g_dwLoadWaiter = GetCurrentThreadId();
  const int result = RunPumpingMessages(thLoad, read, PUMP_DISPATCH, [] { RequestDataReadStop(1); });
  g_dwLoadWaiter = 0;
  if (result == PUMPED_QUIT) {
    RequestDataReadStop(0);
    return LOADRUN_QUIT;
  }
  return result == PUMPED_NO_THREAD ? LOADRUN_NO_THREAD : result;
}

void StopLoadThreadLeft() {
  // A waiter still there ends thLoad itself: a close that came into the wait's own
  // dispatch (the window's end quits that wait), or a game thread the system would not end.
  if (LoadWaiterLives() || !thLoad.Running()) return;
  RequestDataReadStop(1);
  thLoad.ExitAnswering("thLoad");
  RequestDataReadStop(0);
  g_dwLoadWaiter = 0;
}
