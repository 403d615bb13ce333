/*
 * Formats each piece into a fixed buffer, then appends it to the line.
 */
#include "editor/core/summaryline.h"

#include <cstdarg>

void cSummaryLine::Add(const char* lpFormat, ...) {
  char buf[PIECE_BYTES];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  m_line += buf;
}
