/*
 * Sorts one WM_COMMAND into the list's selection change, a command of the list, or an edit in a
 * bound field, in that order, and stops at the first that fits. The record buffer links them:
 * selecting fills it, editing writes it back.
 */
#include "editor/controls/datacycle.h"

int ListSelChanged(DLG_CLASS* lpDlg, cListCtrlBase* lpList, WPARAM wParam) {
  if (LOWORD(wParam) != lpList->GetId() || HIWORD(wParam) != LBN_SELCHANGE) return 0;
  lpList->OnSelChange();
  lpDlg->UpdateControlsExcept(lpList);
  return 1;
}

int ListCommand(cListCtrlBase* lpList, WPARAM wParam) {
  return lpList->OnAccelCommand(wParam) || lpList->OnMenuCommand(wParam);
}

int ControlChanged(DLG_CLASS* lpDlg, cListCtrlBase* lpList, WPARAM wParam) {
  if (!LOWORD(lpDlg->GetControlCommand(wParam))) return 0;
  const auto& ctrls = lpDlg->Controls();
  // Fields go into the buffer before StoreBuffer copies it, or the element would get the old
  // values.
  for (int i = 0; i < ctrls.Size(); ++i)
    if (ctrls.At(i)->GetKind() != CTRL_KIND_RECORDLIST) ctrls.At(i)->CtrlToData();
  if (lpList) lpList->StoreBuffer();
  return 1;
}

void RunListCycle(DLG_CLASS* lpDlg, cListCtrlBase* lpList, WPARAM wParam) {
  if (!ListSelChanged(lpDlg, lpList, wParam)) {
    if (ListCommand(lpList, wParam))
      lpDlg->UpdateControlsExcept(lpList);
    else if (lpDlg->IsInitialised())  // before, the page is only filling its fields
      ControlChanged(lpDlg, lpList, wParam);
  }
  lpDlg->RefreshLists();
}

void StoreInnerChange(cListCtrlBase* lpParent, int nResult) {
  if (nResult) lpParent->StoreBuffer();
}
