#include <cstdio>
#include <cstring>

#include "common/paths.h"

bool InsertDigitsBeforeExtension(char* lpOut, const char* lpPath, int a, int b) {
  std::snprintf(lpOut, MAX_PATH, "%s", lpPath ? lpPath : "");
  char* dot = std::strrchr(lpOut, '.');
  if (!dot) return false;
  char ext[32];
  std::snprintf(ext, sizeof ext, "%s", dot + 1);
  size_t head = static_cast<size_t>(dot - lpOut);
  std::snprintf(dot, MAX_PATH - head, "_%c%c.%s", '0' + a, '0' + b, ext);
  return true;
}
