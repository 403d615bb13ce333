#include <cstdlib>

#include "common/report.h"
#include "game/app/win/gamethread.h"
#include "game/app/win/testdriver/testscript.h"

void TakeTestDriverFromEnvironment() {
  // A test that holds a box open past the stop's wait need not hold it for seconds.
  if (const char* lpStopMs = std::getenv("KORVANE_TEST_STOP_MS"))
    if (std::atoi(lpStopMs) > 0) ThreadStopMs = static_cast<DWORD>(std::atoi(lpStopMs));
  const char* lpFrames = std::getenv("KORVANE_TEST_FRAMES");
  if (!lpFrames || std::atoi(lpFrames) <= 0) return;
  // A list that does not read is dropped whole, never half played; the run still ends.
  if (!SetFrameShots(std::getenv("KORVANE_TEST_SHOTS")) || !SetTestKeys(std::getenv("KORVANE_TEST_KEYS"))) {
    ReportF("%s", "frame dump: the test's shot or key list does not read");
    SetFrameShots(nullptr);
    SetTestKeys(nullptr);
  }
  SetStartStepReport(std::getenv("KORVANE_TEST_START_STEPS") != nullptr);
  SetFrameDump(std::atoi(lpFrames), std::getenv("KORVANE_TEST_DUMP"));
  if (const char* lpHold = std::getenv("KORVANE_TEST_HOLD_AFTER"))
    if (std::atoi(lpHold) > 0) SetBackgroundHold(std::atoi(lpHold));
}
