// The lists of the flow data page (flows, conditions, key conditions, commands)
// and the item command list: their set-ups, command ids and the clipboards they
// share with every other list of the same element in the editor.
#pragma once

#include "editor/controls/pagesetups.h"
#include "model/behaviour_flow.h"

enum { IDC_FLOW_LIST = 1082, IDC_KEYCOND_LIST = 1094, IDC_COMMAND_LIST = 1095 };

// Flows: numbered, at least one, at most 999; the insert/delete command set of
// list kind 1.
extern const LISTSETTINGS FlowListSettings;
// Key conditions (at most 99) and commands (at most 999) may be emptied; their
// command ids are set one by one (below).
extern const LISTSETTINGS KeyCondListSettings;
extern const LISTSETTINGS CommandListSettings;

// Command ids set one by one, in slot order. The lists get no insert id: the
// page takes wPageInsert (Ctrl+I) and wMenuInsert ("新規挿入") and inserts
// through the element's dialog.
struct LISTEXPLICITIDS {
  WORD wAccelTable, wMenu;
  WORD wAccel[LIST_SLOTS];
  WORD wMenuIds[LIST_SLOTS];
  WORD wPageInsert, wMenuInsert;
};
extern const LISTEXPLICITIDS FlowCondListIds;
extern const LISTEXPLICITIDS KeyCondListIds;
extern const LISTEXPLICITIDS FlowCommandListIds;
extern const LISTEXPLICITIDS ItemCommandListIds;
int ApplyExplicitIds(cListCtrlBase* lpList, const LISTEXPLICITIDS& ids);
// Whether a WM_COMMAND id is the page's insert for that list.
int IsPageInsertId(const LISTEXPLICITIDS& ids, WORD wId);

LISTSETUP<cEdFlow> FlowListSetup(cCheckedVector<cEdFlow>* lpSrc, cCheckedVector<cEdFlow>* lpWork, cEdFlow* lpBuf);
// The flow's conditions (list 1086), rows by the behaviour editors' condition
// summary.
LISTSETUP<cEdCond> FlowCondListSetup(cCheckedVector<cEdCond>* lpWork, LISTSETUP<cEdCond>::RowTextFn lpfnRowText);
LISTSETUP<cEdKeyCond> KeyCondListSetup(cCheckedVector<cEdKeyCond>* lpWork);
LISTSETUP<cEdCommand> FlowCommandListSetup(cCheckedVector<cEdCommand>* lpWork);
LISTSETUP<cEdCommand> ItemCommandListSetup(cCheckedVector<cEdCommand>* lpWork);

// The editor-wide clipboards: what one list copies another pastes, in any
// window. The conditions' one is the flows' alone: the appearance conditions of
// the block, character and item pages share a clipboard of their own.
cCheckedVector<cEdFlow>& SharedFlowClip();
cCheckedVector<cEdCond>& SharedCondClip();
// The appearance conditions' own: block page, character page "1", item page "1".
cCheckedVector<cEdCond>& SharedAppearanceCondClip();
cCheckedVector<cEdKeyCond>& SharedKeyCondClip();
cCheckedVector<cEdCommand>& SharedCommandClip();

// An accelerator or popup command of the list with the focus, run through the
// shared clipboard: cut and copy leave it there, paste takes it from there.
// Pasted flows and commands have their palette references clamped to the
// palettes now registered (they may come from another stage). 0 when the id is
// not one of the list's, or refused.
int RunSharedClipCommand(cRecordListCtrl<cEdFlow>* lpList, WPARAM wParam);
int RunSharedClipCommand(cRecordListCtrl<cEdCond>* lpList, WPARAM wParam);
int RunSharedClipCommand(cRecordListCtrl<cEdKeyCond>* lpList, WPARAM wParam);
int RunSharedClipCommand(cRecordListCtrl<cEdCommand>* lpList, WPARAM wParam);
// The same for an appearance condition list, through the appearance clipboard.
int RunAppearanceClipCommand(cRecordListCtrl<cEdCond>* lpList, WPARAM wParam);

// The page's "挿入", Ctrl+I and "新規挿入" in the key-condition and command lists: a new
// element at the current row, opened over the list in the key-condition dialog or the
// command chooser. Cancelled, the row goes again; confirmed, the row after it becomes
// current. Non-zero when an element was added.
int InsertKeyCondInDialog(cRecordListCtrl<cEdKeyCond>* lpList, cWindowList* lpWindows);
int InsertCommandInChooser(cRecordListCtrl<cEdCommand>* lpList, cWindowList* lpWindows);
