#include "editor/core/writefailure.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/cstring.h"
#include "common/hooks.h"
#include "common/report.h"
#include "common/wintypes.h"

namespace {
std::vector<std::string>& NotedPaths() {
  static std::vector<std::string> paths;
  return paths;
}

void ShowWriteFailed(const char* lpWhat, const char* path) {
  cString text;
  if (lpWhat && *lpWhat)
    text.Format("%s %s の保存に失敗しました！", lpWhat, path);
  else
    text.Format("%s の保存に失敗しました！", path);
  ShowMessageBox(text.GetStr(), "エラー", MB_OK);
}
}  // namespace

void TellWriteFailed(const char* lpWhat, const char* lpPath) {
  const char* path = lpPath ? lpPath : "";
  ReportF("%s could not be written; the previous file is kept", path);
  ShowWriteFailed(lpWhat, path);
}

void NoteWriteFailed(const char* lpPath) {
  const std::string path = lpPath ? lpPath : "";
  ReportF("%s could not be written; the previous file is kept", path.c_str());
  std::vector<std::string>& noted = NotedPaths();
  if (std::find(noted.begin(), noted.end(), path) == noted.end()) noted.push_back(path);
}

void DropWriteFailureNote(const char* lpPath) {
  std::vector<std::string>& noted = NotedPaths();
  noted.erase(std::remove(noted.begin(), noted.end(), std::string(lpPath ? lpPath : "")), noted.end());
}

int TellNotedWriteFailures() {
  std::vector<std::string> noted;
  noted.swap(NotedPaths());
  for (const std::string& path : noted) ShowWriteFailed(nullptr, path.c_str());
  return static_cast<int>(noted.size());
}

int SaveVarNamesOrTell(cVarNameList& names, const char* lpPath) {
  return WriteOrTell(lpPath, [&names](const char* lpFresh) { return SaveVarNameList(names, lpFresh); });
}
