/*
 * Walks the system's search over one folder and adds the matches to the caller's vector, keeping
 * what it already holds.
 */
#include "common/win/filelist.h"

#include <windows.h>

#include <cstdio>

int ListFiles(std::vector<std::string>& out, const char* lpFolder, const char* lpExt) {
  char pattern[MAX_PATH];
  int n = std::snprintf(pattern, sizeof pattern, "%s\\*.%s", lpFolder, lpExt);
  // A pattern cut short would match other files.
  if (n < 0 || n >= static_cast<int>(sizeof pattern)) return 0;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern, &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do {
    out.push_back(std::string(lpFolder) + "\\" + fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return 1;
}
