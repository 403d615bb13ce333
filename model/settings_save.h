// Writing a data file so that nothing is lost and no failure is taken for
// success: the content is written beside the file and replaces it only once
// complete, a file that could not be read is moved aside before anything takes
// its place, and every failure leaves a line in the report file.
#pragma once

#include <string>

#include "common/paths.h"
#include "common/report.h"

// Finishes a write through lpFresh: when bWritten, lpFresh replaces lpPath;
// otherwise, or when the swap fails, lpFresh is removed. 1 when lpPath holds
// the new content. Both are project paths.
int ReplaceWithFreshFile(const char* lpFresh, const char* lpPath, int bWritten);

// write(host path) creates "<lpPath>.new"; 1 when it was complete and took the
// place of lpPath, which is untouched otherwise.
template <class Write>
int WriteSafely(const char* lpPath, Write write) {
  std::string fresh = std::string(lpPath) + ".new";
  return ReplaceWithFreshFile(fresh.c_str(), lpPath, write(HostPath(fresh.c_str()).c_str()));
}

// 1 when the whole record reached lpPath; the old file is untouched otherwise.
template <class T>
int SaveSafely(T& rec, const char* lpPath) {
  return WriteSafely(lpPath, [&rec](const char* lpHost) { return rec.Save(lpHost); });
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
