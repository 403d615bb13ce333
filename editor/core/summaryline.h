// The line a command or condition summary builds: printf-style pieces appended
// one after another. A piece longer than a list row could show is cut, at a
// whole (Shift-JIS) character, so that a long message, code text or name never
// ends a row in half a character.
#pragma once

#include <string>

#include "common/report.h"

class cSummaryLine {
 public:
  enum { PIECE_BYTES = 512 };  // the longest piece, with its NUL

  void Add(const char* lpFormat, ...) KORVANE_PRINTF(2, 3);
  void AddText(const char* lpText) { m_line += lpText; }
  const std::string& Line() const { return m_line; }

 private:
  std::string m_line;
};
