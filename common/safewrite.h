// Writing a data file so that nothing is lost and no failure is taken for
// success: the content is written beside the file and replaces it only once
// complete, a file that could not be read is moved aside before anything takes
// its place, and every failure leaves a line in the report file. Loading with
// the fallback to a default twin and to built-in defaults rests on the same.
#pragma once

#include <string>

#include "common/files.h"
#include "common/report.h"

// write(path) writes the new bytes of lpPath into path, a file in a save's own folder
// (cSaveFolder); 1 when they were complete and took the place of lpPath, which is untouched
// otherwise. Nothing else beside lpPath is made, written over or removed.
template <class Write>
int WriteSafely(const char* lpPath, Write write) {
  cSaveFolder slot;
  if (!slot.Begin(lpPath)) return 0;
  return slot.Finish(write(slot.Fresh().c_str()));
}

// 1 when the whole record reached lpPath; the old file is untouched otherwise.
template <class T>
int SaveSafely(T& rec, const char* lpPath) {
  return WriteSafely(lpPath, [&rec](const char* lpFresh) { return rec.Save(lpFresh); });
}

template <class T>
int SaveAndReport(T& rec, const char* lpPath) {
  if (SaveSafely(rec, lpPath)) return 1;
  ReportF("%s could not be written", lpPath);
  return 0;
}

// Moves a damaged file aside to "<name>.damaged" (or "<name>.damagedN" when
// that name is taken) so that nothing overwrites it; 0 when it could not be moved.
int KeepDamagedFile(const char* lpPath);

// Puts a fallback result in the place of a file that could not be loaded: an
// existing file is moved aside first, and nothing is written when it cannot
// be; save(lpPath) writes, and a failed write is reported. 1 when written.
template <class Save>
int WriteFallback(const char* lpPath, Save save) {
  if (PathExists(lpPath) && !KeepDamagedFile(lpPath)) return 0;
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
// a missing one is replaced silently).
template <class Load, class BuiltIn, class Save>
int LoadWithFallback(const char* lpData, const char* lpDefault, Load load, BuiltIn builtIn, Save save) {
  if (load(lpData)) {
    CleanStoppedSaves(lpData);
    return FALLBACK_NONE;
  }
  if (LoadFreshFile(lpData, load)) return FALLBACK_NONE;
  const int taken = lpDefault && load(lpDefault) ? FALLBACK_DEFAULT : FALLBACK_BUILT_IN;
  if (taken == FALLBACK_BUILT_IN) builtIn();
  if (PathExists(lpData)) ReportFallback(lpData, lpDefault, taken);
  // Written, the fallback would stand for newer bytes than those a save left for the missing
  // file and could not be read now: they stay for the next load instead.
  const std::string left = PathExists(lpData) ? std::string() : NewFileLeft(lpData);
  if (!left.empty()) {
    ReportF("%s is missing and the new file %s a save left for it cannot be read now; the fallback is used and not "
            "written, so that the next load reads it",
            lpData, left.c_str());
    return taken;
  }
  WriteFallback(lpData, save);
  return taken;
}
