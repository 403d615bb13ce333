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
// Settings files whose box was shown this session, and those whose failure the report
// has named since they were last written.
std::vector<std::string>& ToldPaths() {
  static std::vector<std::string> paths;
  return paths;
}
std::vector<std::string>& ReportedPaths() {
  static std::vector<std::string> paths;
  return paths;
}

bool Holds(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
void Add(std::vector<std::string>& v, const std::string& s) {
  if (!Holds(v, s)) v.push_back(s);
}
void Remove(std::vector<std::string>& v, const std::string& s) { v.erase(std::remove(v.begin(), v.end(), s), v.end()); }

void ReportWriteFailed(const char* path) { ReportF("%s could not be written; the previous file is kept", path); }

// A save over a file its load could not read is refused, so that what the file holds is not
// lost: the box says so, as nothing else tells the user that the file is as it was.
const char kNotReadWhy[] =
    "\nこのファイルは読み込めなかったため（ほかのプログラムが使用中だった、または新しいバージョンのデータだったなど）、"
    "保存すると内容が失われます。ファイルは何も変わっていません。";

void ShowWriteFailed(const char* lpWhat, const char* path) {
  cString text;
  const char* why = FileMarkOf(path) == FILE_NOT_READ ? kNotReadWhy : "";
  if (lpWhat && *lpWhat)
    text.Format("%s %s の保存に失敗しました！%s", lpWhat, path, why);
  else
    text.Format("%s の保存に失敗しました！%s", path, why);
  ShowErrorBox(text.GetStr());
}
}  // namespace

void TellWriteFailed(const char* lpWhat, const char* lpPath) {
  const char* path = lpPath ? lpPath : "";
  ReportWriteFailed(path);
  ShowWriteFailed(lpWhat, path);
}

void NoteWriteFailed(const char* lpPath) { Add(NotedPaths(), lpPath ? lpPath : ""); }

void DropWriteFailureNote(const char* lpPath) { Remove(NotedPaths(), lpPath ? lpPath : ""); }

int TellNotedWriteFailures() {
  std::vector<std::string> noted;
  noted.swap(NotedPaths());
  for (const std::string& path : noted) {
    ShowWriteFailed(nullptr, path.c_str());
    Add(ToldPaths(), path);
  }
  return static_cast<int>(noted.size());
}

void StartWriteFailureSession() {
  NotedPaths().clear();
  ToldPaths().clear();
  ReportedPaths().clear();
}

void SettingsWriteFailed(const char* lpPath, int bBoxNow) {
  const std::string path = lpPath ? lpPath : "";
  if (!Holds(ReportedPaths(), path)) {
    ReportWriteFailed(path.c_str());
    ReportedPaths().push_back(path);
  }
  if (Holds(ToldPaths(), path)) return;
  if (!bBoxNow) {
    NoteWriteFailed(path.c_str());
    return;
  }
  DropWriteFailureNote(path.c_str());
  ShowWriteFailed(nullptr, path.c_str());
  ToldPaths().push_back(path);
}

void SettingsWritten(const char* lpPath) {
  const std::string path = lpPath ? lpPath : "";
  Remove(ReportedPaths(), path);
  DropWriteFailureNote(path.c_str());
}

int SaveVarNamesOrTell(cVarNameList& names, const char* lpPath) {
  return WriteOrTell(lpPath, [&names](const char* lpFresh) { return SaveVarNameList(names, lpFresh); });
}
