// The position dialog of the sword-type page: one step of a sword's swing, changed in
// place by OK.
#pragma once

#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/recordlist.h"
#include "model/database_sword.h"

class cSwordPosDlg : public cDlgBase<cSwordPosDlg> {
 public:
  // Edits the position at the current row of lpPositions (the position list over the
  // page's edit buffer); with no list or no current row, one of its own. The position's
  // flip-X flag becomes 1 here, before anything is shown, and stays so on Cancel.
  cSwordPosDlg(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList,
               cRecordListCtrl<cEdSwordPos>* lpPositions, int bOwner);
  ~cSwordPosDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  cEdSwordPos m_spare;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroupVector<cComboCtrl<int>> m_direction;
};

// "前", "後", "上", "下", then the empty end.
extern const cString SwordDirectionItems[];
