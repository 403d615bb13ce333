/*
 * Limits trial play to real music numbers and cuts code text to its byte limit.
 */
#include "editor/core/cmdsoundrules.h"

#include "common/sjis.h"

int BgmTrialPlays(int nNumber, int nElements) { return nNumber >= 1 && nNumber < nElements; }

std::string CodeTextCut(const char* lpText) {
  if (!lpText) return std::string();
  const char* p = lpText;
  while (*p) {
    const char* next = SjisNext(p);
    // After 99 bytes a double-byte character would reach 101, so it is dropped whole.
    if (next - lpText > CODE_TEXT_BYTES) break;
    p = next;
  }
  return std::string(lpText, static_cast<size_t>(p - lpText));
}
