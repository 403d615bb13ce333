#include "editor/core/stagesave.h"

#include "common/files.h"
#include "common/hooks.h"
#include "common/paths.h"
#include "common/projectpath.h"
#include "common/report.h"
#include "common/safewrite.h"
#include "common/wintypes.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/writefailure.h"
#include "model/palette_common.h"
#include "model/stage_files.h"

namespace {

const char kOtherDrive[] =
    "Korvane本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "Korvaneにおける全てのデータファイルは同一ドライブに保存することを推奨します。";

// Owned by the active window, as every error box is.
void ErrorBox(const char* lpText) { ShowErrorBox(lpText); }

// The path relative to the project folder; the drive box when none exists.
std::string Relative(const std::string& path) {
  std::string rel = path;
  if (!MakeRelativePath(rel)) ErrorBox(kOtherDrive);
  return NormaliseStagePath(rel.c_str()).GetStr();
}

std::string WithoutExtension(const std::string& path) {
  std::string s = NormaliseStagePath(path.c_str()).GetStr();
  RemoveExtension(s);
  return s;
}

// The older-version file of a stage saved anew under the current version.
void RetireOldStageFile(const std::string& oldPath, int nRule) {
  if (nRule == 0) {
    MakeFolder(OldStageFolder());
    const std::string to = std::string(OldStageFolder()) + FileNameOf(oldPath.c_str());
    // An older file of that name already there is never replaced.
    if (PathExists(to.c_str()))
      ReportF("older stage file %s stays where it is: %s is taken", oldPath.c_str(), to.c_str());
    else if (const int moved = MoveFileNotReplacing(oldPath.c_str(), to.c_str()); moved == MOVE_FAILED)
      ReportF("older stage file %s could not be moved to %s", oldPath.c_str(), to.c_str());
    else if (moved == MOVE_SOURCE_LEFT)
      ReportF("older stage file %s is kept in %s and stays where it is too", oldPath.c_str(), to.c_str());
  } else if (nRule == 2) {
    if (!RemoveFile(oldPath.c_str())) ReportF("older stage file %s could not be deleted", oldPath.c_str());
  }
}

int WriteStage(const char* lpPath, cStageFileUI& ui) {
  ui.ShowProgress("ステージを保存しています...", "ステージの保存");
  std::string unmade;
  const int ok = SaveStageSafely(GetCurrentStage(), lpPath, &unmade);
  ui.CloseProgress();
  if (ok) return 1;
  if (unmade.empty()) {
    TellWriteFailed("ステージファイル", lpPath);
  } else {
    // The save needs its own files in the work folder: the box names the one it could not make.
    ReportF("%s could not be written: %s could not be made", lpPath, unmade.c_str());
    cString text;
    ErrorBox(text.Format("ステージファイル %s の保存に失敗しました！\n作業ファイル %s を作成できません。", lpPath,
                         unmade.c_str()));
  }
  return 0;
}

}  // namespace

const char* OldStageFolder() { return "data\\stg4\\old_ver\\"; }

const char* CommonPaletteFile() { return "data\\CommonPalette.cplt4"; }

int SaveCommonPaletteFile(int bWithStage) {
  // Written with every stage save and test play: unchanged, a palette that could not be read
  // is left as it is, changed it is refused with a box.
  EditState& es = GetEditState();
  const int ask = bWithStage && !es.bCommonPaletteModified ? WRITE_BY_PRODUCT : WRITE_ASKED;
  if (!SaveOrTell(GetCommonPalette(), CommonPaletteFile(), "コモンパレット", ask)) return 0;
  es.bCommonPaletteModified = 0;
  return 1;
}

int SaveStageCommand(int bOverwrite, cStageFileUI& ui) {
  // The common palette first: a stage save that is cancelled or fails leaves it written.
  const int bPalette = SaveCommonPaletteFile(1);
  const int bStage = SaveStage(bOverwrite, ui);
  return bPalette && bStage;
}

int SaveStage(int bOverwrite, cStageFileUI& ui) { return SaveStageResult(bOverwrite, ui) == STAGESAVE_DONE; }

int SaveStageResult(int bOverwrite, cStageFileUI& ui) {
  EditState& es = GetEditState();
  cEdStage& stage = GetCurrentStage();
  if (!stage.GetPlayerPos())
    ShowOwnedMessageBox(ui.BoxOwner(), "まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", MB_OK);
  stage.RemoveExtraPlayers();
  const cString ext = StageFileExtension();
  const std::string path = GetStageState().strStagePath.GetStr();
  if (bOverwrite && !path.empty() && HasExtension(path.c_str(), ext.GetStr())) {
    if (!es.bStageModified) return STAGESAVE_DONE;
    if (!WriteStage(path.c_str(), ui)) return STAGESAVE_FAILED;
    es.bStageModified = 0;
    return STAGESAVE_DONE;
  }
  const std::string remembered = path;
  std::string chosen;
  if (bOverwrite && !path.empty()) ChangeExtension(chosen, path.c_str(), ext.GetStr());
  FILEDIALOGSPEC spec;
  spec.lpFolder = "data\\stg4\\";
  spec.lpTitle = "保存先のファイルの選択";
  spec.strFilterCaption = std::string("StageFile ( *.") + ext.GetStr() + " )";
  spec.strPattern = std::string("*.") + ext.GetStr();
  spec.lpDefExt = ext.GetStr();
  if (!ui.SaveFileDialog(chosen, spec)) return STAGESAVE_CANCELLED;
  // Written under its project path, so that a stage below data\ keeps its own copy in the
  // work folder while the save runs; the drive box comes once the file is written.
  std::string rel = chosen;
  const bool bRelative = MakeRelativePath(rel) != 0;
  rel = NormaliseStagePath(rel.c_str()).GetStr();
  if (!WriteStage(rel.c_str(), ui)) return STAGESAVE_FAILED;
  if (!bRelative) ErrorBox(kOtherDrive);
  SetStageFile(rel.c_str(), 0);
  // The same stage saved under a newer data version retires its older file, once the new
  // one is in place. Names are compared as the system compares them: a name that differs
  // from the remembered one only in case is the file just written.
  if (bOverwrite && !remembered.empty() && SamePath(WithoutExtension(remembered).c_str(), WithoutExtension(rel).c_str()) &&
      !SamePath(remembered.c_str(), rel.c_str()))
    RetireOldStageFile(remembered, ui.OldStageFileRule());
  es.bStageModified = 0;
  return STAGESAVE_DONE;
}

int ConfirmSave(cStageFileUI& ui) {
  EditState& es = GetEditState();
  if (GetStageState().bStageLoaded && es.bStageModified) {
    const int r = ShowOwnedMessageBox(ui.BoxOwner(), "ステージが変更された可能性があります。\n保存しますか？", "保存確認",
                                      MB_YESNOCANCEL);
    if (r == IDCANCEL) return 0;
    if (r == IDYES) {
      if (!SaveStage(1, ui)) return 0;
      es.bStageModified = 0;
      ui.UpdateTitle();
    }
  }
  if (es.bCommonPaletteModified) {
    const int r = ShowOwnedMessageBox(ui.BoxOwner(), "コモンパレットが変更された可能性があります。\n保存しますか？",
                                      "保存確認", MB_YESNOCANCEL);
    if (r == IDCANCEL) return 0;
    if (r == IDYES && !SaveCommonPaletteFile()) return 0;
  }
  return 1;
}

int LoadStage(cStageFileUI& ui) {
  if (!ConfirmSave(ui)) return 0;
  FILEDIALOGSPEC spec;
  spec.lpFolder = "data\\stg4";
  spec.lpTitle = "読み込むファイルの選択";
  spec.strFilterCaption = "StageFile ( *.stg4_* )";
  spec.strPattern = "*.stg4_*";
  std::string path;
  if (!ui.OpenFileDialog(path, spec)) return 0;
  ui.ShowProgress("ステージを読み込んでいます...", "ステージの読み込み");
  path = Relative(path);
  const int ok = ui.ReadStage(path.c_str());
  ui.CloseProgress();
  // A stage that could not be read stays as it was, and so does its history.
  if (ok) ui.ResetUndo();
  return ok;
}

int LoadStagePalette(cStageFileUI& ui) {
  FILEDIALOGSPEC spec;
  spec.lpFolder = "data\\plt4";
  spec.lpTitle = "読み込むファイルの選択";
  spec.strFilterCaption = "StagePaletteFile ( *.plt4 )";
  spec.strPattern = "*.plt4";
  std::string path;
  if (!ui.OpenFileDialog(path, spec)) return 0;
  if (!GetCurrentStage().ReadPaletteFile(path.c_str())) {
    cString text;
    ErrorBox(text.Format("ステージパレットファイル %s の読み込みに失敗しました！", path.c_str()));
    return 0;
  }
  // The stage's palettes are not those of its file any more.
  GetEditState().bStageModified = 1;
  return 1;
}

int SaveStagePalette(cStageFileUI& ui) {
  FILEDIALOGSPEC spec;
  spec.lpFolder = "data\\plt4\\";
  spec.lpTitle = "保存先のファイルの選択";
  spec.strFilterCaption = "StagePaletteFile ( *.plt4 )";
  spec.strPattern = "*.plt4";
  spec.lpDefExt = "plt4";
  std::string path;
  if (!ui.SaveFileDialog(path, spec)) return 0;
  cEdStage& stage = GetCurrentStage();
  if (!WriteSafely(path.c_str(), [&stage](const char* f) { return stage.WritePaletteFile(f); })) {
    TellWriteFailed("ステージパレットファイル", path.c_str());
    return 0;
  }
  return 1;
}
