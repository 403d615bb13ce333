/*
 * Cuts text by whole characters: with 3 bytes allowed, two double-byte characters keep only the
 * first; null gives empty text.
 */
#include "editor/core/cmdtext.h"

#include "common/sjis.h"

cString CutTextBytes(const char* lpText, int nMaxBytes) {
  const char* start = lpText ? lpText : "";
  const char* p = start;
  while (*p) {
    const char* next = IsDbcsPair(p) ? p + 2 : p + 1;
    if (next - start > nMaxBytes) break;
    p = next;
  }
  cString out;
  out.SetBytes(start, static_cast<size_t>(p - start));
  return out;
}
