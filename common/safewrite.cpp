#include "common/safewrite.h"

int ReplaceWithFreshFile(const char* lpFresh, const char* lpPath, int bWritten) {
  if (bWritten && MoveFileReplacing(lpFresh, lpPath)) return 1;
  RemoveFile(lpFresh);
  return 0;
}

int KeepDamagedFile(const char* lpPath) {
  std::string kept = std::string(lpPath) + ".damaged";
  for (int n = 2; PathExists(kept.c_str()) && n < 100; ++n) kept = std::string(lpPath) + ".damaged" + std::to_string(n);
  if (PathExists(kept.c_str()) || !MoveFileReplacing(lpPath, kept.c_str())) {
    ReportF("damaged file %s could not be moved aside; it is left as it is", lpPath);
    return 0;
  }
  ReportF("damaged file %s is kept as %s", lpPath, kept.c_str());
  return 1;
}

void ReportFallback(const char* lpData, const char* lpDefault, int nTaken) {
  ReportF("%s is damaged; %s is used in its place", lpData,
          nTaken == FALLBACK_DEFAULT ? lpDefault : "the built-in default");
}
