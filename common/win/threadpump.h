// A job on a worker thread while the calling thread keeps its own message
// queue moving: the stage loaders of both programs.
#pragma once

#include <functional>

#include "common/win/workerthread.h"

// What the calling thread does with its messages while it waits.
enum ePumpMode { PUMP_DROP = 0, PUMP_DISPATCH = 1 };
// Results besides the job's own. PUMPED_STOPPED: a close or a log-off asked the job to
// stop and its thread did not end within the stop time: it is left running.
enum { PUMPED_QUIT = -1, PUMPED_NO_THREAD = -2, PUMPED_STOPPED = -3 };

// Starts job on thread and waits until it ends, dropping or translating and
// dispatching every message of this thread meanwhile. WM_QUIT ends the wait:
// "msg.message == WM_QUIT" goes to the error log, stop() asks the job to end,
// the thread is waited for up to nQuitWaitMs, its stop steps run (cWorkerThread::Exit,
// which leaves a thread that does not stop: it keeps its handle) and PUMPED_QUIT is
// returned; the quit message is not put back. Otherwise the job's result, or
// PUMPED_NO_THREAD (with a report line) when the thread cannot be started.
// From the start to the return the thread is this call's: it alone stops the thread and
// closes its handle, so nothing else may stop it meanwhile; started(handle), when given,
// is told the thread's handle once it runs, on this thread (another may wait on a
// duplicate of it, but never close it). The job and what it writes are shared with its
// thread: a thread left running keeps them.
// left(), when given, is asked after stop() and after each message dispatched: true when
// the thread was left running by another's stop; the pump then returns at once, without
// a wait that would never end, and the thread keeps its handle (the caller's to account
// for).
// With PUMP_DROP this thread only takes its messages off its queue, and a close that comes
// meanwhile is kept, not dropped: a posted WM_CLOSE, WM_SYSCOMMAND SC_CLOSE or Alt+F4
// taken off the queue, or one a window procedure hands to KeepCloseForPumpedJob. The first
// such close asks the job to stop (stop()), and it is posted again once the job's thread has
// ended, or has been left when it did not end within nQuitWaitMs: the close is carried out
// by the caller's loop, after the job, never inside this wait.
int RunPumpingMessages(cWorkerThread& thread, const std::function<int()>& job, int nMode,
                       const std::function<void()>& stop,
                       const std::function<void(HANDLE)>& started = nullptr,
                       const std::function<bool()>& left = nullptr, DWORD nQuitWaitMs = INFINITE);

// For a window procedure given a close (sent, so it comes inside the wait's look at its
// queue): 1 when this thread waits for a job with PUMP_DROP, the close then kept as above
// (the procedure answers 0); 0 otherwise, the close the procedure's to carry out.
int KeepCloseForPumpedJob(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// For a log-off, which must be answered before the procedure returns and after which the
// process may end: when this thread waits for a job with PUMP_DROP, asks the job to stop
// and waits for its thread up to nQuitWaitMs, so that what the log-off saves is saved
// once the job has ended (one that did not end in that time is left, and the wait returns
// PUMPED_STOPPED). Returns at once otherwise.
void EndPumpedJobFirst();
