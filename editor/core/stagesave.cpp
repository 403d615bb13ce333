#include "editor/core/stagesave.h"

#include "common/hooks.h"
#include "common/paths.h"
#include "common/wintypes.h"
#include "editor/core/currentstage.h"
#include "model/stage_files.h"

int SaveStage(int* lpbModified, STAGESAVENAME lpAskName) {
  cEdStage& stage = GetCurrentStage();
  if (!stage.GetPlayerPos())
    ShowMessageBox("まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", MB_OK);
  stage.RemoveExtraPlayers();
  const cString ext = StageFileExtension();
  cString path = GetStageState().strStagePath;
  if (HasExtension(path.GetStr(), ext.GetStr())) {
    if (lpbModified && !*lpbModified) return 1;
  } else if (!lpAskName || !lpAskName(path)) {
    return 0;
  }
  if (!SaveStageSafely(stage, path.GetStr())) {
    cString text;
    ShowMessageBox(text.Format("ステージファイル %s の保存に失敗しました！", path.GetStr()), "エラー", MB_OK);
    return 0;
  }
  SetStageFile(path.GetStr(), GetStageState().bNumbered);
  if (lpbModified) *lpbModified = 0;
  return 1;
}
