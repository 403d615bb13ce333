/*
 * Lets the user pick the kind of a command by button and then hands over to that kind's dialog.
 * The constructor builds a table indexed by kind, which OnInitDialog turns into labelled or hidden
 * buttons. A click, real or sent by OnInitDialog for an existing command, reaches OnCommand, which
 * writes the kind into the command, runs the dialog and closes the chooser with its result.
 */
#include "editor/behaviour/cmdselect.h"

#include "common/win/mesbox.h"
#include "editor/behaviour/cmdopeners.h"

cCmdSelectDlg::cCmdSelectDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit,
                             cWindowList* lpList, CTRL_CLASS* lpAnchor, int bCentre)
    : cDlgBase(wTemplate, lpOwner, nKind, lpList, lpAnchor, bCentre), m_Edit(edit) {
  // Entry 0 is left blank so that a kind number indexes the table directly. Its slot stays null,
  // which is what Slot() returns for a number out of range.
  m_vButtons.resize(CMD_CHOOSER_ENTRIES);
  for (int k = 1; k < CMD_CHOOSER_ENTRIES; ++k) {
    CMDBUTTONDATA& e = m_vButtons.At(k);
    e.wButton = static_cast<uint16_t>(CmdButtonId(k));
    e.wTemplate = CmdChooserRows[k].wTemplate;
    e.lppSlot = &m_apSlots[k];
    *e.lppSlot = nullptr;
    e.bEnabled = k <= CMD_CHOOSER_KINDS;
  }
  m_buttons.assign(CMD_CHOOSER_BUTTONS, cCtrlGroup<cButtonCtrl>());
  // Buttons count from 0 but entries from 1, so button 0 belongs to entry 1; OnInitDialog uses the
  // same shift.
  for (int i = 0; i < CMD_CHOOSER_BUTTONS; ++i) m_buttons.At(i).m_Setup.Set(m_vButtons.At(i + 1).wButton);
}

cCmdSelectDlg::~cCmdSelectDlg() = default;

void cCmdSelectDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_buttons);
  for (int i = 0; i < CMD_CHOOSER_BUTTONS; ++i) {
    cButtonCtrl& b = m_buttons.At(i).m_Ctrl;
    if (m_vButtons.At(i + 1).bEnabled)
      b.SetString(cString(CharaCommandKind[i + 1].lpName));
    else
      b.Show(0);
  }
  DataToControls();
  // An existing command skips the buttons: its kind's dialog runs before the chooser shows.
  cEdCommand* cmd = m_Edit.lpCommand;
  // The range test keeps At() within the table. SendMessageA returns after the click has been
  // handled, so the kind's dialog has already run when the next line is reached.
  if (!m_Edit.bNew && cmd && cmd->m_cKind > 0 && cmd->m_cKind < CMD_CHOOSER_ENTRIES)
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_vButtons.At(cmd->m_cKind).wButton, BN_CLICKED), 0);
  m_bInitialised = 1;
}

void cCmdSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const int k = CmdEntryOfButton(LOWORD(wParam));
  if (k < 1 || k >= m_vButtons.Size() || !m_vButtons.At(k).wTemplate || !m_Edit.lpCommand) return;
  const CMDBUTTONDATA& e = m_vButtons.At(k);
  m_Edit.lpCommand->m_cNumbering = CMD_NUMBERING_CHARA;
  // The kind goes into the command before its dialog opens, as that dialog edits the same command
  // through m_Edit.
  m_Edit.lpCommand->m_cKind = static_cast<int8_t>(k);
  Close(OpenCmdKind(k, e.lppSlot, e.wTemplate, m_lpWindowList, this, m_Edit, m_lpAnchorCtrl));
}

// A close request ends with result 0, as when nothing was chosen. Other messages that DefaultProc
// reports as handled, apart from WM_INITDIALOG, also refresh the parent's lists.
LRESULT cCmdSelectDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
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

void cCmdSelectDlg::OnPaint() {
  if (!m_lpParentDlg) {
    DebugMesBoxF("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
    return;
  }
  m_lpParentDlg->RefreshLists();
}
