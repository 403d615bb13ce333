// The sword command dialog "ソード" and the three summon command dialogs: each edits
// the command and its shot part, whose fields serve these kinds in their own roles.
#pragma once

#include <cstdint>

#include "common/win/buttonctrl.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/core/cmdshotrules.h"

class cCmdSwordDlg : public cCmdDlgOf<cCmdSwordDlg> {
 public:
  cCmdSwordDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
               CTRL_CLASS* lpAnchor, int bCentre);
  ~cCmdSwordDlg() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  // The disabled time edit shows the chosen sword type's time.
  void RefreshSwordTime();

  cCtrlGroupVector<cEditValCtrl<int>> m_intEdits;
  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_byteEdits;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_choices;
  cCtrlGroupVector<cComboCtrl<short>> m_lists;
  cNameList m_swordTypes, m_soundNames, m_animeNames, m_effectNames, m_itemNames, m_sizes;
};

// What the three summon dialogs share: the time, the formation with its parameters, the
// place and the animation and sound; each kind adds its palette and its own controls.
class cCmdSummonDlg : public cCmdDlg {
 public:
  cCmdSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                CTRL_CLASS* lpAnchor, int bCentre, void (*lpfnNewCommand)(cEdCommand&));
  ~cCmdSummonDlg() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;
  // The kind's own rules, run before the formation at opening.
  virtual void UpdateKindStates() = 0;
  cEdShot& Shot() { return *Command().m_pShot; }

  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  cCtrlGroupVector<cEditValCtrl<int8_t>> m_byteEdits;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_choices;
  cCtrlGroupVector<cComboCtrl<short>> m_lists;
  cCtrlGroupVector<cPlainCtrl> m_labels;
  cNameList m_soundNames, m_animeNames, m_paletteNames;
  cNameList m_formations, m_directions, m_sources, m_modes;

 private:
  void RefreshFormation();
  cParamRefresh m_formation{FormationParam, SHOT_FORMATIONS};
};

class cCmdBlockSummonDlg : public cDlgBase<cCmdBlockSummonDlg, cCmdSummonDlg> {
 public:
  cCmdBlockSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                     CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void UpdateKindStates() override;
};

class cCmdCharaSummonDlg : public cDlgBase<cCmdCharaSummonDlg, cCmdSummonDlg> {
 public:
  cCmdCharaSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                     CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void UpdateKindStates() override;
};

class cCmdItemSummonDlg : public cDlgBase<cCmdItemSummonDlg, cCmdSummonDlg> {
 public:
  cCmdItemSummonDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                    CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void UpdateKindStates() override;
};
