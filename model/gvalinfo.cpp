#include "model/gvalinfo.h"

#include "common/report.h"
#include "common/safewrite.h"

int LoadVarNameList(cVarNameList& list, const char* lpPath) { return LoadRecordVector(lpPath, list); }

int SaveVarNameList(cVarNameList& list, const char* lpPath) { return SaveRecordVector(lpPath, list); }

int SaveRecordVector(cVarNameList& list, const char* lpPath) {
  if (WriteSafely(lpPath, [&list](const char* lpFresh) { return SaveVarNameList(list, lpFresh); })) return 1;
  ReportF("%s could not be written", lpPath);
  return 0;
}
