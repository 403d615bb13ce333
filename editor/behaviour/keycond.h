// The key-condition dialog "キー条件": the nineteen key states, the press times, the
// front/back swap and the judge of one key condition, written back only on OK.
#pragma once

#include <windows.h>

#include "common/win/dialogbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"
#include "model/behaviour_flow.h"

// The element the dialog edits.
struct KEYCONDREF {
  cEdKeyCond* lpKeyCond = nullptr;
};

class cKeyCondDlg : public cDlgBase<cKeyCondDlg> {
 public:
  cKeyCondDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nMode, const KEYCONDREF& ref, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);
  // The form a record list's edit member builds: the element is the list's current one
  // (lpAnchor a key-condition list).
  cKeyCondDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nMode, cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre);
  ~cKeyCondDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Where the dialog is placed: over this control, centred or at its corner; none lets
  // the system place it.
  CTRL_CLASS* AnchorCtrl() const { return m_lpAnchorCtrl; }
  int IsCentred() const { return m_bCentre; }

 private:
  void Build();
  // The longest time starts at the shortest; "1～∞" disables both times.
  void ApplyEnableRule();

  KEYCONDREF m_Ref;
  cEdKeyCond m_Spare;  // edited when no element comes (a list with no current row)
  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cComboCtrl<char>> m_keys;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_rule;
  cNameList m_keyStates, m_rules;
  int m_bCreated = 0;
};
