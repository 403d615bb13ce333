// The dialogs of command kinds 22 "ステータスの操作", 23 "ステータスの操作2" and 24
// "アイテムの取得", and the set-up records the dialogs of kinds 22 to 36 bind with.
#pragma once

#include <cstdint>

#include "common/win/buttonctrl.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/core/cmdstatusrules.h"

// Binding-table rows of the dialogs of kinds 22 to 36.
template <class T>
EDITVALSETUP<T> CmdEditRow(WORD wId, T* lpValue, T tMin, T tMax, WORD wSpin) {
  // The row keeps lpValue as an address, so the variable must outlive the dialog's controls.
  EDITVALSETUP<T> s;
  s.Set(wId, lpValue, tMin, tMax, wSpin, 1);
  return s;
}
template <class T>
CTRLSETUP<T> CmdCheckRow(WORD wId, T* lpValue) {
  CTRLSETUP<T> s;
  s.Set(wId, lpValue);
  return s;
}
template <class T>
COMBOSETUP<T> CmdComboRow(WORD wId, T* lpValue, const cNameList* lpList, int nOffset) {
  // The null stands where a fixed text table could go; the rows come from lpList instead, which
  // must live as long as the combo. With nOffset 1 the first row stands for 1 and the fifth for 5.
  COMBOSETUP<T> s;
  s.Set(wId, lpValue, nullptr, nOffset);
  s.lpItemList = lpList;
  return s;
}
// Not a template like its neighbours, so it needs inline to be defined in a header that several
// sources include.
inline BUTTONSETUP CmdButtonRow(WORD wId) {
  BUTTONSETUP s;
  s.Set(wId);
  return s;
}

class cCmdStatusDlg : public cDlgBase<cCmdStatusDlg, cCmdDlg> {
 public:
  cCmdStatusDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  int Value(WORD wId);
  STATUSOPCTRLS Ctrls();
  // The variable-number combo of one side and its rename button.
  void RefreshVar(WORD wCombo, WORD wButton, const STATUSOPVAR& v);
  // A status picked on the left (1) or the right (0).
  void OnStatusSelected(int bLeft);
  // bVariableSide is 0 when the side is not set to a variable, and then nothing is renamed.
  void Rename(WORD wCombo, WORD wButton, WORD wScope, int bVariableSide);

  // The rows of these groups point into the command's parameters and at the name lists below.
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cNameList m_leftKinds, m_scopes, m_targets, m_operations, m_sources, m_calcModes;
  // Both sides share the common and stage lists, so a rename on one side changes the rows the
  // other may be showing.
  cNameList m_charaStatuses, m_systemStatuses, m_charaVars, m_commonVars, m_stageVars;
};

class cCmdStatus2Dlg : public cDlgBase<cCmdStatus2Dlg, cCmdDlg> {
 public:
  cCmdStatus2Dlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                 CTRL_CLASS* lpAnchor, int bCentre);
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  // Follows a change of target or state; the first row's number can change along with the texts.
  void RefreshValues();

  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  // m_targets is fixed after construction, while the other two are refilled on a refresh.
  cNameList m_targets, m_states, m_values;
};

class cCmdGetItemDlg : public cDlgBase<cCmdGetItemDlg, cCmdDlg> {
 public:
  cCmdGetItemDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                 CTRL_CLASS* lpAnchor, int bCentre);
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  // Reloads m_items in place; the combo must then be given the list again.
  void FillItems(int nPalette);

  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cPlainCtrl> m_texts;
  // m_sources depends on what is being edited, m_items on the palette chosen.
  cNameList m_sources, m_items;
};
