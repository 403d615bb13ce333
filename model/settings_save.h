// Saving a settings file so that nothing is lost and no failure is taken for
// success: the record is written beside the file and replaces it only once
// complete, and every failure leaves a line in the report file.
#pragma once

#include <string>

#include "common/paths.h"
#include "common/report.h"

// Replaces lpPath by lpFresh (host paths taken from project paths); 0 on failure.
int ReplaceWithFreshFile(const char* lpFresh, const char* lpPath);

// 1 when the whole record reached lpPath; the old file is untouched otherwise.
template <class T>
int SaveSafely(T& rec, const char* lpPath) {
  std::string fresh = std::string(lpPath) + ".new";
  return rec.Save(HostPath(fresh.c_str()).c_str()) && ReplaceWithFreshFile(fresh.c_str(), lpPath);
}

template <class T>
int SaveAndReport(T& rec, const char* lpPath) {
  if (SaveSafely(rec, lpPath)) return 1;
  ReportF("%s could not be written", lpPath);
  return 0;
}

// Moves a damaged file aside to "<name>.damaged" (or "<name>.damagedN") so
// that nothing overwrites it; 0 when it could not be moved.
int KeepDamagedSettingsFile(const char* lpPath);
