/*
 * Lists and renames variables under one limit: LastListedVariable gives the highest number, and
 * both the check before a rename and the number of combo rows follow it.
 */
#include "editor/core/varrename.h"

#include "common/sjis.h"

int LastListedVariable(const cVarNameList& names, int nScope) {
  // With 300 names this gives 299, cut to 254 for a stage; an empty list gives -1, returned as 0.
  int last = names.Size() - 1;
  if (nScope == VAR_SCOPE_STAGE && last > STAGE_VAR_LAST) last = STAGE_VAR_LAST;
  return last > 0 ? last : 0;
}

int IsListedVariable(const cVarNameList& names, int nScope, int nVar) {
  return nVar >= 1 && nVar <= LastListedVariable(names, nScope);
}

void MakeVariableRows(cNameList* lpRows, const cVarNameList& names, int nScope) {
  MakeNameList(lpRows, names);
  const int last = LastListedVariable(names, nScope);
  if (lpRows->Size() > last) lpRows->resize(static_cast<size_t>(last));
}

cString CutVariableName(const char* lpName) {
  const char* p = lpName ? lpName : "";
  const char* start = p;
  // A pair moves p by two but n by one, so twelve double-byte characters keep 24 bytes.
  for (int n = 0; *p && n < VAR_NAME_MAX_CHARS; ++n) p = IsDbcsPair(p) ? p + 2 : p + 1;
  cString out;
  out.SetBytes(start, static_cast<size_t>(p - start));
  return out;
}

int SetVariableName(cVarNameList& names, int nScope, int nVar, const char* lpName) {
  if (!IsListedVariable(names, nScope, nVar)) return 0;
  names.At(nVar).m_strName = CutVariableName(lpName);
  return 1;
}
