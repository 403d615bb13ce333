// The new-stage dialog: a new stage from a template stage file or from defaults, with
// its stage palette from the template, empty, the common palette or a palette file.
// The stage document work goes through cNewStageTarget, which the editor provides.
#pragma once

#include "common/cstring.h"
#include "common/win/buttonctrl.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "common/win/textedit.h"

// The dialog's choices; they live in the editor configuration.
struct NEWSTAGECHOICES {
  cString* lpBase;         // template stage file path
  int* lpPalette;          // palette source 0..3
  cString* lpPaletteFile;  // stage palette file path
};

enum eNewStagePalette {
  NEWSTAGE_PALETTE_TEMPLATE = 0,
  NEWSTAGE_PALETTE_EMPTY = 1,
  NEWSTAGE_PALETTE_COMMON = 2,
  NEWSTAGE_PALETTE_FILE = 3
};

class cNewStageTarget {
 public:
  virtual ~cNewStageTarget() {}
  virtual int IsStageOpen() = 0;
  virtual void ShowProgress(const char* lpText, const char* lpCaption) = 0;
  virtual void CloseProgress() = 0;
  virtual void ResetUndo() = 0;
  // The newest numbered stage file of that name into the current stage; 0 when none.
  virtual int LoadTemplate(const char* lpPath) = 0;
  // A default stage (Init and Adjust).
  virtual void InitDefault() = 0;
  // Reads a stage palette file aside before anything of the stage changes; 0 when it
  // cannot be read.
  virtual int ReadPaletteFile(const char* lpPaletteFile) { return 1; }
  // Palette sources 1 to 3 (0 keeps what the stage brought); source 3 takes the file
  // read aside. 0 when the palette cannot be applied.
  virtual int ApplyPalette(int nSource, const char* lpPaletteFile) = 0;
  virtual void Adjust() = 0;
  // Marks a stage open without a file and saves the configuration with the choices.
  virtual void Finish() = 0;
  // Browsing: the chosen path, relative to the current folder; 0 when none.
  virtual int BrowseTemplate(cString* lpPath) = 0;
  virtual int BrowsePaletteFile(cString* lpPath) = 0;
};

class cStageSelectDlg : public cDlgBase<cStageSelectDlg> {
 public:
  cStageSelectDlg(DLG_CLASS* lpParent, cWindowList* lpList, const NEWSTAGECHOICES& choices, cNewStageTarget* lpTarget);
  ~cStageSelectDlg() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  class cPaletteCombo;
  void UpdatePaletteFileState();
  void CreateStage();

  NEWSTAGECHOICES m_choices;
  cNewStageTarget* m_lpTarget;
  cCtrlGroup<CTRL_TEXT_CLASS> m_base;
  cCtrlGroup<CTRL_TEXT_CLASS> m_paletteFile;
  cPaletteCombo* m_lpPalette;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
};
