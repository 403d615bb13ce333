/*
 * Checks that a replacement for the local time source is asked for the time, and that a null
 * source brings the system clock back.
 */
#include <gtest/gtest.h>

#include "common/localtime.h"

namespace {
void FixedTime(SYSTEMTIME* t) {
  *t = SYSTEMTIME{};
  t->wYear = 2031;
  t->wMonth = 4;
  t->wDay = 9;
}
}  // namespace

TEST(LocalTime, ReplacedSourceIsAskedAndTheSystemClockComesBack) {
  LocalTimeSource old = SetLocalTimeSource(FixedTime);
  SYSTEMTIME t = {};
  GetLocalTimeNow(&t);
  EXPECT_EQ(t.wYear, 2031);
  EXPECT_EQ(t.wDay, 9);
  EXPECT_EQ(SetLocalTimeSource(nullptr), FixedTime);
  GetLocalTimeNow(&t);
  // The system clock: a plausible calendar date, not the fixed one.
  EXPECT_GE(t.wYear, 2020);
  EXPECT_GE(t.wMonth, 1);
  EXPECT_LE(t.wMonth, 12);
  EXPECT_GE(t.wDay, 1);
  EXPECT_LE(t.wDay, 31);
  EXPECT_LE(t.wHour, 23);
  EXPECT_LE(t.wMilliseconds, 999);
  // The source is shared state that outlives this test, so the earlier one goes back for later
  // tests.
  SetLocalTimeSource(old);
}
