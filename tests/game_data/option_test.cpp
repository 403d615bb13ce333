/*
 * Tests how the player's options are saved to and loaded from their file, byte for byte. Expected
 * files are built by hand with OptionBytes, so an error shared by the reader and the writer still
 * shows. Values turns a loaded record into one line of text, which lets a single comparison cover
 * every field the file stores. The cases cover defaults, clamping, damaged input and a failed
 * save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

const char* const kOptionPath = "user_data\\Option.dat";

// The layout is the version, a count of 4 and that many numbers, then a count of 1 and the name.
// Seven 4-byte numbers make 28 bytes. The name "aaa" adds a 4-byte length and 4 bytes with its
// terminator, 36 in all.
std::string OptionBytes(int version, int colour, int bgm, int volume, int kind, const std::string& name) {
  return I32(version) + I32(4) + I32(colour) + I32(bgm) + I32(volume) + I32(kind) + I32(1) + Str(name);
}

std::string Values(const cOption& o) {
  return std::to_string(o.m_nColour) + " " + std::to_string(o.m_bBgm) + " " + std::to_string(o.m_nVolume) + " " +
         std::to_string(o.m_nEntryKind) + " [" + o.m_strName.GetStr() + "]";
}

using OptionFile = SavesTest;

TEST_F(OptionFile, DefaultsMakeTheThirtySixByteFile) {
  cOption o;
  EXPECT_EQ(LoadOptionFile(o, kOptionPath), 0);  // no file: the defaults stay
  EXPECT_EQ(Values(o), "0 1 7 0 [aaa]");
  ASSERT_TRUE(SaveOptionFile(o, kOptionPath));
  const std::string bytes = ReadFile(m_dir.File("user_data/Option.dat"));
  EXPECT_EQ(bytes.size(), 36u);
  EXPECT_EQ(bytes, OptionBytes(543, 0, 1, 7, 0, "aaa"));
}

TEST_F(OptionFile, EmptyNameIsALengthOfOne) {
  cOption o;
  o.m_strName.Set("");
  ASSERT_TRUE(SaveOptionFile(o, kOptionPath));
  EXPECT_EQ(ReadFile(m_dir.File("user_data/Option.dat")), OptionBytes(543, 0, 1, 7, 0, ""));
  cOption r;
  ASSERT_TRUE(LoadOptionFile(r, kOptionPath));
  EXPECT_TRUE(r.m_strName.IsEmpty());
}

// Values the options screen never makes index its fixed tables: they are brought
// into range as they are read, and what the game writes reads back unchanged.
TEST_F(OptionFile, OutOfRangeValuesAreClampedOnRead) {
  // The ranges are colour 0 to 23, music 0 or 1, volume 0 to 10 and kind 0 to 3, with a name of at
  // most three characters. A value outside moves to the nearer end: volume 11 becomes 10 and
  // colour -1 becomes 0. Loading still succeeds.
  struct Case {
    int version, colour, bgm, volume, kind;
    const char* name;
    const char* want;
  } cases[] = {
      {543, 23, 0, 10, 3, "xyz", "23 0 10 3 [xyz]"},
      {543, 24, 2, 11, 4, "abcdef", "23 1 10 3 [abc]"},
      {543, -1, -3, -1, -9, "ab", "0 0 0 0 [ab]"},
      {543, 5, 1, 5, 2, "あいうえ", "5 1 5 2 [あいう]"},  // three characters, not bytes
      {543, 5, 1, 5, 2, "aあbc", "5 1 5 2 [aあb]"},
      {100, 1, 1, 1, 1, "old", "1 1 1 1 [old]"},  // every version has the same layout
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    WriteFile(m_dir.File("user_data/Option.dat"), OptionBytes(c.version, c.colour, c.bgm, c.volume, c.kind, c.name));
    cOption o;
    ASSERT_TRUE(LoadOptionFile(o, kOptionPath));
    EXPECT_EQ(Values(o), c.want);
  }
}

TEST_F(OptionFile, ShortOrDamagedFileChangesNothing) {
  const std::string good = OptionBytes(543, 3, 0, 2, 1, "abc");
  // Every proper prefix of the good file comes first, from empty up to one byte short.
  std::vector<std::string> files;
  for (size_t n = 0; n < good.size(); ++n) files.push_back(good.substr(0, n));
  // Each replacement changes one 4-byte number: the field count at offset 4, the string count at
  // 24 and the name length at 28.
  files.push_back(OptionBytes(543, 3, 0, 2, 1, "abc").replace(4, 4, I32(5)));           // five fields
  files.push_back(OptionBytes(543, 3, 0, 2, 1, "abc").replace(24, 4, I32(2)));          // two strings
  files.push_back(OptionBytes(543, 3, 0, 2, 1, "abc").replace(28, 4, I32(0x7FFFFFFF)));  // name length
  cOption o;
  // These values differ from both the defaults and the file, so a partial read and a reset to
  // defaults would each show up. The same record goes through all the files.
  o.m_nVolume = 4;
  o.m_strName.Set("me");
  for (const std::string& f : files) {
    WriteFile(m_dir.File("user_data/Option.dat"), f);
    EXPECT_EQ(LoadOptionFile(o, kOptionPath), 0) << f.size() << " bytes";
    EXPECT_EQ(Values(o), "0 1 4 0 [me]") << f.size() << " bytes";
  }
}

TEST_F(OptionFile, FailedSaveIsReportedAndKeepsTheOldFile) {
  cOption o;
  // A good file has to exist before saving is blocked, or there would be no old contents to
  // compare.
  ASSERT_TRUE(SaveOptionFile(o, kOptionPath));
  const std::string old = ReadFile(m_dir.File("user_data/Option.dat"));
  testing_support::BlockSavesOf(m_dir.File("user_data/Option.dat"));
  o.m_nVolume = 2;
  EXPECT_EQ(SaveOptionFile(o, kOptionPath), 0);
  EXPECT_TRUE(m_report.HasLineContaining("Option.dat could not be written"));
  EXPECT_EQ(ReadFile(m_dir.File("user_data/Option.dat")), old);
}

}  // namespace
}  // namespace saves_test
