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
// Test-only: how long the close waits for a read before it leaves it; 0: ThreadStopMs.
extern DWORD ReadStopMs;
inline DWORD LoadStopMs() { return ReadStopMs ? ReadStopMs : ThreadStopMs; }
// The close's step: from here on no read starts; a read under way is asked to stop and
// waited for up to nWaitMs. One still running then is left to its waiter, which stops
// waiting and leaves it its handle. False when a read was left.
bool StopLoad(DWORD nWaitMs = LoadStopMs());
// The close's last look, once the game thread is gone: a handle its waiter left is
// closed, unless its read still runs.
void ForgetLoadLeft();
// Whether a read runs still, its waiter's or one its waiter left: the close's look, which
// never reads thLoad while a waiter may change it.
bool LoadStillRuns();
// A new main window's: no read is left from an earlier close (reads start again with
// OpenClosing).
void OpenLoads();
