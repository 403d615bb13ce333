/*
 * Shows a modal dialog that closes with 1 on OK, after its controls are read back, and with 0 on
 * Cancel or WM_CLOSE. RunEditOptionDlg creates it, runs it and releases it, and returns null on
 * both paths, so the caller never learns how it was closed.
 */
#include "editor/databases/editoptiondlg.h"

#include <new>

#include "common/win/mesbox.h"
#include "editor/app/editorglobals.h"
#include "editor/app/stagewnd.h"
#include "editor/databases/editoptionresid.h"

cEditOptionDlg::cEditOptionDlg(DLG_CLASS* lpParent, cWindowList* lpList)
    : cDlgBase(IDD_EDIT_OPTIONS, lpParent, 1, lpList) {}

cEditOptionDlg::~cEditOptionDlg() {
  m_ctrls.clear();
  Destroy();
}

void cEditOptionDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_EDITOPT_BITMAP), SW_HIDE);
  DataToControls();
}

void cEditOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OK:
      ControlsToData();
      Close(1);
      return;
    case IDC_CANCEL:
      Close(0);
      return;
  }
}

LRESULT cEditOptionDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) {
    // Takes the same way out as Cancel, without ControlsToData, and answers TRUE whatever
    // DefaultProc returned.
    Close(0);
    return TRUE;
  }
  return handled;
}

DLG_CLASS* RunEditOptionDlg(cStageWnd& owner) {
  cEditOptionDlg* lpDlg = new (std::nothrow) cEditOptionDlg(&owner, &EditorWindows());
  if (!lpDlg) {
    OutOfMemoryExit();
    return nullptr;
  }
  lpDlg->DoModal(DLG_DISABLE_OTHERS);
  ReleaseWindow(lpDlg);
  return nullptr;
}
