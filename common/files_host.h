// The few steps of the file layer that each host does its own way, on host-form
// names (the system code page's bytes, as HostPath makes them). The POSIX ones are
// in files_host.cpp, the Windows ones in common/win/files/, which the Windows
// build of this library takes in their place.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The host's separator between a folder and a name in it.
#ifdef _WIN32
const char HOST_SEPARATOR = '\\';
#else
const char HOST_SEPARATOR = '/';
#endif

// What a move on the host came to: done, refused because the two names are on different
// drives (the only refusal a copy may stand in for), or refused for any other reason.
enum eHostMove { HOSTMOVE_REFUSED = 0, HOSTMOVE_DONE = 1, HOSTMOVE_OTHER_DRIVE = 2 };
// lpFrom takes the name lpTo in one step, replacing a file of that name: at every
// moment lpTo names the old file or the new one.
int HostReplaceFile(const char* lpFrom, const char* lpTo);
// lpFrom takes the name lpTo in one step when no file or folder holds it; a name that is
// taken is refused.
int HostMoveNewFile(const char* lpFrom, const char* lpTo);
// A name a move just gave lpPath reaches the disk before the call returns, as its bytes did
// before the move: a rename on one drive is otherwise only in the system's memory for a while
// (its folder is put on the disk; on Windows the moved file, which puts the change of its name
// there with it). 1 when it did.
int HostSettleName(const char* lpPath);
// The file's bytes reach the disk before the call returns (a write that the system
// only holds in memory is lost with the power), and so does its name in its folder. 1 when
// they did.
int HostFlushFile(const char* lpPath);
// A file of a name nothing has yet, made and opened for writing ("wb"); null when the
// name is taken or it cannot be made. Nothing that was there is opened.
FILE* HostCreateNewFile(const char* lpPath);

// 1 when the file system takes the two names for one: Windows folds the case of every
// letter as its file names do (full-width and Greek letters too, never a byte of a
// double-byte character alone); other hosts tell every byte apart.
int HostSameName(const char* lpA, const char* lpB);

// What a try of HostLockFile found.
enum eHostLock { HOSTLOCK_FAILED = -1, HOSTLOCK_BUSY = 0, HOSTLOCK_TAKEN = 1 };
// Opens (making it when missing) and holds the lock file so that no other open of it can
// hold it until HostUnlockFile(*lpLock). HOSTLOCK_BUSY while another holds it, and when the
// name no longer holds the file opened (its holder removed it meanwhile): a hold is only ever
// taken on the file the name holds.
int HostLockFile(const char* lpPath, intptr_t* lpLock);
void HostUnlockFile(intptr_t hLock);
// Lets the hold go and removes the lock file lpPath so that no other program's hold is taken
// on it by the name meanwhile: removed while still held where the system allows it (POSIX),
// else at once after (Windows, where no other open of it could be made while it was held).
// 1 when the file is gone.
int HostUnlockRemoveFile(intptr_t hLock, const char* lpPath);

// One folder (its parent exists); 1 when made or already there.
int HostMakeFolder(const char* lpPath);
// One folder made by this call: 1 only when nothing had the name before.
int HostMakeNewFolder(const char* lpPath);
// An empty folder; 1 when removed.
int HostRemoveFolder(const char* lpPath);

// The current folder; 0 when it cannot be told.
int HostCurrentFolder(std::string* lpFolder);

struct HOSTENTRY {
  std::string strName;
  bool bFolder;  // a folder of its own, not a link to one
};
// What a folder holds, without "." and ".."; 0 when it cannot be read.
int HostListFolder(const char* lpPath, std::vector<HOSTENTRY>* lpEntries);
