/*
 * Loads and saves the variable name list as one record vector.
 */
#include "model/gvalinfo.h"


int LoadVarNameList(cVarNameList& list, const char* lpPath) { return LoadRecordVector(lpPath, list); }

int SaveVarNameList(cVarNameList& list, const char* lpPath) { return SaveRecordVector(lpPath, list); }
