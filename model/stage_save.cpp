/*
 * Holds the one stage being edited, built on the first call, and saves it to a numbered file.
 */
#include "model/stage_save.h"

#include "common/hooks.h"
#include "common/paths.h"
#include "common/wintypes.h"
#include "model/stage_files.h"

cEdStage& GetCurrentStage() {
  static cEdStage* stage = [] {
    static cEdStage s;
    SetStagePalette(s.PaletteVectors());
    return &s;
  }();
  return *stage;
}

int SaveStage(cEdStage& stage, cString& strPath, int* lpbModified, STAGESAVENAME lpAskName) {
  if (!stage.GetPlayerPos())
    ShowMessageBox("まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", MB_OK);
  stage.RemoveExtraPlayers();
  cString ext = StageFileExtension();
  cString path = strPath;
  if (HasExtension(path.GetStr(), ext.GetStr())) {
    // A null lpbModified counts as modified, so the stage is written.
    if (lpbModified && !*lpbModified) return 1;
  } else if (!lpAskName || !lpAskName(path)) {
    return 0;
  }
  if (!SaveStageSafely(stage, path.GetStr())) {
    cString text;
    ShowMessageBox(text.Format("ステージファイル %s の保存に失敗しました！", path.GetStr()), "エラー", MB_OK);
    return 0;
  }
  // The new path is handed back only after the write, so a failed save leaves the caller's path as
  // it was.
  strPath = path;
  if (lpbModified) *lpbModified = 0;
  return 1;
}
