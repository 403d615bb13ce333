// The group operations the pages call beside the dialog's own: showing a control by id,
// attaching one list group without listing it, and the sub-dialog buttons' table.
#pragma once

#include <windows.h>

#include "common/checked.h"
#include "common/win/ctrlgroup.h"

// FindCtrl, then shown or hidden; null (reported by FindCtrl) for a missing id.
template <class TCtrl>
TCtrl* ShowCtrl(cCtrlGroupVector<TCtrl>& groups, WORD wId, int bShow) {
  cCtrlGroup<TCtrl>* g = FindCtrl(groups, wId);
  if (!g) return nullptr;
  g->m_Ctrl.Show(bShow);
  return &g->m_Ctrl;
}

// One list group attached to the dialog with its set-up record but not listed again: a
// page that switched its working copy points the list at the new vectors.
template <class G>
void BindCtrl(DLG_CLASS* lpDlg, G* lpGroup) {
  lpGroup->m_Ctrl.Attach(lpDlg, &lpGroup->m_Setup);
}


// A button that opens a sub-dialog, the sub-dialog's template and the slot of its object.
struct SUBDLGLINK {
  short nButtonId;
  short nDialogId;
  DLG_CLASS** lplpSlot;
  int nParam;
  // Stores the four fields; a given slot is emptied, so nothing stale is taken for open.
  void Set(short button, short dialog, DLG_CLASS** slot, int param) {
    nButtonId = button;
    nDialogId = dialog;
    lplpSlot = slot;
    nParam = param;
    if (lplpSlot) *lplpSlot = nullptr;
  }
};
typedef cCheckedVector<SUBDLGLINK> cSubDlgLinks;
