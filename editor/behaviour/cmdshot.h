// The shot command dialog "ショット": how a character fires, what its shots look like
// and how they behave, with a 16 x 16 preview of the shot graphic being typed.
#pragma once

#include <cstdint>

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/core/cmdshotrules.h"

class cCmdShotDlg : public cCmdDlgOf<cCmdShotDlg> {
 public:
  cCmdShotDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdShotDlg() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The preview follows the number in the graphic edit before it is stored.
  void OnPaint() override;
  void UpdateCtrlStates() override;
  cBitmapCtrl& Preview() { return m_preview.At(0).m_Ctrl; }

 protected:
  void AttachControls() override;

 private:
  void RefreshFormation();
  void RefreshMovement();
  void PickGraphic();

  cCtrlGroupVector<cEditValCtrl<int>> m_intEdits;
  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_byteEdits;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_choices;
  cCtrlGroupVector<cComboCtrl<short>> m_lists;
  cCtrlGroupVector<cBitmapCtrl> m_preview;
  cCtrlGroupVector<cPlainCtrl> m_labels;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cNameList m_effectNames, m_itemNames, m_animeNames, m_soundNames;
  cNameList m_formations, m_directions, m_sizes, m_movements;
  cParamRefresh m_formation{FormationParam, SHOT_FORMATIONS};
  cParamRefresh m_movement{MovementParam, SHOT_MOVEMENTS};
};
