#include "common/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "common/files_host.h"
#include "common/report.h"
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

NameSettled g_settled = nullptr;

// A moved name goes to the disk at once, so that a power cut after a save never brings back
// the old file under it. The move stands either way: it is done.
void SettleName(const std::string& host) {
  const int settled = HostSettleName(host.c_str());
  if (g_settled) g_settled(host.c_str(), settled);
}

// A move in one step (over a file of the name, or to a free one) as the host took it
// (eHostMove). The test hook can refuse it, as across drives when it answers
// FILESTEP_OTHER_DRIVE.
int HostMove(bool bReplace, const std::string& from, const std::string& to) {
  if (const int answer = g_fault ? g_fault(bReplace ? "replace" : "move", to.c_str()) : 0)
    return answer == FILESTEP_OTHER_DRIVE ? HOSTMOVE_OTHER_DRIVE : HOSTMOVE_REFUSED;
  if (bReplace && IsReadOnlyHost(to)) return HOSTMOVE_REFUSED;
  const int moved = bReplace ? HostReplaceFile(from.c_str(), to.c_str()) : HostMoveNewFile(from.c_str(), to.c_str());
  if (moved == HOSTMOVE_DONE) SettleName(to);
  return moved;
}

int Replace(const std::string& from, const std::string& to) { return HostMove(true, from, to); }

int MoveNew(const std::string& from, const std::string& to) { return HostMove(false, from, to); }

struct FileCloser {
  void operator()(FILE* fp) const { std::fclose(fp); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Folds bytes into a running FNV-1a hash.
uint64_t HashBytes(uint64_t h, const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  return h;
}
const uint64_t kHashStart = 14695981039346656037ull;

// 1 when the file, read anew whole, still holds bytes of that hash.
bool StillHolds(const std::string& host, uint64_t hash) {
  FilePtr fp(Allowed("read", host) ? std::fopen(host.c_str(), "rb") : nullptr);
  if (!fp) return false;
  std::vector<char> buf(65536);
  uint64_t h = kHashStart;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), fp.get())) > 0) h = HashBytes(h, buf.data(), n);
  return !std::ferror(fp.get()) && h == hash;
}

// Copies a file into a new one that it makes: nothing that has the name already is ever
// written over. A source that another program changed while it was read is read again
// afterwards and fails the copy, which would hold parts of two files. A copy that fails
// leaves what it wrote, in the save's folder that the caller removes; a throw (a crash, in
// a test) closes both files on the way.
int CopyFileBytes(const std::string& from, const std::string& to) {
  FilePtr in(Allowed("read", from) ? std::fopen(from.c_str(), "rb") : nullptr);
  if (!in) return 0;
  FilePtr out(HostCreateNewFile(to.c_str()));
  if (!out) return 0;
  std::vector<char> buf(65536);
  int ok = 1;
  size_t n;
  uint64_t hash = kHashStart;
  // The hook is asked after each part written, so that a copy cut short can be stopped at.
  while (ok && (n = std::fread(buf.data(), 1, buf.size(), in.get())) > 0) {
    hash = HashBytes(hash, buf.data(), n);
    ok = std::fwrite(buf.data(), 1, n, out.get()) == n && std::fflush(out.get()) == 0 && Allowed("copying", to);
  }
  if (std::ferror(in.get())) ok = 0;
  if (std::ferror(out.get())) ok = 0;
  if (std::fclose(out.release()) != 0) ok = 0;
  in.reset();
  if (ok && !StillHolds(from, hash)) {
    ReportF("%s changed while it was copied, or could not be read again; the copy is not used", from.c_str());
    ok = 0;
  }
  return ok;
}

int CopyInOneStep(const char* lpFrom, const char* lpTo, int bReplace);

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
    else ok &= !Stat(dst, &st) && CopyInOneStep(src.c_str(), dst.c_str(), 0);
  }
  return ok;
}

// The last name of a path: after its last separator ('\\', not a trail byte, or '/').
std::string LastName(const std::string& path) {
  const char* p = path.c_str();
  const char* back = SjisFindLastChar(p, '\\');
  const size_t slash = path.rfind('/');
  size_t from = back ? static_cast<size_t>(back - p) + 1 : 0;
  if (slash != std::string::npos && slash + 1 > from) from = slash + 1;
  return path.substr(from);
}

// What a save's folder holds: the lock file a save holds while it lasts, and the mark of
// a new file its save kept (see cSaveFolder::Finish).
const char kHoldName[] = "hold";
const char kKeptName[] = "kept";

// lpFrom's bytes under lpTo through a save's own folder: made whole there, put on the disk,
// then given the name in one step (replacing a file there when bReplace).
int CopyInOneStep(const char* lpFrom, const char* lpTo, int bReplace) {
  cSaveFolder slot;
  if (!slot.Begin(lpTo)) return 0;
  const int copied = Allowed("copy", HostPath(lpTo)) && CopyFileBytes(HostPath(lpFrom), HostPath(slot.Fresh().c_str()));
  return slot.Finish(copied, bReplace);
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

NameSettled SetNameSettledHook(NameSettled fn) {
  NameSettled old = g_settled;
  g_settled = fn;
  return old;
}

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
  if (PathExists(lpTo) || !IsFile(lpFrom)) return 0;
  return CopyInOneStep(lpFrom, lpTo, 0);
}

int CopyFolder(const char* lpFrom, const char* lpTo) {
  return IsFolder(lpFrom) && CopyTree(HostFolder(lpFrom), HostFolder(lpTo)) ? 1 : 0;
}

namespace {
// The source of a move made through a copy goes last; one that another program holds stays,
// and the caller is told so.
int RemoveCopiedSource(const char* lpFrom, const char* lpTo) {
  if (RemoveHostFile(HostPath(lpFrom))) return MOVE_DONE;
  ReportF("%s is copied to %s and could not be removed; it is still there", lpFrom, lpTo);
  return MOVE_SOURCE_LEFT;
}
}  // namespace

int MoveFileReplacing(const char* lpFrom, const char* lpTo) {
  if (!PathExists(lpFrom)) return 0;
  // A folder in the way is never replaced by a file.
  if (PathExists(lpTo) && !IsFile(lpTo)) return 0;
  const std::string from = HostPath(lpFrom), to = HostPath(lpTo);
  const int moved = Replace(from, to);
  // What a copy to the target that was stopped left goes with the next move to it.
  if (moved == HOSTMOVE_DONE) return CleanStoppedSaves(lpTo), MOVE_DONE;
  // Only another drive is a reason to copy: a target held or marked read-only, or any other
  // refusal, fails the move as it stands.
  if (moved != HOSTMOVE_OTHER_DRIVE) return MOVE_FAILED;
  // A copy made in a save's folder beside the target takes its place in one step.
  if (!IsFile(lpFrom) || !CopyInOneStep(lpFrom, lpTo, 1)) return MOVE_FAILED;
  return RemoveCopiedSource(lpFrom, lpTo);
}

int MoveFileNotReplacing(const char* lpFrom, const char* lpTo) {
  if (!IsFile(lpFrom) || PathExists(lpTo)) return 0;
  const std::string from = HostPath(lpFrom), to = HostPath(lpTo);
  const int moved = MoveNew(from, to);
  if (moved == HOSTMOVE_DONE) return CleanStoppedSaves(lpTo), MOVE_DONE;
  if (moved != HOSTMOVE_OTHER_DRIVE) return MOVE_FAILED;
  // Another drive: a copy takes the name while it is still free.
  if (!CopyInOneStep(lpFrom, lpTo, 0)) return MOVE_FAILED;
  return RemoveCopiedSource(lpFrom, lpTo);
}

int RenameReplacing(const char* lpFrom, const char* lpTo) {
  if (!IsFile(lpFrom) || (PathExists(lpTo) && !IsFile(lpTo))) return 0;
  return Replace(HostPath(lpFrom), HostPath(lpTo)) == HOSTMOVE_DONE ? 1 : 0;
}

int RenameNew(const char* lpFrom, const char* lpTo) {
  return IsFile(lpFrom) && MoveNew(HostPath(lpFrom), HostPath(lpTo)) == HOSTMOVE_DONE ? 1 : 0;
}

int MoveAsideToFreeName(const char* lpPath, const char* lpSuffix, std::string& kept) {
  if (!IsFile(lpPath)) return 0;
  for (int n = 1; n < 100; ++n) {
    kept = std::string(lpPath) + lpSuffix + (n == 1 ? "" : std::to_string(n));
    // A name taken meanwhile is refused by the move itself.
    if (!PathExists(kept.c_str()) && RenameNew(lpPath, kept.c_str())) return 1;
  }
  return 0;
}

int FlushFile(const char* lpPath) { return FlushHostFile(HostPath(lpPath)) ? 1 : 0; }

int RemoveFile(const char* lpPath) { return RemoveHostFile(HostPath(lpPath)) ? 1 : 0; }

int RemoveFolder(const char* lpPath) {
  if (IsFolder(lpPath)) RemoveTree(HostFolder(lpPath));
  return !PathExists(lpPath) ? 1 : 0;
}

int MakeNewFolder(const char* lpPath) {
  const std::string host = HostFolder(lpPath);
  return Allowed("create", host) && HostMakeNewFolder(host.c_str()) ? 1 : 0;
}

FILE* OpenFileAt(const char* lpPath, const char* lpMode) {
  const std::string host = HostPath(lpPath);
  if (lpMode[0] == 'r' && !Allowed("read", host)) return nullptr;
  return std::fopen(host.c_str(), lpMode);
}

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

bool RetryWithin(int nMs, const std::function<bool()>& bDone) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
  for (;;) {
    if (bDone()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int cFileLock::TakeWithin(const char* lpPath, int nMs) {
  int took;
  RetryWithin(nMs, [&] { return (took = Take(lpPath)) != BUSY; });
  return took;
}

void cFileLock::Release() {
  if (m_bHeld) HostUnlockFile(m_hLock);
  m_bHeld = false;
  m_hLock = 0;
}

int cFileLock::ReleaseRemoving(const char* lpPath) {
  const std::string host = HostPath(lpPath);
  if (!m_bHeld) return RemoveHostFile(host);
  if (!Allowed("remove", host) || IsReadOnlyHost(host)) {
    Release();
    return 0;
  }
  const int removed = HostUnlockRemoveFile(m_hLock, host.c_str());
  m_bHeld = false;
  m_hLock = 0;
  return removed;
}

std::vector<std::string> SaveFoldersOf(const char* lpPath) {
  std::vector<std::string> out;
  for (int n = 1; n <= 4; ++n) out.push_back(std::string(lpPath) + ".saving" + (n == 1 ? "" : std::to_string(n)));
  return out;
}

namespace {

// The number a kept folder's mark holds: each keep numbers its mark past every other, so the
// newest bytes kept are known. 0: no mark.
unsigned long KeptNumber(const std::string& folder) {
  FilePtr fp(std::fopen(HostPath(JoinPath(folder.c_str(), kKeptName).c_str()).c_str(), "rb"));
  unsigned long n = 0;
  if (!fp || std::fscanf(fp.get(), "%lu", &n) != 1) n = 0;
  return n;
}

// The save folders of lpPath, those a save kept first, newest first.
std::vector<std::string> FoldersNewestKeptFirst(const char* lpPath) {
  std::vector<std::pair<unsigned long, std::string>> numbered;
  for (const std::string& folder : SaveFoldersOf(lpPath)) numbered.emplace_back(KeptNumber(folder), folder);
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (const auto& n : numbered) out.push_back(n.second);
  return out;
}

// What a save's folder holds, sorted by what a save makes in it: its hold, its mark, its new
// file (under any spelling the system takes for the file's name), and anything else.
struct SAVEFOLDERFILES {
  bool bHold = false, bKept = false, bFresh = false, bOther = false;
};
SAVEFOLDERFILES SortSaveFolderFiles(const std::vector<HOSTENTRY>& entries, const std::string& name) {
  SAVEFOLDERFILES files;
  for (const HOSTENTRY& e : entries) {
    if (!e.bFolder && e.strName == kHoldName) files.bHold = true;
    else if (!e.bFolder && e.strName == kKeptName) files.bKept = true;
    else if (!e.bFolder && HostSameName(e.strName.c_str(), name.c_str())) files.bFresh = true;
    else files.bOther = true;
  }
  return files;
}

// 1 when a save's folder holds nothing but what a save makes in it.
bool HoldsOnlyASavesFiles(const std::string& folder, const std::string& name) {
  std::vector<HOSTENTRY> entries;
  // One gone meanwhile was a save's, ending.
  if (!HostListFolder(HostFolder(folder.c_str()).c_str(), &entries)) return !PathExists(folder.c_str());
  return !SortSaveFolderFiles(entries, name).bOther;
}

// Removes, or leaves, what each stopped save of lpPath left (see ForEachStoppedSave); a
// folder Finish kept goes only when bDropKept, or once its new file is gone. own (a save's
// own folder under way) is passed by.
int CleanSaves(const char* lpPath, const std::function<int(const std::string&)>& keep, bool bDropKept,
               const std::string& own = std::string()) {
  const std::string name = LastName(lpPath);
  int ok = 1;
  for (const std::string& folder : FoldersNewestKeptFirst(lpPath)) {
    if (folder == own || !PathExists(folder.c_str())) continue;
    std::vector<HOSTENTRY> entries;
    const std::string host = HostFolder(folder.c_str());
    if (!IsFolder(folder.c_str()) || !HostListFolder(host.c_str(), &entries)) {
      ok = 0;
      continue;
    }
    const SAVEFOLDERFILES files = SortSaveFolderFiles(entries, name);
    const bool bHold = files.bHold, bFresh = files.bFresh, bKept = files.bKept, bOther = files.bOther;
    // A save makes its hold before its new file, and marks it kept only after: anything
    // else is not a save's.
    if (bOther || (bFresh && !bHold && !bKept)) {
      ok = 0;
      continue;
    }
    const std::string hold = JoinPath(folder.c_str(), kHoldName), fresh = JoinPath(folder.c_str(), name.c_str());
    const std::string mark = JoinPath(folder.c_str(), kKeptName);
    cFileLock lock;
    if (bHold && lock.Take(hold.c_str()) != cFileLock::TAKEN) {
      ok = 0;  // a save under way, or one that cannot be told
      continue;
    }
    if (bFresh && keep && keep(fresh)) {
      ok = 0;
      continue;
    }
    // A kept file the load read and passed by while the file is still missing is not whole
    // (or older than one it took): kept, it would stop every later load's fallback.
    const bool bPassed = bKept && bFresh && keep && !PathExists(lpPath) && IsFile(fresh.c_str());
    if (bPassed)
      ReportF("%s, kept for the missing %s, is not whole or not the newest; it is removed", fresh.c_str(), lpPath);
    // Kept on purpose: the only copy of the new bytes until the file holds newer ones.
    if (bKept && !bDropKept && !bPassed && IsFile(fresh.c_str())) {
      ok = 0;
      continue;
    }
    // The hold and the mark go only after the new file: a folder with a new file and
    // neither is no save's.
    if (bFresh && IsFile(fresh.c_str()) && !RemoveFile(fresh.c_str())) {
      ok = 0;
      continue;
    }
    if (bKept) RemoveFile(mark.c_str());
    if (bHold) lock.ReleaseRemoving(hold.c_str());
    if (!HostRemoveFolder(host.c_str())) ok = 0;
  }
  return ok;
}

}  // namespace

int ForEachStoppedSave(const char* lpPath, const std::function<int(const std::string&)>& keep) {
  return CleanSaves(lpPath, keep, false);
}

int CleanStoppedSaves(const char* lpPath) { return ForEachStoppedSave(lpPath, nullptr); }

std::string NewFileLeft(const char* lpPath) {
  const std::string name = LastName(lpPath);
  for (const std::string& folder : FoldersNewestKeptFirst(lpPath)) {
    const std::string fresh = JoinPath(folder.c_str(), name.c_str());
    if (IsFile(fresh.c_str())) return fresh;
  }
  return std::string();
}

int IsFileUnreadableNow(const char* lpPath) {
  if (!IsFile(lpPath)) return 0;
  FILE* fp = OpenFileAt(lpPath, "rb");
  if (!fp) return 1;
  std::fclose(fp);
  return 0;
}

int cSaveFolder::Begin(const char* lpPath) {
  m_strPath = lpPath;
  CleanStoppedSaves(lpPath);
  int nKept = 0;
  for (const std::string& folder : SaveFoldersOf(lpPath)) {
    if (!MakeNewFolder(folder.c_str())) {
      if (IsFile(JoinPath(folder.c_str(), kKeptName).c_str())) ++nKept;
      continue;
    }
    // Another program's clean may take an empty folder for a stopped save's: the next name.
    const std::string hold = JoinPath(folder.c_str(), kHoldName);
    if (m_hold.Take(hold.c_str()) != cFileLock::TAKEN) {
      HostRemoveFolder(HostFolder(folder.c_str()).c_str());
      continue;
    }
    m_strFolder = folder;
    m_strFresh = JoinPath(folder.c_str(), LastName(lpPath).c_str());
    return 1;
  }
  const std::vector<std::string> names = SaveFoldersOf(lpPath);
  if (nKept)
    ReportF("%s could not be saved: %d of the folders a save of it works in (%s to %s) hold new bytes earlier saves "
            "kept for it while it was missing; the next load puts them in place",
            lpPath, nKept, names.front().c_str(), names.back().c_str());
  else
    ReportF("%s could not be saved: no folder of the save's own could be made beside it (%s to %s are taken or "
            "cannot be made)",
            lpPath, names.front().c_str(), names.back().c_str());
  return 0;
}

int cSaveFolder::BeginInTurn(const char* lpPath, int nMs) {
  m_strPath = lpPath;
  const std::string folder = SaveFoldersOf(lpPath).front(), hold = JoinPath(folder.c_str(), kHoldName);
  bool bUnderWay = false;
  int nRefused = 0;
  RetryWithin(nMs, [&] {
    CleanStoppedSaves(lpPath);
    if (MakeNewFolder(folder.c_str())) {
      if (m_hold.Take(hold.c_str()) == cFileLock::TAKEN) return true;
      // Another's clean took the folder, empty, for a stopped save's: again.
      HostRemoveFolder(HostFolder(folder.c_str()).c_str());
    }
    // Nothing in the way and still not made, twice (once, another save's folder was just
    // going): it cannot be made.
    if (!PathExists(folder.c_str())) return ++nRefused >= 2;
    nRefused = 0;
    // Another save's under way (or being made, or ending): waited for. Anything else in it is
    // no save's, and stays.
    bUnderWay = HoldsOnlyASavesFiles(folder, LastName(lpPath));
    return !bUnderWay;
  });
  if (m_hold.Held()) {
    m_strFolder = folder;
    m_strFresh = JoinPath(folder.c_str(), LastName(lpPath).c_str());
    return 1;
  }
  if (bUnderWay)
    ReportF("%s could not be saved: another save of it held %s for longer than %d ms", lpPath, folder.c_str(), nMs);
  else
    ReportF("%s could not be saved: %s, the folder of its save, cannot be made or is no save's", lpPath,
            folder.c_str());
  return 0;
}

int cSaveFolder::Keep() {
  // The mark is made last, so a folder marked holds the whole new file.
  const std::string mark = JoinPath(m_strFolder.c_str(), kKeptName);
  unsigned long nLast = 0;
  for (const std::string& folder : SaveFoldersOf(m_strPath.c_str())) nLast = std::max(nLast, KeptNumber(folder));
  FILE* fp = CreateNewFileAt(mark.c_str());
  // Made, it marks the folder whatever its number: a number that did not reach it only ranks it last.
  const bool bMarked = fp != nullptr;
  if (fp) {
    std::fprintf(fp, "%lu", nLast + 1);
    std::fclose(fp);
  }
  if (bMarked) {
    FlushFile(mark.c_str());
    // What earlier saves kept is older than this; this save's own folder is still held.
    CleanSaves(m_strPath.c_str(), nullptr, true, m_strFolder);
  }
  if (bMarked) m_hold.ReleaseRemoving(JoinPath(m_strFolder.c_str(), kHoldName).c_str());
  else m_hold.Release();
  if (bMarked)
    ReportF("%s could not take the place of the missing %s; it is kept for the next load", m_strFresh.c_str(),
            m_strPath.c_str());
  else
    ReportF("%s could not take the place of the missing %s, nor be marked as kept; the next load takes it, a save "
            "before that removes it",
            m_strFresh.c_str(), m_strPath.c_str());
  m_strFolder.clear();
  return 0;
}

int cSaveFolder::Finish(int bWritten, int bReplace) {
  if (m_strFolder.empty()) return 0;
  const char* fresh = m_strFresh.c_str();
  // On the disk before it takes the name: a power cut then leaves the old bytes or the new whole.
  int done = bWritten && FlushFile(fresh) &&
             (bReplace ? RenameReplacing(fresh, m_strPath.c_str()) : RenameNew(fresh, m_strPath.c_str()));
  if (!done && bWritten && bReplace && !PathExists(m_strPath.c_str()) && IsFile(fresh)) return Keep();
  // The hold goes only after the new file, so that what is left is still known for the save's.
  const bool bFreshGone = done || !IsFile(fresh) || RemoveFile(fresh);
  // What earlier saves kept for the file while it was missing is older than what it holds now.
  if (done) CleanSaves(m_strPath.c_str(), nullptr, true, m_strFolder);
  const std::string hold = JoinPath(m_strFolder.c_str(), kHoldName);
  const bool bHoldGone = bFreshGone && m_hold.ReleaseRemoving(hold.c_str());
  m_hold.Release();
  if (!bHoldGone || !HostRemoveFolder(HostFolder(m_strFolder.c_str()).c_str())) {
    // Let go, the folder is any stopped save's to the next clean, which may be another
    // program's under way: only one that nobody removes is worth a line.
    cFileLock again;
    const bool bTheirs = !PathExists(m_strFolder.c_str()) ||
                         (bFreshGone && IsFile(hold.c_str()) && again.Take(hold.c_str()) == cFileLock::BUSY);
    again.Release();
    if (!bTheirs)
      ReportF("save folder %s could not be removed; the next save of %s removes it", m_strFolder.c_str(),
              m_strPath.c_str());
  }
  m_strFolder.clear();
  return done;
}
