// The start-up dialog's record in "user_data\Boot.dat".
#include "game/app/bootdata.h"

#include <gtest/gtest.h>

#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

namespace {
using namespace testing_support;

TEST(BootData, NewRecordUsesDirect3DAndShowsTheDialog) {
  BOOTDATA boot;
  EXPECT_EQ(1, boot.m_bUseDirect3D);
  EXPECT_EQ(0, boot.m_bNoShowAgain);
}

TEST(BootData, FileIsTwoIntsInThisOrder) {
  TempDir dir;
  BOOTDATA boot;
  boot.m_bUseDirect3D = 0;
  boot.m_bNoShowAgain = 1;
  ASSERT_TRUE(boot.Save(dir.File("Boot.dat").c_str()));
  // Five ints, 20 bytes: the Direct3D choice is the third and the no-show flag the fourth. The two
  // get different values so that a swapped order would show.
  EXPECT_EQ(I32(543) + I32(2) + I32(0) + I32(1) + I32(0), ReadFile(dir.File("Boot.dat")));

  WriteFile(dir.File("b.dat"), I32(543) + I32(2) + I32(1) + I32(1) + I32(0));
  BOOTDATA read;
  EXPECT_TRUE(LoadBootData(read, dir.File("b.dat").c_str()));
  EXPECT_EQ(1, read.m_bUseDirect3D);
  EXPECT_EQ(1, read.m_bNoShowAgain);
}

TEST(BootData, MissingOrDamagedFileLeavesTheRecord) {
  ReportCapture report;
  TempDir dir;
  const std::string full = I32(543) + I32(2) + I32(0) + I32(1) + I32(0);
  // 14 of the 20 bytes: the first field has arrived whole as 0, the second is cut. A loader that
  // stored fields while reading would leave m_bUseDirect3D at 0 and fail below.
  WriteFile(dir.File("short.dat"), full.substr(0, 14));
  // The second int says 5 where Save writes 2, with bytes enough for five ints and the closing
  // one, so it is not refused for being short.
  WriteFile(dir.File("fields.dat"), I32(543) + I32(5) + Zeros(24));
  for (const char* name : {"none.dat", "short.dat", "fields.dat"}) {
    BOOTDATA boot;
    boot.m_bNoShowAgain = 0;
    EXPECT_FALSE(LoadBootData(boot, dir.File(name).c_str())) << name;
    EXPECT_EQ(1, boot.m_bUseDirect3D) << name;
    EXPECT_EQ(0, boot.m_bNoShowAgain) << name;
  }
}

}  // namespace
