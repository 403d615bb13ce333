/*
 * Runs the renaming of one variable, from the check of its number to the saving of its name. The
 * scope picks the live list, the dialog edits a copy of the name, and only OK writes it back and
 * rebuilds the caller's rows. A stage name then marks the stage as modified, while a common name
 * is written at once if the caller asked for it.
 */
#include "editor/behaviour/varrename.h"

#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/inputdlg.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/core/writefailure.h"
#include "model/project_paths.h"

cVarNameList& VariableNames(int nScope) {
  if (nScope == VAR_SCOPE_STAGE) return GetCurrentStage().m_vVarNames;
  return EditorProject().vCommonVarNames;
}

int RenameVariable(DLG_CLASS* lpOwner, CTRL_CLASS* lpButton, int nScope, int nVar, int nSave, cNameList* lpRows) {
  cVarNameList& names = VariableNames(nScope);
  if (!IsListedVariable(names, nScope, nVar)) {
    RefusalBeep();
    return 0;
  }
  cString name = names.At(nVar).m_strName;
  if (!ShowStringInputDlg(lpOwner, &EditorWindows(), &name, VAR_NAME_MAX_CHARS, 1, "変数名の入力", lpButton, 1))
    return 0;
  // Taken so that stored name is compared with stored name: pressing OK on an unchanged text does
  // not mark the stage as modified.
  const cString before = names.At(nVar).m_strName;
  SetVariableName(names, nScope, nVar, name.GetStr());
  // A stage's names are written with the stage: the close asks about them as about its cells.
  if (nScope == VAR_SCOPE_STAGE && before != names.At(nVar).m_strName) GetEditState().bStageModified = 1;
  if (lpRows) MakeVariableRows(lpRows, names, nScope);
  if (nScope == VAR_SCOPE_COMMON && nSave == VARNAME_SAVE_NOW)
    SaveVarNamesOrTell(names, ProjectPaths[PP_GVAL_INFO]);
  return 1;
}
