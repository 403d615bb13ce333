// The dialogs of the flow operation "フローの操作", the stage clear "ステージクリア",
// the game wait "ゲームウエイト" and the message "メッセージ" commands, all bound to
// the command's int parameters.
#pragma once

#include <cstdint>

#include "common/win/buttonctrl.h"
#include "common/win/textedit.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"

// Declares four dialogs built on one pattern: the constructor ties control groups to parameter
// slots, AttachControls hands the groups to the dialog, and UpdateCtrlStates, where overridden,
// enables the fields that suit the current choices. The base class decides when these run and
// stores the values at OK. The message dialog alone also overrides OnCommand, for its rename
// buttons and for a flag it sets after the store.
class cCmdFlowOpDlg : public cCmdDlgOf<cCmdFlowOpDlg> {
 public:
  cCmdFlowOpDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdFlowOpDlg() override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  // Given to the combos by address, so they must not go before the dialog does.
  cNameList m_operations, m_targets, m_ids;
};

class cCmdStageClearDlg : public cCmdDlgOf<cCmdStageClearDlg> {
 public:
  cCmdStageClearDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                    CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdStageClearDlg() override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  // AttachControls adds the vectors in this order; keep the two in step.
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cNameList m_transitions;
};

// Its single value depends on no other control, so it needs no state refresh.
class cCmdGameWaitDlg : public cCmdDlgOf<cCmdGameWaitDlg> {
 public:
  cCmdGameWaitDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                  CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdGameWaitDlg() override;

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
};

class cCmdMessageDlg : public cCmdDlgOf<cCmdMessageDlg> {
 public:
  cCmdMessageDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                 CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdMessageDlg() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  // nScope must belong to wCombo, since it selects the row list.
  void Rename(WORD wCombo, WORD wButton, int nScope);

  cCtrlGroupVector<CTRL_TEXT_CLASS> m_text;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cComboCtrl<short>> m_varCombos;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  // Rows of the two variable combos, one list for each scope.
  cNameList m_commonRows, m_stageRows;
  cNameList m_positions, m_durations;
  // The variables the two reference combos show; not part of the command.
  int16_t m_sCommonVar = 1;
  int16_t m_sStageVar = 1;
};
