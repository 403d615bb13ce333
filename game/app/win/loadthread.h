// The worker thread stage files are read on (cProgram::RunOnLoadThread, game/seam/program.h).
#pragma once

#include "game/app/win/gamethread.h"

#include <functional>

// Belongs to the thread waiting in ReadOnLoadThread: that thread alone closes its handle.
extern cGameThread thLoad;
// Runs read() on thLoad while this thread dispatches its own messages; the read's
// result, or LOADRUN_QUIT (also for a read the close stopped, or one asked for once the
// close has passed, which does not start) or LOADRUN_NO_THREAD.
int ReadOnLoadThread(const std::function<int()>& read);
// Test-only: how long the close waits for a read before it ends it; 0: ThreadStopMs.
extern DWORD ReadStopMs;
inline DWORD LoadStopMs() { return ReadStopMs ? ReadStopMs : ThreadStopMs; }
// The close's step: from here on no read starts; a read under way is asked to stop and
// waited for up to nWaitMs, then ended by force (its waiter then finds it ended and
// closes its handle). One that could not be ended is left to its waiter, which stops
// waiting and leaves it its handle. False when a read had to be ended or could not be.
bool StopLoad(DWORD nWaitMs = LoadStopMs());
// The close's last look, once the game thread is gone: a handle its waiter left (the
// game thread ended by force) is closed, unless its read still runs.
void ForgetLoadLeft();
// A new main window's: reads start again.
void OpenLoads();
