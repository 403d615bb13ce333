// What the tests of the player's files share: a scratch project folder with the
// user_data folders, the global system data and world map put back after each
// test, a fixed clock, and byte builders for story files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "common/files.h"
#include "common/localtime.h"
#include "game/data/globals.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

namespace saves_test {

using namespace testing_support;

// The clock the tests stamp saves with; tests move it on.
inline SYSTEMTIME& TestClock() {
  static SYSTEMTIME t = {2031, 4, 3, 9, 13, 5, 42, 250};
  return t;
}
inline void TestClockSource(SYSTEMTIME* lpTime) { *lpTime = TestClock(); }

// The bytes a record's own Write gives.
inline std::string RecordBytes(cFieldRecord& rec) {
  FILE* fp = std::tmpfile();
  rec.Write(fp);
  std::string out(static_cast<size_t>(std::ftell(fp)), '\0');
  std::rewind(fp);
  if (!out.empty() && std::fread(&out[0], 1, out.size(), fp) != out.size()) out.clear();
  std::fclose(fp);
  return out;
}

// Everything a story record would store, to see that a refused file changed nothing.
inline std::string Fingerprint(cStoryData& s) {
  cStoryData copy(s);
  return RecordBytes(copy) + std::to_string(reinterpret_cast<uintptr_t>(s.m_lpMapEvent));
}

class SavesTest : public testing::Test {
 protected:
  void SetUp() override {
    m_oldClock = SetLocalTimeSource(TestClockSource);
    m_system = SystemData;
    m_map = WorldMap;
    ASSERT_TRUE(MakeFolder("user_data\\story"));
    ASSERT_TRUE(MakeFolder("user_data\\challenge"));
    SystemData.SetDefault();
    SystemData.m_nChallengeWorlds = 2;
    WorldMap.Init();  // 20 x 15, starting at (9, 7)
    for (cSaveSlot& s : SaveSlots) s = cSaveSlot();
  }

  void TearDown() override {
    SetLocalTimeSource(m_oldClock);
    SystemData = m_system;
    WorldMap = m_map;
    for (cSaveSlot& s : SaveSlots) s = cSaveSlot();
  }

  InTempFolder m_dir;
  ReportCapture m_report;

 private:
  LocalTimeSource m_oldClock = nullptr;
  cEdSystem m_system;
  cEdWorldMap m_map;
};

// A story file built from the layout rules as written, independent of the reader:
// each count's offset is kept so a test can damage it.
class StoryBytes {
 public:
  std::string bytes;
  std::map<std::string, size_t> at;  // offset of each named count

  void Count(const char* lpName, int n) {
    at[lpName] = bytes.size();
    bytes += I32(n);
  }
  void Ints(const char* lpName, const std::vector<int>& v) {
    Count(lpName, static_cast<int>(v.size()));
    for (int x : v) bytes += I32(x);
  }
  void Time(const SYSTEMTIME& t) {
    for (int w : {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds})
      bytes += I16(w);
  }
  void Patch(const char* lpName, int n) {
    const std::string v = I32(n);
    bytes.replace(at.at(lpName), 4, v);
  }
};

}  // namespace saves_test
