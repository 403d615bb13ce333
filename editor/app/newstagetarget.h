// The stage work of the new-stage dialog on the editor's documents: the
// current stage, the common palette, the project options and the editor
// configuration that keeps the dialog's choices.
#pragma once

#include "editor/app/newstagedlg.h"
#include "model/editconfig.h"
#include "model/prjoption.h"
#include "model/stage_document.h"

// The dialog's choices as members of the editor configuration.
NEWSTAGECHOICES NewStageChoices(cEdEditConfig& cfg);

class cEditorNewStage : public cNewStageTarget {
 public:
  // lpConfigPath: where the configuration is saved with the choices.
  cEditorNewStage(cEdStage& stage, cEdEditConfig& cfg, const char* lpConfigPath, const cEdPrjOption& option);

  int IsStageOpen() override;
  void ShowProgress(const char* lpText, const char* lpCaption) override;
  void CloseProgress() override;
  void ResetUndo() override;
  int LoadTemplate(const char* lpPath) override;
  void InitDefault() override;
  int ReadPaletteFile(const char* lpPaletteFile) override;
  int ApplyPalette(int nSource, const char* lpPaletteFile) override;
  void Adjust() override;
  void Finish() override;
  int BrowseTemplate(cString* lpPath) override;
  int BrowsePaletteFile(cString* lpPath) override;

 private:
  cEdStage& m_stage;
  cEdEditConfig& m_cfg;
  cString m_strConfigPath;
  const cEdPrjOption& m_option;
  cEdStage m_paletteFile;  // the palettes of a palette file, read before the stage changes
  int m_bPaletteFileRead = 0;
};
