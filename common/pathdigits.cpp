/*
 * Copies a path and rewrites its end, from the last dot on.
 */
#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "common/report.h"

bool InsertDigitsBeforeExtension(char* lpOut, const char* lpPath, int a, int b) {
  FormatBounded(lpOut, MAX_PATH, "%s", lpPath ? lpPath : "");
  char* dot = std::strrchr(lpOut, '.');
  if (!dot) return false;
  char ext[32];
  // Saved first, because the write below starts on the dot and overwrites the extension.
  FormatBounded(ext, sizeof ext, "%s", dot + 1);
  size_t head = static_cast<size_t>(dot - lpOut);
  FormatBounded(dot, MAX_PATH - head, "_%c%c.%s", '0' + a, '0' + b, ext);
  return true;
}
