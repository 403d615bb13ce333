// Shared pieces of the music tests: the Ogg made at build time, waiting on other
// threads, and the library's progress query.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/win/vox.h"

namespace music_test {

// Encoded at build time beside the test program: 4000 frames, mono, 8000 Hz.
const char kTune[] = "test_tune.ogg";
const long kTuneFrames = 4000;

// The full path of a file beside the test program.
std::string BesideProgram(const char* lpName);

// Polls until the condition holds or the wait limit has passed; whether it held.
bool WaitFor(const std::function<bool()>& condition);

// The progress the loaded Vox.dll reports for an object.
VOXPROGRESS Progress(HMODULE hVox, VOXOBJECT* lpObject);
// How many Vox objects the loaded library holds.
LONG LiveObjects(HMODULE hVox);

}  // namespace music_test
