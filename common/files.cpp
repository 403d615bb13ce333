#include "common/files.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>
#include <vector>

#include "common/files_host.h"
#include "common/sjis.h"

namespace {

FileStepFault g_fault = nullptr;

// 1 when the step may go ahead; a test hook can fail it.
bool Allowed(const char* lpStep, const std::string& host) { return !g_fault || !g_fault(lpStep, host.c_str()); }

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

bool IsHostFolder(const std::string& host) {
  struct stat st;
  return Stat(host, &st) && S_ISDIR(st.st_mode);
}

// A file marked read-only is neither replaced nor removed, as Windows refuses to: the
// mode bits that stand for the mark elsewhere (and under Wine) do not stop root.
bool IsReadOnlyHost(const std::string& host) {
  struct stat st;
  return Stat(host, &st) && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

int RemoveHostFile(const std::string& host) {
  return Allowed("remove", host) && !IsReadOnlyHost(host) && std::remove(host.c_str()) == 0;
}

bool FlushHostFile(const std::string& host) { return Allowed("flush", host) && HostFlushFile(host.c_str()); }

int Replace(const std::string& from, const std::string& to) {
  return Allowed("replace", to) && !IsReadOnlyHost(to) && HostReplaceFile(from.c_str(), to.c_str());
}

int MoveNew(const std::string& from, const std::string& to) {
  return Allowed("move", to) && HostMoveNewFile(from.c_str(), to.c_str());
}

// Copies a file into a new one that it makes: nothing that has the name already is ever
// written over, and what it removes after a failure is only what it made.
int CopyFileBytes(const std::string& from, const std::string& to) {
  if (!Allowed("copy", to)) return 0;
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return 0;
  FILE* out = HostCreateNewFile(to.c_str());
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

// Copies what the folder holds into the folder to (made when missing); a file
// already there is not replaced.
int CopyTree(const std::string& from, const std::string& to) {
  std::vector<HOSTENTRY> entries;
  if (!HostListFolder(from.c_str(), &entries) || !HostMakeFolder(to.c_str()) || !IsHostFolder(to)) return 0;
  int ok = 1;
  for (const HOSTENTRY& e : entries) {
    const std::string src = from + HOST_SEPARATOR + e.strName, dst = to + HOST_SEPARATOR + e.strName;
    struct stat st;
    if (e.bFolder) ok &= CopyTree(src, dst);
    else ok &= !Stat(dst, &st) && CopyFileBytes(src, dst);
  }
  return ok;
}

// The copy a move across drives makes beside its target: "<lpTo>.copy", else "<lpTo>.copy2"
// to "<lpTo>.copy99", the first that nothing has, in host form; "" when none is free.
std::string FreeCopyName(const char* lpTo) {
  for (int n = 1; n <= 99; ++n) {
    const std::string name = std::string(lpTo) + ".copy" + (n == 1 ? "" : std::to_string(n));
    if (!PathExists(name.c_str())) return HostPath(name.c_str());
  }
  return "";
}

int RemoveTree(const std::string& host) {
  std::vector<HOSTENTRY> entries;
  if (!HostListFolder(host.c_str(), &entries)) return 0;
  for (const HOSTENTRY& e : entries) {
    const std::string path = host + HOST_SEPARATOR + e.strName;
    if (e.bFolder) RemoveTree(path);
    else RemoveHostFile(path);
  }
  return HostRemoveFolder(host.c_str());
}

}  // namespace

FileStepFault SetFileStepFault(FileStepFault fn) {
  FileStepFault old = g_fault;
  g_fault = fn;
  return old;
}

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

int IsFolder(const char* lpPath) { return IsHostFolder(HostFolder(lpPath)) ? 1 : 0; }

int IsReadOnlyFile(const char* lpPath) { return IsReadOnlyHost(HostPath(lpPath)) ? 1 : 0; }

int MakeFolder(const char* lpPath) {
  const std::string host = HostFolder(lpPath);
  // Each parent in turn, from the first separator on.
  for (const char* p = host.c_str(); *p; p = SjisNext(p)) {
    const size_t at = static_cast<size_t>(p - host.c_str());
    if ((*p == '/' || *p == '\\') && at > 0 && host[at - 1] != ':') HostMakeFolder(host.substr(0, at).c_str());
  }
  HostMakeFolder(host.c_str());
  return IsFolder(lpPath);
}

int CopyNewFile(const char* lpFrom, const char* lpTo) {
  if (PathExists(lpTo)) return 0;
  return CopyFileBytes(HostPath(lpFrom), HostPath(lpTo));
}

int CopyFolder(const char* lpFrom, const char* lpTo) {
  return IsFolder(lpFrom) && CopyTree(HostFolder(lpFrom), HostFolder(lpTo)) ? 1 : 0;
}

int MoveFileReplacing(const char* lpFrom, const char* lpTo) {
  if (!PathExists(lpFrom)) return 0;
  // A folder in the way is never replaced by a file.
  if (PathExists(lpTo) && !IsFile(lpTo)) return 0;
  const std::string from = HostPath(lpFrom), to = HostPath(lpTo);
  if (Replace(from, to)) return 1;
  // Another drive: a copy made beside the target takes its place in one step.
  const std::string copy = FreeCopyName(lpTo);
  if (copy.empty() || !CopyFileBytes(from, copy)) return 0;
  if (!FlushHostFile(copy)) {
    RemoveHostFile(copy);
    return 0;
  }
  if (!Replace(copy, to)) {
    RemoveHostFile(copy);
    return 0;
  }
  RemoveHostFile(from);
  return 1;
}

int MoveFileNotReplacing(const char* lpFrom, const char* lpTo) {
  if (!IsFile(lpFrom) || PathExists(lpTo)) return 0;
  const std::string from = HostPath(lpFrom), to = HostPath(lpTo);
  if (MoveNew(from, to)) return 1;
  // Another drive: a copy made beside the target takes the name while it is still free.
  const std::string copy = FreeCopyName(lpTo);
  if (copy.empty() || PathExists(lpTo) || !CopyFileBytes(from, copy)) return 0;
  if (!FlushHostFile(copy) || !MoveNew(copy, to)) {
    RemoveHostFile(copy);
    return 0;
  }
  RemoveHostFile(from);
  return 1;
}

int RenameReplacing(const char* lpFrom, const char* lpTo) {
  if (!IsFile(lpFrom) || (PathExists(lpTo) && !IsFile(lpTo))) return 0;
  return Replace(HostPath(lpFrom), HostPath(lpTo));
}

int MoveAsideToFreeName(const char* lpPath, const char* lpSuffix, std::string& kept) {
  kept = std::string(lpPath) + lpSuffix;
  for (int n = 2; PathExists(kept.c_str()) && n < 100; ++n) kept = std::string(lpPath) + lpSuffix + std::to_string(n);
  return !PathExists(kept.c_str()) && MoveFileReplacing(lpPath, kept.c_str());
}

int FlushFile(const char* lpPath) { return FlushHostFile(HostPath(lpPath)) ? 1 : 0; }

int RemoveFile(const char* lpPath) { return RemoveHostFile(HostPath(lpPath)) ? 1 : 0; }

int RemoveFolder(const char* lpPath) {
  if (IsFolder(lpPath)) RemoveTree(HostFolder(lpPath));
  return !PathExists(lpPath) ? 1 : 0;
}

FILE* OpenFileAt(const char* lpPath, const char* lpMode) { return std::fopen(HostPath(lpPath).c_str(), lpMode); }

FILE* CreateNewFileAt(const char* lpPath) {
  const std::string host = HostPath(lpPath);
  return Allowed("create", host) ? HostCreateNewFile(host.c_str()) : nullptr;
}

int cFileLock::Take(const char* lpPath) {
  Release();
  const std::string host = HostPath(lpPath);
  if (!Allowed("lock", host)) return BUSY;
  const int took = HostLockFile(host.c_str(), &m_hLock);
  m_bHeld = took == HOSTLOCK_TAKEN;
  return took == HOSTLOCK_TAKEN ? TAKEN : took == HOSTLOCK_BUSY ? BUSY : FAILED;
}

int cFileLock::TakeWithin(const char* lpPath, int nMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
  for (;;) {
    const int took = Take(lpPath);
    if (took != BUSY || std::chrono::steady_clock::now() >= until) return took;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void cFileLock::Release() {
  if (m_bHeld) HostUnlockFile(m_hLock);
  m_bHeld = false;
  m_hLock = 0;
}
