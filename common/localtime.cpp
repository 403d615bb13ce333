/*
 * Fills a SYSTEMTIME with local time from a replaceable source, which by default is the system
 * clock; GetLocalTimeNow calls whichever source is set.
 */
#include "common/localtime.h"

#include <chrono>
#include <ctime>

namespace {
void SystemLocalTime(SYSTEMTIME* lpTime) {
#ifdef _WIN32
  GetLocalTime(lpTime);
#else
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // Taken from the same reading as the seconds, so the two cannot straddle a tick.
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm = {};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1; weekdays start at
  // Sunday = 0 in both.
  lpTime->wYear = static_cast<WORD>(tm.tm_year + 1900);
  lpTime->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  lpTime->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  lpTime->wDay = static_cast<WORD>(tm.tm_mday);
  lpTime->wHour = static_cast<WORD>(tm.tm_hour);
  lpTime->wMinute = static_cast<WORD>(tm.tm_min);
  lpTime->wSecond = static_cast<WORD>(tm.tm_sec);
  lpTime->wMilliseconds = static_cast<WORD>(ms);
#endif
}

LocalTimeSource g_source = SystemLocalTime;
}  // namespace

LocalTimeSource SetLocalTimeSource(LocalTimeSource fn) {
  LocalTimeSource old = g_source;
  g_source = fn ? fn : SystemLocalTime;
  return old;
}

void GetLocalTimeNow(SYSTEMTIME* lpTime) { g_source(lpTime); }
