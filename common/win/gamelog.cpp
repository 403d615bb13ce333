#include "common/win/gamelog.h"

#include "common/win/mesbox.h"

int ReportErrorBoxF(const char* lpFormat, ...) {
  char buf[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  // Under the report's lock, as every line is: one writer at a time, none while the logs are held.
  if (!ReportF("%s", buf)) return 0;
  WriteErrorLog(buf);
  ErrorMesBoxF("%s", buf);
  return 1;
}
