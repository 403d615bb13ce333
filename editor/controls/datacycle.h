// The page's half of the data cycle between the records and the bound controls, run
// after DLG_CLASS::OnCommand has routed the notification.
#pragma once

#include <windows.h>

#include "common/win/dialog.h"
#include "editor/controls/listbase.h"

// The new current element of a list goes into its buffer and every other control shows
// it; 1 when the command was this list's selection change.
int ListSelChanged(DLG_CLASS* lpDlg, cListCtrlBase* lpList, WPARAM wParam);
// An accelerator or popup-menu command of the list; 1 when the list acted on it.
int ListCommand(cListCtrlBase* lpList, WPARAM wParam);
// A bound control reported a change: every control that is not a list writes its field,
// then the list stores the buffer into its current element. 1 when it was a change.
int ControlChanged(DLG_CLASS* lpDlg, cListCtrlBase* lpList, WPARAM wParam);

// The whole cycle of a page with one list; lists redraw at the end. A change before the
// page is initialised writes nothing.
void RunListCycle(DLG_CLASS* lpDlg, cListCtrlBase* lpList, WPARAM wParam);

// An inner list's command or an element edit window that reported a change (the frames
// of the current effect live in the parent's buffer): the parent stores its buffer.
void StoreInnerChange(cListCtrlBase* lpParent, int nResult);
