// The openers of the command dialogs: one per dialog class, and the table by kind
// through which the chooser reaches them.
#pragma once

#include <new>

#include "common/win/mesbox.h"
#include "editor/behaviour/cmdbase.h"

// Creates, runs and deletes the dialog of class T on the owner's request, centred on the
// command list being edited; while it runs it lives in *lppSlot. Returns its result.
template <class T>
int OpenCmdDlg(DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpOwner,
               const CMDEDITDATA& edit, CTRL_CLASS* lpListAnchor) {
  T* dlg = new (std::nothrow) T(wTemplate, lpOwner, 1, edit, lpList, lpListAnchor, 1);
  if (!dlg) {
    OutOfMemoryExit();
    return 0;
  }
  *lppSlot = dlg;
  const int result = dlg->DoModal(0);
  *lppSlot = nullptr;
  ReleaseWindow(dlg);
  return result;
}

typedef int (*CMDOPENER)(DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpOwner,
                         const CMDEDITDATA& edit, CTRL_CLASS* lpListAnchor);

// Indexed by kind in flow numbering; a kind whose dialog is not there has none.
extern const CMDOPENER CmdOpeners[CHARA_CMD_KINDS];

// The opener of the kind's dialog run, or 0 when the kind has none.
int OpenCmdKind(int nKind, DLG_CLASS** lppSlot, WORD wTemplate, cWindowList* lpList, DLG_CLASS* lpOwner,
                const CMDEDITDATA& edit, CTRL_CLASS* lpListAnchor);
