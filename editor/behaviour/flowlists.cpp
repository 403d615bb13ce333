/*
 * Sets up the flow, condition, key condition and command lists, and routes their cut, copy and
 * paste through clips shared by record type. Each setup function ties a control id to a working
 * vector, a row text function and settings. ApplyExplicitIds then gives a list its own
 * accelerators and menu. A command id is turned into a slot by RunThroughSharedClip, which copies
 * the shared clip into the list before a paste and back out after a cut or copy. New key
 * conditions and commands are inserted first and then edited in a dialog.
 */
#include "editor/behaviour/flowlists.h"

#include "editor/behaviour/cmdselect.h"
#include "editor/behaviour/cmdselectresid.h"
#include "editor/behaviour/cmdsummaryrows.h"
#include "editor/behaviour/keycond.h"
#include "editor/behaviour/keycondresid.h"
#include "editor/core/flowrows.h"
#include "model/placeable_palette.h"

const LISTSETTINGS FlowListSettings = {1, 1, 1, 999, 0, 1, 0, IDA_LIST_INSERT_1, IDR_LISTMENU_INSERT_1, 1, 1};
const LISTSETTINGS KeyCondListSettings = {1, 0, 0, 99, 0, 1, 0, 0, 0, 0, 0};
// The accelerator and menu ids stay 0 because the flow's and the item's command lists share these
// settings, while FlowCommandListIds and ItemCommandListIds differ.
const LISTSETTINGS CommandListSettings = {1, 0, 0, 999, 0, 1, 0, 0, 0, 0, 0};

// A position in the two id arrays is a slot number, so their order must not change. A 0 marks a
// slot without a command here.
const LISTEXPLICITIDS FlowCondListIds = {
    IDA_LIST_INSERT_2,
    IDR_LISTMENU_INSERT_2,
    {ID_LIST2_CUT, ID_LIST2_COPY, ID_LIST2_PASTE, 0, 0, 0, ID_LIST2_DELETE},
    {ID_LIST2_MENU_CUT, ID_LIST2_MENU_COPY, ID_LIST2_MENU_PASTE, 0, 0, 0, ID_LIST2_MENU_DELETE},
    ID_LIST2_INSERT,
    ID_LIST2_MENU_INSERT};
const LISTEXPLICITIDS KeyCondListIds = {
    IDA_LIST_INSERT_3,
    IDR_LISTMENU_INSERT_3,
    {ID_LIST3_CUT, ID_LIST3_COPY, ID_LIST3_PASTE, 0, 0, 0, ID_LIST3_DELETE},
    {ID_LIST3_MENU_CUT, ID_LIST3_MENU_COPY, ID_LIST3_MENU_PASTE, 0, 0, 0, ID_LIST3_MENU_DELETE},
    ID_LIST3_INSERT,
    ID_LIST3_MENU_INSERT};
const LISTEXPLICITIDS FlowCommandListIds = {
    IDA_LIST_INSERT_4,
    IDR_LISTMENU_INSERT_4,
    {ID_LIST4_CUT, ID_LIST4_COPY, ID_LIST4_PASTE, 0, 0, 0, ID_LIST4_DELETE},
    {ID_LIST4_MENU_CUT, ID_LIST4_MENU_COPY, ID_LIST4_MENU_PASTE, 0, 0, 0, ID_LIST4_MENU_DELETE},
    ID_LIST4_INSERT,
    ID_LIST4_MENU_INSERT};
const LISTEXPLICITIDS ItemCommandListIds = {
    IDA_LIST_INSERT_1,
    IDR_LISTMENU_INSERT_1,
    {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0, ID_LIST1_DELETE},
    {ID_LIST1_MENU_CUT, ID_LIST1_MENU_COPY, ID_LIST1_MENU_PASTE, 0, 0, 0, ID_LIST1_MENU_DELETE},
    ID_LIST1_INSERT,
    ID_LIST1_MENU_INSERT};

// Non-zero only when both steps succeed; if the accelerators fail, the popup menu is not set.
int ApplyExplicitIds(cListCtrlBase* lpList, const LISTEXPLICITIDS& ids) {
  return lpList->SetAccelerators(ids.wAccelTable, ids.wAccel) && lpList->SetPopupMenu(ids.wMenu, ids.wMenuIds);
}

// The insert ids lie outside the slot arrays, so FlowListSlotOf can't find them there. The test
// against 0 keeps an unset id from matching.
int IsPageInsertId(const LISTEXPLICITIDS& ids, WORD wId) {
  return wId != 0 && (wId == ids.wPageInsert || wId == ids.wMenuInsert);
}

LISTSETUP<cEdFlow> FlowListSetup(cCheckedVector<cEdFlow>* lpSrc, cCheckedVector<cEdFlow>* lpWork, cEdFlow* lpBuf) {
  return MakeListSetup<cEdFlow>(IDC_FLOW_LIST, lpSrc, lpWork, lpBuf, FlowRowText, FlowListSettings);
}

LISTSETUP<cEdCond> FlowCondListSetup(cCheckedVector<cEdCond>* lpWork, LISTSETUP<cEdCond>::RowTextFn lpfnRowText) {
  return ConditionListSetup(IDC_FLOW_CONDITION_LIST, lpWork, lpfnRowText);
}

LISTSETUP<cEdKeyCond> KeyCondListSetup(cCheckedVector<cEdKeyCond>* lpWork) {
  return MakeListSetup<cEdKeyCond>(IDC_KEYCOND_LIST, nullptr, lpWork, nullptr, KeyCondRowText, KeyCondListSettings);
}

LISTSETUP<cEdCommand> FlowCommandListSetup(cCheckedVector<cEdCommand>* lpWork) {
  return MakeListSetup<cEdCommand>(IDC_COMMAND_LIST, nullptr, lpWork, nullptr, FlowCommandRowText, CommandListSettings);
}

LISTSETUP<cEdCommand> ItemCommandListSetup(cCheckedVector<cEdCommand>* lpWork) {
  return MakeListSetup<cEdCommand>(IDC_COMMAND_LIST, nullptr, lpWork, nullptr, ItemCommandRowText, CommandListSettings);
}

// The static local is made at the first call and lives until the program ends, so its contents
// outlast the window they were copied in.
cCheckedVector<cEdFlow>& SharedFlowClip() {
  static cCheckedVector<cEdFlow> clip;
  return clip;
}
cCheckedVector<cEdCond>& SharedCondClip() {
  static cCheckedVector<cEdCond> clip;
  return clip;
}
// Kept apart from SharedCondClip: conditions copied through one are not pasted through the other.
cCheckedVector<cEdCond>& SharedAppearanceCondClip() {
  static cCheckedVector<cEdCond> clip;
  return clip;
}
cCheckedVector<cEdKeyCond>& SharedKeyCondClip() {
  static cCheckedVector<cEdKeyCond> clip;
  return clip;
}
cCheckedVector<cEdCommand>& SharedCommandClip() {
  static cCheckedVector<cEdCommand> clip;
  return clip;
}

namespace {

// Accelerator and menu ids give the same slot: with FlowCondListIds applied, ID_LIST2_DELETE and
// ID_LIST2_MENU_DELETE both sit at index 6. Without the check for 0, an id of 0 would match the
// first unused slot.
int FlowListSlotOf(const cListCtrlBase* lpList, WORD wId) {
  if (wId == 0) return -1;
  for (int i = 0; i < LIST_SLOTS; ++i)
    if (lpList->AccelIds()[i] == wId || lpList->MenuIds()[i] == wId) return i;
  return -1;
}

void ClampPasted(cEdFlow* lpFlow, const PALETTECOUNTS& counts) { lpFlow->AdjustPaletteRef(counts); }
void ClampPasted(cEdCommand* lpCmd, const PALETTECOUNTS& counts) { lpCmd->AdjustPaletteRef(counts); }
// Conditions and key conditions are pasted unchanged; the empty overloads let one template serve
// all four record types.
void ClampPasted(cEdCond*, const PALETTECOUNTS&) {}
void ClampPasted(cEdKeyCond*, const PALETTECOUNTS&) {}

template <class T>
int RunThroughSharedClip(cRecordListCtrl<T>* lpList, WPARAM wParam, cCheckedVector<T>* lpShared) {
  // Only the list with the focus acts, so a command meant for another control leaves this list and
  // the shared clip alone.
  if (!lpList->GetHwnd() || GetFocus() != lpList->GetHwnd()) return 0;
  const int slot = FlowListSlotOf(lpList, LOWORD(wParam));
  if (slot < 0) return 0;
  if (slot == LIST_PASTE) {
    // Clamped before they go in, so the rows and the edit buffer show the
    // clamped copies.
    cCheckedVector<T> clip = *lpShared;
    // The counts are read at every paste and only the local copy is clamped. The shared clip keeps
    // its original references for a later paste where the palettes are larger.
    const PALETTECOUNTS counts = CurrentPaletteCounts();
    for (int i = 0; i < clip.Size(); ++i) ClampPasted(&clip.At(i), counts);
    // Replaces the list's own clip, which the paste slot then works from.
    lpList->LoadClip(clip);
    return lpList->RunSlot(slot);
  }
  const int result = lpList->RunSlot(slot);
  // A cut or copy that gives 0 leaves the earlier shared clip in place, as do the other slots.
  if (result && (slot == LIST_CUT || slot == LIST_COPY)) *lpShared = lpList->Clip();
  return result;
}

}  // namespace

int RunSharedClipCommand(cRecordListCtrl<cEdFlow>* lpList, WPARAM wParam) {
  return RunThroughSharedClip(lpList, wParam, &SharedFlowClip());
}
int RunSharedClipCommand(cRecordListCtrl<cEdCond>* lpList, WPARAM wParam) {
  return RunThroughSharedClip(lpList, wParam, &SharedCondClip());
}
int RunAppearanceClipCommand(cRecordListCtrl<cEdCond>* lpList, WPARAM wParam) {
  return RunThroughSharedClip(lpList, wParam, &SharedAppearanceCondClip());
}
int RunSharedClipCommand(cRecordListCtrl<cEdKeyCond>* lpList, WPARAM wParam) {
  return RunThroughSharedClip(lpList, wParam, &SharedKeyCondClip());
}
int RunSharedClipCommand(cRecordListCtrl<cEdCommand>* lpList, WPARAM wParam) {
  return RunThroughSharedClip(lpList, wParam, &SharedCommandClip());
}

int InsertKeyCondInDialog(cRecordListCtrl<cEdKeyCond>* lpList, cWindowList* lpWindows) {
  // Success is read from the size: 2 records before and 3 after gives 1, still 2 gives 0.
  const int before = lpList->Work()->Size();
  cKeyCondDlg* lpDlg = nullptr;
  lpList->InsertAndEdit<cKeyCondDlg>(lpDlg, IDD_KEYCOND, lpWindows, EDITWND_LEAVE, 1);
  return lpList->Work()->Size() > before;
}

int InsertCommandInChooser(cRecordListCtrl<cEdCommand>* lpList, cWindowList* lpWindows) {
  // Without a selected row, or when the insertion fails, no chooser opens and there is nothing to
  // undo.
  if (lpList->GetCurSel() == -1 || !lpList->InsertNew()) return 0;
  const int row = lpList->GetCur();
  CMDEDITDATA edit;
  edit.lpCommand = &lpList->Work()->At(row);
  edit.bNew = 1;
  int result = 0;
  {
    // The inner block destroys the dialog before the row can be deleted, since edit.lpCommand
    // points at that row's record.
    cCmdSelectDlg dlg(IDD_CMDSELECT, lpList->GetOwner(), 1, edit, lpWindows, lpList, 0);
    result = dlg.DoModal(0);
  }
  if (!result) {
    lpList->Delete(row, 1);
    return 0;
  }
  lpList->FillRows();
  lpList->Redraw();
  // Moves on from the new row, so the next insertion lands after it and a series keeps its order.
  lpList->SelectNext(1);
  return 1;
}
