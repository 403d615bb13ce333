// The test build's driver (GameTest.exe; the shipped Game.exe links none of it): a run
// of KORVANE_TEST_FRAMES frames that leaves its last picture in KORVANE_TEST_DUMP and
// closes the game, with more pictures at given frames (KORVANE_TEST_SHOTS) and key taps
// (KORVANE_TEST_KEYS), so a test can walk the game through its scenes; the close waits
// KORVANE_TEST_STOP_MS for each thread instead of seconds, and the game thread can be
// held in the background (KORVANE_TEST_HOLD_AFTER).
#pragma once

#include <string>
#include <utility>
#include <vector>

// "frame:text frame:text ..." with frames from 1; false when an item does not read.
bool ParseFrameList(const char* lpList, std::vector<std::pair<int, std::string>>* lpOut);
// "frame:file.bmp ...": the back buffer of those frames, as the last frame's.
bool SetFrameShots(const char* lpList);
// "frame:key ...": key taps (LEFT, RIGHT, UP, DOWN, SPACE, Z, X, C, V, A, S, D, F, F1) from
// that frame on, read by the frame after.
bool SetTestKeys(const char* lpScript);
void TestKeysStep(int nFrame);

// After nFrames frames the back buffer is written to lpPath (a 24-bit BMP) and the game
// closes; the run steps on the scene manager's before-present hook.
void SetFrameDump(int nFrames, const char* lpPath);
// With bOn the start's steps go to the report at the first frame ("start step: name at
// N ms", counted from the process's creation; KORVANE_TEST_START_STEPS).
void SetStartStepReport(bool bOn);
// The run's frame number is kept on the main window as this property, so a test waiting
// for the program can tell a slow run from a hung one.
constexpr const char TEST_FRAME_PROP[] = "KorvaneTestFrame";
// The frame the run is at (0 before its first).
int TestRunFrame();
// The game thread held, as a busy machine may hold it, but where it holds no lock: the
// first time it stands idle in the background from frame nFrame of the run on, it sets
// the event TestHoldEventName("Held", its process id) and waits until a test sets
// TestHoldEventName("Go", ...) (KORVANE_TEST_HOLD_AFTER). Both events are made here.
void SetBackgroundHold(int nFrame);
inline std::string TestHoldEventName(const char* lpWhich, unsigned long dwPid) {
  return std::string("KorvaneTestHold") + lpWhich + "." + std::to_string(dwPid);
}
// The run the environment asks for, if any; GameMain calls it once the report is open.
void TakeTestDriverFromEnvironment();
