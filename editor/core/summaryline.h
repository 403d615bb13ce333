// A summary row of a command or condition list as it is built: formatted pieces
// appended in turn.
#pragma once

#include <string>

#include "common/report.h"

class cSummaryLine {
 public:
  // One printf-style piece; a piece longer than 511 bytes is cut.
  void Add(const char* lpFormat, ...) KORVANE_PRINTF(2, 3);
  void AddText(const char* lpText) { m_line += lpText; }
  const std::string& Line() const { return m_line; }

 private:
  std::string m_line;
};
