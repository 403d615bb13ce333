// The "_" button beside a variable combo of a command or condition dialog: the string
// input dialog "変数名の入力" on the chosen variable's name, then the combo's rows rebuilt.
#pragma once

#include <windows.h>

#include "common/win/ctrlgroup.h"
#include "common/win/dialog.h"
#include "editor/controls/combo.h"
#include "editor/core/varrename.h"

// When a renamed common name reaches data\GValInfo.dat: at once (message, code and
// variable-condition dialogs) or with the editor's exit save (status operation).
enum { VARNAME_SAVE_AT_EXIT = 0, VARNAME_SAVE_NOW = 1 };

// The list of a scope: the project's common names or the current stage's.
cVarNameList& VariableNames(int nScope);

// Renames variable nVar of the scope's list through "変数名の入力" (at most 12
// characters) placed at lpButton (may be null). A variable the list does not offer (0:
// nothing selected) beeps and gives 0; Cancel gives 0 and changes nothing. On OK the name
// is stored, *lpRows rebuilt for the combo (row p = variable p + 1), and with
// VARNAME_SAVE_NOW a common rename writes data\GValInfo.dat at once (stage names go with
// the stage file); 1, even when that write failed (reported in the report file).
int RenameVariable(DLG_CLASS* lpOwner, CTRL_CLASS* lpButton, int nScope, int nVar, int nSave, cNameList* lpRows);

// The same for the variable the combo wId now shows (bound with offset 1, so its value is
// the variable number, 0 with no selection); on OK the combo is refilled from *lpRows and
// stays on the same variable.
template <class T>
int RenameComboVariable(DLG_CLASS* lpOwner, cCtrlGroupVector<cComboCtrl<T>>& combos, WORD wId, CTRL_CLASS* lpButton,
                        int nScope, int nSave, cNameList* lpRows) {
  cCtrlGroup<cComboCtrl<T>>* g = FindCtrl(combos, wId);
  const int nVar = g ? static_cast<int>(g->m_Ctrl.GetCurData()) : 0;
  if (!RenameVariable(lpOwner, lpButton, nScope, nVar, nSave, lpRows)) return 0;
  if (g) {
    g->m_Ctrl.SetItemList(lpRows);
    g->m_Ctrl.SetCurData(static_cast<T>(nVar));
  }
  return 1;
}
