#include "common/sjis.h"

const char* SjisNext(const char* p) {
  if (*p == '\0') return p;
  if (IsSjisLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
  return p + 1;
}

const char* SjisFindChar(const char* s, char c) {
  if (!s) return nullptr;
  for (const char* p = s; *p; p = SjisNext(p))
    if (*p == c) return p;
  return nullptr;
}

const char* SjisFindLastChar(const char* s, char c) {
  if (!s) return nullptr;
  const char* found = nullptr;
  for (const char* p = s; *p; p = SjisNext(p))
    if (*p == c) found = p;
  return found;
}
