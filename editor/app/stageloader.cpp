#include "editor/app/stageloader.h"

#include <functional>

#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/win/threadpump.h"
#include "editor/core/currentstage.h"
#include "editor/core/stageload.h"
#include "model/stage_files.h"

namespace {
// How long a read asked to stop (by the quit message, a close or a log-off) is waited for:
// one on a drive that hangs never answers, and it is then left, as the editor ends.
const DWORD kReadStopWaitMs = 3000;

// Runs the read on the loader thread; meanwhile this thread only takes its messages off
// its queue, and a close or a log-off stops the read and comes after it.
// bSilent: the load ended without a read failure to show.
int RunOnLoaderThread(const std::function<int()>& read, int& bSilent) {
  cWorkerThread& thread = StageLoaderThread();
  bool bStopAsked = false;
  const int result = RunPumpingMessages(
      thread, read, PUMP_DROP,
      [&bStopAsked] {
        bStopAsked = true;
        RequestDataReadStop(1);
      },
      nullptr, nullptr, kReadStopWaitMs);
  if (bStopAsked) RequestDataReadStop(0);
  // A reader left running may yet write into what it reads into.
  if (thread.Handle()) {
    bSilent = 1;
    return STAGEREAD_ABANDONED;
  }
  if (result == PUMPED_QUIT || result == PUMPED_NO_THREAD || (bStopAsked && result != STAGEREAD_DONE)) {
    bSilent = 1;
    return STAGEREAD_FAILED;
  }
  return result;
}
}  // namespace

cWorkerThread& StageLoaderThread() {
  static cWorkerThread thread("stage loader");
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
      ShowErrorBox(text.Format("ステージファイル %s の読み込みに失敗しました！", path.GetStr()));
    return 0;
  }
  SetStageFile(path.GetStr(), bNumbered);
  if (lpTarget) lpTarget->CopyFrom(current, 1);
  return 1;
}
