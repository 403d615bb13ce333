/*
 * Runs the flow page as a chain of copies: the fields and the three smaller lists edit m_CurFlow,
 * StoreCurrentFlow copies that into its row of m_vWorkFlows, and the flow list's CtrlToData
 * carries the rows into m_Chara. From there the flows go to the host when the page is left, or to
 * the request on OK, so cancelling the modal leaves the request as it was. Commands enter through
 * OnCommand, which sends them to a field, a binding or OnListCommand and ends a handled one with a
 * redraw and a change notice. m_bInitialised and m_bShowing keep it from reacting to notices that
 * arrive while the controls are being filled.
 */
#include "editor/behaviour/flowpage.h"

#include <commctrl.h>
#include <prsht.h>

#include "common/win/hook.h"
#include "editor/app/mapdraw.h"
#include "editor/behaviour/cmdselect.h"
#include "editor/behaviour/cmdselectresid.h"
#include "editor/behaviour/cmdstatus.h"
#include "editor/behaviour/cond.h"
#include "editor/behaviour/condresid.h"
#include "editor/behaviour/flowlists.h"
#include "editor/behaviour/keycond.h"
#include "editor/behaviour/keycondresid.h"
#include "editor/controls/pure/strprintf.h"
#include "editor/core/condsummary.h"
#include "editor/core/editstate.h"
#include "model/behaviour_condvocab.h"
#include "model/placeable_inherit.h"

namespace {

enum { FLOWP_PREVIEW_SIZE = 32 };

// Every control of the flows' inherit group: check 1024 disables them all.
const WORD kFlowInheritGroup[] = {
    IDC_FLOWP_FLOW_INSERT, IDC_FLOWP_FLOW_DELETE, IDC_FLOWP_FLOWS,       IDC_FLOWP_TRIGGER,    IDC_FLOWP_GROUP,
    IDC_FLOWP_ID,          IDC_FLOWP_TEST_ONLY,   IDC_FLOWP_COND_INSERT, IDC_FLOWP_COND_EDIT,  IDC_FLOWP_COND_DELETE,
    IDC_FLOWP_CONDS,       IDC_FLOWP_COND_RULE,   IDC_FLOWP_LATCH,       IDC_FLOWP_KEY_INSERT, IDC_FLOWP_KEY_EDIT,
    IDC_FLOWP_KEY_DELETE,  IDC_FLOWP_KEYS,        IDC_FLOWP_LENIENCY,    IDC_FLOWP_LENIENCY_SPIN, IDC_FLOWP_HOLD_REPEAT,
    IDC_FLOWP_CMD_INSERT,  IDC_FLOWP_CMD_EDIT,    IDC_FLOWP_CMD_DELETE,  IDC_FLOWP_COMMANDS};

// The size is tested before the index, so a character whose inherit flags stop short of CG_FLOWS
// counts as not inheriting.
int FlowPageInheritFlag(const cEdChara& chara) {
  return chara.m_bbInherit.Size() > CG_FLOWS && chara.m_bbInherit[CG_FLOWS] ? 1 : 0;
}

void ShowFlowPageItem(HWND hDlg, WORD wId, int bShow) {
  if (HWND h = GetDlgItem(hDlg, wId)) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

// What the dialog base does with a notification for the control it names, without
// also turning every list's painting off: with only changed rows refilled, a keystroke
// in a field then repaints no list, where turning painting off and on again repainted
// all four whole.
void NotifyFlowPageControl(const cCheckedVector<CTRL_CLASS*, CLOSE_POST>& ctrls, WPARAM wParam) {
  // The kind has to be known before the code is read, because codes are only unique within a
  // control class: CBN_SELCHANGE and LBN_SELCHANGE are both 1. Kinds not named here, such as the
  // check boxes, get no call.
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  for (int i = 0; i < ctrls.Size(); ++i) {
    CTRL_CLASS* c = ctrls.At(i);
    if (c->GetId() != wId) continue;
    const int kind = c->GetKind();
    if (kind == CTRL_KIND_EDITVALUE || kind == CTRL_KIND_TEXT) {
      if (wCode == EN_UPDATE) c->OnChange();
      if (wCode == EN_KILLFOCUS) c->OnKillFocus();
    } else if (kind == CTRL_KIND_COMBO) {
      if (wCode == CBN_SELCHANGE) c->OnChange();
    } else if (kind == CTRL_KIND_RECORDLIST) {
      if (wCode == LBN_SELCHANGE) c->OnChange();
      if (wCode == LBN_KILLFOCUS) c->OnKillFocus();
    }
    return;
  }
}

}  // namespace

FLOWEDITDATA& FlowEditRequest() {
  // One instance serves every page built without a request of its own. The page keeps a pointer to
  // it and writes through lpFlows on OK, so the vector that lpFlows names must outlive the page.
  static FLOWEDITDATA request;
  return request;
}

// The mode is settled before SetData, which branches on it, and the name lists are filled before
// BuildSetups hands their addresses to the combos. A host outranks both the edit state and a
// waiting request. SetData only fills the page's copy here, since m_bInitialised is still 0; the
// controls follow in OnInitDialog.
cFlowDataPage::cFlowDataPage(WORD wTemplate, DLG_CLASS* lpParent, int nWindowMode, cWindowList* lpList,
                             cFlowPageHost* lpHost, FLOWEDITDATA* lpRequest)
    : cDlgBase(wTemplate, lpParent, nWindowMode, lpList),
      m_lpHost(lpHost),
      m_lpRequest(lpRequest ? lpRequest : &FlowEditRequest()) {
  const EditState& es = GetEditState();
  FLOWPAGEORIGIN origin;
  origin.nEditTarget = es.nEditTarget;
  origin.nLayer = es.nLayer;
  origin.bDefaultChara = es.nEditTarget == EDIT_TARGET_PROJECT_DEFAULT && es.lpCharaDataWnd;
  origin.bDefaultItem = es.nEditTarget == EDIT_TARGET_PROJECT_DEFAULT && es.lpItemDataWnd;
  m_nMode = ChooseFlowPageMode(origin);
  // Who builds the page says what it edits: a character window's page, or the modal
  // over a request that carries flows.
  if (m_lpHost) m_nMode = FLOWPAGE_CHARA;
  else if (nWindowMode == 1 && m_lpRequest->lpFlows) m_nMode = FLOWPAGE_ITEM_COMMAND;

  m_ids = ChoiceList(FlowIdText);
  m_groups = ChoiceList(FlowGroupText);
  m_triggers = ChoiceList(TriggerText);
  m_rules = ChoiceList(CondRuleText);
  BuildSetups();
  if (m_nMode == FLOWPAGE_CHARA) SetData(m_lpHost ? m_lpHost->FlowPageChara() : es.lpEditChara);
  else if (m_nMode == FLOWPAGE_ITEM_COMMAND) SetData(nullptr);
}

// Destroy is called from this body while the control groups and this class's overrides still
// exist; by the time the base's destructor runs, the members are gone.
cFlowDataPage::~cFlowDataPage() {
  m_ctrls.clear();
  Destroy();
}

// Binds every control by address to m_CurFlow, so that object may be assigned over but must stay
// in place. The condition, key and command lists get its vectors as their work vectors: an edit
// there is in m_CurFlow at once, but reaches the flow's row only with StoreCurrentFlow. The flow
// list alone has separate source, work and buffer.
void cFlowDataPage::BuildSetups() {
  m_flows.m_Setup = FlowListSetup(&m_Chara.m_vFlows, &m_vWorkFlows, &m_CurFlow);
  m_conds.m_Setup = FlowCondListSetup(&m_CurFlow.m_vConds, CondRowText);
  m_keys.m_Setup = KeyCondListSetup(&m_CurFlow.m_vKeyConds);
  m_cmds.m_Setup = FlowCommandListSetup(&m_CurFlow.m_vCommands);
  SetupGroups(&m_combos, {
                             CmdComboRow<int8_t>(IDC_FLOWP_TRIGGER, &m_CurFlow.m_cTrigger, &m_triggers, 0),
                             CmdComboRow<int8_t>(IDC_FLOWP_ID, &m_CurFlow.m_cId, &m_ids, 0),
                             CmdComboRow<int8_t>(IDC_FLOWP_GROUP, &m_CurFlow.m_cGroup, &m_groups, 0),
                             CmdComboRow<int8_t>(IDC_FLOWP_COND_RULE, &m_CurFlow.m_cCondRule, &m_rules, 0),
                         });
  SetupGroups(&m_checks, {
                             CmdCheckRow<int8_t>(IDC_FLOWP_TEST_ONLY, &m_CurFlow.m_bTestPlayOnly),
                             CmdCheckRow<int8_t>(IDC_FLOWP_LATCH, &m_CurFlow.m_bLatch),
                             CmdCheckRow<int8_t>(IDC_FLOWP_HOLD_REPEAT, &m_CurFlow.m_bHoldRepeat),
                         });
  SetupGroups(&m_edits, {CmdEditRow<int8_t>(IDC_FLOWP_LENIENCY, &m_CurFlow.m_cKeyLeniency, 0, 10,
                                             IDC_FLOWP_LENIENCY_SPIN)});
  BMPSETUP preview;
  preview.Set(IDC_FLOWP_PREVIEW, FLOWP_PREVIEW_SIZE, FLOWP_PREVIEW_SIZE);
  SetupGroups(&m_preview, {preview});
}

// In character mode a null lpChara keeps the character already held, and still makes sure it has a
// flow.
void cFlowDataPage::SetData(cEdChara* lpChara) {
  if (m_nMode == FLOWPAGE_CHARA) {
    // A character always has a flow to show: the page's copy gets it, so that only a
    // store of the page reaches the character, with its undo step.
    if (lpChara) m_Chara = *lpChara;
    if (m_Chara.m_vFlows.empty()) m_Chara.m_vFlows.push_back(cEdFlow());
  } else if (m_nMode == FLOWPAGE_ITEM_COMMAND) {
    if (m_lpRequest->lpFlows) m_Chara.m_vFlows = *m_lpRequest->lpFlows;
    if (m_Chara.m_vFlows.empty()) m_Chara.m_vFlows.push_back(cEdFlow());
  }
  // Before OnInitDialog there is nothing to refill. Afterwards the order counts: the rows are
  // taken over from m_Chara, the list is reloaded, and ShowData then shows the current flow.
  if (!m_bInitialised) return;
  m_flows.m_Ctrl.DataToCtrl();
  m_flows.m_Ctrl.Reload();
  ShowData();
}

// The flow list takes a whole command set from its settings, while the other three get explicit
// ids without an insert. That is why OnListCommand has to test the page's insert ids itself for
// those three.
void cFlowDataPage::AttachAll() {
  AddCtrl(&m_flows);
  AddCtrl(&m_conds);
  AddCtrl(&m_keys);
  AddCtrl(&m_cmds);
  AddCtrls(m_combos);
  AddCtrls(m_checks);
  AddCtrls(m_edits);
  BindCtrls(m_preview);
  ApplyCommandSet(&m_flows.m_Ctrl, FlowListSettings);
  ApplyExplicitIds(&m_conds.m_Ctrl, FlowCondListIds);
  ApplyExplicitIds(&m_keys.m_Ctrl, KeyCondListIds);
  ApplyExplicitIds(&m_cmds.m_Ctrl, FlowCommandListIds);
}

// m_bShowing covers the attaching of the controls, and m_bInitialised is set only after the flow
// list has loaded. Until then OnCommand passes notices on to the controls but stores nothing and
// does not mark the page as changed.
void cFlowDataPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (m_nMode == FLOWPAGE_ITEM_COMMAND) SetWindowTextA(m_hWnd, "フローデータ");
  ShowFlowPageItem(m_hWnd, IDC_FLOWP_HEADER, 0);
  m_bShowing = 1;
  AttachAll();
  const int item = m_nMode == FLOWPAGE_ITEM_COMMAND;
  // The OK and Cancel of the sheet serve the page.
  ShowFlowPageItem(m_hWnd, IDC_OK, item);
  ShowFlowPageItem(m_hWnd, IDC_CANCEL, item);
  const int number = FlowPageShowsNumber(m_nMode, GetEditState().nEditTarget);
  ShowFlowPageItem(m_hWnd, IDC_FLOWP_NUMBER, number);
  ShowFlowPageItem(m_hWnd, IDC_FLOWP_PREV, number);
  ShowFlowPageItem(m_hWnd, IDC_FLOWP_NEXT, number);
  ShowFlowPageItem(m_hWnd, IDC_FLOWP_PREVIEW, !item);
  ShowFlowPageItem(m_hWnd, IDC_FLOWP_INHERIT, !item);
  // The ID names the flow the command changes: it is not the user's to pick here.
  if (item && m_lpRequest->nOperation == 1) EnableWindow(GetDlgItem(m_hWnd, IDC_FLOWP_ID), FALSE);
  m_bShowing = 0;
  m_flows.m_Ctrl.Reload();
  m_bInitialised = 1;
  ShowData();
  ShowNumber();
}

// Fills everything that depends on the selected flow, but not the flow list itself. m_bShowing is
// needed because setting an edit's text sends EN_UPDATE at once: OnCommand would then read all
// fields back and store a flow that is only half shown.
void cFlowDataPage::ShowData() {
  m_bShowing = 1;
  for (int i = 0; i < m_combos.Size(); ++i) m_combos.At(i).m_Ctrl.DataToCtrl();
  for (int i = 0; i < m_checks.Size(); ++i) m_checks.At(i).m_Ctrl.DataToCtrl();
  for (int i = 0; i < m_edits.Size(); ++i) m_edits.At(i).m_Ctrl.DataToCtrl();
  // The box belongs to the character as a whole, not to the selected flow. It must be set before
  // UpdateEnableStates, which reads the state from the box.
  CheckDlgButton(m_hWnd, IDC_FLOWP_INHERIT, FlowPageInheritFlag(m_Chara) ? BST_CHECKED : BST_UNCHECKED);
  m_conds.m_Ctrl.Reload();
  m_keys.m_Ctrl.Reload();
  m_cmds.m_Ctrl.Reload();
  m_bShowing = 0;
  UpdateEnableStates();
  PaintPreview();
}

void cFlowDataPage::ShowNumber() {
  if (!FlowPageShowsNumber(m_nMode, GetEditState().nEditTarget) || !m_lpHost) return;
  SetNoText(GetDlgItem(m_hWnd, IDC_FLOWP_NUMBER), m_lpHost->FlowPagePaletteIndex());
}

// Called from ShowData and again on each WM_PAINT, so it has to bear being run before the bitmap
// control has its window. The canvas is blackened first so that nothing of an earlier drawing
// remains where DrawChara leaves pixels alone.
void cFlowDataPage::PaintPreview() {
  if (m_nMode != FLOWPAGE_CHARA || m_preview.empty()) return;
  cBitmapCtrl& bmp = m_preview.At(0).m_Ctrl;
  if (!bmp.GetHwnd()) return;
  bmp.Canvas().Fill(RGB(0, 0, 0));
  DrawChara(&bmp.Canvas(), 0, 0, m_Chara, 0);
  bmp.Present();
}

void cFlowDataPage::UpdateEnableStates() {
  const int inherit = IsDlgButtonChecked(m_hWnd, IDC_FLOWP_INHERIT) == BST_CHECKED;
  const FLOWPAGEENABLES e = FlowPageEnables(m_Chara.m_cInheritSrc != LINK_NONE, inherit, m_CurFlow.m_cTrigger);
  EnableWindow(GetDlgItem(m_hWnd, IDC_FLOWP_INHERIT), e.bInheritBox);
  // This treats the whole group alike, so the exceptions have to come after it: the ID is locked
  // again for operation 1, and OnTriggerChanged then narrows the group combo to triggers that
  // allow a group. Run earlier, both would be undone here.
  for (WORD id : kFlowInheritGroup) EnableWindow(GetDlgItem(m_hWnd, id), e.bFlowControls);
  if (m_nMode == FLOWPAGE_ITEM_COMMAND && m_lpRequest->nOperation == 1)
    EnableWindow(GetDlgItem(m_hWnd, IDC_FLOWP_ID), FALSE);
  OnTriggerChanged();
}

// Brings the note, the group value and the group combo into line with m_cTrigger. With the inherit
// box ticked only the note changes: an inherited flow keeps its group, and the combo stays as
// UpdateEnableStates left it. Besides the trigger's own command, each ShowData comes through here;
// on that path a corrected group stays in m_CurFlow until the next store.
void cFlowDataPage::OnTriggerChanged() {
  SetDlgItemTextA(m_hWnd, IDC_FLOWP_NOTE, TriggerNote(m_CurFlow.m_cTrigger));
  if (IsDlgButtonChecked(m_hWnd, IDC_FLOWP_INHERIT) == BST_CHECKED) return;
  const int group = GroupAfterTrigger(m_CurFlow.m_cTrigger, m_CurFlow.m_cGroup);
  if (group != m_CurFlow.m_cGroup) {
    m_CurFlow.m_cGroup = static_cast<int8_t>(group);
    m_bShowing = 1;
    if (auto* g = FindCtrl(m_combos, IDC_FLOWP_GROUP)) g->m_Ctrl.DataToCtrl();
    m_bShowing = 0;
  }
  EnableWindow(GetDlgItem(m_hWnd, IDC_FLOWP_GROUP), GroupAllowed(m_CurFlow.m_cTrigger));
}

// The number is read again after the host's call because the step may have changed the palette
// index. Without a host the arrows do nothing.
void cFlowDataPage::Step(int nStep) {
  if (!m_lpHost) return;
  m_lpHost->OnFlowPageStep(nStep);
  ShowNumber();
}

int cFlowDataPage::RunBinding(WPARAM wParam) {
  // OnTriggerChanged works on m_CurFlow, not on the combo, so the trigger's binding gives the
  // right result only after the fields have been read, as OnCommand does.
  static const CTRLCOMMAND<cFlowDataPage> kBindings[] = {
      {CMDKIND_BUTTON, IDC_FLOWP_PREV, &cFlowDataPage::StepBack},
      {CMDKIND_BUTTON, IDC_FLOWP_NEXT, &cFlowDataPage::StepForward},
      {CMDKIND_COMBO, IDC_FLOWP_TRIGGER, &cFlowDataPage::OnTriggerChanged},
  };
  for (const CTRLCOMMAND<cFlowDataPage>& b : kBindings) {
    if (!b.Match(wParam)) continue;
    (this->*b.lpfnHandler)();
    return 1;
  }
  return 0;
}

// The flow's row is brought up to date by the redraw that ends every command.
void cFlowDataPage::StoreCurrentFlow() {
  // Copies the whole flow, its three vectors included, into the work row. With no current row, or
  // an index past the end, nothing is stored. m_Chara is not touched; that takes the flow list's
  // CtrlToData.
  const int index = m_flows.m_Ctrl.GetCurIndex();
  if (index >= 0 && index < m_vWorkFlows.Size()) m_vWorkFlows.At(index) = m_CurFlow;
}

// Rows are refilled before they are drawn. The flow list shows m_vWorkFlows, so m_CurFlow must
// have been stored for its row to show the latest edit.
void cFlowDataPage::RedrawLists() {
  m_flows.m_Ctrl.FillRows();
  m_flows.m_Ctrl.Redraw();
  m_conds.m_Ctrl.FillRows();
  m_conds.m_Ctrl.Redraw();
  m_keys.m_Ctrl.FillRows();
  m_keys.m_Ctrl.Redraw();
  m_cmds.m_Ctrl.FillRows();
  m_cmds.m_Ctrl.Redraw();
}

// WS_CHILD tells a sheet page from the stand-alone dialog, which has no sheet to notify.
// PSM_CHANGED makes the property sheet enable its Apply button; the parent window stands in when
// no sheet handle is known.
void cFlowDataPage::Changed() {
  if (GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_CHILD) {
    HWND hSheet = GetSheetWnd() ? GetSheetWnd() : GetParent(m_hWnd);
    if (hSheet) SendMessageA(hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
  }
}

// The list goes first because m_CurFlow is its buffer, and ShowData displays whatever that buffer
// holds.
void cFlowDataPage::OnFlowSelected() {
  m_flows.m_Ctrl.OnSelChange();
  ShowData();
}

// A refused insert, as at the limit of 999 flows, leaves the fields as they are.
void cFlowDataPage::InsertFlow() {
  if (m_flows.m_Ctrl.InsertNew()) ShowData();
}

// Refused for the last remaining flow, since the list keeps at least one; the fields then need no
// refresh.
void cFlowDataPage::DeleteFlow() {
  if (m_flows.m_Ctrl.Delete(-1, 0)) ShowData();
}

void cFlowDataPage::OnInheritClicked() {
  if (IsDlgButtonChecked(m_hWnd, IDC_FLOWP_INHERIT) == BST_CHECKED) {
    // The edits are brought down to m_Chara before the inherit step. Should ApplyInheritGroups
    // leave the flows as they are, the DataToCtrl below would otherwise load older rows over them.
    StoreCurrentFlow();
    m_flows.m_Ctrl.CtrlToData();
    if (m_Chara.m_bbInherit.Size() > CG_FLOWS) m_Chara.m_bbInherit[CG_FLOWS] = 1;
    ApplyInheritGroups(m_Chara);
    if (m_Chara.m_vFlows.empty()) m_Chara.m_vFlows.push_back(cEdFlow());
    m_flows.m_Ctrl.DataToCtrl();
    m_flows.m_Ctrl.Reload();
    ShowData();
    return;
  }
  // Unticking fetches nothing: the flows taken over stay in place as the character's own and
  // become editable.
  if (m_Chara.m_bbInherit.Size() > CG_FLOWS) m_Chara.m_bbInherit[CG_FLOWS] = 0;
  UpdateEnableStates();
}

// The row is created before the dialog opens, and the dialog edits it in place. Cancelling
// therefore has to delete it again, and the caller stores the flow only on a non-zero result.
int cFlowDataPage::InsertCondition() {
  cRecordListCtrl<cEdCond>& list = m_conds.m_Ctrl;
  if (!list.InsertNew()) return 0;
  const int index = list.GetCurIndex();
  if (index < 0) return 0;
  CONDEDITDATA edit;
  // Points into the work vector, so it holds only while no row is added or removed and m_CurFlow
  // is not assigned over. The inner block ends the dialog, which has this pointer, before the row
  // may be deleted.
  edit.lpCond = &list.Work()->At(index);
  edit.bNew = 1;
  edit.bDistance = 1;
  int result = 0;
  {
    cCondPage dlg(IDD_COND, this, 1, edit, m_lpWindowList, &list);
    result = dlg.DoModal(0);
  }
  if (!result) {
    list.Delete(list.GetCur(), 1);
    return 0;
  }
  list.FillRows();
  list.Redraw();
  // Moving on one row keeps repeated inserts in order: a condition inserted at row 2 leaves row 3
  // current, and the next one lands at 3, below it.
  list.SelectNext(1);
  return 1;
}

// Differs from an insert in that bNew stays 0 and a cancelled dialog leaves the row standing. The
// list is not redrawn here; OnCommand does that once the command is reported as handled.
int cFlowDataPage::EditCondition() {
  cRecordListCtrl<cEdCond>& list = m_conds.m_Ctrl;
  const int index = list.GetCurIndex();
  if (index < 0) return 0;
  CONDEDITDATA edit;
  edit.lpCond = &list.Work()->At(index);
  edit.bDistance = 1;
  cCondPage dlg(IDD_COND, this, 1, edit, m_lpWindowList, &list);
  return dlg.DoModal(0);
}

// An existing key condition's dialog is placed by the system beside the page, not over
// the list as a new one is.
int cFlowDataPage::EditKeyCondition() {
  cRecordListCtrl<cEdKeyCond>& list = m_keys.m_Ctrl;
  const int index = list.GetCurIndex();
  // Covers both an empty list and a selection beyond the last key condition; At is reached only
  // with a valid index.
  if (index < 0 || index >= list.Work()->Size()) return 0;
  KEYCONDREF ref;
  ref.lpKeyCond = &list.Work()->At(index);
  int result = 0;
  {
    cKeyCondDlg dlg(IDD_KEYCOND, this, 1, ref, m_lpWindowList, nullptr, 0);
    result = dlg.DoModal(0);
  }
  if (result) {
    list.FillRows();
    list.Redraw();
  }
  return result;
}

// An existing command's dialogs open centred over the list; a new one's at its corner.
int cFlowDataPage::EditCommand() {
  cRecordListCtrl<cEdCommand>& list = m_cmds.m_Ctrl;
  const int index = list.GetCurIndex();
  if (index < 0) return 0;
  CMDEDITDATA edit;
  edit.lpCommand = &list.Work()->At(index);
  cCmdSelectDlg dlg(IDD_CMDSELECT, this, 1, edit, m_lpWindowList, &list, 1);
  return dlg.DoModal(0);
}

// The lists' own commands, the page's inserts and the buttons beside the lists. 1 when
// the command was one of them.
int cFlowDataPage::OnListCommand(WORD wId, WORD wCode) {
  // The notification code is dropped so that an accelerator, which arrives with 1 in the high
  // word, and a menu item, which arrives with 0, look alike to the lists.
  const WPARAM w = MAKEWPARAM(wId, 0);
  // The flow list runs all of its commands itself, its insert without a dialog.
  if (RunSharedClipCommand(&m_flows.m_Ctrl, w)) {
    ShowData();
    return 1;
  }
  if (RunSharedClipCommand(&m_conds.m_Ctrl, w) || RunSharedClipCommand(&m_keys.m_Ctrl, w) ||
      RunSharedClipCommand(&m_cmds.m_Ctrl, w)) {
    StoreCurrentFlow();
    return 1;
  }
  // The insert ids count as handled even when the dialog is cancelled: a row was added and taken
  // out again, so the lists still need their redraw.
  if (IsPageInsertId(FlowCondListIds, wId)) {
    if (InsertCondition()) StoreCurrentFlow();
    return 1;
  }
  if (IsPageInsertId(KeyCondListIds, wId)) {
    if (InsertKeyCondInDialog(&m_keys.m_Ctrl, m_lpWindowList)) StoreCurrentFlow();
    return 1;
  }
  if (IsPageInsertId(FlowCommandListIds, wId)) {
    if (InsertCommandInChooser(&m_cmds.m_Ctrl, m_lpWindowList)) StoreCurrentFlow();
    return 1;
  }
  // Buttons react to BN_CLICKED alone. Any other notice from them returns 0, which spares the
  // redraw and the change notice.
  const int click = wCode == BN_CLICKED;
  const int dbl = wCode == LBN_DBLCLK;
  switch (wId) {
    case IDC_FLOWP_FLOW_INSERT:
      if (!click) return 0;
      InsertFlow();
      return 1;
    case IDC_FLOWP_FLOW_DELETE:
      if (!click) return 0;
      DeleteFlow();
      return 1;
    case IDC_FLOWP_COND_INSERT:
      if (!click) return 0;
      if (InsertCondition()) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_COND_EDIT:
      if (!click) return 0;
      if (EditCondition()) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_COND_DELETE:
      if (!click) return 0;
      if (m_conds.m_Ctrl.Delete(-1, 0)) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_KEY_INSERT:
      if (!click) return 0;
      if (InsertKeyCondInDialog(&m_keys.m_Ctrl, m_lpWindowList)) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_KEY_EDIT:
      if (!click) return 0;
      if (EditKeyCondition()) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_KEY_DELETE:
      if (!click) return 0;
      if (m_keys.m_Ctrl.Delete(-1, 0)) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_CMD_INSERT:
      if (!click) return 0;
      if (InsertCommandInChooser(&m_cmds.m_Ctrl, m_lpWindowList)) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_CMD_EDIT:
      if (!click) return 0;
      if (EditCommand()) StoreCurrentFlow();
      return 1;
    case IDC_FLOWP_CMD_DELETE:
      if (!click) return 0;
      if (m_cmds.m_Ctrl.GetCurIndex() >= 0 && m_cmds.m_Ctrl.Delete(-1, 0)) StoreCurrentFlow();
      return 1;
    // For these three lists a mere selection returns 0, so it does not mark the page as changed. A
    // double-click returns 1 whether or not the dialog was confirmed.
    case IDC_FLOWP_CONDS:
      if (dbl && EditCondition()) StoreCurrentFlow();
      if (wCode == LBN_SELCHANGE) m_conds.m_Ctrl.OnSelChange();
      return dbl;
    case IDC_FLOWP_KEYS:
      if (dbl && EditKeyCondition()) StoreCurrentFlow();
      if (wCode == LBN_SELCHANGE) m_keys.m_Ctrl.OnSelChange();
      return dbl;
    case IDC_FLOWP_COMMANDS:
      if (dbl && EditCommand()) StoreCurrentFlow();
      if (wCode == LBN_SELCHANGE) m_cmds.m_Ctrl.OnSelChange();
      return dbl;
    // Unlike a selection in the smaller lists, this one swaps the contents of all three of them,
    // so it is reported as handled and everything is redrawn.
    case IDC_FLOWP_FLOWS:
      if (wCode != LBN_SELCHANGE) return 0;
      OnFlowSelected();
      return 1;
  }
  return 0;
}

// Each copy feeds the next: current flow into its row, rows into m_Chara, m_Chara into the
// request. Changing the order would hand back flows without the latest edit.
void cFlowDataPage::OnOk() {
  StoreCurrentFlow();
  m_flows.m_Ctrl.CtrlToData();
  if (m_lpRequest->lpFlows) *m_lpRequest->lpFlows = m_Chara.m_vFlows;
  Close(1);
}

void cFlowDataPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // These two run for every command, also while controls are being filled, so that the controls
  // keep their own state. Only the page's reaction below depends on the flags.
  AcceptCommand(wParam, lParam);
  NotifyFlowPageControl(Controls(), wParam);
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  int handled = 0;
  if (m_bInitialised && !m_bShowing) {
    if (wId == IDC_OK && wCode == BN_CLICKED && m_nMode == FLOWPAGE_ITEM_COMMAND) {
      OnOk();
      return;
    }
    if (wId == IDC_CANCEL && wCode == BN_CLICKED && m_nMode == FLOWPAGE_ITEM_COMMAND) {
      Close(0);
      return;
    }
    if (wId == IDC_FLOWP_INHERIT && wCode == BN_CLICKED) {
      OnInheritClicked();
      handled = 1;
    } else if (LOWORD(GetControlCommand(wParam))) {
      // A field of the current flow: everything but the lists into it, its binding's
      // rule on what it now holds, then the flow into its row.
      for (int i = 0; i < m_combos.Size(); ++i) m_combos.At(i).m_Ctrl.CtrlToData();
      for (int i = 0; i < m_checks.Size(); ++i) m_checks.At(i).m_Ctrl.CtrlToData();
      for (int i = 0; i < m_edits.Size(); ++i) m_edits.At(i).m_Ctrl.CtrlToData();
      // Runs between reading and storing on purpose. After a trigger change m_CurFlow already
      // holds the new trigger, the handler may correct the group to suit it, and the store then
      // takes both into the row.
      RunBinding(wParam);
      StoreCurrentFlow();
      handled = 1;
    } else if (RunBinding(wParam)) {
      handled = 1;
    } else {
      handled = OnListCommand(wId, wCode);
    }
  }
  // Notices that nobody took end here, so focus changes and the like neither repaint the lists nor
  // mark the page.
  if (!handled) return;
  RedrawLists();
  Changed();
}

// Stores down to m_Chara before the host gets it; otherwise the other pages would take over flows
// without the last edits.
void cFlowDataPage::OnKillActive() {
  StoreCurrentFlow();
  m_flows.m_Ctrl.CtrlToData();
  if (m_lpHost) m_lpHost->OnFlowPageLeft(m_Chara);
}

// Takes the current flow afresh from its row before showing it. With no row selected m_CurFlow
// stays as it was.
void cFlowDataPage::OnSetActive() {
  if (m_flows.m_Ctrl.GetCurIndex() >= 0) m_CurFlow = m_vWorkFlows.At(m_flows.m_Ctrl.GetCurIndex());
  ShowData();
  RedrawLists();
  ShowNumber();
}

LRESULT cFlowDataPage::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The base handles every message first, but its result is passed on only for WM_COMMAND; the
  // other messages return what this switch decides.
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      Close(0);
      return TRUE;
    case WM_KEYDOWN:
      // A modal page has its keys from the keyboard hook, never through accelerators: Ctrl+I
      // in a list that leaves insertion to the page is the page's insert for that list.
      if (!IsModeless() && wParam == 'I' && cHook::IsCtrlHeld()) {
        const struct {
          cListCtrlBase* lpList;
          const LISTEXPLICITIDS* lpIds;
        } lists[] = {{&m_conds.m_Ctrl, &FlowCondListIds},
                     {&m_keys.m_Ctrl, &KeyCondListIds},
                     {&m_cmds.m_Ctrl, &FlowCommandListIds}};
        // The insert is sent as WM_COMMAND so that it takes the same path through OnCommand as a
        // menu choice. A disabled list is passed over, which keeps inherited flows from being
        // edited by key.
        HWND focus = GetFocus();
        for (const auto& l : lists)
          if (focus && l.lpList->GetHwnd() == focus && IsWindowEnabled(focus))
            SendMessageA(hWnd, WM_COMMAND, l.lpIds->wPageInsert, 0);
      }
      return 0;
    case WM_CONTEXTMENU: {
      // The coordinates are signed: on a monitor left of the primary one, x = -200 arrives as
      // 65336 and only the cast to short restores it.
      POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      HWND from = reinterpret_cast<HWND>(wParam);
      cListCtrlBase* lists[] = {&m_flows.m_Ctrl, &m_conds.m_Ctrl, &m_keys.m_Ctrl, &m_cmds.m_Ctrl};
      for (cListCtrlBase* l : lists)
        if (l->GetHwnd() == from && l->GetPopupMenu() && IsWindowEnabled(from)) l->PopupAt(pt);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
      // Sheet notices concern the character page alone; the modal over a request ends through OK
      // or Cancel.
      if (!hdr || !m_bInitialised || m_nMode != FLOWPAGE_CHARA) return 0;
      if (hdr->code == static_cast<UINT>(PSN_KILLACTIVE)) {
        OnKillActive();
        // A dialog procedure returns its answer to a notice through DWLP_MSGRESULT; FALSE lets the
        // sheet leave the page.
        SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, FALSE);
        return TRUE;
      }
      if (hdr->code == static_cast<UINT>(PSN_SETACTIVE)) {
        OnSetActive();
        // 0 accepts the activation; another value would make the sheet turn to a different page.
        SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      return 0;
    }
    case WM_PAINT:
      PaintPreview();
      return 0;
  }
  return uMsg == WM_COMMAND ? handled : 0;
}
