#include "editor/core/writefailure.h"

#include "common/cstring.h"
#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"

void TellWriteFailed(const char* lpWhat, const char* lpPath) {
  const char* path = lpPath ? lpPath : "";
  ReportF("%s could not be written; the previous file is kept", path);
  cString text;
  if (lpWhat && *lpWhat)
    text.Format("%s %s の保存に失敗しました！", lpWhat, path);
  else
    text.Format("%s の保存に失敗しました！", path);
  ShowMessageBox(text.GetStr(), "エラー", MB_OK);
}

int SaveVarNamesOrTell(cVarNameList& names, const char* lpPath) {
  return WriteOrTell(lpPath, [&names](const char* lpFresh) { return SaveVarNameList(names, lpFresh); });
}
