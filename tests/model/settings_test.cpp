/*
 * Checks the tables of choices against their declared counts and a few fixed entries, then the
 * saving of settings to disk. The save tests work in a temporary folder and look at the returned
 * value and at what the folder holds afterwards. A failed write must leave the old file as it was,
 * and a successful one must replace it and leave nothing else.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "common/safewrite.h"
#include "model/settings_tables.h"
#include "model/system_record.h"
#include "tests/support/test_support.h"

TEST(SettingsTables, ChoicesAndTheirEndMarks) {
  EXPECT_EQ(CountChoices(BitmapFormatChoices), BITMAP_FORMATS);
  EXPECT_EQ(CountChoices(FontFaceChoices), FONT_FACES);
  EXPECT_EQ(CountChoices(PaletteSourceChoices), PALETTE_SOURCES);
  // Entry 121 still holds a name and 122 is the empty entry that ends the table, so adding or
  // removing a face shifts both indices.
  EXPECT_STREQ(FontFaceChoices[121].GetStr(), "Sydnie");
  EXPECT_TRUE(FontFaceChoices[122].IsEmpty());
  EXPECT_STREQ(FontFaceChoices[DEFAULT_FONT_FACE].GetStr(), "ＭＳ Ｐゴシック");
  EXPECT_STREQ(FontFaceChoices[59].GetStr(), "ＭＳ ゴシック");
  EXPECT_STREQ(FontFaceChoices[100].GetStr(), "メイリオ");
  EXPECT_STREQ(PaletteSourceChoices[1].GetStr(), "データなし");
  EXPECT_STREQ(PaletteSourceChoices[3].GetStr(), "ステージパレットファイルからコピー");
  EXPECT_STREQ(BitmapFormatChoices[1].GetStr(), "1677万色(24bit) カラーパレットなし");
}

TEST(SettingsSave, FailureIsReportedAndReturned) {
  testing_support::ReportCapture report;
  testing_support::TempDir dir;
  cEdSystem s;
  // The subfolder is never created, so the file cannot be opened there.
  EXPECT_EQ(SaveAndReport(s, dir.File("no-such-folder/System.dat").c_str()), 0);
  EXPECT_TRUE(report.HasLineContaining("System.dat could not be written"));
  EXPECT_EQ(SaveAndReport(s, dir.File("System.dat").c_str()), 1);

  // Over an existing file: replaced whole, nothing of the save left beside it.
  s.m_strTitle.Set("second");
  ASSERT_EQ(SaveAndReport(s, dir.File("System.dat").c_str()), 1);
  cEdSystem back;
  ASSERT_EQ(back.Load(dir.File("System.dat").c_str()), 1);
  EXPECT_STREQ(back.m_strTitle.GetStr(), "second");
  // A default-constructed directory_iterator is the end, so the distance is the number of entries
  // in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(SettingsSave, IncompleteWriteLeavesTheOldFileAndNoNewFile) {
  testing_support::TempDir dir;
  const std::string path = dir.File("Data.dat");
  testing_support::WriteFile(path, "old");
  // A write that created its file and then failed.
  EXPECT_EQ(WriteSafely(path.c_str(),
                        [](const char* lpFresh) {
                          // The file exists by the time 0 is returned, so WriteSafely has
                          // something to clear away.
                          testing_support::WriteFile(HostPath(lpFresh), "half");
                          return 0;
                        }),
            0);
  EXPECT_EQ(testing_support::ReadFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}
