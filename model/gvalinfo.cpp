#include "model/gvalinfo.h"

cEdVarName::cEdVarName() {
  DefineFields(DATA_VERSION);
  Clear();
}

void cEdVarName::DefineFields(int) {
  ClearFields();
  AddField(&m_strName);
}

int ReadVarNameList(cVarNameList& list, FILE* fp) { return ReadRecordVector(fp, list); }

int LoadVarNameList(cVarNameList& list, const char* lpPath) { return LoadRecordVector(lpPath, list); }

int SaveVarNameList(cVarNameList& list, const char* lpPath) { return SaveRecordVector(lpPath, list); }
