// The warp command dialog "ワープ", bound to the command's move part, and the target
// command dialog "ターゲットの設定", bound to its int parameters.
#pragma once

#include <cstdint>

#include "editor/behaviour/cmdbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"

// Its control groups point into the command's move part, so that part must not be replaced while
// the dialog is in use.
class cCmdWarpDlg : public cCmdDlgOf<cCmdWarpDlg> {
 public:
  cCmdWarpDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdWarpDlg() override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  // Each group's value type has to match the width of the fields bound to it.
  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cNameList m_modes, m_directions, m_kinds;
};

class cCmdTargetDlg : public cCmdDlgOf<cCmdTargetDlg> {
 public:
  cCmdTargetDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdTargetDlg() override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  // These groups use int because they bind elements of the command's parameter vector. Resizing
  // that vector while the dialog lives would leave their pointers dangling.
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cNameList m_targets, m_ranges;
};
