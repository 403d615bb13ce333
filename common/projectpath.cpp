#include "common/projectpath.h"

#include <vector>

#include "common/files_host.h"
#include "common/report.h"
#include "common/sjis.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The names between separators, whole characters only.
std::vector<std::string> SplitParts(const char* lpPath) {
  std::vector<std::string> parts(1);
  for (const char* p = lpPath; *p;) {
    const char* next = SjisNext(p);
    if (IsSeparator(*p))
      parts.emplace_back();
    else
      parts.back().append(p, static_cast<size_t>(next - p));
    p = next;
  }
  return parts;
}

// The system drops dots and spaces at the end of a name, so ". ." or "..." can stand for
// ".." as well: a name of dots and spaces only, more than one dot.
bool ClimbsUp(const std::string& part) {
  int dots = 0;
  for (char c : part) {
    if (c == '.')
      ++dots;
    else if (c != ' ')
      return false;
  }
  return dots > 1;
}

// The system opens a device, not a file, for these names with any extension.
bool NamesADevice(const std::string& part) {
  std::string stem;
  for (char c : part) {
    if (c == '.') break;
    stem += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (const char* name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (stem == name) return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
         stem[3] <= '9';
}

bool HasColon(const char* lpPath) {
  for (const char* p = lpPath; *p; p = SjisNext(p))
    if (*p == ':') return true;
  return false;
}

const char* Why(eProjectPathForm form) {
  switch (form) {
    case PROJECT_PATH_EMPTY: return "it names no file";
    case PROJECT_PATH_PARENT: return "it climbs out of its folder";
    case PROJECT_PATH_DRIVE: return "it names a drive or a stream";
    case PROJECT_PATH_ROOT: return "it begins at a root";
    case PROJECT_PATH_SHARE: return "it names a share";
    case PROJECT_PATH_DEVICE: return "it names a device";
    default: return "";
  }
}

}  // namespace

eProjectPathForm ClassifyProjectPath(const char* lpPath) {
  if (!lpPath || !*lpPath) return PROJECT_PATH_EMPTY;
  if (IsSeparator(lpPath[0])) return IsSeparator(lpPath[1]) ? PROJECT_PATH_SHARE : PROJECT_PATH_ROOT;
  if (HasColon(lpPath)) return PROJECT_PATH_DRIVE;
  bool bName = false;
  for (const std::string& part : SplitParts(lpPath)) {
    if (ClimbsUp(part)) return PROJECT_PATH_PARENT;
    if (NamesADevice(part)) return PROJECT_PATH_DEVICE;
    if (!part.empty() && part != ".") bName = true;
  }
  return bName ? PROJECT_PATH_INSIDE : PROJECT_PATH_EMPTY;
}

int CheckProjectPath(const char* lpPath, const char* lpWhat) {
  const eProjectPathForm form = ClassifyProjectPath(lpPath);
  if (form == PROJECT_PATH_INSIDE) return 1;
  ReportF("%s \"%s\" is refused: %s, and only a file inside the project is written", lpWhat ? lpWhat : "path",
          lpPath ? lpPath : "", Why(form));
  return 0;
}

const char* FileNameOf(const char* lpPath) {
  if (!lpPath) return "";
  const char* name = lpPath;
  for (const char* p = lpPath; *p; p = SjisNext(p))
    if (IsSeparator(*p)) name = p + 1;
  return name;
}

std::string PathCompareForm(const char* lpPath) {
  const char* p = lpPath ? lpPath : "";
  // A leading separator (or two) is kept: it is what makes the path absolute.
  std::string out;
  while (IsSeparator(*p) && out.size() < 2) {
    out += '\\';
    ++p;
  }
  const size_t lead = out.size();
  for (const std::string& part : SplitParts(p)) {
    if (part.empty() || part == ".") continue;
    if (out.size() > lead) out += '\\';
    out += part;
  }
  return out;
}

int SamePath(const char* lpA, const char* lpB) {
  return HostSameName(PathCompareForm(lpA).c_str(), PathCompareForm(lpB).c_str());
}

int PathBelow(const char* lpPath, const char* lpFolder, std::string* lpRest) {
  const std::string path = PathCompareForm(lpPath), folder = PathCompareForm(lpFolder);
  if (folder.empty() || path.size() <= folder.size() + 1 || path[folder.size()] != '\\') return 0;
  // The folder's last byte must end a character of the path, not be a lead byte's half.
  size_t at = 0;
  while (at < folder.size()) at = static_cast<size_t>(SjisNext(path.c_str() + at) - path.c_str());
  if (at != folder.size() || !SamePath(path.substr(0, folder.size()).c_str(), folder.c_str())) return 0;
  if (lpRest) *lpRest = path.substr(folder.size() + 1);
  return 1;
}
