// Report log and error log: plain-text files in the working folder, opened,
// appended to and closed on every call.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#define KORVANE_PRINTF(f, a) __attribute__((format(printf, f, a)))

// Buffer sizes of the formatted texts; longer texts are cut.
enum { REPORT_LINE_SIZE = 1024 };

int InitReport(const char* lpPath);
const char* GetReportPath();
int ReportF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
int ReportAndErrorLogF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// Lines of several parts written through the report's lock, as ReportF's are: write
// appends to the open report; 0 when there is none.
int AppendToReport(void (*write)(FILE* fp));

void InitErrorLog(int bEnabled, const char* lpPath);
int IsErrorLogEnabled();
void WriteErrorLog(const char* lpText);
void ErrorLogF(const char* lpFormat, ...) KORVANE_PRINTF(1, 2);
// The game's name for WriteErrorLog.
void ErrorLogLine(const char* lpText);

// Test-only: called while a line is being written, the log's lock held.
void SetLogWriteHook(void (*lpfnHook)());

// vsnprintf that always terminates and cuts what does not fit at a whole
// (Shift-JIS) character; the length of the text in lpBuf.
int FormatBounded(char* lpBuf, int nSize, const char* lpFormat, ...) KORVANE_PRINTF(3, 4);
int FormatBoundedV(char* lpBuf, int nSize, const char* lpFormat, va_list ap) KORVANE_PRINTF(3, 0);
// Copies lpText whole into lpBuf of nSize bytes (the two may overlap). A text that does not
// fit is never cut, as a cut file name names another file: lpBuf is left empty and 0 is
// returned.
int CopyWhole(char* lpBuf, size_t nSize, const char* lpText);
