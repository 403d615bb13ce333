// Writing a data file so that nothing is lost and no failure is taken for
// success: the content is written beside the file and replaces it only once
// complete, a file that could not be read is moved aside before anything takes
// its place, and every failure leaves a line in the report file. Loading with
// the fallback to a default twin and to built-in defaults rests on the same.
#pragma once

#include <string>

#include "common/files.h"
#include "common/report.h"

// The file a safe write of lpPath writes first: "<lpPath>.new".
std::string FreshFileOf(const char* lpPath);

// Finishes a write through lpFresh: when bWritten, lpFresh is put on the disk and
// then replaces lpPath.
// An incomplete lpFresh is removed, and so is one that could not take the place
// of an existing lpPath; one beside a missing lpPath is all there is of the
// data, so it stays for the next load. 1 when lpPath holds the new content.
int ReplaceWithFreshFile(const char* lpFresh, const char* lpPath, int bWritten);

// write(path) creates FreshFileOf(lpPath); 1 when it was complete and took the
// place of lpPath, which is untouched otherwise.
template <class Write>
int WriteSafely(const char* lpPath, Write write) {
  const std::string fresh = FreshFileOf(lpPath);
  return ReplaceWithFreshFile(fresh.c_str(), lpPath, write(fresh.c_str()));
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

// A missing data file whose complete fresh file a save left beside it: when
// load(fresh) reads it whole, it is moved into place. 1 when it was read.
template <class Load>
int LoadFreshFile(const char* lpData, Load load) {
  const std::string fresh = FreshFileOf(lpData);
  if (PathExists(lpData) || !IsFile(fresh.c_str()) || !load(fresh.c_str())) return 0;
  ReportFreshFileTaken(lpData, fresh.c_str(), MoveFileReplacing(fresh.c_str(), lpData));
  return 1;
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
  if (load(lpData) || LoadFreshFile(lpData, load)) return FALLBACK_NONE;
  const int taken = lpDefault && load(lpDefault) ? FALLBACK_DEFAULT : FALLBACK_BUILT_IN;
  if (taken == FALLBACK_BUILT_IN) builtIn();
  if (PathExists(lpData)) ReportFallback(lpData, lpDefault, taken);
  WriteFallback(lpData, save);
  return taken;
}
