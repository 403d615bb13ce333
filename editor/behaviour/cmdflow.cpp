/*
 * Binds the controls of four command dialogs to slots of the command's parameter vector. Each
 * constructor first writes defaults for a new command, then sizes the vector, then takes element
 * addresses for its control groups. From there the base class attaches the groups, loads them and
 * stores them at OK, calling back to refresh the enable states after changes. Those states come
 * from rule functions fed with what the controls show at that moment. The message dialog adds
 * variable renaming and derives the command's parallel flag from its stored pause value.
 */
#include "editor/behaviour/cmdflow.h"

#include "editor/behaviour/cmdflowresid.h"
#include "editor/behaviour/cmdshotkit.h"
#include "editor/behaviour/varrename.h"
#include "editor/core/cmdflowrules.h"

namespace {
// The parameter vector holds at least n values: the fields are bound by address.
int32_t* FlowParams(cEdCommand& cmd, int n) {
  // Missing values are added as 0 and a longer vector is left alone. Growing may move the storage,
  // so addresses are taken from the pointer returned here, and nothing may resize the vector while
  // controls are bound to it.
  if (cmd.m_vParams.Size() < n) cmd.m_vParams.resize(static_cast<size_t>(n), 0);
  return cmd.m_vParams.data();
}
}  // namespace

// Flow operation -------------------------------------------------------------------

cCmdFlowOpDlg::cCmdFlowOpDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                             cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  // Defaults come before FlowParams because a resize after the binding would leave the combos
  // pointing at freed storage.
  if (m_Edit.bNew) SetNewFlowOpCommand(cmd);
  int32_t* p = FlowParams(cmd, 3);
  // The combos get these lists by address, so the lists are members that last as long as the
  // dialog, not locals of the constructor.
  m_operations = ChoiceList(FlowOperationText);
  m_targets = ChoiceList(FlowTargetText);
  m_ids = ChoiceList(FlowIdText);
  SetupGroups(&m_combos, {{IDC_FLOWOP_OPERATION, &p[0], nullptr, &m_operations, 0, nullptr},
                          {IDC_FLOWOP_TARGET, &p[1], nullptr, &m_targets, 0, nullptr},
                          {IDC_FLOWOP_ID, &p[2], nullptr, &m_ids, 0, nullptr}});
}

cCmdFlowOpDlg::~cCmdFlowOpDlg() = default;

void cCmdFlowOpDlg::AttachControls() { AddCtrls(m_combos); }

void cCmdFlowOpDlg::UpdateCtrlStates() {
  // Reads the target from the window, not from p[1], because the parameter follows the combo only
  // when OK stores the controls.
  EnableCtrl(IDC_FLOWOP_ID, FlowOpIdEnabled(CmdComboPos(m_hWnd, IDC_FLOWOP_TARGET)));
}

// Stage clear ----------------------------------------------------------------------

cCmdStageClearDlg::cCmdStageClearDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                     cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  if (m_Edit.bNew) SetNewStageClearCommand(cmd);
  int32_t* p = FlowParams(cmd, 5);
  // The slots do not follow the order of the groups: 0 is the transition, 1 the number, 2 the
  // world warp box, 3 and 4 the position. Changing an index here changes what existing commands
  // mean.
  SetupGroups(&m_edits, {{IDC_CLEAR_NUMBER, &p[1], 1, 99, IDC_CLEAR_NUMBER_SPIN, 1},
                         {IDC_CLEAR_X, &p[3], 0, 999, IDC_CLEAR_X_SPIN, 1},
                         {IDC_CLEAR_Y, &p[4], 0, 999, IDC_CLEAR_Y_SPIN, 1}});
  m_transitions = ChoiceList(StageTransitionText);
  SetupGroups(&m_combos, {{IDC_CLEAR_TRANSITION, &p[0], nullptr, &m_transitions, 0, nullptr}});
  SetupGroups(&m_checks, {{IDC_CLEAR_WORLDWARP, &p[2]}});
}

cCmdStageClearDlg::~cCmdStageClearDlg() = default;

void cCmdStageClearDlg::AttachControls() {
  AddCtrls(m_edits);
  AddCtrls(m_combos);
  AddCtrls(m_checks);
}

void cCmdStageClearDlg::UpdateCtrlStates() {
  // Both inputs go into one rule call, so a change of either the transition or the box refreshes
  // the number and the position. X and Y share one state and switch together.
  const STAGECLEARSTATES st =
      StageClearStates(CmdComboPos(m_hWnd, IDC_CLEAR_TRANSITION), CmdCheckOf(m_hWnd, IDC_CLEAR_WORLDWARP));
  EnableCtrl(IDC_CLEAR_NUMBER, st.bNumber);
  EnableCtrl(IDC_CLEAR_X, st.bWarpXY);
  EnableCtrl(IDC_CLEAR_Y, st.bWarpXY);
}

// Game wait ------------------------------------------------------------------------

cCmdGameWaitDlg::cCmdGameWaitDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                 cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  if (m_Edit.bNew) SetNewGameWaitCommand(cmd);
  int32_t* p = FlowParams(cmd, 1);
  SetupGroups(&m_edits, {{IDC_GAMEWAIT_TIME, &p[0], 0, 999, IDC_GAMEWAIT_TIME_SPIN, 1}});
}

cCmdGameWaitDlg::~cCmdGameWaitDlg() = default;

void cCmdGameWaitDlg::AttachControls() { AddCtrls(m_edits); }

// Message --------------------------------------------------------------------------

cCmdMessageDlg::cCmdMessageDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                               cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  if (m_Edit.bNew) SetNewMessageCommand(cmd);
  // Ten slots must cover every MSGPARAM index used below. OnCommand asks for the same ten later,
  // which then causes no growth.
  int32_t* p = FlowParams(cmd, 10);

  enum { kLines = 29, kLineChars = 39 };
  // The limit counts a two-character line break between lines but none after the last: 29 * 39 +
  // 28 * 2 = 1131 + 56 = 1187 characters.
  TEXTSETUP text = TextSetup(IDC_MSG_TEXT, &cmd.m_strText, kLines * kLineChars + (kLines - 1) * 2, 1);
  text.nLineLen = kLineChars;
  text.nLineCount = kLines;
  SetupGroups(&m_text, {text});
  SetupGroups(&m_edits, {{IDC_MSG_X, &p[MSGPARAM_X], 0, 20, IDC_MSG_X_SPIN, 1},
                         {IDC_MSG_Y, &p[MSGPARAM_Y], 0, 15, IDC_MSG_Y_SPIN, 1},
                         {IDC_MSG_OFFX, &p[MSGPARAM_OFFSET_X], -999, 999, IDC_MSG_OFFX_SPIN, 1},
                         {IDC_MSG_OFFY, &p[MSGPARAM_OFFSET_Y], -999, 999, IDC_MSG_OFFY_SPIN, 1},
                         {IDC_MSG_TIME, &p[MSGPARAM_TIME], 1, 9999, IDC_MSG_TIME_SPIN, 1}});
  m_positions = ChoiceList(MessagePositionText);
  m_durations = ChoiceList(MessageDurationText);
  SetupGroups(&m_combos, {{IDC_MSG_POSITION, &p[MSGPARAM_POSITION], nullptr, &m_positions, 0, nullptr},
                          {IDC_MSG_DURATION, &p[MSGPARAM_DURATION], nullptr, &m_durations, 0, nullptr}});
  // The row lists are filled before the combos receive their addresses. Rename later passes the
  // same lists on, so the combos and the renaming work on one set of rows.
  MakeVariableRows(&m_commonRows, VariableNames(VAR_SCOPE_COMMON), VAR_SCOPE_COMMON);
  MakeVariableRows(&m_stageRows, VariableNames(VAR_SCOPE_STAGE), VAR_SCOPE_STAGE);
  SetupGroups(&m_varCombos, {{IDC_MSG_COMMONVAR, &m_sCommonVar, nullptr, &m_commonRows, 1, nullptr},
                             {IDC_MSG_STAGEVAR, &m_sStageVar, nullptr, &m_stageRows, 1, nullptr}});
  SetupGroups(&m_checks, {{IDC_MSG_KEEPINSIDE, &p[MSGPARAM_KEEP_INSIDE]},
                          {IDC_MSG_PAUSE, &p[MSGPARAM_PAUSE]},
                          {IDC_MSG_SHOWVARS, &p[MSGPARAM_SHOW_VARIABLES]}});
  SetupGroups(&m_buttons, {{IDC_MSG_COMMONRENAME}, {IDC_MSG_STAGERENAME}});
}

cCmdMessageDlg::~cCmdMessageDlg() = default;

void cCmdMessageDlg::AttachControls() {
  AddCtrls(m_text);
  AddCtrls(m_edits);
  AddCtrls(m_combos);
  AddCtrls(m_varCombos);
  AddCtrls(m_checks);
  AddCtrls(m_buttons);
}

void cCmdMessageDlg::UpdateCtrlStates() {
  const MESSAGESTATES st =
      MessageStates(CmdComboPos(m_hWnd, IDC_MSG_POSITION), CmdComboPos(m_hWnd, IDC_MSG_DURATION));
  EnableCtrl(IDC_MSG_X, st.bXY);
  EnableCtrl(IDC_MSG_Y, st.bXY);
  EnableCtrl(IDC_MSG_TIME, st.bTime);
  EnableCtrl(IDC_MSG_PAUSE, st.bPause);
  // The rule also gives a check state for the pause box, applied after its enable state, so a
  // change of position or duration can affect the box itself.
  CmdApplyCheck(m_hWnd, IDC_MSG_PAUSE, st.nPauseCheck);
}

void cCmdMessageDlg::Rename(WORD wCombo, WORD wButton, int nScope) {
  cCtrlGroup<cButtonCtrl>* button = FindCtrl(m_buttons, wButton);
  // The row list is chosen by scope alone, so wCombo has to be the combo of that same scope. A
  // button that is not found is passed as null.
  RenameComboVariable(this, m_varCombos, wCombo, button ? &button->m_Ctrl : nullptr, nScope, VARNAME_SAVE_NOW,
                      nScope == VAR_SCOPE_COMMON ? &m_commonRows : &m_stageRows);
}

void cCmdMessageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  // The base goes first: on OK it copies the controls into the command and closes with 1, so the
  // code below can read the stored pause value and not the old one.
  cCmdDlg::OnCommand(wParam, lParam);
  if (wCode != BN_CLICKED) return;
  // Stored by OK: a message stops its flow exactly when it pauses.
  if (wId == IDC_OK && GetResult() == 1) {
    cEdCommand& cmd = Command();
    cmd.m_bParallel = static_cast<int8_t>(MessageParallelFlag(FlowParams(cmd, 10)[MSGPARAM_PAUSE]));
    return;
  }
  // The base call may have closed the dialog, and clicks can arrive before initialisation ends;
  // renaming needs a live window with filled combos.
  if (!m_bInitialised || !m_hWnd) return;
  if (wId == IDC_MSG_COMMONRENAME) Rename(IDC_MSG_COMMONVAR, IDC_MSG_COMMONRENAME, VAR_SCOPE_COMMON);
  if (wId == IDC_MSG_STAGERENAME) Rename(IDC_MSG_STAGEVAR, IDC_MSG_STAGERENAME, VAR_SCOPE_STAGE);
}
