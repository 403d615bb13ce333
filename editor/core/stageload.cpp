/*
 * Reads a stage into a new object, through the runner if one is given, and moves it into the
 * target only on STAGEREAD_DONE.
 */
#include "editor/core/stageload.h"

#include <memory>
#include <string>

namespace {
int DefaultRead(cEdStage& stage, const char* lpPath) { return stage.Load(lpPath); }
STAGEREADROUTINE g_read = DefaultRead;
}  // namespace

STAGEREADROUTINE SetStageReadRoutine(STAGEREADROUTINE fn) {
  STAGEREADROUTINE old = g_read;
  g_read = fn ? fn : DefaultRead;
  return old;
}

int LoadStageInto(cEdStage& stage, const char* lpPath, const STAGEREADRUNNER& run) {
  auto fresh = std::make_unique<cEdStage>();
  cEdStage* lpFresh = fresh.get();
  const std::string path = lpPath ? lpPath : "";
  STAGEREADROUTINE read = g_read;
  // Path, pointer and routine are captured by value, so an abandoned job does not refer to locals
  // of this function.
  auto job = [lpFresh, path, read] { return read(*lpFresh, path.c_str()) ? STAGEREAD_DONE : STAGEREAD_FAILED; };
  const int result = run ? run(job) : job();
  if (result == STAGEREAD_ABANDONED) {
    // A thread stopped by force may have died holding the stage.
    (void)fresh.release();
    return 0;
  }
  if (result != STAGEREAD_DONE) return 0;
  stage.TakeFrom(*lpFresh);
  return 1;
}
