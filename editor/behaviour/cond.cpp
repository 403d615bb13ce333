/*
 * Runs the dialogs that edit one condition: a chooser with a button for each kind, and the pages
 * those buttons open. The chooser stores the kind in the condition, launches the matching page
 * through kCondLinks and closes with that page's result. A page binds its controls to fields of
 * the same condition when constructed, shows the values at WM_INITDIALOG and copies them back on
 * OK. cCondKindPage holds this common course, and the derived pages supply their controls and the
 * rules that make one choice change the lists and states of others.
 */
#include "editor/behaviour/cond.h"

#include <new>

#include "common/safedelete.h"
#include "common/win/mesbox.h"
#include "editor/behaviour/cmdbase.h"
#include "editor/behaviour/cmdstatus.h"
#include "editor/behaviour/condresid.h"
#include "editor/behaviour/varrename.h"
#include "editor/core/condsummary.h"
#include "editor/core/editstate.h"
#include "editor/core/varrename.h"
#include "model/behaviour_status.h"
#include "model/behaviour_vocab.h"

namespace {

// ActiveCondEditor combines this flag with the edit state, so the owner lists of the pages and the
// owner words in the row text depend on it too.
int g_bItemNestedFlowsOpen = 0;
// The left status position last chosen on any status condition page of this run.
int g_nCondKeptStatusPos = -1;

// Refills the list in place. Combos keep a pointer to the list object, so its contents may change
// but the object must stay.
void CondTexts(cNameList* lpList, const cCmdTextList& texts) {
  lpList->clear();
  for (const cString& s : texts) lpList->push_back(s);
}

}  // namespace

ACTIVEEDITOR ActiveCondEditor() { return ActiveEditorOf(GetEditState(), g_bItemNestedFlowsOpen); }
void SetItemNestedFlowsOpen(int bOpen) { g_bItemNestedFlowsOpen = bOpen; }

void CondRowText(cString* lpRow, int, const cEdCond& cond) {
  // The owner words and variable names are looked up again for each row, so the text follows the
  // present editor and the present names.
  CONDTEXTCONTEXT ctx;
  ctx.lpOwners = OwnerWords(ActiveCondEditor(), 1);
  ctx.lpCommonNames = &VariableNames(VAR_SCOPE_COMMON);
  ctx.lpStageNames = &VariableNames(VAR_SCOPE_STAGE);
  CondSummary(lpRow, cond, ctx);
}

void SetNoText(HWND hLabel, int nNumber) {
  // A null label is ignored. The local string need only live until SetWindowTextA returns, as the
  // window keeps its own copy.
  cString text;
  if (hLabel) SetWindowTextA(hLabel, NoText(&text, nNumber));
}

// Base ------------------------------------------------------------------------------

cCondKindPage::cCondKindPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit,
                             cWindowList* lpList, CTRL_CLASS* lpOwningList)
    : DLG_CLASS(wTemplate, lpParent, nMode, lpList, lpOwningList, 1), m_Edit(edit) {
  // Without a condition from the caller the page edits its own spare one. This has to happen here,
  // because the derived constructors run next and bind their controls to its fields.
  if (!m_Edit.lpCond) m_Edit.lpCond = &m_Spare;
}

cCondKindPage::~cCondKindPage() { Destroy(); }

void cCondKindPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  // The order matters: controls must be attached before values can be shown in them, and AfterShow
  // works out states from the values shown. The flag comes last, so notifications caused by the
  // filling do not reach OnBoundNotify.
  AttachControls();
  DataToControls();
  AfterShow();
  m_bInitialised = 1;
}

void cCondKindPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  if (wId == IDC_OK && wCode == BN_CLICKED) {
    // The values must be copied while the controls still exist, so this comes before Close. Cancel
    // closes with 0 and skips the copy.
    ControlsToData();
    Close(1);
    return;
  }
  if (wId == IDC_CANCEL && wCode == BN_CLICKED) {
    Close(0);
    return;
  }
  // The window is tested again because the base handling above may have ended it.
  if (m_bInitialised && m_hWnd && LOWORD(GetControlCommand(wParam))) OnBoundNotify(wId, wCode);
}

LRESULT cCondKindPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // DefaultProc sees each message first, so the page is already set up when WM_INITDIALOG returns.
  // WM_CLOSE then counts as Cancel, with result 0. TRUE for WM_INITDIALOG lets Windows place the
  // first focus itself.
  const LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) {
    Close(0);
    return TRUE;
  }
  if (uMsg == WM_INITDIALOG) return TRUE;
  return handled ? 1 : 0;
}

// Kinds 1 to 3 --------------------------------------------------------------------

template <int KIND>
cCondVarPage<KIND>::cCondVarPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit,
                                 cWindowList* lpList, CTRL_CLASS* lpOwningList)
    : cCondKindPageOf<cCondVarPage<KIND>>(wTemplate, lpParent, nMode, edit, lpList, lpOwningList) {
  cEdCond& c = this->Cond();
  // Variable numbers start at 1 here, so a new condition may not begin at 0.
  if (this->m_Edit.bNew) c.m_sNumber = 1;
  WORD combo = IDC_CONDV_CHARA;
  // KIND is fixed at compile time, so each instance takes one arm. Character variables have a
  // fixed list of names and get no rename button; m_buttons then stays empty.
  if (KIND == COND_CHARA_VAR) {
    m_rows = ChoiceList(CharaVarText);
  } else {
    const int scope = KIND == COND_COMMON_VAR ? VAR_SCOPE_COMMON : VAR_SCOPE_STAGE;
    MakeVariableRows(&m_rows, VariableNames(scope), scope);
    combo = KIND == COND_COMMON_VAR ? IDC_CONDV_COMMON : IDC_CONDV_STAGE;
    SetupGroups(&m_buttons, {CmdButtonRow(IDC_CONDV_RENAME)});
  }
  m_ops = ChoiceList(ComparisonText);
  // The last argument is the value of the first row: with 1, picking the third row stores 3 in
  // m_sNumber.
  SetupGroups(&m_numbers, {CmdComboRow<short>(combo, &c.m_sNumber, &m_rows, 1)});
  SetupGroups(&m_values, {CmdEditRow<int>(IDC_CONDV_VALUE, &c.m_nValue, -999999, 999999, IDC_CONDV_VALUE_SPIN)});
  SetupGroups(&m_operators, {CmdComboRow<int8_t>(IDC_CONDV_OPERATOR, &c.m_cOperator, &m_ops, 0)});
}

template <int KIND>
void cCondVarPage<KIND>::AttachControls() {
  this->AddCtrls(m_numbers);
  this->AddCtrls(m_values);
  this->AddCtrls(m_operators);
  this->AddCtrls(m_buttons);
}

template <int KIND>
void cCondVarPage<KIND>::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base handles OK and Cancel first and may close the page, hence the test of m_hWnd before
  // the rename.
  cCondKindPage::OnCommand(wParam, lParam);
  if (KIND == COND_CHARA_VAR || !this->IsInitialised() || !this->m_hWnd) return;
  if (LOWORD(wParam) != IDC_CONDV_RENAME || HIWORD(wParam) != BN_CLICKED) return;
  cCtrlGroup<cButtonCtrl>* button = this->FindCtrl(m_buttons, IDC_CONDV_RENAME);
  // Common names are written at once: a variable condition is the place they are named.
  if (KIND == COND_COMMON_VAR)
    RenameComboVariable(this, m_numbers, IDC_CONDV_COMMON, button ? &button->m_Ctrl : nullptr, VAR_SCOPE_COMMON,
                        VARNAME_SAVE_NOW, &m_rows);
  else
    RenameComboVariable(this, m_numbers, IDC_CONDV_STAGE, button ? &button->m_Ctrl : nullptr, VAR_SCOPE_STAGE,
                        VARNAME_SAVE_AT_EXIT, &m_rows);
}

// The member templates are defined in this source file, so other files can link only against the
// kinds instantiated here. A further KIND needs its own line.
template class cCondVarPage<COND_COMMON_VAR>;
template class cCondVarPage<COND_STAGE_VAR>;
template class cCondVarPage<COND_CHARA_VAR>;

// Kind 4 --------------------------------------------------------------------------

cCondStatusPage::cCondStatusPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit,
                                 cWindowList* lpList, CTRL_CLASS* lpOwningList)
    : cDlgBase(wTemplate, lpParent, nMode, edit, lpList, lpOwningList) {
  cEdCond& c = Cond();
  if (m_Edit.bNew) c.m_sNumber = c.m_sRightNumber = 1;
  m_leftKinds = ChoiceList(LeftSourceText);
  m_sources = ChoiceList(RightSourceText);
  m_scopes = ChoiceList(VariableClassText);
  BuildOwnerList(&m_owners, ActiveCondEditor(), 1);
  m_ops = ChoiceList(ComparisonText);
  cCmdTextList texts;
  // Both status lists are kept side by side, because the left operand may show character statuses
  // while the right one shows system statuses.
  StatusNames(STATUSOP_SELF, &texts);
  CondTexts(&m_charaStatuses, texts);
  StatusNames(STATUSOP_SYSTEM, &texts);
  CondTexts(&m_systemStatuses, texts);
  m_charaVars = ChoiceList(CharaVarText);
  MakeVariableRows(&m_commonVars, VariableNames(VAR_SCOPE_COMMON), VAR_SCOPE_COMMON);
  MakeVariableRows(&m_stageVars, VariableNames(VAR_SCOPE_STAGE), VAR_SCOPE_STAGE);
  // The dependent lists start as the stored values want them, so no number is lost.
  STATUSOPCTRLS k = {c.m_cLeftOperand, c.m_cLeftScope, c.m_cLeftOwner, c.m_cLeftIndex,
                     c.m_cRightOperand, c.m_cRightScope, c.m_cRightOwner, c.m_cRightIndex};
  const STATUSOPSTATES s = StatusOpStates(k);
  // A list that is neither character nor stage, VARLIST_NONE included, falls back to the common
  // names, so each variable combo starts with a valid list.
  auto varList = [this](const STATUSOPVAR& v) {
    return v.nList == VARLIST_CHARA ? &m_charaVars : v.nList == VARLIST_STAGE ? &m_stageVars : &m_commonVars;
  };
  SetupGroups(&m_combos, {
      CmdComboRow<int8_t>(IDC_CONDS_LEFTKIND, &c.m_cLeftOperand, &m_leftKinds, 0),
      CmdComboRow<int8_t>(IDC_CONDS_LEFTOWNER, &c.m_cLeftOwner, &m_owners, 0),
      CmdComboRow<int8_t>(IDC_CONDS_LEFTSTATUS, &c.m_cLeftIndex,
                          s.bLeftCharaStatuses ? &m_charaStatuses : &m_systemStatuses, 0),
      CmdComboRow<int8_t>(IDC_CONDS_LEFTSCOPE, &c.m_cLeftScope, &m_scopes, 0),
      CmdComboRow<int8_t>(IDC_CONDS_OPERATOR, &c.m_cOperator, &m_ops, 0),
      CmdComboRow<int8_t>(IDC_CONDS_SOURCE, &c.m_cRightOperand, &m_sources, 0),
      CmdComboRow<int8_t>(IDC_CONDS_RIGHTOWNER, &c.m_cRightOwner, &m_owners, 0),
      CmdComboRow<int8_t>(IDC_CONDS_RIGHTSTATUS, &c.m_cRightIndex,
                          s.bRightCharaStatuses ? &m_charaStatuses : &m_systemStatuses, 0),
      CmdComboRow<int8_t>(IDC_CONDS_RIGHTSCOPE, &c.m_cRightScope, &m_scopes, 0),
  });
  SetupGroups(&m_vars, {
      CmdComboRow<short>(IDC_CONDS_LEFTVAR, &c.m_sNumber, varList(s.left), 1),
      CmdComboRow<short>(IDC_CONDS_RIGHTVAR, &c.m_sRightNumber, varList(s.right), 1),
  });
  // These wide limits are only the starting ones: OnStatusChosen sets others when the left status
  // calls for them.
  SetupGroups(&m_edits, {
      CmdEditRow<int>(IDC_CONDS_CONSTANT, &c.m_nValue, -999999, 999999, IDC_CONDS_CONSTANT_SPIN),
      CmdEditRow<int>(IDC_CONDS_RANDMIN, &c.m_nRandMin, -999999, 999999, IDC_CONDS_RANDMIN_SPIN),
      CmdEditRow<int>(IDC_CONDS_RANDMAX, &c.m_nRandMax, -999999, 999999, IDC_CONDS_RANDMAX_SPIN),
  });
  SetupGroups(&m_checks, {CmdCheckRow<int8_t>(IDC_CONDS_PERCENT, &c.m_cPercent)});
  SetupGroups(&m_buttons, {CmdButtonRow(IDC_CONDS_LEFTRENAME), CmdButtonRow(IDC_CONDS_RIGHTRENAME)});
}

void cCondStatusPage::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_vars);
  AddCtrls(m_edits);
  AddCtrls(m_checks);
  AddCtrls(m_buttons);
}

// Looks only in m_combos and gives 0 when the id is not there, so the two variable combos in
// m_vars cannot be read through it.
int cCondStatusPage::Value(WORD wId) {
  cCtrlGroup<cComboCtrl<int8_t>>* g = FindCtrl(m_combos, wId);
  return g ? g->m_Ctrl.GetCurData() : 0;
}

// Sets the states of a variable combo and its rename button, then swaps the combo's rows. The
// chosen number is read before the swap and set again after it, so number 3 is asked for again
// under the new names. With VARLIST_NONE the old rows stay.
void cCondStatusPage::RefreshVar(WORD wCombo, WORD wButton, int nList, int bCombo, int bRename) {
  cComboCtrl<short>* combo = EnableCtrl(m_vars, wCombo, bCombo);
  EnableCtrl(m_buttons, wButton, bRename);
  if (!combo || nList == VARLIST_NONE) return;
  const short keep = combo->GetCurData();
  combo->SetItemList(nList == VARLIST_CHARA ? &m_charaVars : nList == VARLIST_STAGE ? &m_stageVars : &m_commonVars);
  combo->SetCurData(keep);
}

namespace {
// The order is kind, scope, owner, status, first left and then right. All are ints, so two swapped
// arguments would compile without complaint.
STATUSOPCTRLS CondStatusCtrls(int lk, int ls, int lo, int li, int rk, int rs, int ro, int ri) {
  return {lk, ls, lo, li, rk, rs, ro, ri};
}
}  // namespace

// Works in two passes. The first sets the left side and refills both status lists. Then the
// controls are read again, and the number edits and the right side are set from the fresh states.
void cCondStatusPage::UpdateCtrlStates() {
  auto ctrls = [this]() {
    return CondStatusCtrls(Value(IDC_CONDS_LEFTKIND), Value(IDC_CONDS_LEFTSCOPE), Value(IDC_CONDS_LEFTOWNER),
                           Value(IDC_CONDS_LEFTSTATUS), Value(IDC_CONDS_SOURCE), Value(IDC_CONDS_RIGHTSCOPE),
                           Value(IDC_CONDS_RIGHTOWNER), Value(IDC_CONDS_RIGHTSTATUS));
  };
  STATUSOPCTRLS c = ctrls();
  STATUSOPSTATES s = StatusOpStates(c);
  EnableCtrl(m_combos, IDC_CONDS_LEFTOWNER, s.bLeftStatus);
  EnableCtrl(m_combos, IDC_CONDS_LEFTSTATUS, s.bLeftStatus);
  EnableCtrl(m_combos, IDC_CONDS_LEFTSCOPE, s.bLeftScope);
  RefreshVar(IDC_CONDS_LEFTVAR, IDC_CONDS_LEFTRENAME, s.left.nList, s.left.bCombo, s.left.bRename);
  // A change of owner can switch a side between the character and the system list. The position is
  // saved first and set again, since the refill would otherwise decide the choice.
  if (cCtrlGroup<cComboCtrl<int8_t>>* g = FindCtrl(m_combos, IDC_CONDS_LEFTSTATUS)) {
    const int8_t keep = g->m_Ctrl.GetCurData();
    g->m_Ctrl.SetItemList(s.bLeftCharaStatuses ? &m_charaStatuses : &m_systemStatuses);
    g->m_Ctrl.SetCurData(keep);
  }
  if (cCtrlGroup<cComboCtrl<int8_t>>* g = FindCtrl(m_combos, IDC_CONDS_RIGHTSTATUS)) {
    const int8_t keep = g->m_Ctrl.GetCurData();
    g->m_Ctrl.SetItemList(s.bRightCharaStatuses ? &m_charaStatuses : &m_systemStatuses);
    g->m_Ctrl.SetCurData(keep);
  }
  // A refill may have moved a status (five system rows): the rest sees the new one.
  c = ctrls();
  s = StatusOpStates(c);
  EnableCtrl(m_edits, IDC_CONDS_CONSTANT, s.bConstant);
  EnableCtrl(m_edits, IDC_CONDS_RANDMIN, s.bRandom);
  EnableCtrl(m_edits, IDC_CONDS_RANDMAX, s.bRandom);
  EnableCtrl(m_combos, IDC_CONDS_RIGHTOWNER, s.bRightStatus);
  EnableCtrl(m_combos, IDC_CONDS_RIGHTSTATUS, s.bRightStatus);
  EnableCtrl(m_combos, IDC_CONDS_RIGHTSCOPE, s.bRightScope);
  RefreshVar(IDC_CONDS_RIGHTVAR, IDC_CONDS_RIGHTRENAME, s.right.nList, s.right.bCombo, s.right.bRename);
}

// Handles what follows from a chosen status alone. The right side only refreshes its variable
// combo; the left side also governs the number ranges and the percent box.
void cCondStatusPage::OnStatusChosen(int bLeft) {
  const STATUSOPCTRLS c = CondStatusCtrls(Value(IDC_CONDS_LEFTKIND), Value(IDC_CONDS_LEFTSCOPE),
                                          Value(IDC_CONDS_LEFTOWNER), Value(IDC_CONDS_LEFTSTATUS),
                                          Value(IDC_CONDS_SOURCE), Value(IDC_CONDS_RIGHTSCOPE),
                                          Value(IDC_CONDS_RIGHTOWNER), Value(IDC_CONDS_RIGHTSTATUS));
  const STATUSOPSTATES s = StatusOpStates(c);
  if (!bLeft) {
    if (c.nRightSource == STATUSOP_STATUS)
      RefreshVar(IDC_CONDS_RIGHTVAR, IDC_CONDS_RIGHTRENAME, s.right.nList, s.right.bCombo, s.right.bRename);
    return;
  }
  // With a variable on the left there is no status to take limits from, so the ranges and the
  // percent box are left alone.
  if (c.nLeftKind != STATUSOP_LEFT_STATUS) return;
  RefreshVar(IDC_CONDS_LEFTVAR, IDC_CONDS_LEFTRENAME, s.left.nList, s.left.bCombo, s.left.bRename);
  // The position in the list picks the character row, whoever the owner.
  const STATUSOPOPERAND o = StatusOpOperand(c);
  const WORD operands[] = {IDC_CONDS_CONSTANT, IDC_CONDS_RANDMIN, IDC_CONDS_RANDMAX};
  // The limits go to the constant or to both random bounds, as the two flags say. An edit whose
  // flag is off keeps its earlier range.
  for (WORD id : operands) {
    const int bTakes = id == IDC_CONDS_CONSTANT ? o.bRangeToConstant : o.bRangeToRandom;
    if (!bTakes) continue;
    if (cCtrlGroup<cEditValCtrl<int>>* g = FindCtrl(m_edits, id)) g->m_Ctrl.SetRange(o.nMin, o.nMax);
  }
  const int pos = c.nLeftStatus;
  // The position is checked before it indexes CharaStatus; one outside the table counts as having
  // no percent form.
  const int percent = pos >= 0 && pos < CHARA_STATUSES && CharaStatus[pos].bPercentInCond;
  // The box is also cleared when disabled, so that a tick the user can no longer change is not
  // stored on OK.
  if (cCheckCtrl<int8_t>* check = EnableCtrl(m_checks, IDC_CONDS_PERCENT, percent))
    if (!percent) check->SetCheck(BST_UNCHECKED);
  // Each number is written back to itself so that the range set above can act on it; this must
  // therefore follow the SetRange loop. The kept position is passed by address and outlives the
  // page.
  if (StatusOpReclamp(&g_nCondKeptStatusPos, pos, IsInitialised()))
    for (WORD id : operands)
      if (cCtrlGroup<cEditValCtrl<int>>* g = FindCtrl(m_edits, id)) g->m_Ctrl.SetValue(g->m_Ctrl.GetValue());
}

void cCondStatusPage::AfterShow() {
  // The base sets the initialised flag only after this, so StatusOpReclamp is told that the page
  // is still opening. The full update comes last and sees the outcome of both status calls.
  OnStatusChosen(1);
  OnStatusChosen(0);
  UpdateCtrlStates();
}

void cCondStatusPage::OnBoundNotify(WORD wId, WORD wCode) {
  // A new status takes the narrow path. Other notifications, such as a changed owner or source, go
  // through the full update because they can change which lists and operands apply.
  if (wCode == CBN_SELCHANGE && (wId == IDC_CONDS_LEFTSTATUS || wId == IDC_CONDS_RIGHTSTATUS))
    OnStatusChosen(wId == IDC_CONDS_LEFTSTATUS);
  else
    UpdateCtrlStates();
}

void cCondStatusPage::Rename(int bLeft) {
  const int variableSide = bLeft ? Value(IDC_CONDS_LEFTKIND) == STATUSOP_LEFT_VARIABLE
                                 : Value(IDC_CONDS_SOURCE) == STATUSOP_VARIABLE;
  const WORD combo = bLeft ? IDC_CONDS_LEFTVAR : IDC_CONDS_RIGHTVAR;
  const WORD buttonId = bLeft ? IDC_CONDS_LEFTRENAME : IDC_CONDS_RIGHTRENAME;
  // The rename applies only while this side is set to a variable, not when it shows a status, a
  // constant or a random range.
  if (!variableSide) return;
  // Any scope other than stage is treated as common. Both are saved at exit here, unlike the
  // common variable page, which saves its names at once.
  const int scope = Value(bLeft ? IDC_CONDS_LEFTSCOPE : IDC_CONDS_RIGHTSCOPE) == STATUSOP_STAGE ? VAR_SCOPE_STAGE
                                                                                             : VAR_SCOPE_COMMON;
  cCtrlGroup<cButtonCtrl>* button = FindCtrl(m_buttons, buttonId);
  RenameComboVariable(this, m_vars, combo, button ? &button->m_Ctrl : nullptr, scope, VARNAME_SAVE_AT_EXIT,
                      scope == VAR_SCOPE_STAGE ? &m_stageVars : &m_commonVars);
  // The other side may list the same scope.
  UpdateCtrlStates();
}

void cCondStatusPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCondKindPage::OnCommand(wParam, lParam);
  if (!IsInitialised() || !m_hWnd || HIWORD(wParam) != BN_CLICKED) return;
  if (LOWORD(wParam) == IDC_CONDS_LEFTRENAME) Rename(1);
  if (LOWORD(wParam) == IDC_CONDS_RIGHTRENAME) Rename(0);
}

// Kind 5 --------------------------------------------------------------------------

namespace {
// The states an owner offers: "消滅" is never a condition, so a character's list starts
// at "透明" (offset 1).
void CondStateNames(int nOwner, cNameList* lpList, int* lpOffset) {
  // Row r stands for state r + offset, so the caller must give the offset to the combo as its
  // lowest value. For a character, row 0 is state 1 and row 2 is state 3; for the system owner,
  // rows and states are equal.
  cCmdTextList texts;
  StateNames(nOwner, &texts);
  *lpOffset = nOwner == STATUSOP_SYSTEM ? 0 : 1;
  lpList->clear();
  for (int i = *lpOffset; i < texts.Size(); ++i) lpList->push_back(texts.At(i));
}
}  // namespace

cCondStatus2Page::cCondStatus2Page(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit,
                                   cWindowList* lpList, CTRL_CLASS* lpOwningList)
    : cDlgBase(wTemplate, lpParent, nMode, edit, lpList, lpOwningList) {
  cEdCond& c = Cond();
  // State 0 is missing from a character's list, so a new condition starts at the first state on
  // offer.
  if (m_Edit.bNew) c.m_cLeftIndex = 1;
  BuildOwnerList(&m_owners, ActiveCondEditor(), 1);
  m_ops = ChoiceList(ComparisonText);
  int offset = 0;
  CondStateNames(c.m_cLeftOwner, &m_states, &offset);
  cCmdTextList texts;
  // The returned number is the value of the first text, and the combo gets it as its lowest value.
  // If it is 1, the second row stores 2.
  const int lowest = StateValueTexts(c.m_cLeftOwner, c.m_cLeftIndex, &texts);
  CondTexts(&m_valueTexts, texts);
  SetupGroups(&m_combos, {
      CmdComboRow<int8_t>(IDC_CONDST_OWNER, &c.m_cLeftOwner, &m_owners, 0),
      CmdComboRow<int8_t>(IDC_CONDST_STATE, &c.m_cLeftIndex, &m_states, offset),
      CmdComboRow<int8_t>(IDC_CONDST_OPERATOR, &c.m_cOperator, &m_ops, 0),
  });
  SetupGroups(&m_values, {CmdComboRow<short>(IDC_CONDST_VALUE, &c.m_sNumber, &m_valueTexts, lowest)});
}

void cCondStatus2Page::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_values);
}

void cCondStatus2Page::ApplyStateRule() {
  cCtrlGroup<cComboCtrl<int8_t>>* owner = FindCtrl(m_combos, IDC_CONDST_OWNER);
  cCtrlGroup<cComboCtrl<int8_t>>* state = FindCtrl(m_combos, IDC_CONDST_STATE);
  cCtrlGroup<cComboCtrl<short>>* value = FindCtrl(m_values, IDC_CONDST_VALUE);
  if (!owner || !state || !value) return;
  cCmdTextList texts;
  const int lowest = StateValueTexts(owner->m_Ctrl.GetCurData(), state->m_Ctrl.GetCurData(), &texts);
  CondTexts(&m_valueTexts, texts);
  // The old value has to be read before SetMin refills the combo.
  const short keep = value->m_Ctrl.GetCurData();
  value->m_Ctrl.SetMin(static_cast<short>(lowest));  // refills from m_valueTexts
  // A value below the new lowest is raised to it: 0 with a lowest of 1 becomes 1. Higher values
  // are passed on as they are.
  value->m_Ctrl.SetCurData(keep < lowest ? static_cast<short>(lowest) : keep);
}

void cCondStatus2Page::UpdateCtrlStates() {
  cCtrlGroup<cComboCtrl<int8_t>>* owner = FindCtrl(m_combos, IDC_CONDST_OWNER);
  cCtrlGroup<cComboCtrl<int8_t>>* state = FindCtrl(m_combos, IDC_CONDST_STATE);
  if (!owner || !state) return;
  int offset = 0;
  // The state is saved as a value, not as a row, because the same state sits on another row once
  // the offset changes: state 2 is row 1 for a character but row 2 for the system.
  const int8_t keep = state->m_Ctrl.GetCurData();
  CondStateNames(owner->m_Ctrl.GetCurData(), &m_states, &offset);
  state->m_Ctrl.SetMin(static_cast<int8_t>(offset));
  state->m_Ctrl.SetCurData(keep);
  // Must come last, since the value texts depend on the owner and on the state now selected.
  ApplyStateRule();
}

void cCondStatus2Page::AfterShow() {
  ApplyStateRule();
  UpdateCtrlStates();
}

void cCondStatus2Page::OnBoundNotify(WORD wId, WORD) {
  // A new state affects only the value list. Other changes, above all the owner, rebuild the state
  // list first, and that path ends in ApplyStateRule anyway.
  if (wId == IDC_CONDST_STATE)
    ApplyStateRule();
  else
    UpdateCtrlStates();
}

// Kind 6 --------------------------------------------------------------------------

cCondStatus3Page::cCondStatus3Page(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit,
                                   cWindowList* lpList, CTRL_CLASS* lpOwningList)
    : cDlgBase(wTemplate, lpParent, nMode, edit, lpList, lpOwningList) {
  cEdCond& c = Cond();
  BuildOwnerList(&m_owners, ActiveCondEditor(), 0);
  m_situations = ChoiceList(SituationText);
  m_negations = ChoiceList(NegationText);
  // The fields change their role with the kind: here m_cLeftIndex holds a situation and
  // m_cOperator a negation instead of a comparison. The control ids are shared with the state
  // page.
  SetupGroups(&m_combos, {
      CmdComboRow<int8_t>(IDC_CONDST_OWNER, &c.m_cLeftOwner, &m_owners, 0),
      CmdComboRow<int8_t>(IDC_CONDST_STATE, &c.m_cLeftIndex, &m_situations, 0),
      CmdComboRow<int8_t>(IDC_CONDST_OPERATOR, &c.m_cOperator, &m_negations, 0),
  });
}

void cCondStatus3Page::AttachControls() { AddCtrls(m_combos); }

// Kind 7 --------------------------------------------------------------------------

cCondDistancePage::cCondDistancePage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit,
                                     cWindowList* lpList, CTRL_CLASS* lpOwningList)
    : cDlgBase(wTemplate, lpParent, nMode, edit, lpList, lpOwningList) {
  cEdCond& c = Cond();
  // The starting distance has to lie within the edit's limits of 0 to 40.
  if (m_Edit.bNew) c.m_nValue = 10;
  m_directions = ChoiceList(DistanceDirectionText);
  m_ranges = ChoiceList(DistanceRangeText);
  // On this page m_cOperator stores the range choice, not a comparison.
  SetupGroups(&m_combos, {
      CmdComboRow<int8_t>(IDC_CONDD_DIRECTION, &c.m_cDirection, &m_directions, 0),
      CmdComboRow<int8_t>(IDC_CONDD_RANGE, &c.m_cOperator, &m_ranges, 0),
  });
  SetupGroups(&m_edits, {CmdEditRow<int>(IDC_CONDD_DISTANCE, &c.m_nValue, 0, 40, IDC_CONDD_DISTANCE_SPIN)});
}

void cCondDistancePage::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_edits);
}

// Launchers and chooser ------------------------------------------------------------

template <class TPage>
int CreateCondKindPage(DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpParent,
                       const CONDEDITDATA& edit, CTRL_CLASS* lpOwningList) {
  // Without an active editor no page is opened, and the caller gets 0, the same result as Cancel.
  if (ActiveCondEditor().nKind == ACTIVE_EDITOR_NONE) return 0;
  TPage* page = new (std::nothrow) TPage(wTemplate, lpParent, 1, edit, lpList, lpOwningList);
  if (!page) {
    OutOfMemoryExit();
    return 0;
  }
  *lppSlot = page;
  // The slot points to the page only while the modal loop runs. It is cleared before the page is
  // released, so it never refers to a freed window, and the result is saved beforehand.
  const int result = page->DoModal(0);
  *lppSlot = nullptr;
  ReleaseWindow(page);
  return result;
}

namespace {

struct CONDLINK {
  WORD wButton;
  WORD wTemplate;
  CONDKINDLAUNCHER lpfnLaunch;
};

// Indexed by condition kind, so the rows must stay in the order of the COND_ constants. Row 0 is a
// filler, as kinds start at 1, and the loops over this table start at 1 too. Button 1270, for
// example, is row 4 and opens the status page.
const CONDLINK kCondLinks[COND_KINDS] = {
    {0, 0, nullptr},
    {1267, IDD_COND_COMMONVAR, CreateCondKindPage<cCondCommonVarPage>},
    {1268, IDD_COND_STAGEVAR, CreateCondKindPage<cCondStageVarPage>},
    {1269, IDD_COND_CHARAVAR, CreateCondKindPage<cCondCharaVarPage>},
    {1270, IDD_COND_STATUS, CreateCondKindPage<cCondStatusPage>},
    {1271, IDD_COND_STATE, CreateCondKindPage<cCondStatus2Page>},
    {1272, IDD_COND_SITUATION, CreateCondKindPage<cCondStatus3Page>},
    {1273, IDD_COND_DISTANCE, CreateCondKindPage<cCondDistancePage>},
};

}  // namespace

cCondPage::cCondPage(WORD wTemplate, DLG_CLASS* lpParent, int nMode, const CONDEDITDATA& edit, cWindowList* lpList,
                     CTRL_CLASS* lpOwningList)
    : cDlgBase(wTemplate, lpParent, nMode, lpList, lpOwningList, 1), m_Edit(edit) {
  // The pages receive a copy of m_Edit but the same condition pointer, so chooser and page work on
  // one object, even when it is the spare.
  if (!m_Edit.lpCond) m_Edit.lpCond = &m_Spare;
  // Row 0 of the table has no button, so kind k sits at index k - 1: kind 4 is button 3.
  m_buttons.assign(COND_KINDS - 1, cCtrlGroup<cButtonCtrl>());
  for (int k = 1; k < COND_KINDS; ++k) m_buttons.At(k - 1).m_Setup.Set(kCondLinks[k].wButton);
}

cCondPage::~cCondPage() = default;

void cCondPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_buttons);
  for (int k = 1; k < COND_KINDS; ++k) m_buttons.At(k - 1).m_Ctrl.SetString(cString(CondKindText[k]));
  // Distance is offered when the caller asks for it or the character layer is being edited;
  // otherwise its button is disabled.
  const int distance = m_Edit.bDistance || GetEditState().nLayer == LAYER_CHARA;
  EnableCtrl(m_buttons, kCondLinks[COND_DISTANCE].wButton, distance);
  DataToControls();
  // An existing condition goes straight to its kind's page; the chooser is never seen.
  const int kind = m_Edit.lpCond->m_cKind;
  // The message goes to the dialog itself, so this works for a distance condition even when its
  // button is disabled. SendMessageA returns only after the kind's page has closed. A kind outside
  // the table leaves the chooser open.
  if (!m_Edit.bNew && kind > 0 && kind < COND_KINDS)
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(kCondLinks[kind].wButton, BN_CLICKED), 0);
  m_bInitialised = 1;
}

void cCondPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam);
  for (int k = 1; k < COND_KINDS; ++k) {
    if (kCondLinks[k].wButton != wId) continue;
    // The kind is written first, because the page edits this same condition.
    m_Edit.lpCond->m_cKind = static_cast<int8_t>(k);
    // The launcher blocks until its page closes. Its result, 1 for OK and 0 for Cancel, becomes
    // the chooser's own, so the user never returns to the chooser.
    Close(kCondLinks[k].lpfnLaunch(&m_apSlots[k], kCondLinks[k].wTemplate, m_lpWindowList, this, m_Edit,
                                   m_lpAnchorCtrl));
    return;
  }
}

LRESULT cCondPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) {
    Close(0);
    return TRUE;
  }
  if (uMsg == WM_INITDIALOG) return TRUE;
  if (!handled) return 0;
  // This runs after each message that DefaultProc reports as handled, apart from WM_CLOSE and
  // WM_INITDIALOG, not just after WM_PAINT.
  OnPaint();
  return 1;
}

void cCondPage::OnPaint() {
  // What gets refreshed is the parent's lists, not this window, so without a parent there is only
  // the debug message.
  if (!m_lpParentDlg) {
    DebugMesBoxF("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
    return;
  }
  m_lpParentDlg->RefreshLists();
}
