// Fonts, text windows, digit strips and numbers on both back ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/platform/ddfont.h"
#include "game/platform/facetext.h"
#include "game/seam/text.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

const char kGothic[] = "ＭＳ ゴシック";
const int kBack = 5, kInk = 255, kSkin = 30, kFrame = 40;

class FontTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    LoadRows({});
    ASSERT_TRUE(DDCreateSurface(&m_work, 320, 96, 0, 0, 0, 0, 0));
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(&m_work, kBack)));
  }
  void TearDown() override {
    m_font.Release();
    DDReleaseSurface(&m_work);
    DDReleaseSurface(&m_glyphs);
    LayerTest::TearDown();
  }
  // A strip of 26 glyph cells; the cell of letter i is palette colour 100 + i.
  void MakeGlyphs(int nCell, int nLine) {
    ASSERT_TRUE(DDCreateSurface(&m_glyphs, 26 * nCell, nLine, 1, 0, 0, 0, 0));
    for (int i = 0; i < 26; ++i) ASSERT_TRUE(SUCCEEDED(DDFillRect(&m_glyphs, i * nCell, 0, nCell, nLine, 100 + i)));
  }
  // Pixels of the rectangle that are not the background.
  int Inked(DDSURFACEDATA* lpSD, int x, int y, int w, int h, COLORREF back) {
    DDEndScene();
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) n += ReadPixel(lpSD, xx, yy) != back;
    return n;
  }

  Font m_font;
  DDSURFACEDATA m_work, m_glyphs;
};

TEST_P(FontTest, JapaneseTextIsDrawnWhereItIsAndNowhereElse) {
  m_font.Create(kGothic, 0, 16, 0, 18, kInk, nullptr, 0, 0, nullptr);
  EXPECT_STREQ(m_font.szFace, kGothic);
  const Rgb ink = PaletteColor(kInk);
  EXPECT_EQ(m_font.dwColorValue & 0xFFFFFF,
            GetParam() == kBackD3D ? PaletteRGB(kInk) : static_cast<DWORD>(RGB(ink.r, ink.g, ink.b)));
  ASSERT_TRUE(SUCCEEDED(m_font.Draw(&m_work, 20, 30, "日本語のテキスト", 0)));
  const COLORREF back = PaletteRGB(kBack);
  // Eight full-width characters of 16 pixels from (20, 30).
  EXPECT_GT(Inked(&m_work, 20, 30, 128, 18, back), 100);
  EXPECT_EQ(Inked(&m_work, 0, 0, 320, 28, back), 0);
  EXPECT_EQ(Inked(&m_work, 0, 50, 320, 46, back), 0);
  EXPECT_EQ(Inked(&m_work, 0, 28, 18, 22, back), 0);
  EXPECT_EQ(Inked(&m_work, 152, 28, 168, 22, back), 0);
  // The strongest pixel of the text is more than half-way from the background to the
  // font's colour in every channel (Wine's D3DX font never covers a pixel fully).
  const Rgb bg = PaletteColor(kBack);
  DWORD best = PaletteRGB(kBack);
  for (int x = 20; x < 148; ++x)
    for (int y = 30; y < 48; ++y) {
      const DWORD px = ReadPixel(&m_work, x, y);
      if ((px >> 16) > (best >> 16)) best = px;
    }
  const int got[3] = {static_cast<int>(best >> 16 & 0xFF), static_cast<int>(best >> 8 & 0xFF),
                      static_cast<int>(best & 0xFF)};
  const int from[3] = {bg.r, bg.g, bg.b}, to[3] = {ink.r, ink.g, ink.b};
  for (int c = 0; c < 3; ++c) EXPECT_GT(2 * std::abs(got[c] - from[c]), std::abs(to[c] - from[c])) << c << " " << best;
}

// Text reaches the destination through a keyed copy on DirectDraw: a smoothed edge
// would carry the key colour along as a fringe, so every pixel is ink or untouched.
TEST_P(FontTest, DirectDrawTextHasNoFringe) {
  if (GetParam() != kBackDD) GTEST_SKIP() << "DirectDraw draws text through its work surface";
  m_font.Create("ＭＳ 明朝", 0, 24, 0, 26, kInk, nullptr, 0, 0, nullptr);
  ASSERT_TRUE(SUCCEEDED(m_font.Draw(&m_work, 10, 10, "大きな文字", 0)));
  int nInk = 0, nOther = 0;
  for (int y = 10; y < 36; ++y)
    for (int x = 10; x < 140; ++x) {
      const DWORD px = ReadPixel(&m_work, x, y);
      if (px == PaletteRGB(kInk))
        ++nInk;
      else if (px != PaletteRGB(kBack))
        ++nOther;
    }
  EXPECT_GT(nInk, 100);
  EXPECT_EQ(nOther, 0);
}

// Full-width a, b, line feed, c: a as text in cell 0, the glyph of b in cell 1 of line 1
// and the glyph of c in cell 0 of line 2 (the glyph pass takes every letter a to z).
TEST_P(FontTest, FixedCellsLeaveLettersToTheGlyphs) {
  MakeGlyphs(16, 20);
  m_font.Create(kGothic, 0, 16, 16, 20, kInk, nullptr, 0, 0, &m_glyphs);
  EXPECT_EQ(m_font.bGlyphs, 1);
  ASSERT_TRUE(SUCCEEDED(m_font.Draw(&m_work, 0, 0, "ａb\nc", 0)));
  const COLORREF back = PaletteRGB(kBack);
  EXPECT_GT(Inked(&m_work, 0, 0, 16, 20, back), 10);
  EXPECT_EQ(Inked(&m_work, 16, 0, 16, 20, PaletteRGB(101)), 0);  // the whole cell is b's glyph
  EXPECT_EQ(Inked(&m_work, 0, 20, 16, 20, PaletteRGB(102)), 0);
  EXPECT_EQ(Inked(&m_work, 32, 0, 288, 96, back), 0);
  EXPECT_EQ(Inked(&m_work, 16, 20, 16, 76, back), 0);
  const SIZE size = m_font.Measure("ａb\nc");
  EXPECT_EQ(size.cx, 32);
  EXPECT_EQ(size.cy, 40);
}

TEST_P(FontTest, FormattedTextsAreCutToTheirBuffers) {
  MakeGlyphs(1, 2);
  m_font.Create(kGothic, 0, 2, 1, 2, kInk, nullptr, 0, 0, &m_glyphs);
  const std::string letters(700, 'a');
  struct Case {
    bool bWindow;
    int nDrawn;
  } cases[] = {{false, FONT_DRAWF_SIZE - 1}, {true, FONT_WINDOWF_SIZE - 1}};
  // The formatted window is the game's font service's, on its table of fonts.
  Fonts[FONT_MIDDLE].Create(kGothic, 0, 2, 1, 2, kInk, nullptr, 0, 0, &m_glyphs);
  for (const Case& c : cases) {
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(&sdBackBuffer, kBack)));
    if (c.bWindow)
      FontDrawWindowF(FONT_MIDDLE, &sdBackBuffer, 0, 100, 0, 0, "%s", letters.c_str());
    else
      m_font.DrawF(&sdBackBuffer, 0, 100, "%s", letters.c_str());
    EXPECT_EQ(Inked(&sdBackBuffer, 0, 100, 640, 1, PaletteRGB(100)), 640 - c.nDrawn) << c.bWindow;
  }
  Fonts[FONT_MIDDLE].Release();
  std::string longFace(300, 'F');
  Font f;
  f.Create(longFace.c_str(), 0, 16, 0, 18, kInk, nullptr, 0, 0, nullptr);
  EXPECT_EQ(std::string(f.szFace), longFace.substr(0, FONT_FACE_SIZE - 1));
}

TEST_P(FontTest, WindowsAreFramedAroundTheirContentAndCentredOnTheSkin) {
  DDSURFACEDATA skin;
  ASSERT_TRUE(DDCreateSurface(&skin, 640, 480, 0, 0, 0, 0, 0));
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(&skin, kSkin)));
  m_font.Create(kGothic, 0, 16, 0, 18, kInk, &skin, 2, kFrame, nullptr);
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(&sdBackBuffer, kBack)));
  m_font.DrawWindow(&sdBackBuffer, FONT_CENTRE, 100, 200, 50);
  DDEndScene();
  struct Case {
    int x, y, nColor;
  } cases[] = {{217, 120, kBack}, {218, 120, kFrame}, {219, 120, kFrame}, {220, 120, kSkin}, {419, 120, kSkin},
               {420, 120, kFrame}, {421, 120, kFrame}, {422, 120, kBack}, {300, 98, kFrame}, {300, 151, kFrame},
               {300, 152, kBack}, {300, 97, kBack}};
  for (const Case& c : cases) EXPECT_EQ(ReadPixel(&sdBackBuffer, c.x, c.y), PaletteRGB(c.nColor)) << c.x << "," << c.y;

  // Sizes of 0 are measured from the text, which a proportional font on Direct3D cannot:
  // its frame is then drawn round an empty window.
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(&sdBackBuffer, kBack)));
  m_font.DrawTextWindow(&sdBackBuffer, 100, 300, 0, 0, "テキスト", 0);
  const SIZE size = m_font.Measure("テキスト");
  if (GetParam() == kBackD3D) {
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(Inked(&sdBackBuffer, 98, 298, 4, 2, PaletteRGB(kFrame)), 0);
    EXPECT_EQ(Inked(&sdBackBuffer, 98, 298, 2, 4, PaletteRGB(kFrame)), 0);
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 102, 298), PaletteRGB(kBack));
  } else {
    EXPECT_GT(size.cx, 40);
    EXPECT_EQ(size.cy, 18);
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 100 + size.cx + 1, 310), PaletteRGB(kFrame));
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 100 + size.cx + 2, 310), PaletteRGB(kBack));
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 150, 300 + size.cy), PaletteRGB(kFrame));
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 150, 302 + size.cy), PaletteRGB(kBack));
  }
  m_font.Release();
  DDReleaseSurface(&skin);
}

TEST_P(FontTest, DigitStripsHoldTheTenDigitsInCells) {
  FONTROW row = {};
  std::snprintf(row.szFace, sizeof row.szFace, "%s", kGothic);
  row.nCharHeight = 16;
  row.nCellWidth = 12;
  row.nLineHeight = 18;
  row.nColor = kInk;
  row.nSkin = ROW_EMPTY;
  row.nGlyphs = ROW_EMPTY_KEYED;
  Font fonts[1];
  ASSERT_TRUE(CreateTableFonts(fonts, &row, 1));
  EXPECT_EQ(fonts[0].lpSkin, &SurfaceData[ROW_EMPTY]);
  EXPECT_EQ(fonts[0].lpGlyphs, &SurfaceData[ROW_EMPTY_KEYED]);
  DDSURFACEDEF def = EmptySurfaceDef(0, 0, 1, 0);
  DDSURFACEDATA strip;
  ASSERT_TRUE(CreateDigitStrips(&strip, &def, 1, fonts, &row));
  EXPECT_EQ(strip.nWidth, 120);
  EXPECT_EQ(strip.nHeight, 18);
  // Each digit inked inside its own cell; the strip is transparent elsewhere.
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&m_work, 0, 0, 120, 18, &strip, 0, 0, 1)));
  for (int d = 0; d < 10; ++d) EXPECT_GT(Inked(&m_work, 12 * d, 0, 12, 18, PaletteRGB(kBack)), 3) << d;
  EXPECT_EQ(Inked(&m_work, 120, 0, 200, 96, PaletteRGB(kBack)), 0);
  fonts[0].Release();
  DDReleaseSurface(&strip);
}

// A strip whose digit d is a block of palette colour 100 + d shows which digit went where.
TEST_P(FontTest, NumbersArePaddedToTheirField) {
  DDSURFACEDATA strip;
  ASSERT_TRUE(DDCreateSurface(&strip, 40, 2, 0, 0, 0, 0, 0));
  for (int d = 0; d < 10; ++d) ASSERT_TRUE(SUCCEEDED(DDFillRect(&strip, 4 * d, 0, 4, 2, 100 + d)));
  struct Case {
    int nValue, nField, bCentre;
    const char* cells;  // what the 12 cells from x = 0 show; ' ' untouched
  } cases[] = {{7, 3, 0, "  7"},          {7, 3, 1, " 7"},          {0, 1, 0, "0"},
               {0, 0, 0, "0"},            {1234, 6, 1, " 1234"},    {2147483647, 3, 0, "2147483647"},
               {305, 2, 0, "305"},        {-5, 3, 0, ""}};
  for (const Case& c : cases) {
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(&m_work, kBack)));
    DDDrawNumber(&m_work, 0, 0, 4, 2, &strip, 0, 0, 0, c.nValue, c.nField, c.bCentre);
    DDEndScene();
    std::string shown;
    for (int cell = 0; cell < 12; ++cell) {
      const COLORREF px = ReadPixel(&m_work, cell * 4 + 1, 1);
      char ch = '?';
      if (px == PaletteRGB(kBack)) ch = ' ';
      for (int d = 0; d < 10; ++d)
        if (px == PaletteRGB(100 + d)) ch = static_cast<char>('0' + d);
      shown += ch;
    }
    EXPECT_EQ(shown, (c.cells + std::string(12, ' ')).substr(0, 12)) << c.nValue;
  }
  DDReleaseSurface(&strip);
}

TEST_P(FontTest, EveryLiveFontIsListedOnce) {
  const size_t nBefore = FontList().size();
  {
    Font f;
    f.Create(kGothic, 0, 16, 0, 18, kInk, nullptr, 0, 0, nullptr);
    f.Create(kGothic, 0, 12, 0, 14, kInk, nullptr, 0, 0, nullptr);
    EXPECT_EQ(FontList().size(), nBefore + 1);
    EXPECT_EQ(FontList().back(), &f);
  }
  EXPECT_EQ(FontList().size(), nBefore);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, FontTest, testing::Values(kBackD3D, kBackDD),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == kBackD3D ? "Direct3D9" : "DirectDrawWindow");
                         });

}  // namespace
