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

void TellDamagedStageFile(const char* lpPath) {
  ErrorBox("ステージファイル %s が破損しています！", lpPath);
  CloseMainWindow(CLOSE_POST);
}
}  // namespace

GAMESTAGEREAD SetGameStageRead(GAMESTAGEREAD fn) {
  GAMESTAGEREAD old = g_read;
  g_read = fn ? fn : DefaultRead;
  return old;
}

bool CheckStageFileEnd(const char* lpPath) {
  if (CheckStageEnd(lpPath) != STAGE_END_MISSING) return true;
  TellDamagedStageFile(lpPath);
  return false;
}

bool StageLoadAbandoned() { return g_bAbandoned; }

namespace {
// What the read's thread answers besides a read done (1) or failed (0).
enum { READ_NOT_FOUND = 2, READ_NO_END = 3 };
}  // namespace

bool LoadStageFile(const char* lpName, int nNameMode, cGameStage* lpStart) {
  g_bAbandoned = false;
  const std::string name = lpName ? lpName : "";
  if (nNameMode == 0) {
    std::string path = name;
    MakeRelativePath(path);
    LoadedStagePath.Set(path.c_str());
  }
  // The search for the newest numbered file, the end check and the read run on the read's
  // thread, where the close can stop them (a drive that stalls holds any of them). The
  // stage and the path found are the read's own: a read this thread gave up on (left
  // running while the disk held it up) answers later into them.
  const auto fresh = std::make_shared<cGameStage>();
  const auto found = std::make_shared<std::string>(name);
  const GAMESTAGEREAD read = g_read;
  const int result = Program().RunOnLoadThread([fresh, found, nNameMode, read] {
    std::string path = *found;
    if (nNameMode != 0 && !FindNumberedFile(path, found->c_str(), STAGE_EXTENSION)) return static_cast<int>(READ_NOT_FOUND);
    MakeRelativePath(path);
    *found = path;
    if (CheckStageEnd(path.c_str()) == STAGE_END_MISSING) return static_cast<int>(READ_NO_END);
    return read(*fresh, path.c_str()) ? 1 : 0;
  });
  if (result == LOADRUN_QUIT) {
    g_bAbandoned = true;
    return false;
  }
  if (result == READ_NOT_FOUND) return false;
  if (nNameMode != 0) LoadedStagePath.Set(found->c_str());
  if (result == READ_NO_END) {
    TellDamagedStageFile(LoadedStagePath.GetStr());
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
