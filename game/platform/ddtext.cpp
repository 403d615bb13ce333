// Bounded copies of Shift-JIS text: a text that does not fit is cut before the
// character that would not fit, never inside it.
#include <cstring>
#include <vector>

#include "common/sjis.h"
#include "game/platform/ddlayer.h"

int DDCopyText(char* lpDest, int nSize, const char* lpSrc) {
  if (nSize <= 0) return 0;
  int n = 0;
  for (const char* p = lpSrc ? lpSrc : ""; *p;) {
    const char* q = SjisNext(p);
    const int nChar = static_cast<int>(q - p);
    if (n + nChar > nSize - 1) break;
    std::memcpy(lpDest + n, p, nChar);
    n += nChar;
    p = q;
  }
  lpDest[n] = '\0';
  return n;
}

int DDCopyWideText(char* lpDest, int nSize, const wchar_t* lpSrc) {
  if (nSize <= 0) return 0;
  lpDest[0] = '\0';
  const int nNeeded = WideCharToMultiByte(CP_ACP, 0, lpSrc, -1, nullptr, 0, nullptr, nullptr);
  if (nNeeded <= 0) return 0;
  std::vector<char> all(static_cast<size_t>(nNeeded));
  if (WideCharToMultiByte(CP_ACP, 0, lpSrc, -1, all.data(), nNeeded, nullptr, nullptr) <= 0) return 0;
  return DDCopyText(lpDest, nSize, all.data());
}
