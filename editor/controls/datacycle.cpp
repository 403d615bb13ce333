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
  for (int i = 0; i < ctrls.Size(); ++i)
    if (ctrls.At(i)->GetKind() != CTRL_KIND_RECORDLIST) ctrls.At(i)->CtrlToData();
  if (lpList) lpList->StoreBuffer();
  return 1;
}

void RunListCycle(DLG_CLASS* lpDlg, cListCtrlBase* lpList, WPARAM wParam) {
  if (!ListSelChanged(lpDlg, lpList, wParam)) {
    if (ListCommand(lpList, wParam))
      lpDlg->UpdateControlsExcept(lpList);
    else
      ControlChanged(lpDlg, lpList, wParam);
  }
  lpDlg->RefreshLists();
}

void StoreInnerChange(cListCtrlBase* lpParent, int nResult) {
  if (nResult) lpParent->StoreBuffer();
}

void RunTwoListCycle(DLG_CLASS* lpDlg, cListCtrlBase* lpParent, cListCtrlBase* lpInner, WPARAM wParam) {
  if (ListSelChanged(lpDlg, lpParent, wParam)) {
  } else if (LOWORD(wParam) == lpInner->GetId() && HIWORD(wParam) == LBN_SELCHANGE) {
    lpInner->OnSelChange();
  } else if (ListCommand(lpParent, wParam)) {
    lpDlg->UpdateControlsExcept(lpParent);
  } else if (ListCommand(lpInner, wParam)) {
    lpParent->StoreBuffer();
  } else {
    ControlChanged(lpDlg, lpParent, wParam);
  }
  lpDlg->RefreshLists();
}

void OpenTwoLists(DLG_CLASS* lpDlg, cListCtrlBase* lpParent, cListCtrlBase* lpInner) {
  lpParent->SetCurSel(0, 1);
  lpInner->SetCurSel(0, 1);
  lpDlg->DataToControls();
}
