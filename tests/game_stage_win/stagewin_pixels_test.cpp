// Pixels of the drawn stage read back from the back buffer: the status window's HP gauge
// and a block cell with its mark, against the sample's own bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/data/globals.h"
#include "game/play/contact/stagegrid.h"
#include "game/play/scene/liveobjects.h"
#include "model/stage_settings.h"
#include "tests/game_stage_win/stagewin_fixture.h"

using namespace stagewin;
using testing_support::ReportCapture;

namespace {

enum { W = 640, H = 480, GAUGE_W = 50, GAUGE_H = 16, GAUGE_Y = 3, CELL = 32 };

class StagePixels : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    m_lpPlay = std::make_unique<cStagePlay>(GetParam(), "data\\stg4\\c01-1.stg4");
    ASSERT_EQ(m_lpPlay->Failure(), "");
    // Nothing moves the view or hurts the hero while the pixels are compared.
    cStageScene& s = m_lpPlay->Scene();
    for (auto it = s.CharaList().begin(); it != s.CharaList().end();) it = s.EraseChara(&*it);
    for (int i = 0; i < 30; ++i) Step();
  }
  void TearDown() override { m_lpPlay.reset(); }
  void Step() {
    m_lpPlay->Frame();
    m_lpPlay->Present();
  }
  // A frame drawn and read back before its present.
  std::vector<DWORD> DrawnFrame() {
    m_lpPlay->Frame();
    std::vector<DWORD> v = m_lpPlay->ReadBackBuffer();
    m_lpPlay->Present();
    return v;
  }

  ReportCapture m_report;
  std::unique_ptr<cStagePlay> m_lpPlay;
};

DWORD At(const std::vector<DWORD>& px, int x, int y) { return px[static_cast<size_t>(y * W + x)]; }

// The gauge of fill width w as the accessory sheet draws it: the fill (from row 144, or
// 160 for a short one) over the frame.
std::vector<DWORD> ExpectedGauge(const cSampleBitmap& acc, int w) {
  std::vector<DWORD> v;
  for (int y = 0; y < GAUGE_H; ++y)
    for (int x = 0; x < GAUGE_W; ++x) v.push_back(acc.Rgb(x, x < w ? (w > 16 ? 144 : 160) + y : 128 + y));
  return v;
}

std::string RowText(const std::vector<DWORD>& px, int x0, int y, int w = W) {
  std::string s;
  char sz[16];
  for (int x = x0; x < x0 + GAUGE_W; ++x) {
    std::snprintf(sz, sizeof sz, "%06lx ", static_cast<unsigned long>(px[static_cast<size_t>(y * w + x)]));
    s += sz;
  }
  return s;
}

bool GaugeAt(const std::vector<DWORD>& px, int gx, const std::vector<DWORD>& expected) {
  for (int y = 0; y < GAUGE_H; ++y)
    for (int x = 0; x < GAUGE_W; ++x)
      if (At(px, gx + x, GAUGE_Y + y) != expected[static_cast<size_t>(y * GAUGE_W + x)]) return false;
  return true;
}

TEST_P(StagePixels, TheHpGaugeFillsItsWidthInTheSheetsColours) {
  cEdStatusItem& hp = SystemData.m_vStatusItems.At(2);
  ASSERT_TRUE(hp.m_bShow);
  ASSERT_TRUE(m_lpPlay->Scene().m_Settings.m_bStatusWindow);
  hp.m_bNumber = 0;  // the number would be drawn over the gauge
  cSampleBitmap acc;
  ASSERT_TRUE(acc.Load(m_lpPlay->File("bmp\\Accessory.bmp")));
  cPlayer& hero = m_lpPlay->Scene().Player().At(0);
  ASSERT_EQ(hero.m_Def.m_nHP, 30);

  struct CASE {
    int nHP, nWidth;
  };
  int gx = -1;
  for (const CASE& c : {CASE{21, 35}, CASE{6, 10}, CASE{30, 50}, CASE{1, 1}}) {
    SCOPED_TRACE("HP " + std::to_string(c.nHP));
    hero.m_nHP = c.nHP;
    const std::vector<DWORD> px = DrawnFrame();
    ASSERT_EQ(px.size(), static_cast<size_t>(W * H));
    const std::vector<DWORD> expected = ExpectedGauge(acc, c.nWidth);
    if (gx < 0) {
      // Exactly one place on the status strip shows the gauge.
      int nFound = 0;
      for (int x = 0; x + GAUGE_W <= W; ++x)
        if (GaugeAt(px, x, expected)) {
          gx = x;
          ++nFound;
        }
      ASSERT_EQ(nFound, 1);
    }
    EXPECT_TRUE(GaugeAt(px, gx, expected)) << RowText(px, gx, GAUGE_Y + 8) << "\n" << RowText(expected, 0, 8, GAUGE_W);
    // The fill colour runs exactly to the width: the next column is the frame's.
    if (c.nWidth > 0 && c.nWidth < GAUGE_W) {
      const int yMid = GAUGE_Y + 8;
      EXPECT_EQ(At(px, gx + c.nWidth - 1, yMid), acc.Rgb(0, (c.nWidth > 16 ? 144 : 160) + 8));
      EXPECT_EQ(At(px, gx + c.nWidth, yMid), acc.Rgb(c.nWidth, 136));
    }
  }
  hero.m_nHP = 30;
  EXPECT_EQ(m_report.CloseCalls(), 0);
}

TEST_P(StagePixels, AMarkCellShowsItsMarkOverItsTile) {
  cSampleBitmap mark;
  ASSERT_TRUE(mark.Load(m_lpPlay->File("bmp\\Mark.bmp")));
  // The first mark of the sheet with a body worth comparing.
  int nMark = -1, nOpaque = 0;
  for (int n = 0; n < (mark.Width() / CELL) * 15 && nMark < 0; ++n) {
    const int sx = (n / 15) * CELL, sy = (n % 15) * CELL;
    if (sy + CELL > mark.Height()) continue;
    nOpaque = 0;
    for (int y = 0; y < CELL; ++y)
      for (int x = 0; x < CELL; ++x) nOpaque += mark.Index(sx + x, sy + y) != 0;
    if (nOpaque >= 64 && nOpaque < CELL * CELL) nMark = n;
  }
  ASSERT_GE(nMark, 0);

  // A ground cell of the bottom row in the right half of the view, away from the
  // hero, the caption line and the time.
  cStageScene& s = m_lpPlay->Scene();
  const int h = static_cast<int>(s.m_Scroll[0].Pos()), v = static_cast<int>(s.m_Scroll[1].Pos());
  cStageCell* lpCell = nullptr;
  int cx = 0, cy = 0;
  for (int j = 15; j >= 0 && !lpCell; --j)
    for (int i = 11; i < 18 && !lpCell; ++i) {
      const int c = (h >> 5) + i, r = (v >> 5) + j;
      const int x = CELL * i - (h & 31), y = CELL * j - (v & 31);
      if (!s.m_Grid.Inside(c, r) || y < 96 || y + CELL > 448) continue;
      cStageCell& cell = s.m_Grid.Cell(s.m_Grid.Index(c, r));
      if (cell.m_sGraphic == 0 || cell.m_cFront != 0 || cell.m_cTransparent != 0 || cell.m_cMark == 1) continue;
      lpCell = &cell;
      cx = x;
      cy = y;
    }
  ASSERT_NE(lpCell, nullptr);

  const std::vector<DWORD> plain = DrawnFrame();
  lpCell->m_cMark = 1;
  lpCell->m_sMarkNo = static_cast<int16_t>(nMark);
  const std::vector<DWORD> marked = DrawnFrame();
  ASSERT_EQ(plain.size(), static_cast<size_t>(W * H));
  ASSERT_EQ(marked.size(), plain.size());
  const int sx = (nMark / 15) * CELL, sy = (nMark % 15) * CELL;
  int nMarkPixels = 0, nWrong = 0;
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      const bool bOpaque = mark.Index(sx + x, sy + y) != 0;
      const DWORD want = bOpaque ? mark.Rgb(sx + x, sy + y) : At(plain, cx + x, cy + y);
      nMarkPixels += bOpaque;
      if (At(marked, cx + x, cy + y) != want) ++nWrong;
    }
  EXPECT_EQ(nMarkPixels, nOpaque);
  EXPECT_EQ(nWrong, 0);
  // Nothing around the cell changed.
  int nOutside = 0;
  for (int y = std::max(0, cy - CELL); y < std::min<int>(H, cy + 2 * CELL); ++y)
    for (int x = std::max(0, cx - CELL); x < std::min<int>(W, cx + 2 * CELL); ++x)
      if ((x < cx || x >= cx + CELL || y < cy || y >= cy + CELL) && At(marked, x, y) != At(plain, x, y)) ++nOutside;
  EXPECT_EQ(nOutside, 0);
  // The tile under it is the block's, not the transparent colour.
  EXPECT_NE(At(plain, cx + CELL / 2, cy + CELL / 2), 0xFF00FFu);
  EXPECT_EQ(m_report.CloseCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StagePixels, testing::Values(BACK_DDRAW, BACK_D3D),
                         [](const testing::TestParamInfo<int>& i) {
                           return std::string(i.param == BACK_D3D ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
