// The converter's work on files the test makes: which colour each pixel becomes, which
// files are refused, and what is written (or kept) on disk.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/bmpfile.h"
#include "common/files.h"
#include "common/report.h"
#include "editor/core/bmpconvert.h"
#include "tests/support/test_support.h"

namespace {

DWORD ConvTestLe32(const std::string& s, size_t at) {
  DWORD v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<BYTE>(s[at + i]);
  return v;
}
void ConvTestPut32(std::string& s, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reference entry i is (i, 255 - i, i / 2) in blue, green, red: every entry apart.
// The editor palette is all 0xEE, so the written table shows which entries came from it.
BmpConvertPalettes TestPalettes() {
  BmpConvertPalettes pal;
  for (int i = 0; i < 256; ++i) {
    pal.reference[4 * i] = static_cast<BYTE>(i);
    pal.reference[4 * i + 1] = static_cast<BYTE>(255 - i);
    pal.reference[4 * i + 2] = static_cast<BYTE>(i / 2);
    pal.reference[4 * i + 3] = 0;
  }
  std::memset(pal.editor, 0xEE, sizeof pal.editor);
  return pal;
}

// An input table whose entry i is reference entry nearest[i], as far as given; the rest black.
std::vector<BYTE> TableOf(const std::vector<int>& nearest) {
  BmpConvertPalettes ref = TestPalettes();
  std::vector<BYTE> t(1024, 0);
  for (size_t i = 0; i < nearest.size(); ++i) std::memcpy(&t[4 * i], ref.reference + 4 * nearest[i], 4);
  return t;
}

// A one-row 8-bit image of the given pixels.
std::string OneRow(const std::vector<BYTE>& pixels, const std::vector<BYTE>& table, int nColours = 256) {
  int nStride = BmpStride(static_cast<int>(pixels.size()), 8);
  std::string rows(static_cast<size_t>(nStride), '\x77');  // the padding is kept as read
  std::memcpy(&rows[0], pixels.data(), pixels.size());
  return MakeBmpFile(static_cast<int>(pixels.size()), 1, 8, table.data(), nColours,
                     reinterpret_cast<const BYTE*>(rows.data()), rows.size());
}

std::vector<BYTE> PixelsOf(const std::string& out, int nWidth, int nRow = 0) {
  size_t at = ConvTestLe32(out, 10) + static_cast<size_t>(nRow) * BmpStride(nWidth, 8);
  return std::vector<BYTE>(out.begin() + at, out.begin() + at + nWidth);
}

TEST(BmpConvertTest, NearestEntryIsTheFirstOfTheSmallestDistances) {
  const BYTE table[] = {10, 10, 10, 0, 20, 20, 20, 0, 20, 20, 20, 0, 0, 0, 255, 0};
  struct Case {
    BYTE colour[3];
    int nExpected;
  };
  const std::vector<Case> cases = {
      {{10, 10, 10}, 0}, {{15, 15, 15}, 0}, {{16, 16, 16}, 1}, {{20, 20, 20}, 1}, {{0, 0, 200}, 3}, {{100, 100, 100}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.nExpected, NearestTableEntry(table, 4, c.colour)) << int(c.colour[0]);
}

TEST(BmpConvertTest, PixelsBecomeAllowedNumbers) {
  BmpConvertPalettes pal = TestPalettes();
  struct Case {
    const char* lpWhat;
    BmpConvertSettings settings;
    int nInputNearest;  // reference entry the input colour equals
    int nExpected;
  };
  BmpConvertSettings plain;
  plain.bTransparent = 0;
  BmpConvertSettings trans;
  trans.nTransColour = 1;
  BmpConvertSettings both;
  both.nTransColour = 1;
  both.bLineColour = 1;
  both.nLineFrom = 1;
  both.nLineTo = 12;
  const std::vector<Case> cases = {
      {"ordinary", plain, 100, 100},
      {"nearest 0", plain, 0, 52},
      {"nearest 255", plain, 255, 31},
      {"nearest 3", plain, 3, 16},
      {"nearest 15", plain, 15, 16},
      {"nearest 16", plain, 16, 16},
      {"nearest 207", plain, 207, 207},
      {"nearest 208", plain, 208, 16},
      {"nearest 254", plain, 254, 16},
      {"transparent", trans, 100, 0},
      {"transparent before line", both, 100, 0},
  };
  for (const auto& c : cases) {
    // The pixel is input colour 1 whose table entry equals the reference entry; colour 0 stays apart.
    std::string out;
    ASSERT_EQ(CONVERT_OK, ConvertBmpBytes(OneRow({1, 2}, TableOf({50, c.nInputNearest, 60})), c.settings, pal, &out))
        << c.lpWhat;
    std::vector<BYTE> px = PixelsOf(out, 2);
    EXPECT_EQ(c.nExpected, px[0]) << c.lpWhat;
  }
  // A line colour other than the transparent one is replaced.
  BmpConvertSettings line = both;
  line.nTransColour = 2;
  std::string out;
  ASSERT_EQ(CONVERT_OK, ConvertBmpBytes(OneRow({1, 2, 3}, TableOf({50, 100, 60, 70})), line, pal, &out));
  EXPECT_EQ((std::vector<BYTE>{12, 0, 70}), PixelsOf(out, 3));
}

TEST(BmpConvertTest, TheHeadersGoOutAsRead) {
  BmpConvertPalettes pal = TestPalettes();
  BmpConvertSettings settings;
  std::vector<BYTE> table = TableOf({20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170});
  std::string in = OneRow({1, 2, 3, 15, 4}, table);
  // Fields a writer may leave as it likes: the file size, the reserved words, the image
  // size, the resolution and the colour counts.
  ConvTestPut32(in, 2, 12345);
  ConvTestPut32(in, 6, 0x00070009);
  ConvTestPut32(in, 34, 0);
  ConvTestPut32(in, 38, 2835);
  ConvTestPut32(in, 46, 0);
  ConvTestPut32(in, 50, 17);
  std::string out;
  ASSERT_EQ(CONVERT_OK, ConvertBmpBytes(in, settings, pal, &out));
  EXPECT_EQ(in.substr(0, 54), out.substr(0, 54));
  EXPECT_EQ(in.size(), out.size());
  EXPECT_EQ((std::vector<BYTE>{30, 40, 50, 170, 60}), PixelsOf(out, 5));
  EXPECT_EQ(std::string(3, '\x77'), out.substr(1078 + 5, 3));
  // The table: reference entries, with the editor's 10..15 and 208..239.
  for (int i = 0; i < 256; ++i) {
    bool bEditor = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
    const BYTE* want = bEditor ? pal.editor + 4 * i : pal.reference + 4 * i;
    EXPECT_EQ(0, std::memcmp(want, out.data() + 54 + 4 * i, 4)) << i;
  }
}

TEST(BmpConvertTest, TopDownRowsKeepTheirOrder) {
  BmpConvertPalettes pal = TestPalettes();
  BmpConvertSettings settings;
  settings.bTransparent = 0;
  std::vector<BYTE> table = TableOf({0, 100, 120});
  const BYTE rows[] = {1, 0, 0, 0, 2, 0, 0, 0};  // first stored row colour 1, second colour 2
  std::string in = MakeBmpFile(1, -2, 8, table.data(), 256, rows, sizeof rows);
  std::string out;
  ASSERT_EQ(CONVERT_OK, ConvertBmpBytes(in, settings, pal, &out));
  EXPECT_EQ(static_cast<DWORD>(-2), ConvTestLe32(out, 22));
  EXPECT_EQ(100, PixelsOf(out, 1, 0)[0]);
  EXPECT_EQ(120, PixelsOf(out, 1, 1)[0]);
}

TEST(BmpConvertTest, FilesThatLieAboutThemselvesAreRefused) {
  BmpConvertPalettes pal = TestPalettes();
  BmpConvertSettings settings;
  std::vector<BYTE> table = TableOf({100});
  const std::string good = OneRow({0, 0, 0, 0}, table);
  struct Case {
    const char* lpWhat;
    std::string bytes;
    int nExpected;
  };
  std::string compressed = good, shortTable = good, tooMany = good, huge = good, wide = good, depth4 = good;
  // Layouts the headers, written as read, would not describe once the 256-colour table
  // follows them: a table of 16 colours, a gap before the rows, a longer information header.
  std::string sixteen = OneRow({0, 0, 0, 0}, table, 16), gap = good, longHeader = good;
  gap.insert(1078, std::string(4, '\0'));
  ConvTestPut32(gap, 10, 1078 + 4);
  longHeader.insert(54, std::string(68, '\0'));
  ConvTestPut32(longHeader, 14, 108);
  ConvTestPut32(longHeader, 10, 1078 + 68);
  ConvTestPut32(compressed, 30, 1);
  ConvTestPut32(shortTable, 10, 54 + 512);  // the rows start inside the 256-entry table
  ConvTestPut32(tooMany, 46, 257);
  ConvTestPut32(huge, 18, 100000);
  ConvTestPut32(huge, 22, 100000);
  ConvTestPut32(wide, 18, 0x7FFFFFFF);
  depth4[28] = 4;
  const DWORD pixel24 = 0x123456;
  const std::vector<Case> cases = {
      {"24 bits", MakeBmpFile24(1, 1, &pixel24), CONVERT_NOT_256},
      {"4 bits", depth4, CONVERT_NOT_256},
      {"truncated rows", good.substr(0, good.size() - 1), CONVERT_BAD_FILE},
      {"truncated headers", good.substr(0, 40), CONVERT_BAD_FILE},
      {"empty", "", CONVERT_BAD_FILE},
      {"compressed", compressed, CONVERT_BAD_FILE},
      {"short table", shortTable, CONVERT_BAD_FILE},
      {"more than 256 colours", tooMany, CONVERT_BAD_FILE},
      {"huge", huge, CONVERT_BAD_FILE},
      {"widest", wide, CONVERT_BAD_FILE},
      {"16-colour table", sixteen, CONVERT_BAD_FILE},
      {"gap before the rows", gap, CONVERT_BAD_FILE},
      {"108-byte information header", longHeader, CONVERT_BAD_FILE},
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    EXPECT_EQ(c.nExpected, ConvertBmpBytes(c.bytes, settings, pal, &out)) << c.lpWhat;
    EXPECT_EQ("untouched", out) << c.lpWhat;
  }
}

TEST(BmpConvertTest, FilesOnDiskAndTheirBoxes) {
  testing_support::ReportCapture capture;
  testing_support::InTempFolder dir;
  BmpConvertPalettes pal = TestPalettes();
  BmpConvertSettings settings;
  settings.bTransparent = 0;
  const std::string input = OneRow({1}, TableOf({0, 100}));
  // Relative names: an output is written inside the current (project) folder only.
  const std::string a = "a.bmp", b = "b.bmp";
  testing_support::WriteFile(a, input);

  // In place.
  ASSERT_EQ(1, ConvertBitmap(a.c_str(), a.c_str(), settings, pal));
  std::string once = testing_support::ReadFile(a);
  EXPECT_EQ(100, PixelsOf(once, 1)[0]);
  EXPECT_TRUE(capture.Boxes().empty());

  // A write that cannot complete leaves the overwritten input as it was.
  testing_support::WriteFile(b, input);
  testing_support::BlockSavesOf(b);
  EXPECT_EQ(0, ConvertBitmap(b.c_str(), b.c_str(), settings, pal));
  EXPECT_EQ(input, testing_support::ReadFile(b));

  const std::string missing = "none.bmp", folderless = "nofolder/c.bmp";
  const DWORD pixel24 = 0;
  const std::string deep = "deep.bmp";
  testing_support::WriteFile(deep, MakeBmpFile24(1, 1, &pixel24));
  EXPECT_EQ(0, ConvertBitmap(b.c_str(), missing.c_str(), settings, pal));
  EXPECT_EQ(0, ConvertBitmap(b.c_str(), deep.c_str(), settings, pal));
  EXPECT_EQ(0, ConvertBitmap(folderless.c_str(), a.c_str(), settings, pal));
  EXPECT_EQ((std::vector<std::string>{"エラー|" + b + " のオープンに失敗！", "エラー|" + missing + " のロードに失敗！",
                                      "エラー|" + deep + " は256色ではありません！",
                                      "エラー|" + folderless + " のオープンに失敗！"}),
            capture.Boxes());
  EXPECT_EQ(input, testing_support::ReadFile(b));
}

// The output folder is the project's editor configuration's, so anyone sharing the project
// may have set it: a converted file lands inside the project or nowhere.
TEST(BmpConvertTest, AnOutputOutsideTheProjectIsNeverWritten) {
  testing_support::ReportCapture capture;
  testing_support::InTempFolder project;
  BmpConvertPalettes pal = TestPalettes();
  BmpConvertSettings settings;
  settings.bTransparent = 0;
  const std::string input = OneRow({1}, TableOf({0, 100}));
  testing_support::WriteFile(HostPath("a.bmp"), input);
  MakeFolder("out");
  // A file beside the project folder, named as the project is.
  const std::string name = project.Path().substr(project.Path().find_last_of("\\/") + 1) + "_outside.bmp";
  const std::string outside = project.Path() + "_outside.bmp";
  const std::string forms[] = {"..\\" + name, "../" + name, "out\\..\\..\\" + name, outside};
  for (const std::string& output : forms) {
    EXPECT_EQ(0, ConvertBitmap(output.c_str(), "a.bmp", settings, pal)) << output;
    EXPECT_FALSE(std::filesystem::exists(outside)) << output;
  }
  EXPECT_EQ(4u, capture.Boxes().size());
  EXPECT_TRUE(capture.HasLineContaining("converted bitmap"));
  // Inside it, and in place wherever the user picked the file, the conversion is made.
  EXPECT_EQ(1, ConvertBitmap("out\\a.bmp", "a.bmp", settings, pal));
  EXPECT_EQ(100, PixelsOf(testing_support::ReadFile(HostPath("out\\a.bmp")), 1)[0]);
  testing_support::WriteFile(outside, input);
  EXPECT_EQ(1, ConvertBitmap(outside.c_str(), outside.c_str(), settings, pal));
  EXPECT_EQ(100, PixelsOf(testing_support::ReadFile(outside), 1)[0]);
  std::filesystem::remove(outside);
}

// A converted file leaves the editor palette's entries 208 to 239 in the error log as
// red, green, blue; a refused one leaves nothing.
TEST(BmpConvertTest, TheTakenEditorEntriesGoToTheErrorLog) {
  testing_support::ReportCapture capture;
  testing_support::TempDir dir;
  BmpConvertPalettes pal = TestPalettes();
  for (int i = 0; i < 256; ++i) {
    pal.editor[4 * i] = static_cast<BYTE>(i);          // blue
    pal.editor[4 * i + 1] = static_cast<BYTE>(i + 1);  // green
    pal.editor[4 * i + 2] = static_cast<BYTE>(i + 2);  // red
  }
  const std::string log = dir.File("ErrorLog.txt"), a = dir.File("a.bmp"), deep = dir.File("deep.bmp");
  testing_support::WriteFile(a, OneRow({1}, TableOf({0, 100})));
  const DWORD pixel24 = 0;
  testing_support::WriteFile(deep, MakeBmpFile24(1, 1, &pixel24));
  InitErrorLog(1, log.c_str());
  BmpConvertSettings settings;
  EXPECT_EQ(0, ConvertBitmap(a.c_str(), deep.c_str(), settings, pal));
  EXPECT_EQ(1, ConvertBitmap(a.c_str(), a.c_str(), settings, pal));
  InitErrorLog(0, "");
  std::vector<std::string> want;
  for (int i = 208; i < 240; ++i)
    want.push_back("m_Pal[i] = (" + std::to_string((i + 2) & 0xFF) + "," + std::to_string(i + 1) + "," +
                   std::to_string(i) + ")");
  std::vector<std::string> lines;
  for (const std::string& l : testing_support::ReadLines(log))
    if (l.find("m_Pal") != std::string::npos) lines.push_back(l);
  EXPECT_EQ(want, lines);
}

}  // namespace
