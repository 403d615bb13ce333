/*
 * Appends lines to two text files, a report and an error log, each with its own lock and path. A
 * report line needs an earlier successful InitReport, and an error log line needs InitErrorLog
 * with a nonzero flag. Formatted text for the error log first passes through FormatBoundedV, which
 * cuts it to a fixed buffer, while ReportF prints straight to the file.
 */
#include "common/report.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "common/sjis.h"

namespace {
// Several threads write lines; each open, append and close is one step.
std::mutex g_reportLock, g_errorLogLock;
char g_szReportPath[260] = "";
std::atomic<void (*)()> g_lpfnWriteHook{nullptr};

void WriteHook() {
  if (void (*fn)() = g_lpfnWriteHook.load()) fn();
}

struct ErrorLogState {
  // Atomic because IsErrorLogEnabled and ErrorLogF read it without the lock; the other fields are
  // used only under g_errorLogLock.
  std::atomic<int> bEnabled{0};
  int bStarted = 0;
  char szPath[260] = "";
} g_errorLog;

void CopyPath(char* dst, const char* src) {
  FormatBounded(dst, 260, "%s", src ? src : "");
}

}  // namespace

int FormatBoundedV(char* lpBuf, int nSize, const char* lpFormat, va_list ap) {
  if (nSize <= 0) return 0;
  int n = std::vsnprintf(lpBuf, static_cast<size_t>(nSize), lpFormat, ap);
  lpBuf[nSize - 1] = '\0';
  if (n < 0) {
    lpBuf[0] = '\0';
    return 0;
  }
  if (n < nSize) return n;
  // A cut between the two bytes of a character takes its first byte too.
  const char* last = lpBuf;
  // Walks from the start because a trail byte can have a lead byte's value, so the last byte alone
  // does not tell. With nSize 4, "ab" plus a two-byte character leaves "ab" and a lead byte: last
  // stops at index 2 and 2 is returned.
  for (const char* p = lpBuf; *p; p = SjisNext(p)) last = p;
  if (last[0] != '\0' && last[1] == '\0' && IsSjisLeadByte(static_cast<unsigned char>(last[0]))) {
    lpBuf[last - lpBuf] = '\0';
    return static_cast<int>(last - lpBuf);
  }
  return nSize - 1;
}

int FormatBounded(char* lpBuf, int nSize, const char* lpFormat, ...) {
  va_list ap;
  va_start(ap, lpFormat);
  int n = FormatBoundedV(lpBuf, nSize, lpFormat, ap);
  va_end(ap);
  return n;
}

int CopyWhole(char* lpBuf, size_t nSize, const char* lpText) {
  if (nSize == 0) return 0;
  const size_t n = std::strlen(lpText);
  // The terminator needs a byte too: 8 bytes hold at most 7 characters.
  if (n >= nSize) {
    lpBuf[0] = '\0';
    return 0;
  }
  std::memmove(lpBuf, lpText, n + 1);
  return 1;
}

int InitReport(const char* lpPath) {
  std::lock_guard<std::mutex> lock(g_reportLock);
  FILE* fp = std::fopen(lpPath ? lpPath : "", "wt");
  if (!fp) return 0;
  std::fclose(fp);
  // Stored only after the file opened, so a failed call keeps the earlier report path.
  CopyPath(g_szReportPath, lpPath);
  return 1;
}

const char* GetReportPath() { return g_szReportPath; }

namespace {
// Every write to the report: under its lock, appended, one writer at a time.
template <class WRITE>
int AppendLocked(WRITE&& write) {
  std::lock_guard<std::mutex> lock(g_reportLock);
  if (g_szReportPath[0] == '\0') return 0;
  // This mode does not create a file: once the report is deleted, appends return 0 until
  // InitReport runs again.
  FILE* fp = std::fopen(g_szReportPath, "rt+");
  if (!fp) return 0;
  std::fseek(fp, 0, SEEK_END);
  write(fp);
  std::fclose(fp);
  return 1;
}
}  // namespace

int ReportF(const char* lpFormat, ...) {
  va_list ap;
  va_start(ap, lpFormat);
  const int nWritten = AppendLocked([&](FILE* fp) {
    std::vfprintf(fp, lpFormat, ap);
    // Runs with the lock held and the line half written; a hook that reports here would block on
    // its own lock.
    WriteHook();
    std::fputs("\n", fp);
  });
  va_end(ap);
  return nWritten;
}

int AppendToReport(void (*write)(FILE* fp)) { return AppendLocked(write); }

int ReportAndErrorLogF(const char* lpFormat, ...) {
  char buf[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  // Passed through "%s" so that percent signs in the finished text are not read as formats.
  if (!ReportF("%s", buf)) return 0;
  WriteErrorLog(buf);
  return 1;
}

void InitErrorLog(int bEnabled, const char* lpPath) {
  std::lock_guard<std::mutex> lock(g_errorLogLock);
  g_errorLog.bEnabled = bEnabled;
  g_errorLog.bStarted = 0;  // the first write to a newly set log empties it
  CopyPath(g_errorLog.szPath, lpPath);
}

int IsErrorLogEnabled() { return g_errorLog.bEnabled; }

void WriteErrorLog(const char* lpText) {
  std::lock_guard<std::mutex> lock(g_errorLogLock);
  if (!g_errorLog.bEnabled) return;
  FILE* fp;
  if (!g_errorLog.bStarted) {
    fp = std::fopen(g_errorLog.szPath, "wt");
    g_errorLog.bStarted = 1;
  } else {
    fp = std::fopen(g_errorLog.szPath, "rt+");
    if (fp) std::fseek(fp, 0, SEEK_END);
  }
  if (!fp) return;
  std::fputs(lpText ? lpText : "", fp);
  WriteHook();
  std::fputs("\n", fp);
  std::fclose(fp);
}

void ErrorLogF(const char* lpFormat, ...) {
  // Skips the formatting when the log is off; WriteErrorLog checks again under the lock.
  if (!g_errorLog.bEnabled) return;
  char buf[REPORT_LINE_SIZE];
  va_list ap;
  va_start(ap, lpFormat);
  FormatBoundedV(buf, sizeof buf, lpFormat, ap);
  va_end(ap);
  WriteErrorLog(buf);
}

void ErrorLogLine(const char* lpText) { WriteErrorLog(lpText); }

void SetLogWriteHook(void (*lpfnHook)()) { g_lpfnWriteHook = lpfnHook; }
