// The item's command list "効果": its commands are created and edited through the item
// chooser; a command inserted for the chooser goes again when the chooser gives 0.
#pragma once

#include "editor/behaviour/itemcmd.h"
#include "editor/controls/recordlist.h"

// Runs the chooser (template wTemplate, owned by lpOwner) on the request while the list
// has a current element; without an anchor but centred, the list is the anchor. The list
// is redrawn when the chooser gives other than 0. Returns the chooser's result.
int EditItemElement(cRecordListCtrl<cEdCommand>* lpListCtrl, DLG_CLASS* lpOwner, cItemCmdSelectDlg** lppSlot,
                    WORD wTemplate, const CMDEDITDATA& edit, cWindowList* lpList, int bCentre, CTRL_CLASS* lpAnchor);

// "挿入": a default command at the current row (the end row counts), then the chooser on
// it. 0 from the chooser takes the command out; otherwise the next row becomes current.
int InsertItemCommand(cRecordListCtrl<cEdCommand>* lpListCtrl, DLG_CLASS* lpOwner, cItemCmdSelectDlg** lppSlot,
                      cWindowList* lpList);

// Paste into the list; every pasted command then drops references to palette entries
// the open project does not have. Returns the paste's result.
int PasteItemCommands(cRecordListCtrl<cEdCommand>* lpListCtrl);
