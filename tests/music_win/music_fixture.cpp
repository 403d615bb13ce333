/*
 * Helpers the music tests share: a path builder, a polling wait, and two queries that look their
 * function up by name in the loaded library at each call and record a test failure when it is not
 * exported.
 */
#include "tests/music_win/music_fixture.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace music_test {

std::string BesideProgram(const char* lpName) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, n);
  // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, leaving the bare name.
  return dir.substr(0, dir.find_last_of('\\') + 1) + lpName;
}

bool WaitFor(const std::function<bool()>& condition) { return testing_support::WaitUntil(condition); }

VOXPROGRESS Progress(HMODULE hVox, VOXOBJECT* lpObject) {
  VOXPROGRESS p = {};
  auto get = reinterpret_cast<VOXGETPROGRESS>(reinterpret_cast<void*>(GetProcAddress(hVox, "VoxGetProgress")));
  EXPECT_NE(get, nullptr);
  if (get) get(lpObject, &p);
  return p;
}

LONG LiveObjects(HMODULE hVox) {
  auto count = reinterpret_cast<VOXLIVEOBJECTS>(reinterpret_cast<void*>(GetProcAddress(hVox, "VoxLiveObjects")));
  EXPECT_NE(count, nullptr);
  return count ? count() : -1;
}

}  // namespace music_test
