// Test-only, within a run of KORVANE_TEST_FRAMES frames: more pictures at given frames
// and key taps, so a test can walk the game through its scenes.
#pragma once

#include <string>
#include <utility>
#include <vector>

// "frame:text frame:text ..." with frames from 1; false when an item does not read.
bool ParseFrameList(const char* lpList, std::vector<std::pair<int, std::string>>* lpOut);
// "frame:file.bmp ...": the back buffer of those frames, as the last frame's.
bool SetFrameShots(const char* lpList);
// "frame:key ...": key taps (LEFT, RIGHT, UP, DOWN, SPACE, Z, X, C, V, A, S, D, F) from
// that frame on, read by the frame after.
bool SetTestKeys(const char* lpScript);
void TestKeysStep(int nFrame);
