#include "common/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <direct.h>
#endif

#include "common/sjis.h"

namespace fs = std::filesystem;

namespace {

// Folder operations refuse a final separator on Windows. Names go through the
// C library, which takes them in the system code page as they are.
std::string HostFolder(const char* lpPath) {
  std::string s = HostPath(lpPath);
  // A trail byte 0x5C at the end is part of a name, not a separator.
  while (s.size() > 1 && (s.back() == '/' || SjisFindLastChar(s.c_str(), '\\') == s.c_str() + s.size() - 1))
    s.pop_back();
  return s;
}

bool Stat(const std::string& host, struct stat* st) { return stat(host.c_str(), st) == 0; }

int MakeOneFolder(const std::string& host) {
#ifdef _WIN32
  return _mkdir(host.c_str()) == 0 || errno == EEXIST;
#else
  return mkdir(host.c_str(), 0777) == 0 || errno == EEXIST;
#endif
}

int CopyFileBytes(const std::string& from, const std::string& to) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return 0;
  FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return 0;
  }
  char buf[65536];
  int ok = 1;
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  if (std::ferror(in)) ok = 0;
  std::fclose(in);
  if (std::ferror(out)) ok = 0;
  if (std::fclose(out) != 0) ok = 0;
  if (!ok) std::remove(to.c_str());
  return ok;
}

}  // namespace

std::string HostPath(const char* lpPath) {
  std::string s = lpPath ? lpPath : "";
#ifndef _WIN32
  for (const char* p = s.c_str(); *p; p = SjisNext(p))
    if (*p == '\\') s[static_cast<size_t>(p - s.c_str())] = '/';
#endif
  return s;
}

std::string JoinPath(const char* lpRoot, const char* lpRelative) {
  std::string rel = lpRelative ? lpRelative : "";
  std::string root = lpRoot ? lpRoot : "";
  const bool bAbsolute = !rel.empty() && (rel[0] == '\\' || rel[0] == '/' || (rel.size() > 1 && rel[1] == ':'));
  if (root.empty() || bAbsolute) return rel;
  const char* last = SjisFindLastChar(root.c_str(), '\\');
  const bool bEndsWithSeparator =
      root.back() == '/' || (last && static_cast<size_t>(last - root.c_str()) + 1 == root.size());
  return bEndsWithSeparator ? root + rel : root + "\\" + rel;
}

int PathExists(const char* lpPath) {
  struct stat st;
  return Stat(HostFolder(lpPath), &st) ? 1 : 0;
}

int IsFile(const char* lpPath) {
  struct stat st;
  return Stat(HostPath(lpPath), &st) && S_ISREG(st.st_mode) ? 1 : 0;
}

int IsFolder(const char* lpPath) {
  struct stat st;
  return Stat(HostFolder(lpPath), &st) && S_ISDIR(st.st_mode) ? 1 : 0;
}

int MakeFolder(const char* lpPath) {
  const std::string host = HostFolder(lpPath);
  // Each parent in turn, from the first separator on.
  for (const char* p = host.c_str(); *p; p = SjisNext(p)) {
    const size_t at = static_cast<size_t>(p - host.c_str());
    if ((*p == '/' || *p == '\\') && at > 0 && host[at - 1] != ':') MakeOneFolder(host.substr(0, at));
  }
  MakeOneFolder(host);
  return IsFolder(lpPath);
}

int CopyNewFile(const char* lpFrom, const char* lpTo) {
  if (PathExists(lpTo)) return 0;
  return CopyFileBytes(HostPath(lpFrom), HostPath(lpTo));
}

int CopyFolder(const char* lpFrom, const char* lpTo) {
  std::error_code ec;
  fs::copy(fs::path(HostFolder(lpFrom)), fs::path(HostFolder(lpTo)), fs::copy_options::recursive, ec);
  return ec ? 0 : 1;
}

int MoveFileReplacing(const char* lpFrom, const char* lpTo) {
  const std::string from = HostPath(lpFrom), to = HostPath(lpTo);
  if (!PathExists(lpFrom)) return 0;
  // Where the system replaces the target in one step, that is the move.
  if (std::rename(from.c_str(), to.c_str()) == 0) return 1;
  // A folder in the way is never removed for a file.
  if (PathExists(lpTo) && (!IsFile(lpTo) || std::remove(to.c_str()) != 0)) return 0;
  if (std::rename(from.c_str(), to.c_str()) == 0) return 1;
  if (!CopyFileBytes(from, to)) return 0;
  std::remove(from.c_str());
  return 1;
}

int RemoveFile(const char* lpPath) { return std::remove(HostPath(lpPath).c_str()) == 0 ? 1 : 0; }

int RemoveFolder(const char* lpPath) {
  std::error_code ec;
  fs::remove_all(fs::path(HostFolder(lpPath)), ec);
  return !ec && !PathExists(lpPath) ? 1 : 0;
}

FILE* OpenFileAt(const char* lpPath, const char* lpMode) { return std::fopen(HostPath(lpPath).c_str(), lpMode); }
