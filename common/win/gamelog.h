// Error-log writers of the game that also end the game or tell the user.
#pragma once

#include <windows.h>

#include "common/report.h"

// Appends the line to the report file and the error log and shows it in an error box;
// 0, doing nothing, when the report file cannot be opened.
int ReportErrorBoxF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
