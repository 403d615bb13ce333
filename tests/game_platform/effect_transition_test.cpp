// Waves, stripes, the turning card, the split and the circle on both back ends: each
// copy lands where the geometry puts it, and what lies outside stays as it was.
#include <gtest/gtest.h>

#include "game/pixel/transitions.h"
#include "tests/game_platform/effect_fixture.h"

using namespace layer_test;

namespace {

DWORD Cap(int x, int y) { return CapturePattern(x, y) & 0xFFFFFF; }
DWORD Back(int x, int y) { return BackPattern(x, y) & 0xFFFFFF; }

TEST_P(EffectTest, WaveOfColumns) {
  DDBltWave(&sdBackBuffer, 0, 0, 640, 480, 2, 12.0, 30, 1, &m_capture, 0, 0, 0, 1);
  DDEndScene();
  const std::vector<BLITRECT> strips = WaveStrips(0, 0, 640, 480, 2, 12.0, 30, 1, 0, 0, true);
  ASSERT_EQ(640u, strips.size());
  for (int i : {0, 100, 333, 639}) {
    const BLITRECT& r = strips[i];
    EXPECT_EQ(Cap(r.sx, 240), ReadPixel(&sdBackBuffer, r.dx, 240 + r.dy)) << i;
  }
  // Above a column moved down, what was there.
  for (int i = 0; i < 640; ++i) {
    if (strips[i].dy <= 2) continue;
    EXPECT_EQ(Back(i, 0), ReadPixel(&sdBackBuffer, i, 0)) << i;
    break;
  }
}

TEST_P(EffectTest, WaveOfThickRows) {
  DDBltWave(&sdBackBuffer, 0, 0, 640, 480, 1, 20.0, 0, 40, &m_capture, 0, 0, 0, 0);
  DDEndScene();
  for (const BLITRECT& r : WaveStrips(0, 0, 640, 480, 1, 20.0, 0, 40, 0, 0, false))
    EXPECT_EQ(Cap(300, r.sy + 5), ReadPixel(&sdBackBuffer, 300 + r.dx, r.dy + 5)) << r.dy;
}

TEST_P(EffectTest, StripesShiftApart) {
  DDBltStripe(&sdBackBuffer, 0, 0, 640, 480, 69, 5, &m_capture, 0, 0, 0, 1);
  DDEndScene();
  EXPECT_EQ(Cap(10, 200), ReadPixel(&sdBackBuffer, 10, 205));   // strip 0 moved down
  EXPECT_EQ(Cap(100, 200), ReadPixel(&sdBackBuffer, 100, 195)); // strip 1 moved up
  EXPECT_EQ(Back(630, 200), ReadPixel(&sdBackBuffer, 630, 200)); // past 9 whole strips
  EXPECT_EQ(Back(10, 2), ReadPixel(&sdBackBuffer, 10, 2));
}

TEST_P(EffectTest, CardTurnsOver) {
  // One colour a side, so a narrowed side reads the same wherever it is sampled.
  ASSERT_TRUE(Paint(m_lpPicture, [](int, int) { return 0xFF336699u; }));
  ASSERT_TRUE(Paint(&m_capture, [](int, int) { return 0xFF996633u; }));
  // Phase 16 of 64: the front, half as wide, centred.
  DDBltSqueeze(&sdBackBuffer, 100, 100, 64, 64, m_lpPicture, 0, 0, &m_capture, 0, 0, 64, 64, 0, 16, 0);
  // Phase 40: the back, narrowed to 18 wide from 323.
  DDBltSqueeze(&sdBackBuffer, 300, 100, 64, 64, m_lpPicture, 0, 0, &m_capture, 0, 0, 64, 64, 0, 40, 0);
  DDEndScene();
  EXPECT_EQ(Back(115, 120), ReadPixel(&sdBackBuffer, 115, 120));
  EXPECT_EQ(0x336699u, ReadPixel(&sdBackBuffer, 116, 120));
  EXPECT_EQ(0x336699u, ReadPixel(&sdBackBuffer, 147, 163));
  EXPECT_EQ(Back(148, 120), ReadPixel(&sdBackBuffer, 148, 120));
  EXPECT_EQ(Back(322, 110), ReadPixel(&sdBackBuffer, 322, 110));
  EXPECT_EQ(0x996633u, ReadPixel(&sdBackBuffer, 323, 110));
  EXPECT_EQ(0x996633u, ReadPixel(&sdBackBuffer, 340, 163));
  EXPECT_EQ(Back(341, 110), ReadPixel(&sdBackBuffer, 341, 110));
}

TEST_P(EffectTest, SplitMovesTheQuartersOut) {
  DDBltSplit(&sdBackBuffer, 200, 100, 64, 64, m_lpPicture, 0, 0, 10, 0);
  DDEndScene();
  const Snapshot pic(m_lpPicture);
  EXPECT_EQ(pic.Rgb(0, 0), ReadPixel(&sdBackBuffer, 190, 90));
  EXPECT_EQ(pic.Rgb(32, 0), ReadPixel(&sdBackBuffer, 242, 90));
  EXPECT_EQ(pic.Rgb(5, 40), ReadPixel(&sdBackBuffer, 195, 150));
  EXPECT_EQ(pic.Rgb(63, 63), ReadPixel(&sdBackBuffer, 273, 173));
  EXPECT_EQ(Back(232, 132), ReadPixel(&sdBackBuffer, 232, 132));  // the gap between them
}

TEST_P(EffectTest, CircleWipe) {
  DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 16);
  DDBltCircle(&sdBackBuffer, 320, 240, 320, 240, 100, 1, &m_capture, 320, 240, 0);
  DDBltCircle(&sdBackBuffer, 100, 100, 320, 240, 40, 8, &m_capture, 10, 100, 0);  // past the left edge of the source
  DDEndScene();
  EXPECT_EQ(Cap(320, 240), ReadPixel(&sdBackBuffer, 320, 240));
  EXPECT_EQ(Cap(390, 300), ReadPixel(&sdBackBuffer, 390, 300));
  EXPECT_EQ(PaletteRGB(16), ReadPixel(&sdBackBuffer, 400, 320));  // outside the radius
  EXPECT_EQ(Cap(0, 100), ReadPixel(&sdBackBuffer, 90, 100));
  EXPECT_EQ(PaletteRGB(16), ReadPixel(&sdBackBuffer, 85, 100));  // left of the source's edge
}

TEST_P(EffectTest, FramesAndNumbersAroundAPicture) {
  DDDrawFrame(&sdBackBuffer, 50, 50, 64, 64, m_lpPicture, 3, 12);
  DDEndScene();
  const Snapshot pic(m_lpPicture);
  EXPECT_EQ(PaletteRGB(12), ReadPixel(&sdBackBuffer, 47, 47));
  EXPECT_EQ(PaletteRGB(12), ReadPixel(&sdBackBuffer, 116, 116));
  EXPECT_EQ(pic.Rgb(0, 0), ReadPixel(&sdBackBuffer, 50, 50));
  EXPECT_EQ(Back(46, 46), ReadPixel(&sdBackBuffer, 46, 46));
}

}  // namespace
