#include "editor/core/summaryline.h"

#include <cstdarg>
#include <cstdio>

void cSummaryLine::Add(const char* lpFormat, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, lpFormat);
  std::vsnprintf(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  m_line += buf;
}
