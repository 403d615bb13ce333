// The Windows steps of the file layer: the ANSI calls take names in the system
// code page as they are. Built into the portable library's Windows build.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "common/files_host.h"

namespace {
// The name in UTF-16 from the system code page, whole characters only; false when it is not
// text of that code page.
bool WideName(const char* lpName, std::wstring* lpWide) {
  const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, lpName, -1, nullptr, 0);
  if (n <= 0) return false;
  lpWide->resize(static_cast<size_t>(n));
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, lpName, -1, &(*lpWide)[0], n) != n) return false;
  lpWide->pop_back();
  return true;
}
}  // namespace

int HostSameName(const char* lpA, const char* lpB) {
  std::wstring a, b;
  if (!WideName(lpA, &a) || !WideName(lpB, &b)) return std::strcmp(lpA, lpB) == 0 ? 1 : 0;
  // Ordinal with case ignored is how the file system compares names, letter by letter.
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
                 CSTR_EQUAL
             ? 1
             : 0;
}

namespace {
// Without MOVEFILE_COPY_ALLOWED a move across drives is refused as such; the caller makes
// its own copy, so that the name is taken in one step.
int Moved(BOOL bMoved) {
  if (bMoved) return HOSTMOVE_DONE;
  return GetLastError() == ERROR_NOT_SAME_DEVICE ? HOSTMOVE_OTHER_DRIVE : HOSTMOVE_REFUSED;
}
}  // namespace

int HostReplaceFile(const char* lpFrom, const char* lpTo) {
  return Moved(MoveFileExA(lpFrom, lpTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

// Without MOVEFILE_REPLACE_EXISTING a name that is taken is refused.
int HostMoveNewFile(const char* lpFrom, const char* lpTo) {
  return Moved(MoveFileExA(lpFrom, lpTo, MOVEFILE_WRITE_THROUGH));
}

int HostFlushFile(const char* lpPath) {
  HANDLE h = CreateFileA(lpPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  const BOOL ok = FlushFileBuffers(h);
  return CloseHandle(h) && ok ? 1 : 0;
}

// NTFS puts a file's own changes on the disk with its bytes, the change of its name among them.
int HostSettleName(const char* lpPath) { return HostFlushFile(lpPath); }

FILE* HostCreateNewFile(const char* lpPath) {
  const int fd = _open(lpPath, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  FILE* fp = _fdopen(fd, "wb");
  if (!fp) {
    _close(fd);
    DeleteFileA(lpPath);
  }
  return fp;
}

int HostLockFile(const char* lpPath, intptr_t* lpLock) {
  // No sharing: every other open of the file, in any program, is refused while it is held.
  HANDLE h = CreateFileA(lpPath, GENERIC_READ, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD e = GetLastError();
    return e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION ? HOSTLOCK_BUSY : HOSTLOCK_FAILED;
  }
  *lpLock = reinterpret_cast<intptr_t>(h);
  return HOSTLOCK_TAKEN;
}

void HostUnlockFile(intptr_t hLock) { CloseHandle(reinterpret_cast<HANDLE>(hLock)); }

int HostUnlockRemoveFile(intptr_t hLock, const char* lpPath) {
  CloseHandle(reinterpret_cast<HANDLE>(hLock));
  return DeleteFileA(lpPath) ? 1 : 0;
}

int HostMakeFolder(const char* lpPath) {
  return CreateDirectoryA(lpPath, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0;
}

int HostMakeNewFolder(const char* lpPath) { return CreateDirectoryA(lpPath, nullptr) ? 1 : 0; }

int HostRemoveFolder(const char* lpPath) { return RemoveDirectoryA(lpPath) ? 1 : 0; }

int HostCurrentFolder(std::string* lpFolder) {
  char buf[MAX_PATH * 2];
  const DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
  if (n == 0 || n >= sizeof buf) return 0;
  lpFolder->assign(buf, n);
  return 1;
}

int HostListFolder(const char* lpPath, std::vector<HOSTENTRY>* lpEntries) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((std::string(lpPath) + HOST_SEPARATOR + "*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  lpEntries->clear();
  do {
    if (std::strcmp(fd.cFileName, ".") == 0 || std::strcmp(fd.cFileName, "..") == 0) continue;
    // A junction is removed or copied as itself, never followed.
    const DWORD a = fd.dwFileAttributes;
    lpEntries->push_back(HOSTENTRY{fd.cFileName, (a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT)});
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return 1;
}
