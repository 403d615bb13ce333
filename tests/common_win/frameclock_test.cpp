/*
 * Checks that InstallWindowsHooks makes GetFrameTime read SystemFrameClock: it clears the
 * process-wide hooks, installs, samples the clock, then puts the old hooks back.
 */
#include "common/win/frameclock.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include "common/frametimer.h"
#include "common/hooks.h"
#include "common/win/mainwindow.h"

namespace {

// The start-up path installs the system's clock; the portable default is another.
TEST(FrameClock, StartUpInstallsTheSystemClock) {
  const CloseMainWindowHook oldClose = SetCloseMainWindowHook(nullptr);
  const MessageBoxHook oldBox = SetMessageBoxHook(nullptr);
  const ErrorBoxHook oldErrorBox = SetErrorBoxHook(nullptr);
  const FrameClock old = SetFrameClock(nullptr);
  // The setter returns the clock it replaces, so this second call reads back what the null above
  // put in place.
  const FrameClock portable = SetFrameClock(nullptr);  // the default
  EXPECT_NE(portable, &SystemFrameClock);

  InstallWindowsHooks();
  // Two readings bracket the frame time; a clock with another origin would fall outside them.
  const uint32_t before = timeGetTime();
  const uint32_t now = GetFrameTime();
  const uint32_t after = timeGetTime();
  const FrameClock installed = SetFrameClock(old);
  SetMessageBoxHook(oldBox);
  SetErrorBoxHook(oldErrorBox);
  SetCloseMainWindowHook(oldClose);

  EXPECT_EQ(installed, &SystemFrameClock);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
