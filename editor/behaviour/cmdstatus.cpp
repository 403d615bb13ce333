/*
 * Runs three command dialogs whose combos, edits and checks are bound by address to slots of the
 * command's parameter array. A constructor gives a new command its defaults, builds the name lists
 * to suit the stored values and describes the controls as rows; AttachControls then hands the rows
 * to the dialog. On a refresh, UpdateCtrlStates reads what the combos show, asks the rule
 * functions which lists and states fit, and applies the answer. The name lists are members because
 * the combos point at them, so they are refilled in place. The status dialogs also share one
 * remembered status position.
 */
#include "editor/behaviour/cmdstatus.h"

#include "editor/behaviour/cmdstatusresid.h"
#include "editor/behaviour/flowpage.h"
#include "editor/behaviour/varrename.h"
#include "editor/controls/lookup.h"
#include "editor/core/editstate.h"
#include "editor/core/varrename.h"
#include "model/behaviour_vocab.h"
#include "model/placeable_palette.h"

namespace {

// The left status position last chosen in any status dialog of this run (-1: none yet).
int g_nKeptStatusPos = -1;

// Empties the list and fills it in place, so a combo that holds its address needs just a refill to
// show the new texts.
void CopyTexts(cNameList* lpList, const cCmdTextList& texts) {
  lpList->clear();
  for (const cString& s : texts) lpList->push_back(s);
}

}  // namespace

// Kind 22 ------------------------------------------------------------------------

cCmdStatusDlg::cCmdStatusDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                             cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  // Defaults go in before the pointer is taken and the lists are picked, because both depend on
  // the parameters.
  if (EditData().bNew) SetNewCmdDefaults(Command());
  // The rows below keep addresses of slots 0 to 17, so the array needs at least 18 values and must
  // not be resized while the dialog lives.
  int32_t* p = Command().m_vParams.data();
  m_leftKinds = ChoiceList(LeftSourceText);
  m_scopes = ChoiceList(VariableClassText);
  m_targets = ChoiceList(OwnerSelfSystemText);
  m_operations = ChoiceList(OperatorText);
  m_sources = ChoiceList(RightSourceText);
  m_calcModes = ChoiceList(CalcModeText);
  cCmdTextList texts;
  StatusNames(STATUSOP_SELF, &texts);
  CopyTexts(&m_charaStatuses, texts);
  StatusNames(STATUSOP_SYSTEM, &texts);
  CopyTexts(&m_systemStatuses, texts);
  m_charaVars = ChoiceList(CharaVarText);
  MakeVariableRows(&m_commonVars, VariableNames(VAR_SCOPE_COMMON), VAR_SCOPE_COMMON);
  MakeVariableRows(&m_stageVars, VariableNames(VAR_SCOPE_STAGE), VAR_SCOPE_STAGE);

  // The lists that depend on other choices start as the stored values want them, so no
  // stored number is lost to an empty list.
  const STATUSOPSTATES s = StatusOpStates(StatusOpCtrls(p));
  // A side without a variable list (VARLIST_NONE) falls through to the common variables, so its
  // combo still has rows for the stored number.
  auto varList = [this](const STATUSOPVAR& v) {
    return v.nList == VARLIST_CHARA ? &m_charaVars : v.nList == VARLIST_STAGE ? &m_stageVars : &m_commonVars;
  };
  // The last argument is the number the first row stands for. Variable numbers start at 1, so a
  // stored 3 is the third row; the other combos start at 0, where a stored 3 is the fourth.
  SetupGroups(&m_combos, {
      CmdComboRow<int>(IDC_CST_LEFTKIND, &p[0], &m_leftKinds, 0),
      CmdComboRow<int>(IDC_CST_LEFTSCOPE, &p[1], &m_scopes, 0),
      CmdComboRow<int>(IDC_CST_LEFTVAR, &p[2], varList(s.left), 1),
      CmdComboRow<int>(IDC_CST_LEFTTARGET, &p[3], &m_targets, 0),
      CmdComboRow<int>(IDC_CST_LEFTSTATUS, &p[4], s.bLeftCharaStatuses ? &m_charaStatuses : &m_systemStatuses, 0),
      CmdComboRow<int>(IDC_CST_OPERATION, &p[5], &m_operations, 0),
      CmdComboRow<int>(IDC_CST_SOURCE, &p[6], &m_sources, 0),
      CmdComboRow<int>(IDC_CST_RIGHTSCOPE, &p[10], &m_scopes, 0),
      CmdComboRow<int>(IDC_CST_RIGHTVAR, &p[11], varList(s.right), 1),
      CmdComboRow<int>(IDC_CST_RIGHTTARGET, &p[12], &m_targets, 0),
      CmdComboRow<int>(IDC_CST_RIGHTSTATUS, &p[13], s.bRightCharaStatuses ? &m_charaStatuses : &m_systemStatuses, 0),
      CmdComboRow<int>(IDC_CST_CALCMODE, &p[15], &m_calcModes, 0),
  });
  // These are starting ranges. OnStatusSelected replaces them with those of the left status for
  // the operands the rules name.
  SetupGroups(&m_edits, {
      CmdEditRow<int>(IDC_CST_CONSTANT, &p[7], -999999, 999999, IDC_CST_CONSTANT_SPIN),
      CmdEditRow<int>(IDC_CST_RANDMIN, &p[8], -999999, 999999, IDC_CST_RANDMIN_SPIN),
      CmdEditRow<int>(IDC_CST_RANDMAX, &p[9], -999999, 999999, IDC_CST_RANDMAX_SPIN),
  });
  SetupGroups(&m_checks, {
      CmdCheckRow<int>(IDC_CST_PERCENT, &p[14]),
      CmdCheckRow<int>(IDC_CST_BAR, &p[16]),
      CmdCheckRow<int>(IDC_CST_INVINCIBLE, &p[17]),
  });
  // The buttons carry no value; they are rows so that EnableCtrl and FindCtrl can reach them by
  // id.
  SetupGroups(&m_buttons, {CmdButtonRow(IDC_CST_LEFTRENAME), CmdButtonRow(IDC_CST_RIGHTRENAME)});
}

void cCmdStatusDlg::AttachControls() {
  AddCtrls(m_combos);
  AddCtrls(m_edits);
  AddCtrls(m_checks);
  AddCtrls(m_buttons);
}

// Gives the choice the combo holds now, which can differ from the stored parameter while the
// dialog is open. An id without a row gives 0, which the rules then read as the first choice.
int cCmdStatusDlg::Value(WORD wId) {
  cCtrlGroup<cComboCtrl<int>>* g = FindCtrl(m_combos, wId);
  return g ? g->m_Ctrl.GetCurData() : 0;
}

// Takes a snapshot of the eight choices the rules work from. It does not follow later changes, so
// take a new one after a list has been refilled.
STATUSOPCTRLS cCmdStatusDlg::Ctrls() {
  STATUSOPCTRLS c;
  c.nLeftKind = Value(IDC_CST_LEFTKIND);
  c.nLeftScope = Value(IDC_CST_LEFTSCOPE);
  c.nLeftTarget = Value(IDC_CST_LEFTTARGET);
  c.nLeftStatus = Value(IDC_CST_LEFTSTATUS);
  c.nRightSource = Value(IDC_CST_SOURCE);
  c.nRightScope = Value(IDC_CST_RIGHTSCOPE);
  c.nRightTarget = Value(IDC_CST_RIGHTTARGET);
  c.nRightStatus = Value(IDC_CST_RIGHTSTATUS);
  return c;
}

// The enable states are set before the early return, so they are right even when the side has no
// variable list. With VARLIST_NONE the combo keeps its former rows and its number.
void cCmdStatusDlg::RefreshVar(WORD wCombo, WORD wButton, const STATUSOPVAR& v) {
  cComboCtrl<int>* combo = EnableCtrl(m_combos, wCombo, v.bCombo);
  EnableCtrl(m_buttons, wButton, v.bRename);
  if (!combo || v.nList == VARLIST_NONE) return;
  combo->SetItemList(v.nList == VARLIST_CHARA ? &m_charaVars : v.nList == VARLIST_STAGE ? &m_stageVars : &m_commonVars);
}

// Works in two passes. The first snapshot picks the status lists; the second, taken after the
// refills, drives the enable states and the variable lists.
void cCmdStatusDlg::UpdateCtrlStates() {
  // The first refresh: both status rules run once before the enable states.
  if (!IsInitialised()) {
    // IsInitialised() is still 0 during these two calls, and OnStatusSelected passes that on to
    // StatusOpReclamp.
    OnStatusSelected(1);
    OnStatusSelected(0);
  }
  STATUSOPCTRLS c = Ctrls();
  STATUSOPSTATES s = StatusOpStates(c);
  // While the left operand is a variable its status list is left alone, so no refill can move the
  // position kept there. The right side follows the same rule with its source.
  if (c.nLeftKind == STATUSOP_LEFT_STATUS)
    if (cCtrlGroup<cComboCtrl<int>>* g = FindCtrl(m_combos, IDC_CST_LEFTSTATUS))
      g->m_Ctrl.SetItemList(s.bLeftCharaStatuses ? &m_charaStatuses : &m_systemStatuses);
  if (c.nRightSource == STATUSOP_STATUS)
    if (cCtrlGroup<cComboCtrl<int>>* g = FindCtrl(m_combos, IDC_CST_RIGHTSTATUS))
      g->m_Ctrl.SetItemList(s.bRightCharaStatuses ? &m_charaStatuses : &m_systemStatuses);
  // A refill may have moved a status (five system rows): the rules see the new one.
  c = Ctrls();
  s = StatusOpStates(c);
  EnableCtrl(m_combos, IDC_CST_LEFTTARGET, s.bLeftStatus);
  EnableCtrl(m_combos, IDC_CST_LEFTSTATUS, s.bLeftStatus);
  EnableCtrl(m_combos, IDC_CST_LEFTSCOPE, s.bLeftScope);
  RefreshVar(IDC_CST_LEFTVAR, IDC_CST_LEFTRENAME, s.left);
  EnableCtrl(m_checks, IDC_CST_INVINCIBLE, s.bInvincible);
  EnableCtrl(m_edits, IDC_CST_CONSTANT, s.bConstant);
  EnableCtrl(m_edits, IDC_CST_RANDMIN, s.bRandom);
  EnableCtrl(m_edits, IDC_CST_RANDMAX, s.bRandom);
  EnableCtrl(m_combos, IDC_CST_RIGHTTARGET, s.bRightStatus);
  EnableCtrl(m_combos, IDC_CST_RIGHTSTATUS, s.bRightStatus);
  EnableCtrl(m_combos, IDC_CST_RIGHTSCOPE, s.bRightScope);
  RefreshVar(IDC_CST_RIGHTVAR, IDC_CST_RIGHTRENAME, s.right);
}

// For the right side this refreshes the variable combo and its button, and just while the source
// is a status. The left side goes further: its status also decides the operand ranges, the percent
// and bar checks and the calculation mode.
void cCmdStatusDlg::OnStatusSelected(int bLeft) {
  const STATUSOPCTRLS c = Ctrls();
  if (!bLeft) {
    if (c.nRightSource == STATUSOP_STATUS) RefreshVar(IDC_CST_RIGHTVAR, IDC_CST_RIGHTRENAME, StatusOpStates(c).right);
    return;
  }
  const STATUSOPOPERAND o = StatusOpOperand(c);
  // A variable on the left has no status to take ranges from, so the edits keep the ranges they
  // had and the rest of the step is skipped.
  if (o.bVariableLeft) {
    EnableCtrl(m_checks, IDC_CST_BAR, 0);
    EnableCtrl(m_combos, IDC_CST_CALCMODE, 0);
    return;
  }
  RefreshVar(IDC_CST_LEFTVAR, IDC_CST_LEFTRENAME, StatusOpStates(c).left);
  // The constant and the two random limits are treated alike here and differ in which flag lets
  // them take the new range.
  const WORD operands[] = {IDC_CST_CONSTANT, IDC_CST_RANDMIN, IDC_CST_RANDMAX};
  for (WORD id : operands) {
    // An operand whose flag is 0 keeps its earlier range. Both random limits go by bRangeToRandom,
    // so they change together.
    const int bTakes = id == IDC_CST_CONSTANT ? o.bRangeToConstant : o.bRangeToRandom;
    if (!bTakes) continue;
    if (cCtrlGroup<cEditValCtrl<int>>* g = FindCtrl(m_edits, id)) g->m_Ctrl.SetRange(o.nMin, o.nMax);
  }
  EnableCtrl(m_checks, IDC_CST_PERCENT, o.bPercent);
  EnableCtrl(m_combos, IDC_CST_CALCMODE, o.bCalcMode);
  EnableCtrl(m_checks, IDC_CST_BAR, o.bBar);
  // Setting a value to itself passes it through the edit again under the range given above, so
  // this has to follow SetRange. It covers all three operands, including those whose range stayed.
  // The remembered position is handed over by address and outlives the dialog, so a status chosen
  // in an earlier dialog counts too.
  if (StatusOpReclamp(&g_nKeptStatusPos, c.nLeftStatus, IsInitialised()))
    for (WORD id : operands)
      if (cCtrlGroup<cEditValCtrl<int>>* g = FindCtrl(m_edits, id)) g->m_Ctrl.SetValue(g->m_Ctrl.GetValue());
}

// Does nothing unless the side is set to a variable; the caller works that out, since the two
// sides keep it in different combos.
void cCmdStatusDlg::Rename(WORD wCombo, WORD wButton, WORD wScope, int bVariableSide) {
  if (!bVariableSide) return;
  // Any scope other than STATUSOP_STAGE counts as common. The same test picks the row list, so the
  // name and the rows belong to one scope.
  const int scope = Value(wScope) == STATUSOP_STAGE ? VAR_SCOPE_STAGE : VAR_SCOPE_COMMON;
  cNameList* rows = scope == VAR_SCOPE_STAGE ? &m_stageVars : &m_commonVars;
  cCtrlGroup<cButtonCtrl>* button = FindCtrl(m_buttons, wButton);
  // The names reach the file with the editor's exit save.
  RenameComboVariable(this, m_combos, wCombo, button ? &button->m_Ctrl : nullptr, scope, VARNAME_SAVE_AT_EXIT, rows);
  // The other side may list the same scope.
  UpdateCtrlStates();
}

// The base handler goes first and may close the window, hence the check of m_hWnd before a control
// is read.
void cCmdStatusDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCmdDlg::OnCommand(wParam, lParam);
  if (!IsInitialised() || !m_hWnd) return;
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  // Changes in the other combos have no special step here. A status change does, because it can
  // alter ranges and not just enable states.
  if (wCode == CBN_SELCHANGE && (wId == IDC_CST_LEFTSTATUS || wId == IDC_CST_RIGHTSTATUS))
    OnStatusSelected(wId == IDC_CST_LEFTSTATUS);
  else if (wCode == BN_CLICKED && wId == IDC_CST_LEFTRENAME)
    Rename(IDC_CST_LEFTVAR, IDC_CST_LEFTRENAME, IDC_CST_LEFTSCOPE, Value(IDC_CST_LEFTKIND) == STATUSOP_LEFT_VARIABLE);
  else if (wCode == BN_CLICKED && wId == IDC_CST_RIGHTRENAME)
    Rename(IDC_CST_RIGHTVAR, IDC_CST_RIGHTRENAME, IDC_CST_RIGHTSCOPE, Value(IDC_CST_SOURCE) == STATUSOP_VARIABLE);
}

// Kind 23 ------------------------------------------------------------------------

cCmdStatus2Dlg::cCmdStatus2Dlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                               cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  // The three slots form a chain: the target in p[0] decides the states, and target and state
  // together decide the values of p[2]. The lists are therefore built in that order from the
  // stored numbers.
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_targets = ChoiceList(OwnerSelfSystemText);
  cCmdTextList texts;
  StateNames(p[0], &texts);
  CopyTexts(&m_states, texts);
  // The returned number is what the first value row stands for. If it is 1, a stored 2 selects the
  // second row.
  const int lowest = StateValueTexts(p[0], p[1], &texts);
  CopyTexts(&m_values, texts);
  SetupGroups(&m_combos, {
      CmdComboRow<int>(IDC_CST2_TARGET, &p[0], &m_targets, 0),
      CmdComboRow<int>(IDC_CST2_STATE, &p[1], &m_states, 0),
      CmdComboRow<int>(IDC_CST2_VALUE, &p[2], &m_values, lowest),
  });
}

void cCmdStatus2Dlg::AttachControls() { AddCtrls(m_combos); }

// Rebuilds the value list for the target and state now shown. m_values must be filled before
// SetMin, which reads it.
void cCmdStatus2Dlg::RefreshValues() {
  cCtrlGroup<cComboCtrl<int>>* target = FindCtrl(m_combos, IDC_CST2_TARGET);
  cCtrlGroup<cComboCtrl<int>>* state = FindCtrl(m_combos, IDC_CST2_STATE);
  cCtrlGroup<cComboCtrl<int>>* value = FindCtrl(m_combos, IDC_CST2_VALUE);
  if (!target || !state || !value) return;
  cCmdTextList texts;
  const int lowest = StateValueTexts(target->m_Ctrl.GetCurData(), state->m_Ctrl.GetCurData(), &texts);
  CopyTexts(&m_values, texts);
  value->m_Ctrl.SetMin(lowest);  // refills from m_values
}

// Goes down the chain from target to states to values. The values come last because refilling the
// state combo may move its choice, and RefreshValues reads that choice afresh.
void cCmdStatus2Dlg::UpdateCtrlStates() {
  cCtrlGroup<cComboCtrl<int>>* target = FindCtrl(m_combos, IDC_CST2_TARGET);
  cCtrlGroup<cComboCtrl<int>>* state = FindCtrl(m_combos, IDC_CST2_STATE);
  if (!target || !state) return;
  cCmdTextList texts;
  StateNames(target->m_Ctrl.GetCurData(), &texts);
  CopyTexts(&m_states, texts);
  state->m_Ctrl.SetItemList(&m_states);
  RefreshValues();
}

// Kind 24 ------------------------------------------------------------------------

cCmdGetItemDlg::cCmdGetItemDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                               cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  if (EditData().bNew) SetNewCmdDefaults(Command());
  int32_t* p = Command().m_vParams.data();
  m_sources = ChoiceList(ItemPaletteSources(GetEditState().nEditTarget));
  // The items of the stored palette are loaded before the combos are described, so the stored item
  // number finds its row.
  FillItems(p[0]);
  SetupGroups(&m_combos, {
      CmdComboRow<int>(IDC_CGI_PALETTE, &p[0], &m_sources, 0),
      CmdComboRow<int>(IDC_CGI_ITEM, &p[1], &m_items, 1),
  });
  // The note needs nothing but an id, so a button row serves for it as well.
  SetupGroups(&m_texts, {CmdButtonRow(IDC_CGI_NOTE)});
}

void cCmdGetItemDlg::AttachControls() {
  AddCtrls(m_combos);
  BindCtrls(m_texts);
}

// Any number other than PALETTE_STAGE reads the common palette. When there is no palette the list
// is left empty, because it is cleared first.
void cCmdGetItemDlg::FillItems(int nPalette) {
  const cCheckedVector<cEdItem>* items = ItemPalette(nPalette == PALETTE_STAGE ? LINK_STAGE : LINK_COMMON);
  m_items.clear();
  if (items) MakeNameList(&m_items, *items);
}

void cCmdGetItemDlg::UpdateCtrlStates() {
  if (!IsInitialised()) {
    // Items handed over inside a character's flows, or inside the flows an item command
    // adds, cannot have their flows operated on at once.
    const EditState& st = GetEditState();
    // The flow request counts just while an item data window is open; an open character data
    // window is enough by itself. The note is set on the first refresh and stays so while the
    // dialog is open.
    const int nestedFlows = st.lpItemDataWnd && FlowEditRequest().lpFlows;
    ShowCtrl(m_texts, IDC_CGI_NOTE, st.lpCharaDataWnd || nestedFlows);
  }
  cCtrlGroup<cComboCtrl<int>>* palette = FindCtrl(m_combos, IDC_CGI_PALETTE);
  cCtrlGroup<cComboCtrl<int>>* item = FindCtrl(m_combos, IDC_CGI_ITEM);
  if (!palette || !item) return;
  // m_items is rebuilt in place and then given to the combo again, which makes it show the items
  // of the palette now chosen.
  FillItems(palette->m_Ctrl.GetCurData());
  item->m_Ctrl.SetItemList(&m_items);
}
