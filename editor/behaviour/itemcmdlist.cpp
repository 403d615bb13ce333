/*
 * Runs the item chooser on one element of a command list and keeps the list in step with the
 * outcome. Inserting puts the new command in first, because the chooser edits an element in place,
 * and then either takes it out or moves on. Pasting is followed by a check against the open
 * project's palette counts.
 */
#include "editor/behaviour/itemcmdlist.h"

#include <new>

#include "common/win/mesbox.h"
#include "editor/behaviour/itemcmdresid.h"
#include "editor/core/itemcmdpaste.h"
#include "model/placeable_palette.h"

int EditItemElement(cRecordListCtrl<cEdCommand>* lpListCtrl, DLG_CLASS* lpOwner, cItemCmdSelectDlg** lppSlot,
                    WORD wTemplate, const CMDEDITDATA& edit, cWindowList* lpList, int bCentre, CTRL_CLASS* lpAnchor) {
  if (lpListCtrl->GetCurIndex() == -1) return 0;
  // With neither anchor nor centring asked for, the chooser gets a null anchor and bCentre 0.
  CTRL_CLASS* anchor = lpAnchor ? lpAnchor : (bCentre ? lpListCtrl : nullptr);
  *lppSlot = new (std::nothrow) cItemCmdSelectDlg(wTemplate, lpOwner, 1, edit, lpList, anchor, anchor ? bCentre : 0);
  if (!*lppSlot) {
    OutOfMemoryExit();
    return 0;
  }
  const int result = (*lppSlot)->DoModal(0);
  ReleaseWindow(*lppSlot);
  if (result) {
    lpListCtrl->FillRows();
    lpListCtrl->Redraw();
  }
  return result;
}

int InsertItemCommand(cRecordListCtrl<cEdCommand>* lpListCtrl, DLG_CLASS* lpOwner, cItemCmdSelectDlg** lppSlot,
                      cWindowList* lpList) {
  if (lpListCtrl->GetCurSel() == -1) return 0;
  if (!lpListCtrl->InsertNew()) return 0;
  const int index = lpListCtrl->GetCurIndex();
  if (index < 0 || index >= lpListCtrl->Work()->Size()) return 0;
  CMDEDITDATA edit;
  // This points into the list's vector, so nothing may insert or delete there until the chooser
  // has returned.
  edit.lpCommand = &lpListCtrl->Work()->At(index);
  edit.bNew = 1;
  if (!EditItemElement(lpListCtrl, lpOwner, lppSlot, IDD_ITEMCMDSELECT, edit, lpList, 1, lpListCtrl)) {
    lpListCtrl->Delete(lpListCtrl->GetCur(), 1);
    return 0;
  }
  lpListCtrl->SelectNext(1);
  return 1;
}

int PasteItemCommands(cRecordListCtrl<cEdCommand>* lpListCtrl) {
  if (!lpListCtrl->Paste()) return 0;
  AdjustPastedCommands(lpListCtrl->Work(), lpListCtrl->GetCur(), lpListCtrl->Clip().Size(), CurrentPaletteCounts());
  return 1;
}
