#include "editor/app/stageloader.h"

#include <functional>
#include <memory>

#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "editor/core/currentstage.h"
#include "editor/core/stageload.h"
#include "model/stage_files.h"

namespace {
struct LOADJOB {
  std::function<int()> read;
  volatile LONG nResult;
};

unsigned __stdcall LoadRoutine(void* lpArg) {
  LOADJOB* job = static_cast<LOADJOB*>(lpArg);
  InterlockedExchange(&job->nResult, job->read());
  return 0;
}

// Runs the read on the loader thread; every message that arrives meanwhile is
// dropped, not dispatched. bSilent: the load ended without a read failure to show.
int RunOnLoaderThread(const std::function<int()>& read, int& bSilent) {
  auto job = std::make_unique<LOADJOB>();
  job->read = read;
  job->nResult = STAGEREAD_FAILED;
  cWorkerThread& thread = StageLoaderThread();
  if (!thread.Start(LoadRoutine, job.get())) {
    ReportF("stage loader thread could not be started");
    bSilent = 1;
    return STAGEREAD_FAILED;
  }
  HANDLE h = thread.Handle();
  MSG msg;
  while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteErrorLog("msg.message == WM_QUIT");
        thread.Exit();
        // Links resolve against the current stage again.
        SetStagePalette(GetCurrentStage().PaletteVectors());
        // The thread may have died holding the job.
        (void)job.release();
        bSilent = 1;
        return STAGEREAD_ABANDONED;
      }
      continue;
    }
    MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT);
  }
  thread.Exit();
  return job->nResult;
}
}  // namespace

cWorkerThread& StageLoaderThread() {
  static cWorkerThread thread;
  return thread;
}

int LoadStageThreaded(const char* lpPath, int bNumbered, cEdStage* lpTarget) {
  cString path(lpPath ? lpPath : "");
  if (bNumbered && !FindNumberedFile(path, lpPath, STAGE_EXTENSION)) return 0;
  RecoverStageFile(path.GetStr());

  cEdStage& current = GetCurrentStage();
  int bSilent = 0;
  const STAGEREADRUNNER run = [&bSilent](const std::function<int()>& read) { return RunOnLoaderThread(read, bSilent); };
  if (!LoadStageInto(current, path.GetStr(), run)) {
    cString text;
    if (!bSilent)
      ShowMessageBox(text.Format("ステージファイル %s の読み込みに失敗しました！", path.GetStr()), "エラー", MB_OK);
    return 0;
  }
  SetStageFile(path.GetStr(), bNumbered);
  if (lpTarget) lpTarget->CopyFrom(current, 1);
  return 1;
}
