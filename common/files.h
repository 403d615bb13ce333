// Files and folders by project path: Shift-JIS text with '\' separators,
// relative to the current folder or under a root (JoinPath). The host form of
// a path is made here and nowhere else, so callers never convert paths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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
// Copies a file to a name nothing has: the bytes go to a save's own folder beside lpTo
// (see cSaveFolder), are put on the disk and then take the name in one step, so a copy cut
// short is never found under lpTo. An existing destination is never replaced. 1 when copied.
int CopyNewFile(const char* lpFrom, const char* lpTo);
// Copies a folder with everything below it into lpTo (made when missing), each file as
// CopyNewFile copies it; files already in lpTo are not replaced. 1 when everything was copied.
int CopyFolder(const char* lpFrom, const char* lpTo);
// What a move came to. MOVE_SOURCE_LEFT: the system refused the move because the two names
// are on different drives, a copy took the target's name, and the source could not be
// removed after it: both are there (a report line names the source).
enum eMoved { MOVE_FAILED = 0, MOVE_DONE = 1, MOVE_SOURCE_LEFT = 2 };
// Moves a file over another in one step, so the target's name holds the old
// file or the new one at every moment; where the system refuses that because the two are on
// different drives, a copy made in a save's own folder beside the target (see cSaveFolder) and
// put on the disk takes its place. Any other refusal (a target held or marked read-only, ...)
// is MOVE_FAILED with no copy made, as is a copy that failed: the target is as it was. No file
// beside the target is written over or removed.
int MoveFileReplacing(const char* lpFrom, const char* lpTo);
// Moves a file to a name that no file or folder holds: an existing lpTo is never replaced.
// On one drive in one step; across drives a copy made as MoveFileReplacing makes its own takes
// the name. MOVE_FAILED when the name is still free.
int MoveFileNotReplacing(const char* lpFrom, const char* lpTo);
// lpFrom takes the name lpTo in one step, replacing a file of that name (never a folder,
// nor a file marked read-only). No copy is ever made, so no other file is written: across
// drives, as for any refusal of the system, 0 and lpFrom is left where it was.
int RenameReplacing(const char* lpFrom, const char* lpTo);
// lpFrom takes the name lpTo in one step when nothing has that name: a taken name is
// refused by the system itself, never checked first. No copy is ever made. 1 when moved.
int RenameNew(const char* lpFrom, const char* lpTo);
// Moves a file aside to the first name of lpPath + lpSuffix, then lpSuffix followed by 2,
// 3, ... 99, that it can take while nothing has it (RenameNew); the name taken in kept. 0
// when none could be taken (the file stays where it was).
int MoveAsideToFreeName(const char* lpPath, const char* lpSuffix, std::string& kept);
// The file's bytes are on the disk, not only in the system's memory, so that a power
// cut from now on leaves it whole. 1 when they are.
int FlushFile(const char* lpPath);
// 1 when the file is gone afterwards because it was removed.
int RemoveFile(const char* lpPath);
// A folder with everything below it; 1 when it is gone afterwards.
int RemoveFolder(const char* lpPath);

// Makes a folder that nothing had: 1 only when this call made it, so a folder that was
// there already (anyone's) is never taken for one's own.
int MakeNewFolder(const char* lpPath);

// fopen of the path's host form.
FILE* OpenFileAt(const char* lpPath, const char* lpMode);
// Makes a file of a name nothing has yet and opens it for writing in binary: a file or
// folder of that name is never opened, so nothing that was there is written over. Null
// when the name is taken or the file cannot be made.
FILE* CreateNewFileAt(const char* lpPath);

// Tries until bDone says it is done or nMs have gone, a moment between tries: the one wait
// for a file another program holds for a moment. Whether the last try was done.
bool RetryWithin(int nMs, const std::function<bool()>& bDone);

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
  // Lets the hold go and removes the lock file lpPath (the one taken) with it, so that no
  // other hold is ever taken, by its name, on the file while it goes. 1 when it is gone.
  int ReleaseRemoving(const char* lpPath);
  bool Held() const { return m_bHeld; }

 private:
  intptr_t m_hLock = 0;
  bool m_bHeld = false;
};

// The one way a file's new bytes are written. A save of "<dir>\<name>" makes a folder of
// its own beside it, "<name>.saving" (".saving2" to ".saving4" while other saves of the same
// file hold those), holds it by its lock file "hold" for as long as the save lasts, writes
// the new bytes to "<name>" in it, puts them on the disk and moves them over the file in one
// step; then the folder goes. Nothing else beside the file is made, written over or
// removed. A save that was killed leaves only its folder, which the next save or load of
// the file removes (CleanStoppedSaves); a folder held by a save under way is left alone,
// and so is one that holds anything a save does not make (not a save's). A new file that
// could not take the place of a missing file is all there is of the data: its folder is
// marked "kept" (in place of the hold, written last) and stays for the next load, until a
// later save puts newer bytes in the file or keeps newer ones itself.
class cSaveFolder {
 public:
  cSaveFolder() = default;
  cSaveFolder(const cSaveFolder&) = delete;
  cSaveFolder& operator=(const cSaveFolder&) = delete;
  // A slot not finished (a throw, as a crash ends a save) lets its hold go and leaves its
  // folder to the next save or load.
  ~cSaveFolder() = default;
  // Removes what stopped saves of lpPath left (not what a save kept), then makes and holds a
  // folder of its own. 0, with a report line saying why, when none could be made.
  int Begin(const char* lpPath);
  // As Begin, in the first of the folders only, so that saves begun this way follow one
  // another: while another save under way holds it, this one waits for it, up to nMs. 0, with
  // a report line, when it is still held then or cannot be made (not a save's).
  int BeginInTurn(const char* lpPath, int nMs);
  // The new file to write: "<folder>\<name>", not there yet.
  const std::string& Fresh() const { return m_strFresh; }
  // When bWritten, the new file is put on the disk and takes the file's name in one step
  // (replacing a file of that name, or only when nothing has it: bReplace 0). A new file that
  // could not take the name of a missing file is kept, as above; otherwise the folder goes
  // whole. 1 when the file holds the new bytes.
  int Finish(int bWritten, int bReplace = 1);

 private:
  int Keep();
  std::string m_strPath, m_strFolder, m_strFresh;
  cFileLock m_hold;
};

// The folders saves of lpPath work in, in the order a save tries them.
std::vector<std::string> SaveFoldersOf(const char* lpPath);
// Each folder a stopped save of lpPath left (held by no save, holding only what a save
// makes): while it is held, keep(fresh) is asked about its new file when there is one (a
// path), and unless it answers 1 the folder of a killed save is removed; one a save kept
// goes once its new file is gone (taken by the load), or when it answers 0 while lpPath is
// still missing (the load read it and it is not whole, or took newer bytes). 1 when none is
// left afterwards.
int ForEachStoppedSave(const char* lpPath, const std::function<int(const std::string&)>& keep);
// What stopped saves of lpPath left goes (not what a save kept).
int CleanStoppedSaves(const char* lpPath);
// The new file a stopped save of lpPath left (the newest kept first), "" when none is left.
std::string NewFileLeft(const char* lpPath);
// 1 when a file of that path is there but cannot be opened for reading now.
int IsFileUnreadableNow(const char* lpPath);

// Test hook, asked before each step that changes a file: "replace" (a file
// takes another's name), "move" (a file takes a name no file holds), "copy" (a
// file's bytes are written anew; "copying" after each part of them), "create" (a new file
// is made to be written, or a new folder made), "flush" (a
// file's bytes are put on the disk), "remove", and before each try of a lock, "lock" (a
// refusal stands for another program's hold); and before a file is opened for reading,
// "read" (a refusal stands for another program holding it for a moment);
// lpHostPath is the file the step changes or reads. A nonzero answer fails the step as
// the system would; to a move ("replace", "move") FILESTEP_OTHER_DRIVE is the refusal of one
// across drives, any other the refusal of a move on one drive (a target held, ...). Returns the
// hook it replaces; null: every step goes ahead.
enum { FILESTEP_OTHER_DRIVE = 2 };
typedef int (*FileStepFault)(const char* lpStep, const char* lpHostPath);
FileStepFault SetFileStepFault(FileStepFault fn);
// Test hook, told after each move (a replace or a move to a free name) that its new name was
// put on the disk (bSettled 1) or could not be (0); lpHostPath is the name. Returns the hook
// it replaces.
typedef void (*NameSettled)(const char* lpHostPath, int bSettled);
NameSettled SetNameSettledHook(NameSettled fn);
