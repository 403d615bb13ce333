/*
 * Writes small BMP files into a temporary directory, loads them with cDibBitmap and checks the
 * pixels, either as raw bytes through Px or as colours through GetPixel. The palette, the
 * transparent colours and the mask colour are set by free functions and not per bitmap, so a test
 * that depends on them sets them before it loads or draws. Refused files are checked by the
 * message boxes that ReportCapture collects.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/win/dib.h"
#include "tests/common/bmp_maker.h"
#include "tests/support/test_support.h"

using testing_support::TempDir;

namespace {
// Differs for each pixel of the small test images, so a swapped row or column shows: (2,1) gives
// 10 + 2 + 16 = 28.
int Value(int x, int y) { return 10 + x + 16 * y; }

std::string Save(const TempDir& dir, const std::string& name, const std::string& bytes) {
  std::string path = dir.File(name);
  testing_support::WriteFile(path, bytes);
  return path;
}

const BYTE* Px(const cDibBitmap& b, int x, int y) {
  // Rows lie GetStride bytes apart, padding included, and a 24-bit pixel takes three bytes, so x =
  // 2 starts at byte 6 of its row.
  return b.GetBits() + static_cast<size_t>(y) * b.GetStride() + x * (b.GetBitCount() / 8);
}

// A palette whose entry i is (i, i, i) except the named ones.
void SetGreyPalette(const TempDir& dir) {
  std::string file = bmp_maker::Make(1, 1, 8, false, Value);
  // The colour table starts at 54, after 14 bytes of file header and 40 of info header. Each entry
  // takes four bytes in the order blue, green, red and one spare, so entry 9 starts at 54 + 36 =
  // 90.
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k) file[54 + i * 4 + k] = static_cast<char>(i);
  file[54 + 4 * 9 + 0] = 0x30;  // entry 9: blue 0x30, green 0x20, red 0x10 (transparent)
  file[54 + 4 * 9 + 1] = 0x20;
  file[54 + 4 * 9 + 2] = 0x10;
  ASSERT_EQ(LoadDibPalette(Save(dir, "pal.bmp", file).c_str()), 1);
}
}  // namespace

TEST(Dib, LoadsEightAndTwentyFourBitFilesOfAnyWidthAndRowOrder) {
  testing_support::ReportCapture capture;
  TempDir dir;
  // BMP rows are padded to a multiple of four bytes. The widths cover rows with and without
  // padding: at 24 bits, 4 pixels fill 12 bytes exactly, while 5 need 15 and take 16.
  for (int bits : {8, 24})
    for (int width : {1, 3, 4, 5})
      for (bool topDown : {false, true}) {
        std::string name = std::to_string(bits) + "_" + std::to_string(width) + (topDown ? "_td" : "_bu") + ".bmp";
        // A gap before the pixels: the data offset is what counts.
        std::string path = Save(dir, name, bmp_maker::Make(width, 3, bits, topDown, Value, 8));
        cDibBitmap bmp;
        ASSERT_EQ(bmp.Load(path.c_str(), 0, 0, 0, 0), 1) << name;
        EXPECT_EQ(bmp.GetWidth(), width);
        EXPECT_EQ(bmp.GetHeight(), 3);
        EXPECT_EQ(bmp.GetBitCount(), bits);
        // Byte k of a pixel holds Value + k, and the same check serves both row orders: a loaded
        // bitmap has its top row first, whichever way the file stored it.
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < width; ++x)
            for (int k = 0; k < bits / 8; ++k)
              ASSERT_EQ(Px(bmp, x, y)[k], Value(x, y) + k) << name << " at " << x << "," << y;
      }
  EXPECT_TRUE(capture.Boxes().empty());
}

TEST(Dib, TruncatedOrForeignFilesAreRefused) {
  testing_support::ReportCapture capture;
  TempDir dir;
  std::string whole = bmp_maker::Make(5, 4, 24, false, Value);
  // Three bytes short at the end, with headers that still describe the whole picture.
  std::string cut = Save(dir, "cut.bmp", whole.substr(0, whole.size() - 3));
  cDibBitmap bmp;
  EXPECT_EQ(bmp.Load(cut.c_str(), 0, 0, 0, 0), 0);
  EXPECT_TRUE(capture.HasLineContaining("cut.bmp : pixel data outside the file"));
  ASSERT_EQ(capture.Boxes().size(), 1u);
  EXPECT_EQ(capture.Boxes()[0], "エラー|" + cut + " が読み込めません！");

  std::string deep = whole;
  // Offset 28 holds the bit count. At 16 the file is complete but of an unsupported depth, which
  // has a message of its own.
  bmp_maker::Put16(&deep, 28, 16);
  std::string deepPath = Save(dir, "deep.bmp", deep);
  EXPECT_EQ(bmp.Load(deepPath.c_str(), 0, 0, 0, 0), 0);
  EXPECT_EQ(capture.Boxes().back(),
            "エラー|" + deepPath + " の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。");

  EXPECT_EQ(bmp.Load(dir.File("missing.bmp").c_str(), 0, 0, 0, 0), 0);
  EXPECT_EQ(capture.Boxes().back(), "エラー|" + dir.File("missing.bmp") + " が読み込めません！");
}

// A name longer than a path may be is no file: cut to fit, "x...x.bmpx.bmp" would load
// "x...x.bmp", another picture.
TEST(Dib, ALongNameIsNeverCutIntoAnotherFilesName) {
  testing_support::ReportCapture capture;
  TempDir dir;
  // Characters left for a file name when the whole path has to fit in MAX_PATH with its closing
  // NUL.
  const size_t room = MAX_PATH - 1 - dir.File("").size();
  ASSERT_GT(room, 8u);
  const std::string other = Save(dir, std::string(room - 4, 'x') + ".bmp", bmp_maker::Make(2, 2, 24, false, Value));
  ASSERT_EQ(other.size(), static_cast<size_t>(MAX_PATH - 1));
  cDibBitmap bmp;
  ASSERT_EQ(bmp.Load(other.c_str(), 0, 0, 0, 0), 1);  // a path of the whole room loads
  EXPECT_TRUE(capture.Boxes().empty());
  // Cut to MAX_PATH - 1 characters, this would be exactly the path of the picture saved above.
  const std::string longer = other + "x.bmp";
  cDibBitmap none;
  EXPECT_EQ(none.Load(longer.c_str(), 0, 0, 0, 0), 0);
  EXPECT_EQ(none.GetWidth(), 0);
  ASSERT_EQ(capture.Boxes().size(), 1u);
  EXPECT_EQ(capture.Boxes()[0], "エラー|" + longer + " が読み込めません！");
}

TEST(Dib, EightBitImagesUseTheProcessPaletteWithBlackAndWhiteEnds) {
  TempDir dir;
  SetGreyPalette(dir);
  std::string path = Save(dir, "ends.bmp", bmp_maker::Make(3, 1, 8, false, [](int x, int) {
                            return x == 0 ? 0 : x == 1 ? 255 : 100;
                          }));
  cDibBitmap img, dest;
  ASSERT_EQ(img.Load(path.c_str(), 0, 0, 0, 0), 1);
  // A 24-bit target keeps the drawn colours exact, so GetPixel shows what the palette made of each
  // index.
  ASSERT_EQ(dest.Create(3, 1, 24, 0), 1);
  dest.Blt(0, 0, 3, 1, &img, 0, 0, 0);
  EXPECT_EQ(GetPixel(dest.GetDC(), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dest.GetDC(), 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dest.GetDC(), 2, 0), RGB(100, 100, 100));  // not the file's own table
}

TEST(Dib, MasksAndTheTransparentColour) {
  TempDir dir;
  SetGreyPalette(dir);
  // The value reads as red 0x10, green 0x20, blue 0x30, the reverse byte order of a COLORREF, and
  // so matches entry 9 of the grey palette.
  SetTransparentIndex(0x102030);  // palette entry 9
  BYTE maskBgr[3] = {15, 15, 15};
  SetMaskIndex(maskBgr);
  EXPECT_EQ(GetTransparentIndex(), 9);
  EXPECT_EQ(GetMaskIndex(), 15);
  std::string path8 = Save(dir, "m8.bmp", bmp_maker::Make(2, 1, 8, false, [](int x, int) { return x ? 9 : 50; }));
  cDibBitmap m8;
  ASSERT_EQ(m8.Load(path8.c_str(), 0, 1, 0, 0), 1);
  // An opaque pixel gets the mask index and the transparent one 255.
  EXPECT_EQ(m8.GetMaskBits()[0], 15);
  EXPECT_EQ(m8.GetMaskBits()[1], 255);

  // A pixel made from the value 0x40 holds the bytes 0x40, 0x41 and 0x42, so x = 1 in the file
  // below has this colour.
  BYTE trans[3] = {0x40, 0x41, 0x42};
  SetTransparentColor24(trans);
  std::string path24 = Save(dir, "m24.bmp", bmp_maker::Make(2, 1, 24, true, [](int x, int) { return x ? 0x40 : 7; }));
  for (int withMask : {0, 1}) {
    cDibBitmap m24;
    ASSERT_EQ(m24.Load(path24.c_str(), 0, withMask, 0, 0), 1);
    // The transparent colour turns black so that SRCPAINT keeps the background.
    EXPECT_EQ(Px(m24, 1, 0)[0] | Px(m24, 1, 0)[1] | Px(m24, 1, 0)[2], 0);
    EXPECT_EQ(Px(m24, 0, 0)[0], 7);
    if (withMask) {
      EXPECT_EQ(m24.GetMaskBits()[0], 0);
      // Byte 3 is where the second pixel starts, as the mask of a 24-bit image has three bytes per
      // pixel too.
      EXPECT_EQ(m24.GetMaskBits()[3], 255);
    }
    // Drawn with the mask over grey the transparent pixel keeps the grey; ignoring
    // the mask copies the image.
    cDibBitmap dest;
    ASSERT_EQ(dest.Create(2, 1, 24, 0), 1);
    for (int ignore : {0, 1}) {
      // Filled anew for each round, or the pixels drawn by the previous one would show through.
      dest.Fill(RGB(128, 128, 128));
      dest.Blt(0, 0, 2, 1, &m24, 0, 0, ignore);
      // Grey stays only if there is a mask and it is used; otherwise the pixel is copied as the
      // black that loading gave it.
      COLORREF expected = (withMask && !ignore) ? RGB(128, 128, 128) : RGB(0, 0, 0);
      EXPECT_EQ(GetPixel(dest.GetDC(), 1, 0), expected) << withMask << ignore;
    }
  }
}

TEST(Dib, LoadingMirrorsCellsOfTheSheet) {
  TempDir dir;
  std::string path = Save(dir, "sheet.bmp", bmp_maker::Make(64, 2, 8, false, [](int x, int) { return x; }));
  cDibBitmap bmp;
  // With a cell width of 32 each cell is mirrored within itself: column 0 gets 31 and column 32
  // gets 63. Mirroring the whole sheet would put 63 in column 0.
  ASSERT_EQ(bmp.Load(path.c_str(), 0, 0, 32, 0), 1);
  EXPECT_EQ(Px(bmp, 0, 0)[0], 31);
  EXPECT_EQ(Px(bmp, 31, 1)[0], 0);
  EXPECT_EQ(Px(bmp, 32, 0)[0], 63);
}

TEST(Dib, EmptyBitmapsTextAndGrid) {
  // The name "E" stands for no file: the result is a white 24-bit bitmap of 40 by 50.
  DIBLOADSETUP setup = {"E", 24, 0, 0, 0, 40, 50};
  cDibBitmap bmp;
  ASSERT_EQ(bmp.Load(&setup), 1);
  EXPECT_EQ(bmp.GetWidth(), 40);
  EXPECT_EQ(GetPixel(bmp.GetDC(), 39, 49), RGB(255, 255, 255));
  bmp.Fill(RGB(0, 0, 0));
  bmp.DrawText(0, 10, "|\n|", RGB(255, 255, 255), OPAQUE);
  // Something of the first line lies on row 10..29, of the second on 30 and below.
  auto rowHasWhite = [&bmp](int y0, int y1) {
    // Row y1 itself is not looked at, so neighbouring ranges such as 0..10 and 10..30 do not
    // overlap.
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 40; ++x)
        if (GetPixel(bmp.GetDC(), x, y) != RGB(0, 0, 0)) return true;
    return false;
  };
  EXPECT_FALSE(rowHasWhite(0, 10));
  EXPECT_TRUE(rowHasWhite(10, 30));
  EXPECT_TRUE(rowHasWhite(30, 50));
  bmp.Fill(RGB(0, 0, 0));
  bmp.DrawGrid(0, 0, 40, 50, 0, 10, RGB(255, 255, 255));  // a zero cell size draws nothing
  EXPECT_FALSE(rowHasWhite(0, 50));
  // Cells of 20 by 25 give inner lines at x = 20 and y = 25. The closing lines would fall on 40
  // and 50, outside the bitmap, and are drawn on 39 and 49.
  bmp.DrawGrid(0, 0, 40, 50, 20, 25, RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(bmp.GetDC(), 20, 7), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(bmp.GetDC(), 39, 7), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(bmp.GetDC(), 7, 25), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(bmp.GetDC(), 7, 49), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(bmp.GetDC(), 7, 7), RGB(0, 0, 0));
}
