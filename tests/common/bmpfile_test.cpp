/*
 * Checks that bitmaps are parsed, copied out, mirrored and written as expected. The reading tests
 * build a file from a known pixel formula, then call ParseBmp, BmpStride and CopyBmpRows in that
 * order, since the later calls need the sizes the parse fills in. The refusal test cuts a good
 * file short or damages one header field at a time. Later tests also go through files in a
 * temporary folder, so that writer and reader must agree.
 */
#include "common/bmpfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/common/bmp_maker.h"
#include "tests/support/test_support.h"

namespace {
// Rows differ by 16, more than column and colour offset can add (4 + 2), so a pixel cannot pass
// for one of another row. The largest byte, Value(4, 2) + 2 = 48, stays below the 0xDD and 0xEE
// that bmp_maker puts in padding and gap, so a stray read shows.
int Value(int x, int y) { return 10 + x + 16 * y; }

// Hands back the stride too, because callers must index the rows by it and not by width times
// pixel size. The parse uses EXPECT since gtest's ASSERT macros need a function returning void.
std::vector<BYTE> LoadRows(const std::string& file, BMPFILEINFO* info, int* stride) {
  const BYTE* data = reinterpret_cast<const BYTE*>(file.data());
  EXPECT_EQ(ParseBmp(data, file.size(), info), BMP_OK);
  *stride = BmpStride(info->nWidth, info->nBits);
  std::vector<BYTE> rows(static_cast<size_t>(*stride) * info->nHeight, 0);
  CopyBmpRows(data, *info, rows.data(), *stride);
  return rows;
}
}  // namespace

TEST(BmpFile, RowsComeOutTopDownWhateverTheFileOrderAndPadding) {
  // The widths cover different paddings: at 24 bits, rows of 3, 9, 12 and 15 bytes are padded by
  // 1, 3, 0 and 1. A gap of 6 moves the pixels from byte 54 to 60, so a reader that ignores the
  // header's data offset fails.
  for (int bits : {8, 24})
    for (int width : {1, 3, 4, 5})
      for (bool topDown : {false, true})
        for (int gap : {0, 6}) {
          std::string file = bmp_maker::Make(width, 3, bits, topDown, Value, gap);
          BMPFILEINFO info;
          int stride = 0;
          std::vector<BYTE> rows = LoadRows(file, &info, &stride);
          EXPECT_EQ(info.nWidth, width);
          EXPECT_EQ(info.nHeight, 3);
          EXPECT_EQ(info.bTopDown, topDown ? 1 : 0);
          EXPECT_EQ(stride % 4, 0);
          int px = bits / 8;
          for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
              for (int k = 0; k < px; ++k)
                ASSERT_EQ(rows[static_cast<size_t>(y) * stride + x * px + k], Value(x, y) + k)
                    << bits << " bits, width " << width << (topDown ? " top-down" : " bottom-up") << ", gap " << gap
                    << " at " << x << "," << y;
        }
}

TEST(BmpFile, HeadersThatDoNotFitTheFileAreRefused) {
  // Each row takes 15 bytes padded to 16, so the file is 54 + 4 * 16 = 118 bytes with nothing to
  // spare. Losing one byte is therefore enough to cut the data.
  std::string good = bmp_maker::Make(5, 4, 24, false, Value);
  BMPFILEINFO info;
  auto parse = [&info](const std::string& s) {
    return ParseBmp(reinterpret_cast<const BYTE*>(s.data()), s.size(), &info);
  };
  EXPECT_EQ(parse(good), BMP_OK);
  EXPECT_EQ(parse(good.substr(0, good.size() - 1)), BMP_CUT_DATA);
  EXPECT_EQ(parse(good.substr(0, 53)), BMP_TOO_SHORT);
  std::string s = good;
  // Added in 32 bits, this offset and the 64 pixel bytes would wrap round to 48 and seem to fit in
  // 118.
  bmp_maker::Put32(&s, 10, 0xFFFFFFF0u);  // data offset past the end
  EXPECT_EQ(parse(s), BMP_CUT_DATA);
  s = good;
  bmp_maker::Put32(&s, 10, 20);  // data offset inside the headers
  EXPECT_EQ(parse(s), BMP_CUT_DATA);
  s = good;
  bmp_maker::Put32(&s, 18, 0x7FFFFFFF);  // a width the file cannot hold
  EXPECT_EQ(parse(s), BMP_CUT_DATA);
  s = good;
  // Its positive counterpart does not fit in a 32-bit int, so the sign cannot simply be flipped to
  // get a row count.
  bmp_maker::Put32(&s, 22, 0x80000000u);  // the most negative height
  EXPECT_EQ(parse(s), BMP_CUT_DATA);
  s = good;
  // Added to the 14 bytes before it in 32 bits, this size would wrap to 13.
  bmp_maker::Put32(&s, 14, 0xFFFFFFFFu);  // info header size
  EXPECT_EQ(parse(s), BMP_CUT_DATA);
  s = good;
  // Smaller than the 40 bytes of the usual info header, so the header itself is refused and not
  // the data length.
  bmp_maker::Put32(&s, 14, 12);
  EXPECT_EQ(parse(s), BMP_BAD_HEADER);
  s = good;
  bmp_maker::Put32(&s, 18, 0);
  EXPECT_EQ(parse(s), BMP_BAD_HEADER);
  // At 32 bits the image would need 80 pixel bytes where 64 are there, yet the depth is the error
  // expected: it has to be judged before the data length.
  for (int bits : {1, 4, 16, 32}) {
    s = good;
    bmp_maker::Put16(&s, 28, static_cast<uint16_t>(bits));
    EXPECT_EQ(parse(s), BMP_BAD_DEPTH) << bits;
  }
}

TEST(BmpFile, CellsAreMirroredAcrossDownOrBoth) {
  // A 4 x 2 image of 1-byte pixels in cells of 2 x 2: values 0..7 in reading order.
  auto image = [] {
    // The stride is twice the row's 4 pixels, so code that steps by width instead of stride mixes
    // up the rows.
    std::vector<BYTE> v(8 * 2, 0);  // stride 8
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) v[y * 8 + x] = static_cast<BYTE>(y * 4 + x);
    return v;
  };
  auto rows = [](const std::vector<BYTE>& v) {
    std::vector<int> out;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) out.push_back(v[y * 8 + x]);
    return out;
  };
  // A cell size of 0 leaves that direction alone. With 2 x 2 cells the first cell holds 0 1 over 4
  // 5 and becomes 5 4 over 1 0.
  struct Case {
    int cw, ch;
    std::vector<int> expected;
  } cases[] = {
      {2, 2, {5, 4, 7, 6, 1, 0, 3, 2}},  // each cell turned half round
      {2, 0, {1, 0, 3, 2, 5, 4, 7, 6}},  // column strips mirrored left-right
      {0, 2, {4, 5, 6, 7, 0, 1, 2, 3}},  // row strips mirrored top-bottom
      {0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
      {3, 0, {2, 1, 0, 3, 6, 5, 4, 7}},  // the last partial strip stays
  };
  for (const Case& c : cases) {
    std::vector<BYTE> v = image();
    MirrorCells(v.data(), 8, 4, 2, 1, c.cw, c.ch);
    EXPECT_EQ(rows(v), c.expected) << c.cw << "x" << c.ch;
  }
  // Three-byte pixels move whole.
  std::vector<BYTE> wide = {1, 2, 3, 4, 5, 6};
  // The two pixels change places with their bytes in order; mirroring byte by byte would give 6,
  // 5, 4, 3, 2, 1.
  MirrorCells(wide.data(), 8, 2, 1, 3, 2, 0);
  EXPECT_EQ(wide, (std::vector<BYTE>{4, 5, 6, 1, 2, 3}));
}

TEST(BmpFile, PaletteIsTheTableAfterTheHeaders) {
  testing_support::TempDir dir;
  std::string file = bmp_maker::Make(1, 1, 8, false, [](int, int) { return 0; });
  std::string path = dir.File("pal.bmp");
  testing_support::WriteFile(path, file);
  BYTE table[1024];
  ASSERT_EQ(LoadBmpPalette(table, path.c_str()), 1);
  // Entries are 4 bytes, and bmp_maker stores the entry's number in the first byte of each.
  EXPECT_EQ(table[4 * 7], 7);
  // A file too short to hold the table leaves the palette as it was.
  testing_support::WriteFile(path, file.substr(0, 600));
  // The table would end at byte 54 + 1024 = 1078, well past 600. The marker shows whether a failed
  // load wrote anything.
  table[0] = 0xAB;
  EXPECT_EQ(LoadBmpPalette(table, path.c_str()), 0);
  EXPECT_EQ(table[0], 0xAB);
  EXPECT_EQ(LoadBmpPalette(table, dir.File("missing.bmp").c_str()), 0);
}

// Files we write read back through the same checks: 24-bit pixels top row first, and an
// 8-bit file's colour table.
TEST(BmpFile, WrittenFilesReadBack) {
  for (int width : {1, 3, 4, 5}) {
    std::vector<DWORD> px;
    // Value is at most 30 here, so the bytes 3v, 2v and v stay below 256 and do not carry into
    // each other. They differ, so swapped colours would be noticed.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x) px.push_back(0x010203u * static_cast<DWORD>(Value(x, y)));
    const std::string file = MakeBmpFile24(width, 2, px.data());
    BMPFILEINFO info;
    int stride = 0;
    std::vector<BYTE> rows = LoadRows(file, &info, &stride);
    ASSERT_EQ(info.nBits, 24);
    ASSERT_EQ(file.size(), 54u + static_cast<size_t>(stride) * 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x) {
        const BYTE* p = &rows[static_cast<size_t>(y) * stride + x * 3];
        EXPECT_EQ(p[0] | p[1] << 8 | p[2] << 16, static_cast<int>(px[static_cast<size_t>(y) * width + x]))
            << width << " wide, at " << x << "," << y;
      }
  }
  std::vector<BYTE> colours(1024);
  // Fills the fourth byte of the entries as well, so all 1024 bytes must survive the round trip.
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<BYTE>(i * 7);
  const BYTE row[4] = {9, 8, 7, 0};
  const std::string file = MakeBmpFile(3, 1, 8, colours.data(), 256, row, sizeof row);
  testing_support::TempDir dir;
  const std::string path = dir.Path() + "/p.bmp";
  ASSERT_TRUE(WriteWholeFile(path.c_str(), file));
  BYTE table[1024] = {};
  ASSERT_EQ(LoadBmpPalette(table, path.c_str()), 1);
  EXPECT_TRUE(std::equal(colours.begin(), colours.end(), table));
  BMPFILEINFO info;
  int stride = 0;
  EXPECT_EQ(LoadRows(file, &info, &stride)[1], 8);
  EXPECT_FALSE(WriteWholeFile((dir.Path() + "/no/such/folder/p.bmp").c_str(), file));
}

// The programs name bitmaps by project path ("bmp\\plt\\Palette.bmp").
TEST(BmpFile, ProjectPathsAreWrittenAndReadOnEveryHost) {
  testing_support::TempDir dir;
  // The folder has to exist before the file is written into it. The test's own helpers need
  // HostPath, while the functions under test are given the project path unchanged.
  ASSERT_EQ(MakeFolder(JoinPath(dir.Path().c_str(), "bmp\\plt").c_str()), 1);
  const std::string path = JoinPath(dir.Path().c_str(), "bmp\\plt\\Palette.bmp");
  const std::string file = bmp_maker::Make(1, 1, 8, false, [](int, int) { return 0; });
  testing_support::WriteFile(HostPath(path.c_str()), file);
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(path.c_str(), &bytes), 1);
  EXPECT_EQ(bytes, file);
  BYTE table[1024];
  ASSERT_EQ(LoadBmpPalette(table, path.c_str()), 1);
  EXPECT_EQ(table[4 * 7], 7);
  const std::string copy = JoinPath(dir.Path().c_str(), "bmp\\plt\\Copy.bmp");
  ASSERT_TRUE(WriteWholeFile(copy.c_str(), file));
  EXPECT_EQ(testing_support::ReadFile(HostPath(copy.c_str())), file);
}
