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
// The close's step: from here on no read starts; a read under way is asked to stop and
// waited for up to nWaitMs, then ended by force (its waiter then finds it ended and
// closes its handle). False when a read had to be ended or could not be.
bool StopLoad(DWORD nWaitMs = ThreadStopMs);
// The close's last look, once the game thread is gone: a handle its waiter left (the
// game thread ended by force) is closed, unless its read still runs.
void ForgetLoadLeft();
// A new main window's: reads start again.
void OpenLoads();
