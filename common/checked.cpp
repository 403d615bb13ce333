/*
 * Writes one bounded line to the error log and the report before closing the main window.
 */
#include "common/checked.h"

#include "common/report.h"

void ReportIndexError(char cKind, int nIndex, int nSize, int nElemSize, int nWay) {
  char text[REPORT_LINE_SIZE];
  FormatBounded(text, sizeof text, "err %c[%d] ( %d , %d )", cKind, nIndex, nSize, nElemSize);
  WriteErrorLog(text);
  ReportF("%s", text);
  CloseMainWindow(nWay);
}
