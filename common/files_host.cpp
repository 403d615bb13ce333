// The POSIX steps of the file layer (the Windows ones are in common/win/files/).
#ifndef _WIN32
#include "common/files_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

int HostSameName(const char* lpA, const char* lpB) { return std::strcmp(lpA, lpB) == 0 ? 1 : 0; }

namespace {
int MoveRefused() { return errno == EXDEV ? HOSTMOVE_OTHER_DRIVE : HOSTMOVE_REFUSED; }
}  // namespace

int HostReplaceFile(const char* lpFrom, const char* lpTo) {
  return std::rename(lpFrom, lpTo) == 0 ? HOSTMOVE_DONE : MoveRefused();
}

// A second name first, which link refuses when it is taken; then the first name goes.
int HostMoveNewFile(const char* lpFrom, const char* lpTo) {
  if (link(lpFrom, lpTo) != 0) return MoveRefused();
  if (unlink(lpFrom) == 0) return HOSTMOVE_DONE;
  unlink(lpTo);
  return HOSTMOVE_REFUSED;
}

// A file made since its folder was last put on the disk has its name only in the folder: a
// power cut would lose it whole, flushed bytes and all.
int HostFlushFile(const char* lpPath) {
  const int fd = open(lpPath, O_RDONLY);
  if (fd < 0) return 0;
  const int ok = fsync(fd) == 0;
  return close(fd) == 0 && ok && HostSettleName(lpPath) ? 1 : 0;
}

int HostSettleName(const char* lpPath) {
  const char* slash = std::strrchr(lpPath, '/');
  const std::string folder = !slash ? std::string(".") : slash == lpPath ? std::string("/") : std::string(lpPath, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int ok = fsync(fd) == 0;
  return close(fd) == 0 && ok ? 1 : 0;
}

FILE* HostCreateNewFile(const char* lpPath) {
  const int fd = open(lpPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  FILE* fp = fdopen(fd, "wb");
  if (!fp) {
    close(fd);
    unlink(lpPath);
  }
  return fp;
}

int HostLockFile(const char* lpPath, intptr_t* lpLock) {
  const int fd = open(lpPath, O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return HOSTLOCK_FAILED;
  // Each open is a hold of its own, so a second one in this program is refused too.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool bBusy = errno == EWOULDBLOCK;
    close(fd);
    return bBusy ? HOSTLOCK_BUSY : HOSTLOCK_FAILED;
  }
  // Opened just before its holder removed it, the file is no longer the one of that name.
  struct stat held, named;
  if (fstat(fd, &held) != 0 || stat(lpPath, &named) != 0 || held.st_ino != named.st_ino ||
      held.st_dev != named.st_dev) {
    close(fd);
    return HOSTLOCK_BUSY;
  }
  *lpLock = fd;
  return HOSTLOCK_TAKEN;
}

void HostUnlockFile(intptr_t hLock) { close(static_cast<int>(hLock)); }

int HostUnlockRemoveFile(intptr_t hLock, const char* lpPath) {
  const int removed = unlink(lpPath) == 0 ? 1 : 0;
  close(static_cast<int>(hLock));
  return removed;
}

int HostMakeFolder(const char* lpPath) { return mkdir(lpPath, 0777) == 0 || errno == EEXIST ? 1 : 0; }

int HostMakeNewFolder(const char* lpPath) { return mkdir(lpPath, 0777) == 0 ? 1 : 0; }

int HostRemoveFolder(const char* lpPath) { return rmdir(lpPath) == 0 ? 1 : 0; }

int HostCurrentFolder(std::string* lpFolder) {
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return 0;
  *lpFolder = buf;
  return 1;
}

int HostListFolder(const char* lpPath, std::vector<HOSTENTRY>* lpEntries) {
  DIR* dir = opendir(lpPath);
  if (!dir) return 0;
  lpEntries->clear();
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st;
    const std::string path = std::string(lpPath) + HOST_SEPARATOR + e->d_name;
    // lstat: a link to a folder is removed or copied as itself, never followed.
    const bool bFolder = lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    lpEntries->push_back(HOSTENTRY{e->d_name, bFolder});
  }
  closedir(dir);
  return 1;
}
#endif
