#include "game/data/stageload.h"

#include <memory>
#include <string>

#include "common/hooks.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/wintypes.h"
#include "game/seam/program.h"
#include "model/stage_files.h"

cGameStage LoadedStage;
cGameStage StageStart;
cString LoadedStagePath;

namespace {
bool g_bAbandoned = false;

int DefaultRead(cGameStage& stage, const char* lpPath) { return stage.Load(lpPath); }
GAMESTAGEREAD g_read = DefaultRead;

// The report keeps what the box said: a box over a running display may not be readable.
void ErrorBox(const char* lpFormat, const char* lpPath) {
  cString text;
  const char* lpText = lpPath ? text.Format(lpFormat, lpPath) : lpFormat;
  ReportF("%s", lpText);
  ShowErrorBox(lpText);
}
}  // namespace

GAMESTAGEREAD SetGameStageRead(GAMESTAGEREAD fn) {
  GAMESTAGEREAD old = g_read;
  g_read = fn ? fn : DefaultRead;
  return old;
}

bool CheckStageFileEnd(const char* lpPath) {
  if (CheckStageEnd(lpPath) != STAGE_END_MISSING) return true;
  ErrorBox("ステージファイル %s が破損しています！", lpPath);
  CloseMainWindow(CLOSE_POST);
  return false;
}

bool StageLoadAbandoned() { return g_bAbandoned; }

bool LoadStageFile(const char* lpName, int nNameMode, cGameStage* lpStart) {
  g_bAbandoned = false;
  std::string path = lpName ? lpName : "";
  if (nNameMode != 0 && !FindNumberedFile(path, lpName ? lpName : "", STAGE_EXTENSION)) return false;
  MakeRelativePath(path);
  LoadedStagePath.Set(path.c_str());
  if (!CheckStageFileEnd(path.c_str())) return false;

  // The read goes into a stage of its own; a failed or abandoned one is dropped whole. It
  // and the path are the read's own: a read this thread gave up on (its thread ended by
  // force while the disk held the read up) answers later into them.
  const auto fresh = std::make_shared<cGameStage>();
  const GAMESTAGEREAD read = g_read;
  const int result = Program().RunOnLoadThread([fresh, path, read] { return read(*fresh, path.c_str()) ? 1 : 0; });
  if (result == LOADRUN_QUIT) {
    g_bAbandoned = true;
    return false;
  }
  if (result != 1) {
    ErrorBox("ステージファイル %s の読み込みに失敗しました！", LoadedStagePath.GetStr());
    return false;
  }
  LoadedStage.TakeFrom(*fresh);
  if (!LoadedStage.HasPlayer()) {
    ErrorBox("主人公が配置されていないのでプレイできません！", nullptr);
    CloseMainWindow(CLOSE_POST);
    return false;
  }
  if (!lpStart) return true;
  lpStart->CopySettings(LoadedStage);
  lpStart->ReleaseCells();
  return true;
}
