/*
 * Keeps the edit state's three data window pointers so that setting one clears the other two,
 * refreshes the stage view after a write, and runs the condition chooser for a data page's list.
 * Inserting and editing both go through RunCondChooser, which blocks until the chooser closes and
 * lets it change the record in place in the list's working vector. The list's row texts are
 * rebuilt only after a non-zero result.
 */
#include "editor/behaviour/datawnd.h"

#include "editor/app/editorglobals.h"
#include "editor/app/stagewnd.h"
#include "editor/behaviour/cond.h"
#include "editor/behaviour/condresid.h"

void SetActiveDataWnd(EditState& st, cBlockDataWnd* lpWnd) {
  st.lpBlockDataWnd = lpWnd;
  st.lpCharaDataWnd = nullptr;
  st.lpItemDataWnd = nullptr;
}
void SetActiveDataWnd(EditState& st, cCharaDataWnd* lpWnd) {
  st.lpBlockDataWnd = nullptr;
  st.lpCharaDataWnd = lpWnd;
  st.lpItemDataWnd = nullptr;
}
void SetActiveDataWnd(EditState& st, cItemDataWnd* lpWnd) {
  st.lpBlockDataWnd = nullptr;
  st.lpCharaDataWnd = nullptr;
  st.lpItemDataWnd = lpWnd;
}

// Raw addresses are compared. The cDataWnd destructor passes its own this, so the stored derived
// pointer must have that same address to be cleared.
void ClearActiveDataWnd(EditState& st, const void* lpWnd) {
  if (static_cast<const void*>(st.lpBlockDataWnd) == lpWnd) st.lpBlockDataWnd = nullptr;
  if (static_cast<const void*>(st.lpCharaDataWnd) == lpWnd) st.lpCharaDataWnd = nullptr;
  if (static_cast<const void*>(st.lpItemDataWnd) == lpWnd) st.lpItemDataWnd = nullptr;
}

// A null lParam gives 0, which equals none of the PSN_ codes, so the page's switch falls through
// to OnPageNotify.
UINT DataPageNotifyCode(LPARAM lParam) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  return hdr ? hdr->code : 0;
}

void ShowStageAfterWrite(int nTarget) {
  if (!pCurStageWnd) return;
  if (nTarget == EDIT_TARGET_CELL) {
    pCurStageWnd->UpdateUndoButtons();
    pCurStageWnd->UpdateUndoMenu();
  }
  // A cell, or the cells linked to the palette entry, changed: the view shows them now,
  // not at the stage window's next message.
  if (nTarget != EDIT_TARGET_PROJECT_DEFAULT) pCurStageWnd->OnPaint();
}

namespace {

int RunCondChooser(cRecordListCtrl<cEdCond>* lpList, cWindowList* lpWindows, int nRow, int bNew) {
  CONDEDITDATA edit;
  // Points into the vector itself: nothing may resize the list while the chooser runs.
  edit.lpCond = &lpList->Work()->At(nRow);
  edit.bNew = bNew;
  edit.bDistance = 0;
  cCondPage dlg(IDD_COND, lpList->GetOwner(), 1, edit, lpWindows, lpList);
  return dlg.DoModal(0);
}

}  // namespace

int InsertCondInChooser(cRecordListCtrl<cEdCond>* lpList, cWindowList* lpWindows) {
  if (lpList->GetCurSel() == -1 || !lpList->InsertNew()) return 0;
  const int row = lpList->GetCur();
  // The row was kept before the chooser ran, so a cancel deletes exactly the inserted one.
  if (!RunCondChooser(lpList, lpWindows, row, 1)) {
    lpList->Delete(row, 1);
    return 0;
  }
  lpList->FillRows();
  lpList->Redraw();
  lpList->SelectNext(1);
  return 1;
}

int EditCondInChooser(cRecordListCtrl<cEdCond>* lpList, cWindowList* lpWindows) {
  const int index = lpList->GetCurIndex();
  // With 3 records, index 3 is a row without a record and At would be out of range.
  if (index < 0 || index >= lpList->Work()->Size()) return 0;
  if (!RunCondChooser(lpList, lpWindows, index, 0)) return 0;
  lpList->FillRows();
  lpList->Redraw();
  return 1;
}
