#include "common/safewrite.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "common/paths.h"
#include "common/sjis.h"

void ReportFreshFileTaken(const char* lpData, const char* lpFresh, int bMoved) {
  if (bMoved) ReportF("%s was missing; the complete %s took its place", lpData, lpFresh);
  else ReportF("%s is missing; the complete %s is read in its place and left where it is", lpData, lpFresh);
}

int KeepDamagedFile(const char* lpPath, std::string* lpKept) {
  std::string kept;
  if (!MoveAsideToFreeName(lpPath, ".damaged", kept)) {
    ReportF("damaged file %s could not be moved aside; it is left as it is", lpPath);
    return 0;
  }
  ReportF("damaged file %s is kept as %s", lpPath, kept.c_str());
  if (lpKept) *lpKept = kept;
  return 1;
}

void ReportFallback(const char* lpData, const char* lpDefault, int nTaken) {
  ReportF("%s is damaged; %s is used in its place", lpData,
          nTaken == FALLBACK_DEFAULT ? lpDefault : "the built-in default");
}

namespace {

// The game's thread loads and saves its own files while the main thread saves others.
struct cMarks {
  std::mutex lock;
  std::map<std::string, int> marks;
};
cMarks& Marks() {
  static cMarks marks;
  return marks;
}

// One key for every spelling of a path the system takes for one file: from the current
// folder or whole, either separator, any case (Shift-JIS second bytes left as they are).
std::string MarkKey(const char* lpPath) {
  std::string key = lpPath ? lpPath : "";
  std::string here;
  if (IsRelativePath(key.c_str()) && GetCurrentFolder(here)) key = JoinPath(here.c_str(), key.c_str());
  for (const char* p = key.c_str(); *p; p = SjisNext(p)) {
    char& c = key[static_cast<size_t>(p - key.c_str())];
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

int IsNewerData(const std::string& bytes, uint32_t nNewestVersion) {
  if (bytes.size() < 4) return 0;
  const unsigned char* head = reinterpret_cast<const unsigned char*>(bytes.data());
  // Little-endian, compared unsigned as the loads compare it.
  const uint32_t version = static_cast<uint32_t>(head[0]) | static_cast<uint32_t>(head[1]) << 8 |
                           static_cast<uint32_t>(head[2]) << 16 | static_cast<uint32_t>(head[3]) << 24;
  return version > nNewestVersion && version <= 999 ? 1 : 0;
}

int NoteLoadFailed(const char* lpPath, uint32_t nNewestVersion) {
  if (!PathExists(lpPath)) {
    NoteLoaded(lpPath);
    return FILE_MARK_NONE;
  }
  // Another program's hold passes; a newer build's file may be whole: neither is damaged. One
  // look tells both, as a second could find the hold of the first gone and take the file for
  // damaged.
  bool bUnread = false, bNewer = false;
  if (IsFile(lpPath)) {
    FILE* fp = OpenFileAt(lpPath, "rb");
    if (fp) {
      char head[4];
      const size_t got = std::fread(head, 1, sizeof head, fp);
      std::fclose(fp);
      bNewer = nNewestVersion && IsNewerData(std::string(head, got), nNewestVersion);
    } else {
      bUnread = true;
    }
  }
  const int mark = bNewer || bUnread ? FILE_NOT_READ : FILE_DAMAGED;
  const std::string key = MarkKey(lpPath);
  {
    std::lock_guard<std::mutex> hold(Marks().lock);
    Marks().marks[key] = mark;
  }
  if (bNewer)
    ReportF("%s was written by a newer build; it is not written over until this build reads it", lpPath);
  else if (mark == FILE_NOT_READ)
    ReportF("%s cannot be read now; it is not written over until it is read", lpPath);
  return mark;
}

void NoteLoaded(const char* lpPath) {
  const std::string key = MarkKey(lpPath);
  std::lock_guard<std::mutex> hold(Marks().lock);
  Marks().marks.erase(key);
}

int FileMarkOf(const char* lpPath) {
  const std::string key = MarkKey(lpPath);
  std::lock_guard<std::mutex> hold(Marks().lock);
  const auto it = Marks().marks.find(key);
  return it == Marks().marks.end() ? FILE_MARK_NONE : it->second;
}

int WriteOfFileNotRead(const char* lpPath, int nAsk) {
  if (nAsk == WRITE_BY_PRODUCT) {
    ReportF("%s is not written: it could not be read and nothing in it was changed", lpPath);
    return 1;
  }
  ReportF("%s could not be written: it could not be read, and what it holds would be lost", lpPath);
  return 0;
}

int KeepIfDamaged(const char* lpPath, int bDamaged) {
  if (!bDamaged && FileMarkOf(lpPath) != FILE_DAMAGED) return 1;
  if (PathExists(lpPath) && !KeepDamagedFile(lpPath)) return 0;
  NoteLoaded(lpPath);
  return 1;
}
