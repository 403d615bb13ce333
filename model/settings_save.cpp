/*
 * Finishes a save by renaming the newly written file over the old one, and moves a damaged file
 * aside under a free name.
 */
#include "model/settings_save.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int ReplaceWithFreshFile(const char* lpFresh, const char* lpPath, int bWritten) {
  std::error_code ec;
  if (bWritten) {
    std::filesystem::rename(HostPath(lpFresh), HostPath(lpPath), ec);
    if (!ec) return 1;
  }
  std::filesystem::remove(HostPath(lpFresh), ec);
  return 0;
}

int KeepDamagedFile(const char* lpPath) {
  std::string kept = std::string(lpPath) + ".damaged";
  // Tries .damaged, then .damaged2 to .damaged99; if all exist, the check below refuses rather
  // than overwrite one.
  for (int n = 2; PathExists(kept.c_str()) && n < 100; ++n) kept = std::string(lpPath) + ".damaged" + std::to_string(n);
  if (PathExists(kept.c_str()) || std::rename(HostPath(lpPath).c_str(), HostPath(kept.c_str()).c_str()) != 0) {
    ReportF("damaged file %s could not be moved aside; it is left as it is", lpPath);
    return 0;
  }
  ReportF("damaged file %s is kept as %s", lpPath, kept.c_str());
  return 1;
}
