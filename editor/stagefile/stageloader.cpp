#include "editor/stagefile/stageloader.h"

#include <memory>

#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "model/stage_files.h"
#include "model/stage_save.h"

namespace {
int DefaultLoad(cEdStage& stage, const char* lpPath) { return stage.Load(HostPath(lpPath).c_str()); }
STAGELOADROUTINE g_load = DefaultLoad;

struct LOADJOB {
  cEdStage* lpStage;
  cString strPath;
  volatile LONG bDone;
};

unsigned __stdcall LoadRoutine(void* lpArg) {
  LOADJOB* job = static_cast<LOADJOB*>(lpArg);
  if (g_load(*job->lpStage, job->strPath.GetStr())) InterlockedExchange(&job->bDone, 1);
  return 0;
}
}  // namespace

cWorkerThread& StageLoaderThread() {
  static cWorkerThread thread;
  return thread;
}

STAGELOADROUTINE SetStageLoadRoutine(STAGELOADROUTINE fn) {
  STAGELOADROUTINE old = g_load;
  g_load = fn ? fn : DefaultLoad;
  return old;
}

int LoadStageThreaded(const char* lpPath, int bNumbered, cEdStage* lpTarget) {
  cEdStage& current = GetCurrentStage();
  current.m_bNumbered = bNumbered;
  cString path(lpPath ? lpPath : "");
  if (bNumbered && !FindNewestNumberedFile(path, lpPath, STAGE_EXTENSION)) return 0;
  current.m_strPath = path;
  RecoverStageFile(path.GetStr());

  // The file is read into a stage of its own, so that a damaged file leaves
  // the current stage as it was. The job is not freed after a forced stop: the
  // thread may have died holding it.
  current.m_bLoaded = 0;
  auto job = std::make_unique<LOADJOB>();
  job->lpStage = new cEdStage;
  job->strPath = path;
  job->bDone = 0;
  cWorkerThread& thread = StageLoaderThread();
  if (!thread.Start(LoadRoutine, job.get())) {
    delete job->lpStage;
    ReportF("stage loader thread could not be started");
    return 0;
  }
  HANDLE h = thread.Handle();
  MSG msg;
  while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteErrorLog("msg.message == WM_QUIT");
        thread.Exit();
        // Links resolve against the current stage again.
        SetStagePalette(current.PaletteVectors());
        job.release();
        return 0;
      }
      continue;  // dropped, not dispatched
    }
    MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT);
  }
  thread.Exit();

  std::unique_ptr<cEdStage> loaded(job->lpStage);
  if (!job->bDone) {
    cString text;
    ShowMessageBox(text.Format("ステージファイル %s の読み込みに失敗しました！", path.GetStr()), "エラー", MB_OK);
    return 0;
  }
  current.TakeFrom(*loaded);
  current.m_bLoaded = 1;
  if (lpTarget) lpTarget->CopyFrom(current, 1);
  return 1;
}
