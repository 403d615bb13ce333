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
// How long a quit waits for a read asked to stop before the reader is ended by force: one
// on a drive that hangs never answers, and the editor must still end.
const DWORD kReadStopWaitMs = 3000;

// Runs the read on the loader thread; every message that arrives meanwhile is
// dropped, not dispatched. bSilent: the load ended without a read failure to show.
int RunOnLoaderThread(const std::function<int()>& read, int& bSilent) {
  cWorkerThread& thread = StageLoaderThread();
  const int result =
      RunPumpingMessages(thread, read, PUMP_DROP, [] { RequestDataReadStop(1); }, nullptr, nullptr,
                         kReadStopWaitMs);
  if (result == PUMPED_QUIT) RequestDataReadStop(0);
  if (result == PUMPED_QUIT || result == PUMPED_NO_THREAD) {
    bSilent = 1;
    // A reader ended by force, or one still running, may yet write into what it reads into.
    if (result == PUMPED_QUIT && (thread.LastTerminateRounds() > 0 || thread.Handle())) return STAGEREAD_ABANDONED;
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
