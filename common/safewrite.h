// Writing a data file so that nothing is lost and no failure is taken for
// success: the content is written beside the file and replaces it only once
// complete, a file that could not be read is moved aside before anything takes
// its place, and every failure leaves a line in the report file. Loading with
// the fallback to a default twin and to built-in defaults rests on the same.
#pragma once

#include <cstdint>
#include <string>

#include "common/files.h"
#include "common/report.h"

// Moves a damaged file aside to "<name>.damaged" (or "<name>.damagedN" when
// that name is taken) so that nothing overwrites it; 0 when it could not be moved.
// lpKept gets the name it was moved to.
int KeepDamagedFile(const char* lpPath, std::string* lpKept = nullptr);

// What a load left known of a file it did not take as it was, for the rest of the
// session: FILE_NOT_READ when the file is there but could not be opened (another program
// held it for a moment) or a newer build wrote it (it may be whole for that build),
// FILE_DAMAGED when it was read and is not whole. No write puts anything over a file not
// read; a damaged one is kept aside (KeepDamagedFile) before its place is taken. A load that
// reads the file whole, or a write put in place, ends the mark.
enum eFileMark { FILE_MARK_NONE = 0, FILE_NOT_READ = 1, FILE_DAMAGED = 2 };
// 1 when a data file's bytes begin with a data version above nNewestVersion that a build can
// have written: three digits at most, as a stage file's name carries it. Any other head is
// damage. Told from the bytes a load read, not from another look at the file.
int IsNewerData(const std::string& bytes, uint32_t nNewestVersion);
// After a load of lpPath failed: the mark it leaves (none for a missing file), with a
// report line for a file not read. nNewestVersion: the newest data version the load reads
// (0: the file is no data file).
int NoteLoadFailed(const char* lpPath, uint32_t nNewestVersion = 0);
void NoteLoaded(const char* lpPath);
int FileMarkOf(const char* lpPath);

// Why a file is written: asked for, or as a by-product of another save (the common palette
// with every stage save, the editor's configuration), which is skipped while not read.
enum eWriteAsk { WRITE_ASKED = 0, WRITE_BY_PRODUCT = 1 };
// The report line of a write of a file not read: 1 for a by-product skipped, 0 refused.
int WriteOfFileNotRead(const char* lpPath, int nAsk);
// Before a write takes the place of lpPath: a damaged file there (marked, or bDamaged) is
// moved aside; 0 when it could not be, and nothing may be written.
int KeepIfDamaged(const char* lpPath, int bDamaged = 0);

// write(path) writes the new bytes of lpPath into path, a file in a save's own folder
// (cSaveFolder); 1 when they were complete and took the place of lpPath, which is untouched
// otherwise. Nothing else beside lpPath is made, written over or removed, but a damaged
// lpPath kept aside; nothing at all over a file not read (see eFileMark).
template <class Write>
int WriteSafely(const char* lpPath, Write write, int nAsk = WRITE_ASKED) {
  if (FileMarkOf(lpPath) == FILE_NOT_READ) return WriteOfFileNotRead(lpPath, nAsk);
  cSaveFolder slot;
  if (!slot.Begin(lpPath)) return 0;
  const int written = write(slot.Fresh().c_str());
  if (written && !KeepIfDamaged(lpPath)) return slot.Finish(0);
  if (!slot.Finish(written)) return 0;
  NoteLoaded(lpPath);
  return 1;
}

// 1 when the whole record reached lpPath; the old file is untouched otherwise.
template <class T>
int SaveSafely(T& rec, const char* lpPath, int nAsk = WRITE_ASKED) {
  return WriteSafely(lpPath, [&rec](const char* lpFresh) { return rec.Save(lpFresh); }, nAsk);
}

template <class T>
int SaveAndReport(T& rec, const char* lpPath) {
  if (SaveSafely(rec, lpPath)) return 1;
  ReportF("%s could not be written", lpPath);
  return 0;
}

// Puts a fallback result in the place of a file that could not be loaded: an
// existing file is moved aside first, and nothing is written when it cannot
// be; save(lpPath) writes, and a failed write is reported. 1 when written.
template <class Save>
int WriteFallback(const char* lpPath, Save save) {
  if (!KeepIfDamaged(lpPath, 1)) return 0;
  if (save(lpPath)) return 1;
  ReportF("%s could not be written", lpPath);
  return 0;
}

// What LoadWithFallback took.
enum eFallback { FALLBACK_NONE = 0, FALLBACK_DEFAULT = 1, FALLBACK_BUILT_IN = 2 };

// Writes the report line of a fallback taken in place of a damaged file.
void ReportFallback(const char* lpData, const char* lpDefault, int nTaken);
// Writes the report line of a fresh file read in place of a missing one.
void ReportFreshFileTaken(const char* lpData, const char* lpFresh, int bMoved);

// A missing data file whose complete new file a stopped save left (see cSaveFolder::Finish):
// when load(fresh) reads it whole, it takes the file's name. What killed saves of lpData
// left is removed either way, but a new file read and not moved, or one that cannot be opened
// now (another program holds it for a moment), stays. 1 when one was read.
template <class Load>
int LoadFreshFile(const char* lpData, Load load) {
  int taken = 0;
  ForEachStoppedSave(lpData, [&](const std::string& fresh) {
    if (taken || PathExists(lpData)) return 0;
    if (!load(fresh.c_str())) return IsFileUnreadableNow(fresh.c_str());
    taken = 1;
    const int moved = RenameNew(fresh.c_str(), lpData);
    ReportFreshFileTaken(lpData, fresh.c_str(), moved);
    return moved ? 0 : 1;
  });
  return taken;
}

// load(path) reads one file and returns 1 only when it read whole; builtIn()
// puts the built-in defaults in place; save(path) writes. The data file is
// read (when it is missing, the fresh file a save left, see LoadFreshFile);
// failing that its default twin (lpDefault, may be null), failing that the
// built-in defaults are taken, and the result is written over the data file
// at once (a damaged one kept aside, with one report line naming the fallback;
// a missing one is replaced silently). One there and not read now, or of a data version
// above nNewestVersion (a newer build's), is marked and left as it is (see eFileMark).
template <class Load, class BuiltIn, class Save>
int LoadWithFallback(const char* lpData, const char* lpDefault, Load load, BuiltIn builtIn, Save save,
                     uint32_t nNewestVersion = 0) {
  if (load(lpData)) {
    CleanStoppedSaves(lpData);
    NoteLoaded(lpData);
    return FALLBACK_NONE;
  }
  if (LoadFreshFile(lpData, load)) {
    NoteLoaded(lpData);
    return FALLBACK_NONE;
  }
  const int mark = NoteLoadFailed(lpData, nNewestVersion);
  const int taken = lpDefault && load(lpDefault) ? FALLBACK_DEFAULT : FALLBACK_BUILT_IN;
  if (taken == FALLBACK_BUILT_IN) builtIn();
  if (mark == FILE_NOT_READ) {
    ReportF("%s is used in place of %s and not written over it", taken == FALLBACK_DEFAULT ? lpDefault : "the built-in default",
            lpData);
    return taken;
  }
  if (mark == FILE_DAMAGED) ReportFallback(lpData, lpDefault, taken);
  // Written, the fallback would stand for newer bytes than those a save left for the missing
  // file and could not be read now: they stay for the next load instead.
  const std::string left = mark == FILE_MARK_NONE ? NewFileLeft(lpData) : std::string();
  if (!left.empty()) {
    ReportF("%s is missing and the new file %s a save left for it cannot be read now; the fallback is used and not "
            "written, so that the next load reads it",
            lpData, left.c_str());
    return taken;
  }
  WriteFallback(lpData, save);
  return taken;
}
