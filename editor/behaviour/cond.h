// Editing one condition: the kind chooser "条件" with its seven buttons, and one page per
// kind bound to the fields of the condition. Both edit the owning editor's working copy.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"
#include "editor/core/owners.h"
#include "model/behaviour_cond.h"

class cWindowList;

// What a condition list hands to the chooser and the chooser to the kind's page.
struct CONDEDITDATA {
  cEdCond* lpCond = nullptr;
  int bNew = 0;       // the condition was just inserted into the list
  int bDistance = 0;  // the list belongs to a flow: "距離条件" is offered
};

// The open data editor as the condition texts and pages see it. The item window tells
// when its command chooser is open from its command page.
ACTIVEEDITOR ActiveCondEditor();
void SetItemNestedFlowsOpen(int bOpen);

// Row text of the condition lists: the owner words of the open editor, the project's
// common names and the current stage's names.
void CondRowText(cString* lpRow, int nIndex, const cEdCond& cond);
// "No.%d" in the label (a null label is left alone).
void SetNoText(HWND hLabel, int nNumber);

class cCondKindPage : public DLG_CLASS {
 public:
  cCondKindPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
                CTRL_CLASS* lpOwningList);
  ~cCondKindPage() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  virtual void UpdateCtrlStates() {}

  cEdCond& Cond() { return *m_Edit.lpCond; }

 protected:
  virtual void AttachControls() = 0;
  // After the controls show the record: the page's own rules, then the enable states.
  virtual void AfterShow() { UpdateCtrlStates(); }
  // A bound control's notification once initialised.
  virtual void OnBoundNotify(WORD, WORD) { UpdateCtrlStates(); }

  CONDEDITDATA m_Edit;

 private:
  cEdCond m_Spare;
};

template <class TPage>
using cCondKindPageOf = cDlgBase<TPage, cCondKindPage>;

// Kinds 1 "コモン変数条件", 2 "ステージ変数条件" and 3 "キャラ変数条件".
template <int KIND>
class cCondVarPage : public cCondKindPageOf<cCondVarPage<KIND>> {
 public:
  cCondVarPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
               CTRL_CLASS* lpOwningList);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<short>> m_numbers;
  cCtrlGroupVector<cComboCtrl<int8_t>> m_operators;
  cCtrlGroupVector<cEditValCtrl<int>> m_values;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cNameList m_rows, m_ops;
};
using cCondCommonVarPage = cCondVarPage<COND_COMMON_VAR>;
using cCondStageVarPage = cCondVarPage<COND_STAGE_VAR>;
using cCondCharaVarPage = cCondVarPage<COND_CHARA_VAR>;

// Kind 4 "ステータス条件".
class cCondStatusPage : public cCondKindPageOf<cCondStatusPage> {
 public:
  cCondStatusPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
                  CTRL_CLASS* lpOwningList);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;
  void AfterShow() override;
  void OnBoundNotify(WORD wId, WORD wCode) override;

 private:
  int Value(WORD wId);
  void RefreshVar(WORD wCombo, WORD wButton, int nList, int bCombo, int bRename);
  void OnStatusChosen(int bLeft);
  void Rename(int bLeft);

  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cComboCtrl<short>> m_vars;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int8_t>> m_checks;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  cNameList m_leftKinds, m_sources, m_scopes, m_owners, m_ops;
  cNameList m_charaStatuses, m_systemStatuses, m_charaVars, m_commonVars, m_stageVars;
};

// Kind 5 "ステータス条件2": a state of the owner and one of its values.
class cCondStatus2Page : public cCondKindPageOf<cCondStatus2Page> {
 public:
  cCondStatus2Page(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
                   CTRL_CLASS* lpOwningList);
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;
  void AfterShow() override;
  void OnBoundNotify(WORD wId, WORD wCode) override;

 private:
  void ApplyStateRule();

  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cComboCtrl<short>> m_values;
  cNameList m_owners, m_states, m_valueTexts, m_ops;
};

// Kind 6 "ステータス条件3": facing and contact.
class cCondStatus3Page : public cCondKindPageOf<cCondStatus3Page> {
 public:
  cCondStatus3Page(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
                   CTRL_CLASS* lpOwningList);

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cNameList m_owners, m_situations, m_negations;
};

// Kind 7 "距離条件".
class cCondDistancePage : public cCondKindPageOf<cCondDistancePage> {
 public:
  cCondDistancePage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
                    CTRL_CLASS* lpOwningList);

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int8_t>> m_combos;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cNameList m_directions, m_ranges;
};

// The launcher of a kind: with no block, character or item editor open it opens nothing
// and gives 0, so an inserted condition goes again; else the page's result.
typedef int (*CONDKINDLAUNCHER)(DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpParent,
                                const CONDEDITDATA& edit, CTRL_CLASS* lpOwningList);
template <class TPage>
int CreateCondKindPage(DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpParent,
                       const CONDEDITDATA& edit, CTRL_CLASS* lpOwningList);

// The chooser "条件" (template 170).
class cCondPage : public cDlgBase<cCondPage> {
 public:
  cCondPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
            CTRL_CLASS* lpOwningList);
  ~cCondPage() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // The page of a kind while it runs; null otherwise.
  DLG_CLASS* Slot(int nKind) { return nKind > 0 && nKind < COND_KINDS ? m_apSlots[nKind] : nullptr; }

 private:
  CONDEDITDATA m_Edit;
  cEdCond m_Spare;
  cCtrlGroupVector<cButtonCtrl> m_buttons;
  DLG_CLASS* m_apSlots[COND_KINDS] = {};
};
