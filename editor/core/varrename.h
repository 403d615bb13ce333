// The two variable name lists that command and condition dialogs pick from and rename
// in: the project's common names and the current stage's. Which variables a list
// offers, the rows of its combo, and a new name stored into it.
#pragma once

#include "common/cstring.h"
#include "editor/controls/pure/namelist.h"
#include "model/gvalinfo.h"

enum { VAR_SCOPE_COMMON = 0, VAR_SCOPE_STAGE = 1 };
enum {
  VAR_NAME_MAX_CHARS = 12,  // a double-byte character counts once
  STAGE_VAR_LAST = 254,     // a stage keeps 255 names; its combos offer 1..254
};

// The highest variable the scope's combo offers (0: none): names 1..n-1, a stage's at
// most up to 254.
int LastListedVariable(const cVarNameList& names, int nScope);
// 1 when nVar is a variable the scope's combo offers.
int IsListedVariable(const cVarNameList& names, int nScope, int nVar);
// One row "NNN name" per offered variable: row p stands for variable p + 1.
void MakeVariableRows(cNameList* lpRows, const cVarNameList& names, int nScope);
// lpName cut after 12 characters, never inside a double-byte character.
cString CutVariableName(const char* lpName);
// Stores the cut name as the name of nVar; 0, nothing changed, when the scope's combo
// does not offer nVar.
int SetVariableName(cVarNameList& names, int nScope, int nVar, const char* lpName);
