#include "common/win/gamelog.h"

#include <cstdio>

#include "common/win/mesbox.h"

int ReportErrorBoxF(const char* lpFormat, ...) {
  char buf[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  FILE* fp = std::fopen(GetReportPath(), "rt+");
  if (!fp) return 0;
  std::fseek(fp, 0, SEEK_END);
  std::fputs(buf, fp);
  std::fputs("\n", fp);
  std::fclose(fp);
  WriteErrorLog(buf);
  ErrorMesBoxF("%s", buf);
  return 1;
}
