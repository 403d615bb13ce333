// A job on a worker thread while the calling thread keeps its own message
// queue moving: the stage loaders of both programs.
#pragma once

#include <functional>

#include "common/win/workerthread.h"

// What the calling thread does with its messages while it waits.
enum ePumpMode { PUMP_DROP = 0, PUMP_DISPATCH = 1 };
// Results besides the job's own.
enum { PUMPED_QUIT = -1, PUMPED_NO_THREAD = -2 };

// Starts job on thread and waits until it ends, dropping or translating and
// dispatching every message of this thread meanwhile. WM_QUIT ends the wait:
// "msg.message == WM_QUIT" goes to the error log, stop() asks the job to end,
// the thread is waited for (a worker killed mid-read could die holding a lock
// of the heap or of a file) up to nQuitWaitMs, its stop steps run (ending it by force
// if it still runs: see LastTerminateRounds) and PUMPED_QUIT is returned;
// the quit message is not put back. Otherwise the job's result, or
// PUMPED_NO_THREAD (with a report line) when the thread cannot be started.
// From the start to the return the thread is this call's: it alone stops the thread and
// closes its handle, so nothing else may stop it meanwhile; started(handle), when given,
// is told the thread's handle once it runs, on this thread (another may wait on a
// duplicate of it, or end it by force, but never close it). The job and what it writes
// are shared with its thread: a caller ended by force leaves them to the thread.
// left(), when given, is asked after stop() and after each message dispatched: true when
// the thread was left running, one that could not be ended; the pump then returns at
// once, without a wait that would never end, and the thread keeps its handle (the
// caller's to account for).
int RunPumpingMessages(cWorkerThread& thread, const std::function<int()>& job, int nMode,
                       const std::function<void()>& stop,
                       const std::function<void(HANDLE)>& started = nullptr,
                       const std::function<bool()>& left = nullptr, DWORD nQuitWaitMs = INFINITE);
