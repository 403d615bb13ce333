// Saving a settings file so that a failure is never taken for success: the
// result is returned and every failure leaves a line in the report file.
#pragma once

#include "common/report.h"

template <class T>
int SaveAndReport(T& rec, const char* lpPath) {
  if (rec.Save(lpPath)) return 1;
  ReportF("%s could not be written", lpPath);
  return 0;
}
