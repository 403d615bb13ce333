/*
 * Walks the sixteen length-prefixed entries of a raw string-table block, checking each against the
 * bytes left before reading it, and copies out the wanted one.
 */
#include "editor/core/stringresource.h"

int LoadStringResource(const void* lpBlock, size_t nSize, int nString, std::u16string& text) {
  text.clear();
  if (!lpBlock || nString < 0) return 0;
  const unsigned char* p = static_cast<const unsigned char*>(lpBlock);
  size_t at = 0;
  // String 1 is entry 1 of block 1; string 16 is entry 0 of block 2.
  const int wanted = nString % 16;
  for (int i = 0; i < 16; ++i) {
    if (at > nSize || nSize - at < 2) return 0;
    const size_t len = static_cast<size_t>(p[at] | (p[at + 1] << 8));
    at += 2;
    if (len > (nSize - at) / 2) return 0;
    if (i == wanted) {
      if (len == 0) return 0;
      text.reserve(len);
      for (size_t k = 0; k < len; ++k) text.push_back(static_cast<char16_t>(p[at + 2 * k] | (p[at + 2 * k + 1] << 8)));
      return 1;
    }
    at += 2 * len;
  }
  return 0;
}
