/*
 * Opens the parameter dialog that fits an item command's kind and passes its result back through
 * the chooser. A click on a chooser button stores the kind in the command, finds template and
 * opener by that kind, and closes the chooser with what the dialog returned, so a 0 reaches the
 * caller as a cancel. An existing command takes the same click path while the chooser is being
 * initialised. The flow-change dialog binds its combos to the command's parameters and hands the
 * flows to a modal page through a shared request.
 */
#include "editor/behaviour/itemcmd.h"

#include "common/win/mesbox.h"
#include "common/win/resid.h"
#include "editor/behaviour/cmdflow.h"
#include "editor/behaviour/cmdgraphic.h"
#include "editor/behaviour/cmdpicture.h"
#include "editor/behaviour/cmdsound.h"
#include "editor/behaviour/cmdstatus.h"
#include "editor/behaviour/cmdwarp.h"
#include "editor/behaviour/itemcmdresid.h"
#include "editor/behaviour/cmdshotkit.h"
#include "editor/behaviour/flowpage.h"
#include "editor/core/pagelists.h"
#include "common/safedelete.h"

#include <new>

// The chooser takes a template of 0 as "no dialog": a kind outside the range can neither be opened
// by its button nor reopened from an existing command.
WORD ItemCmdTemplate(int nItemKind) {
  if (nItemKind == ITEM_CMD_FLOW_CHANGE) return IDD_ITEMFLOWCHANGE;
  if (nItemKind < 2 || nItemKind > ITEM_CHOOSER_KINDS) return 0;
  return CmdChooserRows[ItemKindToChara(nItemKind)].wTemplate;
}

// The position is the kind, and ItemCmdTemplate picks the template by the same number, so a row
// out of place would run a dialog class on another dialog's template. Rows without an initialiser
// are null, which OpenItemCmdKind turns into 0.
const CMDOPENER ItemCmdOpeners[ITEM_CMD_KINDS] = {
    nullptr,                                 // 0: no kind
    OpenItemCmdDlg<cItemFlowChangeDlg>,      // 1 フローの変更
    OpenItemCmdDlg<cCmdStageClearDlg>,       // 2 ステージクリア
    OpenItemCmdDlg<cCmdGameWaitDlg>,         // 3 ゲームウエイト
    OpenItemCmdDlg<cCmdMessageDlg>,          // 4 メッセージ
    OpenItemCmdDlg<cCmdWarpDlg>,             // 5 ワープ
    OpenItemCmdDlg<cCmdTargetDlg>,           // 6 ターゲットの設定
    OpenItemCmdDlg<cCmdStatusDlg>,           // 7 ステータスの操作
    OpenItemCmdDlg<cCmdStatus2Dlg>,          // 8 ステータスの操作2
    OpenItemCmdDlg<cCmdGetItemDlg>,          // 9 アイテムの取得
    OpenItemCmdDlg<cCmdGraphicDlg>,          // 10 グラフィックの変更
    OpenItemCmdDlg<cCmdAnimeSetDlg>,         // 11 基本アニメセットの変更
    OpenItemCmdDlg<cCmdAnimeDlg>,            // 12 アニメの実行
    OpenItemCmdDlg<cCmdEffectDlg>,           // 13 エフェクトの実行
    OpenItemCmdDlg<cCmdCharaEffectDlg>,      // 14 キャラエフェクトの実行
    OpenItemCmdDlg<cCmdScrEffectDlg>,        // 15 画面エフェクトの実行
    OpenItemCmdDlg<cCmdPictureDlg>,          // 16 ピクチャーの表示
    OpenItemCmdDlg<cCmdScreenColorDlg>,      // 17 画面の色を変更
    OpenItemCmdDlg<cCmdBackDlg>,             // 18 背景の変更
    OpenItemCmdDlg<cCmdSoundDlg>,            // 19 効果音の再生
    OpenItemCmdDlg<cCmdBgmDlg>,              // 20 BGMの再生
    OpenItemCmdDlg<cCmdCodeDlg>,             // 21 コードの実行
};

int OpenItemCmdKind(int nItemKind, DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpOwner,
                    const CMDEDITDATA& edit, CTRL_CLASS* lpListAnchor) {
  if (nItemKind <= 0 || nItemKind >= ITEM_CMD_KINDS || !ItemCmdOpeners[nItemKind]) return 0;
  return ItemCmdOpeners[nItemKind](lppSlot, wTemplate, lpList, lpOwner, edit, lpListAnchor);
}

// Chooser ----------------------------------------------------------------------

cItemCmdSelectDlg::cItemCmdSelectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                     cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, lpList, lpAnchor, bCentre), m_Edit(edit) {
  // Entries are indexed by kind and entry 0 stays blank, while the button controls count from 0:
  // button 3 belongs to entry 4. The entries keep pointers into m_apSlots, so the slots must not
  // move while the chooser lives.
  m_vButtons.resize(CMD_CHOOSER_ENTRIES);
  for (int k = 1; k < CMD_CHOOSER_ENTRIES; ++k) {
    CMDBUTTONDATA& e = m_vButtons.At(k);
    e.wButton = static_cast<uint16_t>(CmdButtonId(k));
    e.wTemplate = ItemCmdTemplate(k);
    e.lppSlot = &m_apSlots[k];
    e.bEnabled = k <= ITEM_CHOOSER_KINDS;
  }
  m_buttons.assign(CMD_CHOOSER_BUTTONS, cCtrlGroup<cButtonCtrl>());
  for (int i = 0; i < CMD_CHOOSER_BUTTONS; ++i) m_buttons.At(i).m_Setup.Set(m_vButtons.At(i + 1).wButton);
}

cItemCmdSelectDlg::~cItemCmdSelectDlg() = default;

void cItemCmdSelectDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_buttons);
  for (int i = 0; i < CMD_CHOOSER_BUTTONS; ++i) {
    cButtonCtrl& b = m_buttons.At(i).m_Ctrl;
    if (m_vButtons.At(i + 1).bEnabled)
      b.SetString(cString(ItemCommandKind[i + 1].lpName));
    else
      b.Show(0);
  }
  DataToControls();
  // An existing command skips the buttons; one of a kind without dialog shows them.
  cEdCommand* cmd = m_Edit.lpCommand;
  // The click is sent, not posted, so the kind's dialog runs to its end inside this call. A
  // command of kind 4, for example, opens the message dialog at once. The range test has to come
  // before At.
  if (!m_Edit.bNew && cmd && cmd->m_cKind > 0 && cmd->m_cKind < CMD_CHOOSER_ENTRIES &&
      m_vButtons.At(cmd->m_cKind).wTemplate)
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_vButtons.At(cmd->m_cKind).wButton, BN_CLICKED), 0);
  m_bInitialised = 1;
}

void cItemCmdSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const int k = CmdEntryOfButton(LOWORD(wParam));
  if (k < 1 || k >= m_vButtons.Size() || !m_vButtons.At(k).wTemplate || !m_Edit.lpCommand) return;
  const CMDBUTTONDATA& e = m_vButtons.At(k);
  // Numbering and kind go in before the dialog opens, since the dialog works on this same command.
  m_Edit.lpCommand->m_cNumbering = CMD_NUMBERING_ITEM;
  m_Edit.lpCommand->m_cKind = static_cast<int8_t>(k);
  // The chooser closes whatever comes back, so its buttons do not return after a cancelled dialog.
  Close(OpenItemCmdKind(k, e.lppSlot, e.wTemplate, m_lpWindowList, this, m_Edit, m_lpAnchorCtrl));
}

LRESULT cItemCmdSelectDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) {
    Close(0);
    return TRUE;
  }
  if (uMsg == WM_INITDIALOG) return TRUE;
  if (!handled) return 0;
  OnPaint();
  return 1;
}

void cItemCmdSelectDlg::OnPaint() {}

// Flow change ------------------------------------------------------------------

namespace {
enum { ITEMFLOW_ADD = 0, ITEMFLOW_CHANGE = 1, ITEMFLOW_DELETE = 2 };
}  // namespace

cItemFlowChangeDlg::cItemFlowChangeDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                                       cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, edit, lpList, lpAnchor, bCentre) {
  cEdCommand& cmd = Command();
  // Parameter 0 is the operation, parameter 1 the flow ID. The resize must precede data(): the
  // combos keep both addresses, and growing the vector later would leave them pointing at freed
  // memory.
  if (cmd.m_vParams.Size() < 2) cmd.m_vParams.resize(2, 0);
  int32_t* p = cmd.m_vParams.data();
  SetupGroups(&m_combos, {{IDC_ITEMFLOW_OPERATION, &p[0], ItemFlowLists.lpOperations, nullptr, 0, nullptr},
                          {IDC_ITEMFLOW_ID, &p[1], ItemFlowLists.lpFlows, nullptr, 0, nullptr}});
  SetupGroups(&m_buttons, {{IDC_ITEMFLOW_FLOWS}});
}

cItemFlowChangeDlg::~cItemFlowChangeDlg() { SafeDelete(m_lpFlowPage); }

void cItemFlowChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ITEMFLOW_FLOWS && HIWORD(wParam) == BN_CLICKED) {
    AcceptCommand(wParam, lParam);
    EditFlows();
    return;
  }
  cCmdDlg::OnCommand(wParam, lParam);
}

// The page gets the command's own flow vector through the shared request, with one default flow
// added if it was empty. lpFlows is cleared on both ways out, so the request keeps no pointer to a
// command that may be gone later.
void cItemFlowChangeDlg::EditFlows() {
  FLOWEDITDATA& request = FlowEditRequest();
  cEdCommand& cmd = Command();
  request.lpFlows = &cmd.m_vFlows;
  request.nOperation = CmdComboPos(m_hWnd, IDC_ITEMFLOW_OPERATION);
  request.nId = CmdComboPos(m_hWnd, IDC_ITEMFLOW_ID);
  if (cmd.m_vFlows.empty()) cmd.m_vFlows.push_back(cEdFlow());
  m_lpFlowPage = new (std::nothrow) cFlowDataPage(IDD_FLOWDATA, this, 1, m_lpWindowList, nullptr, &request);
  if (!m_lpFlowPage) {
    request.lpFlows = nullptr;
    OutOfMemoryExit();
    return;
  }
  Enable(0);
  m_lpFlowPage->DoModal(0);
  ReleaseWindow(m_lpFlowPage);
  request.lpFlows = nullptr;
  Enable(1);
}

void cItemFlowChangeDlg::AttachControls() {
  // The template is shared in shape with the flow operation; the caption is the kind's.
  SetWindowTextA(m_hWnd, ItemCommandKind[ITEM_CMD_FLOW_CHANGE].lpName);
  AddCtrls(m_combos);
  AddCtrls(m_buttons);
}

void cItemFlowChangeDlg::UpdateCtrlStates() {
  // Adding (0) takes no ID, deleting (2) needs no flows, and changing (1) leaves both controls
  // usable.
  const int op = CmdComboPos(m_hWnd, IDC_ITEMFLOW_OPERATION);
  EnableCtrl(IDC_ITEMFLOW_ID, op != ITEMFLOW_ADD);
  EnableCtrl(IDC_ITEMFLOW_FLOWS, op != ITEMFLOW_DELETE);
}
