// Files and folders by project path: Shift-JIS text with '\' separators,
// relative to the current folder or under a root (JoinPath). The host form of
// a path is made here and nowhere else, so callers never convert paths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The name the C library opens on this host: unchanged on Windows, '\'
// separators turned into '/' elsewhere (a trail byte 0x5C stays).
std::string HostPath(const char* lpPath);

// lpRelative under lpRoot ("" or null: lpRelative itself); an absolute
// lpRelative stays as it is.
std::string JoinPath(const char* lpRoot, const char* lpRelative);

// 1 when a file or folder of that path exists.
int PathExists(const char* lpPath);
int IsFile(const char* lpPath);
// A final separator is allowed ("data\").
int IsFolder(const char* lpPath);
// 1 when a file of that path exists and is marked read-only: nothing replaces
// or removes it here.
int IsReadOnlyFile(const char* lpPath);

// The folder and any missing parents; 1 when the folder exists afterwards.
int MakeFolder(const char* lpPath);
// Copies a file into a new file it makes; an existing destination is never replaced. 1 when
// copied.
int CopyNewFile(const char* lpFrom, const char* lpTo);
// Copies a folder with everything below it into lpTo (made when missing); files
// already in lpTo are not replaced. 1 when everything was copied.
int CopyFolder(const char* lpFrom, const char* lpTo);
// Moves a file over another in one step, so the target's name holds the old
// file or the new one at every moment; across drives a copy made beside the
// target and put on the disk takes its place. 0 when the source is left where
// it was. The copy is a new file under the first free name of "<lpTo>.copy",
// "<lpTo>.copy2" ... "<lpTo>.copy99": no file beside the target is written over or
// removed.
int MoveFileReplacing(const char* lpFrom, const char* lpTo);
// Moves a file to a name that no file or folder holds: an existing lpTo is never replaced.
// On one drive in one step; across drives a copy made beside the target (named as
// MoveFileReplacing names its own) and put on the disk takes the name. 0 when the source
// is left where it was.
int MoveFileNotReplacing(const char* lpFrom, const char* lpTo);
// lpFrom takes the name lpTo in one step, replacing a file of that name (never a folder,
// nor a file marked read-only). No copy is ever made, so no other file is written: across
// drives, as for any refusal of the system, 0 and lpFrom is left where it was.
int RenameReplacing(const char* lpFrom, const char* lpTo);
// Moves a file aside to the first free name of lpPath + lpSuffix, then lpSuffix
// followed by 2, 3, ... 99; the name taken in kept. 0 when none was free or the
// move failed (the file stays where it was).
int MoveAsideToFreeName(const char* lpPath, const char* lpSuffix, std::string& kept);
// The file's bytes are on the disk, not only in the system's memory, so that a power
// cut from now on leaves it whole. 1 when they are.
int FlushFile(const char* lpPath);
// 1 when the file is gone afterwards because it was removed.
int RemoveFile(const char* lpPath);
// A folder with everything below it; 1 when it is gone afterwards.
int RemoveFolder(const char* lpPath);

// fopen of the path's host form.
FILE* OpenFileAt(const char* lpPath, const char* lpMode);
// Makes a file of a name nothing has yet and opens it for writing in binary: a file or
// folder of that name is never opened, so nothing that was there is written over. Null
// when the name is taken or the file cannot be made.
FILE* CreateNewFileAt(const char* lpPath);

// An exclusive hold on a lock file, the same for every program: while one holds it no
// other can, nor a second hold in the same program. Windows opens the file with no
// sharing; other hosts lock it. The file is made when missing and stays when the hold
// ends; a program that ends releases its hold with it.
class cFileLock {
 public:
  enum eTake { FAILED = -1, BUSY = 0, TAKEN = 1 };
  cFileLock() = default;
  cFileLock(const cFileLock&) = delete;
  cFileLock& operator=(const cFileLock&) = delete;
  ~cFileLock() { Release(); }
  // One try: TAKEN; BUSY while another holds it; FAILED when the file cannot be made or
  // opened at all (a missing folder, a folder of that name).
  int Take(const char* lpPath);
  // Tries again until it is taken, fails, or nMs have passed since the first try.
  int TakeWithin(const char* lpPath, int nMs);
  void Release();
  bool Held() const { return m_bHeld; }

 private:
  intptr_t m_hLock = 0;
  bool m_bHeld = false;
};

// Test hook, asked before each step that changes a file: "replace" (a file
// takes another's name), "move" (a file takes a name no file holds), "copy" (a
// file's bytes are written anew), "create" (a new file is made to be written), "flush" (a
// file's bytes are put on the disk), "remove", and before each try of a lock, "lock" (a
// refusal stands for another program's hold);
// lpHostPath is the file the step changes. A nonzero answer fails the step as
// the system would. Returns the hook it replaces; null: every step goes ahead.
typedef int (*FileStepFault)(const char* lpStep, const char* lpHostPath);
FileStepFault SetFileStepFault(FileStepFault fn);
