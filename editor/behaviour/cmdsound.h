// The dialogs of command kinds 34 "効果音の再生", 35 "BGMの再生" and 36 "コードの実行".
#pragma once

#include "common/win/textedit.h"
#include "editor/behaviour/cmdstatus.h"

// What the trial play of "BGMの再生" asks of the editor's music; tests put recorders in.
struct BGMPREVIEW {
  int (*lpfnPlay)(const char* lpPath);  // 1 when the music started
  void (*lpfnStop)();
};
// Returns the one it replaces; the editor's own music by default.
BGMPREVIEW SetBgmPreview(const BGMPREVIEW& preview);

class cCmdSoundDlg : public cDlgBase<cCmdSoundDlg, cCmdDlg> {
 public:
  cCmdSoundDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
               CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cNameList m_sounds;
};

class cCmdBgmDlg : public cDlgBase<cCmdBgmDlg, cCmdDlg> {
 public:
  cCmdBgmDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
             CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void AttachControls() override;

 private:
  void TrialPlay();

  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cNameList m_music;
};

class cCmdCodeDlg : public cDlgBase<cCmdCodeDlg, cCmdDlg> {
 public:
  cCmdCodeDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void AttachControls() override;
  // The text as it would be stored, through the expression check.
  int CheckBeforeStore() override;

 private:
  void Rename(WORD wCombo, WORD wButton, int nScope, cNameList* lpRows);
  // A text past CODE_TEXT_BYTES (a paste) shows its first bytes, cut on a whole character.
  void KeepFirstBytes();

  cCtrlGroupVector<CTRL_TEXT_CLASS> m_texts;
  cCtrlGroupVector<cComboCtrl<short>> m_varCombos;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cString m_strEdit;     // what the edit holds
  cString m_strChecked;  // what passed the check, to be stored
  short m_sCommonVar = 1;
  short m_sStageVar = 1;
  cNameList m_commonRows, m_stageRows;
};
