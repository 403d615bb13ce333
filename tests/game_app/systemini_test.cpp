// "System.ini" files made here, read under the System data's key table.
#include "game/app/systemini.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/files.h"
#include "common/report.h"
#include "model/system_record.h"
#include "tests/support/test_support.h"

namespace {
using testing_support::TempDir;
using testing_support::WriteFile;

// Every integer 77 and FreeStage "old", so that a setting left alone shows.
SYSTEMINI Sentinel() {
  // In field order: Direct3D, WindowMode, Bpp, VSync, ShowFps, FreeStage. The expected rows below
  // use the same order.
  SYSTEMINI ini = {77, 77, 77, 77, 77, "old"};
  return ini;
}

// Each test gets its own key table and folder, so a test may rename keys or change defaults
// without touching the others.
class SystemIniTest : public testing::Test {
 protected:
  // Settings the text does not name keep what the caller put in lpIni. The result tells whether
  // the read came to a proper end: 1 after a line "Exit", 0 when the file stops before one, even
  // though the values read so far are stored.
  int Read(const std::string& text, SYSTEMINI* lpIni) {
    std::string path = m_dir.File("System.ini");
    WriteFile(path, text);
    return ReadSystemIni(path.c_str(), lpIni, m_system.m_vIniOptions);
  }
  cEdSystem m_system;
  TempDir m_dir;
};

// The rows fix the reader's rules. A blank ends a value, so "Bpp= 16" has an empty value and
// stores 0, while blanks inside a key are dropped. A NUL ends the read as "Exit" does. Numbers too
// large stop at 2147483647. An overlong entry is cut but swallowed whole: of 4999 zeros and a 1
// only zeros count, and the Bpp line after it is still read. The NUL rows give their length, as
// std::string would otherwise stop at the NUL.
TEST_F(SystemIniTest, LinesUpToExit) {
  // 259 characters and the closing NUL make 260 bytes, the longest path that is taken; with 260
  // characters the old value stays.
  const std::string k259(259, 'a'), k260(260, 'b'), k5000(5000, 'K');
  struct Case {
    const char* lpWhat;
    std::string text;
    int nResult;
    SYSTEMINI after;
  } cases[] = {
      {"plain", "Direct3D=1\nWindowMode=1\nExit\n", 1, {1, 1, 77, 77, 77, "old"}},
      {"no Exit", "Direct3D=0\nBpp=16\n", 0, {0, 77, 16, 77, 77, "old"}},
      {"Exit not alone", "Direct3D=0\nExit now\n", 0, {0, 77, 77, 77, 77, "old"}},
      {"slash comment", "VSync=1 / a comment\nExit\n", 1, {77, 77, 77, 1, 77, "old"}},
      {"slash at once", "VSync=0/comment\nExit\n", 1, {77, 77, 77, 0, 77, "old"}},
      {"empty value", "Bpp=\nExit\n", 1, {77, 77, 0, 77, 77, "old"}},
      {"spaces in and around the key", " B p p\t=16\nExit\n", 1, {77, 77, 16, 77, 77, "old"}},
      {"space after =", "Bpp= 16\nExit\n", 1, {77, 77, 0, 77, 77, "old"}},
      {"CR LF", "ShowFps=0\r\nVSync=1\r\nExit\r\n", 1, {77, 77, 77, 1, 0, "old"}},
      {"two on a line", "VSync=1 ShowFps=0\nExit\n", 1, {77, 77, 77, 1, 0, "old"}},
      {"case matters", "vsync=1\nDIRECT3D=1\nExit\n", 1, {77, 77, 77, 77, 77, "old"}},
      {"unknown key", "Sound=1\nExit\n", 1, {77, 77, 77, 77, 77, "old"}},
      {"NUL ends it", std::string("WindowMode=1\n\0Bpp=8\n", 21), 1, {77, 1, 77, 77, 77, "old"}},
      {"NUL after a value", std::string("WindowMode=2\0Bpp=8\n", 19), 1, {77, 2, 77, 77, 77, "old"}},
      {"FreeStage 1", "FreeStage=a\nExit\n", 1, {77, 77, 77, 77, 77, "old"}},
      {"FreeStage 2", "FreeStage=ab\nExit\n", 1, {77, 77, 77, 77, 77, "ab"}},
      {"FreeStage 259", "FreeStage=" + k259 + "\nExit\n", 1, {77, 77, 77, 77, 77, ""}},
      {"FreeStage 260", "FreeStage=" + k260 + "\nExit\n", 1, {77, 77, 77, 77, 77, "old"}},
      {"5000-byte key", k5000 + "=1\nVSync=1\nExit\n", 1, {77, 77, 77, 1, 77, "old"}},
      {"5000-byte line", "Direct3D=" + std::string(4999, '0') + "1\nBpp=32\nExit\n", 1, {0, 77, 32, 77, 77, "old"}},
      {"5000-byte FreeStage", "FreeStage=" + k5000 + "\nExit\n", 1, {77, 77, 77, 77, 77, "old"}},
      {"huge number", "Bpp=99999999999999\nExit\n", 1, {77, 77, 2147483647, 77, 77, "old"}},
  };
  // Index 16 is the "FreeStage 259" row, whose array cannot be initialised from a std::string. A
  // row added or removed above it moves the index.
  FormatBounded(cases[16].after.szFreeStage, sizeof cases[16].after.szFreeStage, "%s", k259.c_str());
  for (const auto& c : cases) {
    SYSTEMINI ini = Sentinel();
    EXPECT_EQ(c.nResult, Read(c.text, &ini)) << c.lpWhat;
    EXPECT_EQ(c.after.nDirect3D, ini.nDirect3D) << c.lpWhat;
    EXPECT_EQ(c.after.nWindowMode, ini.nWindowMode) << c.lpWhat;
    EXPECT_EQ(c.after.nBpp, ini.nBpp) << c.lpWhat;
    EXPECT_EQ(c.after.nVSync, ini.nVSync) << c.lpWhat;
    EXPECT_EQ(c.after.nShowFps, ini.nShowFps) << c.lpWhat;
    EXPECT_STREQ(c.after.szFreeStage, ini.szFreeStage) << c.lpWhat;
  }
}

// A file that cannot be opened gives the same 0 as one without "Exit", and the settings stay as
// they were.
TEST_F(SystemIniTest, MissingFileIsUnread) {
  SYSTEMINI ini = Sentinel();
  EXPECT_EQ(0, ReadSystemIni(m_dir.File("none.ini").c_str(), &ini, m_system.m_vIniOptions));
  EXPECT_EQ(77, ini.nDirect3D);
}

TEST_F(SystemIniTest, AProjectPathIsReadOnEveryHost) {
  ASSERT_EQ(MakeFolder(JoinPath(m_dir.Path().c_str(), "play").c_str()), 1);
  // The backslash is kept on purpose: the file is written through HostPath, but the reader gets
  // the path as it stands and has to convert it itself.
  const std::string path = JoinPath(m_dir.Path().c_str(), "play\\System.ini");
  WriteFile(HostPath(path.c_str()), "Bpp=16\nExit\n");
  SYSTEMINI ini = Sentinel();
  EXPECT_EQ(1, ReadSystemIni(path.c_str(), &ini, m_system.m_vIniOptions));
  EXPECT_EQ(16, ini.nBpp);
}

// 9999 entries without "Exit" end with the file and give 0. With "y" as the 10000th the limit is
// reached and the result is 1, so a caller cannot tell this from a real "Exit".
TEST_F(SystemIniTest, TenThousandEntriesEndTheReadAsIfItWereComplete) {
  std::string lines;
  for (int i = 0; i < 9999; ++i) lines += "x\n";
  SYSTEMINI ini = Sentinel();
  EXPECT_EQ(0, Read(lines, &ini));
  EXPECT_EQ(1, Read(lines + "y\nBpp=8\n", &ini));
  EXPECT_EQ(77, ini.nBpp);  // the 10001st entry is never read
}

TEST_F(SystemIniTest, KeyNamesComeFromTheTable) {
  m_system.m_vIniOptions.At(INI_VSYNC).m_strKey = "Sync";
  m_system.m_vIniOptions.At(INI_FREESTAGE).m_strKey = "Stage";
  SYSTEMINI ini = Sentinel();
  // The old names stand beside the new ones with other values. FreeStage comes after Stage, so if
  // the old name still matched, "t.stg4" would overwrite "s.stg4" and show.
  EXPECT_EQ(1, Read("VSync=1\nSync=0\nStage=s.stg4\nFreeStage=t.stg4\nExit\n", &ini));
  EXPECT_EQ(0, ini.nVSync);
  EXPECT_STREQ("s.stg4", ini.szFreeStage);
}

TEST_F(SystemIniTest, DefaultsComeFromTheTable) {
  SYSTEMINI ini = Sentinel();
  // Unlike a read, this sets every field, so no 77 and no "old" may remain.
  SetSystemIniDefaults(&ini, m_system.m_vIniOptions);
  EXPECT_EQ(2, ini.nDirect3D);
  EXPECT_EQ(0, ini.nWindowMode);
  EXPECT_EQ(0, ini.nBpp);
  EXPECT_EQ(2, ini.nVSync);
  EXPECT_EQ(1, ini.nShowFps);
  EXPECT_STREQ("", ini.szFreeStage);

  // The table is changed after a first call, which shows that the defaults are looked up on each
  // call.
  m_system.m_vIniOptions.At(INI_BPP).m_nDefault = 16;
  m_system.m_vIniOptions.At(INI_FREESTAGE).m_strDefault = "data\\stg4\\a.stg4";
  SetSystemIniDefaults(&ini, m_system.m_vIniOptions);
  EXPECT_EQ(16, ini.nBpp);
  EXPECT_STREQ("data\\stg4\\a.stg4", ini.szFreeStage);
}

TEST_F(SystemIniTest, DefaultTooLongForAPathIsDroppedAndReported) {
  testing_support::ReportCapture report;
  m_system.m_vIniOptions.At(INI_FREESTAGE).m_strDefault = std::string(300, 'p').c_str();
  SYSTEMINI ini = Sentinel();
  SetSystemIniDefaults(&ini, m_system.m_vIniOptions);
  // Too long a default gives an empty path, neither a cut one nor the earlier "old".
  EXPECT_STREQ("", ini.szFreeStage);
  EXPECT_TRUE(report.HasLineContaining("FreeStage of 300 bytes"));
}

// An empty command line succeeds and leaves FreeStage alone, while an empty pair of quotes
// succeeds and clears it. One surrounding pair is taken off, so 257 characters in quotes, 259 in
// all, arrive as 257. A refused line returns false, keeps the old value and is reported with its
// length.
TEST(CommandLine, StagePathOrRefusedWhenTooLong) {
  testing_support::ReportCapture report;
  struct Case {
    std::string cmd;
    bool bResult;
    std::string freeStage;
  } cases[] = {
      {"", true, "old"},
      {"C:\\game\\data\\stg4\\a.stg4", true, "C:\\game\\data\\stg4\\a.stg4"},
      {std::string(259, 'c'), true, std::string(259, 'c')},
      {std::string(260, 'c'), false, "old"},
      {std::string(5000, 'c'), false, "old"},
      // As the editor's test play passes it: quoted, blanks and all.
      {"\"data\\stg4\\my stage.stg4_543\"", true, "data\\stg4\\my stage.stg4_543"},
      {"\"\"", true, ""},
      {"\"", true, "\""},  // a lone quote is no pair
      {"\"" + std::string(257, 'c') + "\"", true, std::string(257, 'c')},
  };
  for (const auto& c : cases) {
    SYSTEMINI ini = Sentinel();
    // Failures print the length, since the longest line has 5000 characters.
    EXPECT_EQ(c.bResult, SetFreeStageFromCommandLine(&ini, c.cmd.c_str())) << c.cmd.size();
    EXPECT_EQ(c.freeStage, ini.szFreeStage) << c.cmd.size();
  }
  EXPECT_TRUE(report.HasLineContaining("command line of 260 bytes"));
  EXPECT_TRUE(report.HasLineContaining("command line of 5000 bytes"));
}

}  // namespace
