#include "common/safewrite.h"

void ReportFreshFileTaken(const char* lpData, const char* lpFresh, int bMoved) {
  if (bMoved) ReportF("%s was missing; the complete %s took its place", lpData, lpFresh);
  else ReportF("%s is missing; the complete %s is read in its place and left where it is", lpData, lpFresh);
}

int KeepDamagedFile(const char* lpPath) {
  std::string kept;
  if (!MoveAsideToFreeName(lpPath, ".damaged", kept)) {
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
