/*
 * Takes a command edit from construction to OK or Cancel. The constructor makes sure there is a
 * command with sized parameters, initialisation fills the controls from it, and OK copies them
 * back and closes with 1, while Cancel and WM_CLOSE close with 0. The anchor finder is one pointer
 * shared by all callers.
 */
#include "editor/behaviour/cmdbase.h"

#include "common/win/resid.h"
#include "editor/core/cmdkinds.h"

namespace {
CMDLISTANCHORFN s_lpfnCmdAnchor = nullptr;
}  // namespace

CMDLISTANCHORFN SetCmdListAnchorFinder(CMDLISTANCHORFN fn) {
  CMDLISTANCHORFN old = s_lpfnCmdAnchor;
  s_lpfnCmdAnchor = fn;
  // Handing back the previous finder lets a caller restore it later.
  return old;
}

CTRL_CLASS* CmdListAnchor() { return s_lpfnCmdAnchor ? s_lpfnCmdAnchor() : nullptr; }

cCmdDlg::cCmdDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                 CTRL_CLASS* lpAnchor, int bCentre)
    : DLG_CLASS(wTemplate, lpOwner, nKind, lpList, lpAnchor, bCentre), m_Edit(edit) {
  if (!m_Edit.lpCommand) m_Edit.lpCommand = &m_Spare;
  // Written now, so it stays even when the dialog is cancelled.
  SizeCommandParams(m_Edit.lpCommand);
}

cCmdDlg::~cCmdDlg() = default;

void cCmdDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AttachControls();
  DataToControls();
  UpdateCtrlStates();
  m_bInitialised = 1;
}

void cCmdDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam);
  if (wId == IDC_OK && HIWORD(wParam) == BN_CLICKED) {
    if (!CheckBeforeStore()) return;
    ControlsToData();
    Close(1);
    return;
  }
  if (wId == IDC_CANCEL && HIWORD(wParam) == BN_CLICKED) {
    Close(0);
    return;
  }
  // Notifications sent while the controls are being filled are skipped; OnInitDialog runs the
  // states once itself when all values are in.
  if (m_bInitialised && LOWORD(GetControlCommand(wParam))) UpdateCtrlStates();
}

LRESULT cCmdDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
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

cNameList ChoiceList(const char* const* lpTable) {
  cNameList list;
  for (int i = 0; lpTable[i] && lpTable[i][0]; ++i) list.push_back(cString(lpTable[i]));
  return list;
}
