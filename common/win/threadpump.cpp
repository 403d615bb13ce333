/*
 * Runs a job on a worker thread while the calling thread alternates between emptying its message
 * queue and sleeping until a message or the thread's end. In drop mode the wait's record sits on
 * the caller's stack and is published through a thread-local pointer, so window procedures entered
 * during the wait can hand over a close or force an early stop. The record is touched by the
 * waiting thread alone and needs no lock. The first stop request starts a clock, and every later
 * wait in that mode is cut to the time left on it.
 */
#include "common/win/threadpump.h"

#include <memory>

#include "common/report.h"
#include "common/sharedjob.h"

namespace {
unsigned __stdcall JobRoutine(void* lpShare) {
  cSharedJob::RunThreadShare(lpShare);
  return 0;
}

// The job this thread waits for with PUMP_DROP, and the close kept meanwhile.
struct PUMPEDJOB {
  HANDLE hThread = nullptr;
  const std::function<void()>* lpStop = nullptr;
  DWORD nStopWaitMs = INFINITE;
  bool bStopAsked = false;
  DWORD dwStopAskedAt = 0;
  bool bCloseKept = false;
  MSG close = {};
};
thread_local PUMPEDJOB* t_lpJob = nullptr;

void AskToStop(PUMPEDJOB& job) {
  // Set before the stop function runs, so a close arriving from inside it can't ask twice.
  if (job.bStopAsked) return;
  job.bStopAsked = true;
  job.dwStopAskedAt = StopClockNow();
  if (*job.lpStop) (*job.lpStop)();
}

void KeepClose(PUMPEDJOB& job, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only the first close is kept; later ones are absorbed.
  if (!job.bCloseKept) {
    job.bCloseKept = true;
    job.close.hwnd = hWnd;
    job.close.message = uMsg;
    job.close.wParam = wParam;
    job.close.lParam = lParam;
  }
  AskToStop(job);
}

// A close taken off the queue: kept, as the close it asks for.
bool KeptFromQueue(PUMPEDJOB& job, const MSG& msg) {
  // Bit 29 of lParam says that Alt was down.
  const bool bAltF4 = msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && (msg.lParam & (1 << 29));
  if (bAltF4) {
    // The key goes to the focused window, perhaps a child, but the close is meant for its
    // top-level window. It is built here because the key message never reaches a window procedure.
    const HWND hRoot = GetAncestor(msg.hwnd, GA_ROOT);
    KeepClose(job, hRoot ? hRoot : msg.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  // The system uses the low four bits of wParam itself, so 0xF063 must still match SC_CLOSE,
  // 0xF060.
  if (msg.message == WM_CLOSE || (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE)) {
    KeepClose(job, msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
  }
  return false;
}

// How long the wait may still go on for the thread of a job asked to stop.
DWORD StopTimeLeft(const PUMPEDJOB& job) {
  if (!job.bStopAsked || job.nStopWaitMs == INFINITE) return INFINITE;
  // With a limit of 5000, asked at 1000 and now at 4000, 2000 is left; from 6000 on it is 0.
  const DWORD spent = StopClockNow() - job.dwStopAskedAt;
  return spent >= job.nStopWaitMs ? 0 : job.nStopWaitMs - spent;
}

class cJobOfThisThread {
 public:
  // The outer record is put back at the end, so waits can nest.
  explicit cJobOfThisThread(PUMPEDJOB* lpJob) : m_lpOuter(t_lpJob) { t_lpJob = lpJob; }
  ~cJobOfThisThread() { t_lpJob = m_lpOuter; }
  cJobOfThisThread(const cJobOfThisThread&) = delete;
  cJobOfThisThread& operator=(const cJobOfThisThread&) = delete;

 private:
  PUMPEDJOB* m_lpOuter;
};
}  // namespace

int KeepCloseForPumpedJob(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (!t_lpJob) return 0;
  KeepClose(*t_lpJob, hWnd, uMsg, wParam, lParam);
  return 1;
}

void EndPumpedJobFirst() {
  if (!t_lpJob) return;
  PUMPEDJOB& job = *t_lpJob;
  AskToStop(job);
  // No messages are handled here. The handle stays open for the pump further up the stack, which
  // does the clean-up.
  while (StopTimeLeft(job) > 0 && WaitForSingleObject(job.hThread, 1) == WAIT_TIMEOUT) {
  }
}

int RunPumpingMessages(cWorkerThread& thread, const std::function<int()>& job, int nMode,
                       const std::function<void()>& stop, const std::function<void(HANDLE)>& started,
                       const std::function<bool()>& left, DWORD nQuitWaitMs) {
  const auto shared = std::make_shared<cSharedJob>(job);
  void* lpShare = cSharedJob::ShareForThread(shared);
  if (!thread.Start(JobRoutine, lpShare)) {
    // No thread will take up its share, so it is given back here.
    cSharedJob::DropThreadShare(lpShare);
    ReportF("worker thread could not be started");
    return PUMPED_NO_THREAD;
  }
  HANDLE h = thread.Handle();
  if (started) started(h);
  PUMPEDJOB pumped;
  pumped.hThread = h;
  pumped.lpStop = &stop;
  pumped.nStopWaitMs = nQuitWaitMs;
  // Dispatch mode publishes null, so closes are carried out as usual and an outer wait is hidden
  // meanwhile.
  cJobOfThisThread current(nMode == PUMP_DROP ? &pumped : nullptr);
  MSG msg;
  while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
    const DWORD dwLeft = StopTimeLeft(pumped);
    if (dwLeft == 0) break;
    // Sent messages are delivered inside this call, which is where a window procedure may call
    // KeepCloseForPumpedJob.
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteErrorLog("msg.message == WM_QUIT");
        if (stop) stop();
        if (left && left()) return PUMPED_QUIT;
        WaitForSingleObject(h, nQuitWaitMs);
        thread.Exit();
        return PUMPED_QUIT;
      }
      if (nMode == PUMP_DISPATCH) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // A close in that dispatch may have left the thread running: no wait for it then.
        if (left && left()) return PUMPED_QUIT;
      } else {
        KeptFromQueue(pumped, msg);
      }
      continue;
    }
    // MWMO_INPUTAVAILABLE also wakes for input already seen but still queued; without it the wait
    // could sleep on such a message.
    MsgWaitForMultipleObjectsEx(1, &h, dwLeft, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  thread.Exit();
  // The window may have been destroyed during the wait.
  if (pumped.bCloseKept && IsWindow(pumped.close.hwnd))
    PostMessageA(pumped.close.hwnd, pumped.close.message, pumped.close.wParam, pumped.close.lParam);
  if (thread.Handle()) return PUMPED_STOPPED;
  // A job that did not finish (its thread ended without running it) wrote no result.
  return shared->Finished() ? shared->Result() : 0;
}
