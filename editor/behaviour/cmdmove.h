// The dialogs of command kinds 1 to 10: wait, the six movements, movement invalidation,
// turn and jump, built from the shared time, time-speed-distance, inertia and
// animation blocks.
#pragma once

#include <cstdint>

#include "common/win/buttonctrl.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"

// Base of all the dialogs below: it holds one vector of groups for each control type, and the
// helpers that fill them. A derived constructor picks its blocks through the base constructor and
// then adds its own controls; attaching, reading states and checking before storing all work on
// these shared vectors, finding controls by id.
class cCmdMoveDlg : public cCmdDlg {
 public:
  // Each block is one bit, so sets are joined with | and tested with &. The circle dialog passes 1
  // | 8 = 9, which has the time and animation blocks but neither 2 nor 4.
  enum { BLOCK_TIME = 1, BLOCK_TSD = 2, BLOCK_INERTIA = 4, BLOCK_ANIME = 8 };
  enum { BLOCKS_MOVE = BLOCK_TIME | BLOCK_TSD | BLOCK_INERTIA | BLOCK_ANIME };

  cCmdMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre, int nBlocks);
  ~cCmdMoveDlg() override;
  // The blocks' rules; a dialog with rules of its own runs them first.
  void UpdateCtrlStates() override;

  // Dereferences without a test, so it is valid only once the base constructor has made the
  // movement part.
  cEdMove& Move() { return *Command().m_pMove; }

 protected:
  void AttachControls() override;
  int CheckBeforeStore() override;
  // Call it only with BLOCK_TSD set, since it reads that block's edits.
  void ShowRatio();

  // The control type is deduced from the vector alone, so the setup must be of the matching type:
  // an int edit goes into m_intEdits, not m_edits. Groups have to be added before AttachControls
  // passes them on.
  template <class TCtrl>
  static void Add(cCtrlGroupVector<TCtrl>& v, const typename TCtrl::SETUP& s) {
    cCtrlGroup<TCtrl> g;
    g.m_Setup = s;
    v.push_back(g);
  }
  // Callers name T explicitly: with a short field and plain int limits such as 1 and 9999,
  // deduction would find two types and fail to compile.
  template <class T>
  static EDITVALSETUP<T> Edit(WORD wId, T* lpValue, T tMin, T tMax, WORD wSpin, T tStep = 1) {
    EDITVALSETUP<T> s;
    s.Set(wId, lpValue, tMin, tMax, wSpin, tStep);
    return s;
  }
  template <class T>
  static CTRLSETUP<T> Check(WORD wId, T* lpValue) {
    CTRLSETUP<T> s;
    s.Set(wId, lpValue);
    return s;
  }
  // Only the address of the list is stored, so it must be a member or come from MoveChoices, never
  // a local variable.
  template <class T>
  static COMBOSETUP<T> Combo(WORD wId, T* lpValue, const cNameList* lpList) {
    COMBOSETUP<T> s;
    s.Set(wId, lpValue, nullptr, 0);
    s.lpItemList = lpList;
    return s;
  }
  static BUTTONSETUP Plain(WORD wId) {
    BUTTONSETUP s;
    s.Set(wId);
    return s;
  }
  int ComboValue(WORD wId);
  int Checked(WORD wId);
  void Enable(WORD wId, int bEnable);

  // Declared in the order they are attached.
  cCtrlGroupVector<cEditValCtrl<short>> m_edits;
  // Edits for command parameters, which are 32-bit; the movement fields are short and use the
  // vector above.
  cCtrlGroupVector<cEditValCtrl<int>> m_intEdits;
  cCtrlGroupVector<cEditValCtrl<double>> m_realEdits;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_choices;
  cCtrlGroupVector<cComboCtrl<short>> m_dbCombos;
  cCtrlGroupVector<cComboCtrl<int>> m_paramCombos;
  cCtrlGroupVector<cPlainCtrl> m_texts;
  // Combos point at these two lists, so they must not be refilled once the window shows them.
  cNameList m_animeList;
  cNameList m_soundList;
  // Set once by the constructor; the state rules and the check before storing rely on it matching
  // the controls that were added.
  int m_nBlocks;
};

class cCmdWaitDlg : public cDlgBase<cCmdWaitDlg, cCmdMoveDlg> {
 public:
  // The parameters match the call in OpenCmdDlg, which creates every kind alike; the block set is
  // therefore chosen inside the constructor and not passed in.
  cCmdWaitDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);
};

class cCmdMoveDisableDlg : public cDlgBase<cCmdMoveDisableDlg, cCmdMoveDlg> {
 public:
  cCmdMoveDisableDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                     cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre);
};

class cCmdLineMoveDlg : public cDlgBase<cCmdLineMoveDlg, cCmdMoveDlg> {
 public:
  cCmdLineMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                  CTRL_CLASS* lpAnchor, int bCentre);
  void UpdateCtrlStates() override;
};

class cCmdTurnBackMoveDlg : public cDlgBase<cCmdTurnBackMoveDlg, cCmdMoveDlg> {
 public:
  cCmdTurnBackMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                      cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre);
};

class cCmdCircleMoveDlg : public cDlgBase<cCmdCircleMoveDlg, cCmdMoveDlg> {
 public:
  cCmdCircleMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                    CTRL_CLASS* lpAnchor, int bCentre);
  void UpdateCtrlStates() override;
};

class cCmdRushMoveDlg : public cDlgBase<cCmdRushMoveDlg, cCmdMoveDlg> {
 public:
  cCmdRushMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                  CTRL_CLASS* lpAnchor, int bCentre);
};

class cCmdHomingMoveDlg : public cDlgBase<cCmdHomingMoveDlg, cCmdMoveDlg> {
 public:
  cCmdHomingMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                    CTRL_CLASS* lpAnchor, int bCentre);
};

class cCmdAvoidMoveDlg : public cDlgBase<cCmdAvoidMoveDlg, cCmdMoveDlg> {
 public:
  cCmdAvoidMoveDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                   CTRL_CLASS* lpAnchor, int bCentre);
};

class cCmdTurnDlg : public cDlgBase<cCmdTurnDlg, cCmdMoveDlg> {
 public:
  cCmdTurnDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class cCmdJumpDlg : public cDlgBase<cCmdJumpDlg, cCmdMoveDlg> {
 public:
  cCmdJumpDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Replaces the base rules without calling them, which holds only as long as this dialog uses no
  // shared block.
  void UpdateCtrlStates() override;
};
