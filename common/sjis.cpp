/*
 * Walks Shift-JIS text character by character from its start, because a byte looked at alone may
 * be the second half of a pair.
 */
#include "common/sjis.h"

#include <cstring>

const char* SjisNext(const char* p) {
  if (*p == '\0') return p;
  // A lead byte right before the NUL counts as one byte, so the step cannot jump over the
  // terminator.
  if (IsSjisLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
  return p + 1;
}

const char* SjisFindLastChar(const char* s, char c) {
  if (!s) return nullptr;
  const char* found = nullptr;
  for (const char* p = s; *p; p = SjisNext(p))
    if (*p == c) found = p;
  return found;
}

int SjisFindLast(const char* s, const char* lpText, int nLastStart) {
  if (!s || !lpText || !*lpText) return -1;
  size_t nText = std::strlen(lpText), nRest = std::strlen(s);
  int nFound = -1;
  for (const char* p = s; *p && p - s <= nLastStart && nRest >= nText; p = SjisNext(p)) {
    // nRest holds the bytes left from p, so the loop condition keeps this compare from reading
    // past the NUL.
    if (std::memcmp(p, lpText, nText) == 0) nFound = static_cast<int>(p - s);
    nRest -= static_cast<size_t>(SjisNext(p) - p);
  }
  return nFound;
}

int IsDbcsPair(const char* p) {
  unsigned char lead = static_cast<unsigned char>(p[0]), trail = static_cast<unsigned char>(p[1]);
  return IsSjisLeadByte(lead) && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC));
}

int CountTextChars(const char* lpText) {
  int n = 0;
  for (const char* p = lpText; *p;) {
    if (IsDbcsPair(p)) {
      ++n;
      p += 2;
    } else {
      if (*p != '\n') ++n;
      ++p;
    }
  }
  return n;
}

size_t SjisWholePrefix(const char* s, size_t nMaxBytes) {
  if (!s) return 0;
  const char* p = s;
  while (*p) {
    const char* next = SjisNext(p);
    // With "A" followed by a pair and a limit of 2, the pair would end at 3, so the result is 1.
    if (static_cast<size_t>(next - s) > nMaxBytes) break;
    p = next;
  }
  return static_cast<size_t>(p - s);
}
