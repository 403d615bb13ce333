#include "model/gvalinfo.h"

int ReadVarNameList(cVarNameList& list, FILE* fp) { return ReadRecordVector(fp, list); }

int LoadVarNameList(cVarNameList& list, const char* lpPath) { return LoadRecordVector(lpPath, list); }

int SaveVarNameList(cVarNameList& list, const char* lpPath) { return SaveRecordVector(lpPath, list); }
