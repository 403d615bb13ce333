/*
 * Checks the system information helpers: Windows version names, the clamping of disk sizes, the
 * choice of free memory and the report built from them. The first tests feed fixed numbers to pure
 * functions, while the later ones ask the running system and so check only bounds, prefixes and
 * line counts. The report must be opened by InitReport before anything is written to it.
 */
#include "common/win/sysinfo.h"

#include <gtest/gtest.h>

#include <string>

#include "common/report.h"
#include "tests/support/test_support.h"

using testing_support::ReadLines;
using testing_support::TempDir;

TEST(SysInfo, OsNameTable) {
  struct Case {
    DWORD platform, major, minor;
    const char* name;
  } cases[] = {
      {0, 3, 1, "Windows 3.1"},         {1, 4, 0, "Windows 95"},    {1, 4, 10, "Windows 98"},
      {1, 4, 90, "Windows Me"},         {2, 3, 51, "Windows NT 3.51"}, {2, 4, 0, "Windows NT 4.0"},
      {2, 5, 0, "Windows 2000"},        {2, 5, 1, "Windows XP"},    {2, 5, 2, "Windows XP Professional x64 Edition ?"},
      {2, 6, 0, "Windows Vista"},       {2, 6, 1, "Windows 7"},     {2, 10, 0, ""},
  };
  // The last row is a version without a name, for which an empty string is expected rather than
  // null.
  for (const Case& c : cases) EXPECT_STREQ(OSNameFromVersion(c.platform, c.major, c.minor), c.name);
}

TEST(SysInfo, DiskBytesClampTo31Bits) {
  // The ceiling is 2^31 - 1. 2147483648 is the first value past it and 2147483647 the last that
  // passes unchanged.
  EXPECT_EQ(ClampDiskBytes(10ull * 1024 * 1024 * 1024), 2147483647u);
  EXPECT_EQ(ClampDiskBytes(2147483648ull), 2147483647u);
  EXPECT_EQ(ClampDiskBytes(2147483647ull), 2147483647u);
  EXPECT_EQ(ClampDiskBytes(5), 5u);
}

TEST(SysInfo, FreeMemoryPastFourGigabytesAndTheAddressSpaceOf32Bits) {
  const unsigned long long gb = 1ull << 30;
  struct {
    unsigned long long phys, virt;
    int b32;
    unsigned long long free;
  } cases[] = {
      {6 * gb, 128 * 1024 * gb, 0, 6 * gb},  // no wrap at 4 GB
      {6 * gb, 1536 * (1ull << 20), 1, 1536 * (1ull << 20)},
      {gb, 3 * gb, 1, gb},
      {6 * gb, 2 * gb, 0, 6 * gb},
  };
  // With b32 set the result is the smaller of the two amounts: 6 GB physical and 1536 MB virtual
  // give 1536 MB. Without it the virtual amount is ignored, as in the last row, where 2 GB virtual
  // still gives 6 GB.
  for (const auto& c : cases) EXPECT_EQ(FreeMemoryOf(c.phys, c.virt, c.b32), c.free);
  MEMORYSTATUSEX ms;
  // GlobalMemoryStatusEx fails unless the size is filled in first.
  ms.dwLength = sizeof ms;
  ASSERT_TRUE(GlobalMemoryStatusEx(&ms));
  EXPECT_GT(GetFreeMemory(), 0ull);
  EXPECT_LE(GetFreeMemory(), ms.ullTotalPhys);
}

TEST(SysInfo, ReportStartsWithVersionThenSevenSystemLines) {
  TempDir dir;
  std::string path = dir.File("Report_Editor.txt");
  testing_support::WriteFile(path, "previous run\n");
  ASSERT_EQ(InitReport(path.c_str()), 1);
  ReportF("App : ver %s", "543");
  ASSERT_EQ(WriteSystemInfoReport(), 1);
  auto lines = ReadLines(path);
  // One version line and seven system lines. The "previous run" line is not among them, so
  // InitReport starts the file afresh.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "App : ver 543");
  const char* prefixes[] = {"OS : ", "CPU : ", "Mem Total : ", "Mem Free : ", "Vir Total : ", "Vir Free : ", "HD Free : "};
  // rfind with start 0 can match only at the beginning, so this is a starts-with test.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(lines[i + 1].rfind(prefixes[i], 0), 0u) << lines[i + 1];
  EXPECT_NE(lines[1].find(" PID 2 Build "), std::string::npos) << lines[1];
  // On disk the lines end with CR LF (text mode).
  EXPECT_NE(testing_support::ReadFile(path).find("543\r\n"), std::string::npos);
  int major = 0, minor = 0;
  GetOSName(nullptr, &major, &minor);
  EXPECT_EQ(IsWindowsVersionAtLeast(major, minor), 1);
  EXPECT_EQ(IsWindowsVersionAtLeast(major + 1, 0), 0);
  EXPECT_EQ(IsWindowsVersionAtLeast(1, 0), 1);
  InitReport("");
}

// The test harness runs Wine with code page 932, as the programs' texts need.
TEST(SysInfo, AnsiCodePageIs932) { EXPECT_EQ(GetACP(), 932u); }
