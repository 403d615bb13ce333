#include "common/win/threadpump.h"

#include "common/report.h"

namespace {
struct PUMPJOB {
  const std::function<int()>* lpJob;
  volatile LONG nResult;
};

unsigned __stdcall JobRoutine(void* lpArg) {
  PUMPJOB* job = static_cast<PUMPJOB*>(lpArg);
  InterlockedExchange(&job->nResult, (*job->lpJob)());
  return 0;
}
}  // namespace

int RunPumpingMessages(cWorkerThread& thread, const std::function<int()>& job, int nMode,
                       const std::function<void()>& stop) {
  // Lives on this stack: the thread is always waited for before we return.
  PUMPJOB pj{&job, 0};
  if (!thread.Start(JobRoutine, &pj)) {
    ReportF("worker thread could not be started");
    return PUMPED_NO_THREAD;
  }
  HANDLE h = thread.Handle();
  MSG msg;
  while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteErrorLog("msg.message == WM_QUIT");
        if (stop) stop();
        WaitForSingleObject(h, INFINITE);
        thread.Exit();
        return PUMPED_QUIT;
      }
      if (nMode == PUMP_DISPATCH) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      continue;
    }
    MsgWaitForMultipleObjectsEx(1, &h, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  thread.Exit();
  return pj.nResult;
}
