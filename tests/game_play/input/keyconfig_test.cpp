// KeyConfig.dat files made here: missing, mapped, short and with counts the reader
// cannot hold.
#include "game/play/input/keyconfig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/files.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

namespace {
using namespace testing_support;

// Builds KeyConfig.dat images byte by byte, writes them to a temporary folder and checks what
// LoadKeyConfig makes of them. Assign and ConfigFile lay out the record; the fixture's Load writes
// it, reads it back and returns the filled KEYCONFIG. The defaults are checked first, because the
// reader falls back to the same values when it rejects a joystick count.
std::string Assign(int nDevice, int nCode) { return I32(nDevice) + I16(nCode) + I16(0); }

// Twelve assignments, then the three counts.
std::string ConfigFile(int nDevice0, int nAssignCount, int nJoysticks, int bUse) {
  std::string s = Assign(nDevice0, 256);
  // Slot i holds code 100 + i, so a value read back names its own slot: 105 can only come from
  // slot 5.
  for (int i = 1; i < KEY_ASSIGNS; ++i) s += Assign(8, 100 + i);
  return s + I32(nAssignCount) + I32(nJoysticks) + I32(bUse);
}

class KeyConfigTest : public testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    std::string path = m_dir.File("KeyConfig.dat");
    WriteFile(path, bytes);
    return path;
  }
  KEYCONFIG Load(const std::string& bytes) {
    KEYCONFIG k;
    // Starting from 0x5A bytes exposes a field the reader leaves alone, which a cleared record
    // would pass off as a zero.
    std::memset(&k, 0x5A, sizeof k);
    EXPECT_TRUE(LoadKeyConfig(Write(bytes).c_str(), &k));
    return k;
  }
  ReportCapture m_report;
  TempDir m_dir;
};

TEST(KeyConfigDefaults, ArrowsAndEightLettersOnTheKeyboard) {
  KEYCONFIG k = {};
  SetDefaultKeyConfig(&k);
  // Left, right, up, down, then Z X C V A S D F. The order matters: slots 0 to 3 are the
  // directions and button bit n belongs to slot 4 + n.
  const int codes[KEY_ASSIGNS] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
  for (int i = 0; i < KEY_ASSIGNS; ++i) {
    EXPECT_EQ(KEY_DEVICE_KEYBOARD, k.Assign[i].nDevice) << i;
    EXPECT_EQ(codes[i], k.Assign[i].wCode) << i;
  }
  EXPECT_EQ(12, k.nAssignCount);
  EXPECT_EQ(1, k.nJoystickCount);
  EXPECT_EQ(0, k.bUseAssign);
}

TEST_F(KeyConfigTest, MissingFileIsNotReadAndChangesNothing) {
  KEYCONFIG k = {};
  // 7 is neither the default of 1 nor a cleared 0, so either kind of write would show.
  k.nJoystickCount = 7;
  EXPECT_FALSE(LoadKeyConfig(m_dir.File("none.dat").c_str(), &k));
  EXPECT_EQ(7, k.nJoystickCount);
}

// The program names the file by its project path, "user_data\\KeyConfig.dat".
TEST_F(KeyConfigTest, AProjectPathIsReadOnEveryHost) {
  ASSERT_EQ(MakeFolder(JoinPath(m_dir.Path().c_str(), "user_data").c_str()), 1);
  const std::string path = JoinPath(m_dir.Path().c_str(), "user_data\\KeyConfig.dat");
  // The file is written through HostPath but loaded by the raw path, so the reader has to resolve
  // the backslash itself.
  WriteFile(HostPath(path.c_str()), ConfigFile(0, 12, 2, 1));
  KEYCONFIG k = {};
  ASSERT_TRUE(LoadKeyConfig(path.c_str(), &k));
  EXPECT_EQ(2, k.nJoystickCount);
}

TEST_F(KeyConfigTest, MappedFileIsTheRawRecord) {
  std::string bytes = ConfigFile(0, 12, 2, 1);
  // 12 assignments of 4 + 2 + 2 bytes and three 4-byte counts: 96 + 12.
  ASSERT_EQ(108u, bytes.size());
  KEYCONFIG k = Load(bytes);
  EXPECT_EQ(0, k.Assign[0].nDevice);
  EXPECT_EQ(256, k.Assign[0].wCode);
  EXPECT_EQ(8, k.Assign[11].nDevice);
  EXPECT_EQ(111, k.Assign[11].wCode);
  EXPECT_EQ(12, k.nAssignCount);
  EXPECT_EQ(2, k.nJoystickCount);
  EXPECT_EQ(1, k.bUseAssign);
  EXPECT_TRUE(m_report.Lines().empty());
}

TEST_F(KeyConfigTest, ShortFileFillsWhatItHasAndZeroesTheRest) {
  // 52 bytes are six whole assignments (48) and the 4-byte device of the seventh.
  KEYCONFIG k = Load(ConfigFile(0, 12, 1, 1).substr(0, 52));
  EXPECT_EQ(0, k.Assign[0].nDevice);
  EXPECT_EQ(105, k.Assign[5].wCode);
  EXPECT_EQ(8, k.Assign[6].nDevice);  // the file ends after this assignment's device
  EXPECT_EQ(0, k.Assign[6].wCode);
  EXPECT_EQ(0, k.Assign[11].wCode);
  EXPECT_EQ(0, k.nAssignCount);
  EXPECT_EQ(0, k.nJoystickCount);
  EXPECT_EQ(0, k.bUseAssign);
}

// Joystick counts 0 and 16 are kept, while 17 and -1 bring back the defaults, which also clears
// bUseAssign. An assignment count of 20 is only cut to 12 and the mapping stays in use.
TEST_F(KeyConfigTest, CountsOutsideWhatTheReaderHolds) {
  struct Case {
    int nAssignCount, nJoysticks;
    int nAssignAfter, nJoysticksAfter, bUseAfter;
    const char* lpReport;  // null: no report line
  } cases[] = {
      {12, 16, 12, 16, 1, nullptr},
      {12, 0, 12, 0, 1, "joystick 0 of 0"},  // assignment 0 names joystick 0
      {20, 1, 12, 1, 1, "assignment count 20 cut to 12"},
      {12, 17, 12, 1, 0, "joystick count 17"},  // the defaults
      {12, -1, 12, 1, 0, "joystick count -1"},
      {3, 1, 3, 1, 1, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh capture per row keeps a line from an earlier row from satisfying this one.
    ReportCapture report;
    KEYCONFIG k = Load(ConfigFile(0, c.nAssignCount, c.nJoysticks, 1));
    EXPECT_EQ(c.nAssignAfter, k.nAssignCount) << c.nAssignCount << "/" << c.nJoysticks;
    EXPECT_EQ(c.nJoysticksAfter, k.nJoystickCount) << c.nAssignCount << "/" << c.nJoysticks;
    EXPECT_EQ(c.bUseAfter, k.bUseAssign) << c.nAssignCount << "/" << c.nJoysticks;
    if (c.lpReport)
      EXPECT_TRUE(report.HasLineContaining(c.lpReport)) << c.lpReport;
    else
      EXPECT_TRUE(report.Lines().empty()) << c.nAssignCount << "/" << c.nJoysticks;
  }
}

}  // namespace
