#include "common/win/threadpump.h"

#include <memory>

#include "common/report.h"
#include "common/sharedjob.h"

namespace {
unsigned __stdcall JobRoutine(void* lpShare) {
  cSharedJob::RunThreadShare(lpShare);
  return 0;
}
}  // namespace

int RunPumpingMessages(cWorkerThread& thread, const std::function<int()>& job, int nMode,
                       const std::function<void()>& stop, const std::function<void(HANDLE)>& started,
                       const std::function<bool()>& left, DWORD nQuitWaitMs) {
  const auto shared = std::make_shared<cSharedJob>(job);
  void* lpShare = cSharedJob::ShareForThread(shared);
  if (!thread.Start(JobRoutine, lpShare)) {
    cSharedJob::DropThreadShare(lpShare);
    ReportF("worker thread could not be started");
    return PUMPED_NO_THREAD;
  }
  HANDLE h = thread.Handle();
  if (started) started(h);
  MSG msg;
  while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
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
      }
      continue;
    }
    MsgWaitForMultipleObjectsEx(1, &h, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  thread.Exit();
  // A job ended by force wrote no result.
  return shared->Finished() ? shared->Result() : 0;
}
