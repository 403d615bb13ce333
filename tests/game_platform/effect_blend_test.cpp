// Colour blend, half-transparency, tint and rotation on both back ends: the hardware
// quads of Direct3D within a step of rounding of the blend they ask for, the software
// paths exactly as the portable arithmetic on snapshots.
#include <gtest/gtest.h>

#include "game/pixel/colourblend.h"
#include "game/pixel/halfblend.h"
#include "game/pixel/rotate.h"
#include "game/pixel/tint.h"
#include "tests/game_platform/effect_fixture.h"

using namespace layer_test;

namespace {

// a x picture + (1 - a) x colour per channel, a out of 255.
DWORD Mix(DWORD picture, DWORD colour, double a) {
  // Each channel is mixed at its own shift and rounded by adding 0.5: with a = 128/255, 200 over
  // 100 gives 150.2 and is stored as 150. The top byte stays 0, so results compare only with
  // colours masked to 24 bits.
  DWORD v = 0;
  for (int s = 0; s < 24; s += 8)
    v |= static_cast<DWORD>(((picture >> s) & 0xFF) * a + ((colour >> s) & 0xFF) * (1 - a) + 0.5) << s;
  return v;
}

// Packs the entry as 0xRRGGBB, the channel order Mix and the pixel reads use.
DWORD TableRgb(int n) {
  const PALETTEENTRY& e = PaletteTable[n];
  return static_cast<DWORD>(e.peRed) << 16 | static_cast<DWORD>(e.peGreen) << 8 | e.peBlue;
}

// Names the colour both ways, by its channels and by its index with the blend table. bFactor
// follows the back end that is up, so call this only after the layer is initialised.
COLOURBLEND BlendOf(int nIndex, int nStrength) {
  COLOURBLEND c;
  c.nStrength = nStrength;
  c.r = PaletteTable[nIndex].peRed, c.g = PaletteTable[nIndex].peGreen, c.b = PaletteTable[nIndex].peBlue;
  c.nIndex = nIndex;
  c.lpTable = BlendTable;
  c.bFactor = lpD3DContext != nullptr;
  return c;
}

TEST_P(EffectTest, ColourBlendOfAPicture) {
  // Both snapshots are taken before the draw, which overwrites the background the expected picture
  // starts from.
  const Snapshot before(&sdBackBuffer), src(m_lpPicture);
  ASSERT_TRUE(DDColorBlendBlt(&sdBackBuffer, 100, 50, 64, 64, m_lpPicture, 0, 0, 0, PaletteTable, BlendTable, 5, 2));
  DDEndScene();
  const POINT probes[] = {{0, 0}, {10, 20}, {63, 63}};
  if (lpD3DContext) {  // texture factor alpha 80 for strength 2
    // Alpha 80 weights the picture, not the colour: a picture channel of 255 over a table channel
    // of 0 should come out at 80.
    for (const POINT& p : probes) {
      const DWORD want = Mix(src.Rgb(p.x, p.y), TableRgb(5), 80 / 255.0), got = ReadPixel(&sdBackBuffer, 100 + p.x, 50 + p.y);
      EXPECT_TRUE(Near(want, got, 2)) << p.x << "," << p.y << ": " << std::hex << want << " " << got;
    }
  } else {
    // The portable routine runs on a copy of the untouched target, so equality can be exact. The
    // empty key goes with the 0 after the source corner in the layer call; the keyed tests pass 1
    // and a DDEffectKey.
    Snapshot want = before;
    ColourBlendPixels(want.Buf(), 100, 50, 64, 64, src.Buf(), 0, 0, PIXELKEY{}, DDEffectLayout(&sdBackBuffer),
                      BlendOf(5, 2));
    for (const POINT& p : probes)
      EXPECT_EQ(want.Rgb(100 + p.x, 50 + p.y), ReadPixel(&sdBackBuffer, 100 + p.x, 50 + p.y)) << p.x << "," << p.y;
  }
  // Column 99 is the one just left of the blend, so this catches a spill over the edge.
  EXPECT_EQ(BackPattern(99, 50) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 99, 50));
  // The target covers the whole screen, and (10, 10) lies outside the first blend, so any drawing
  // here would show against the pattern.
  EXPECT_TRUE(DDColorBlendBlt(&sdBackBuffer, 0, 0, 640, 480, m_lpPicture, 0, 0, 0, PaletteTable, BlendTable, 5, 0));
  DDEndScene();
  EXPECT_EQ(BackPattern(10, 10) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 10, 10));  // strength 0 draws nothing
}

// A system-memory texture sends Direct3D down the software path too; keyed texels stay out.
TEST_P(EffectTest, ColourBlendBySoftware) {
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA_SYSMEM];
  Snapshot want(&sdBackBuffer);
  const Snapshot src(lpChara);
  ColourBlendPixels(want.Buf(), 200, 200, 32, 32, src.Buf(), 0, 0, DDEffectKey(lpChara, true),
                    DDEffectLayout(&sdBackBuffer), BlendOf(9, 3));
  ASSERT_TRUE(DDColorBlendBlt(&sdBackBuffer, 200, 200, 32, 32, lpChara, 0, 0, 1, PaletteTable, BlendTable, 9, 3));
  EXPECT_EQ(want.Rgb(216, 216), ReadPixel(&sdBackBuffer, 216, 216));
  // Without this the comparison above would also pass if neither routine drew a thing.
  EXPECT_NE(BackPattern(216, 216) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 216, 216));
  EXPECT_EQ(BackPattern(202, 202) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 202, 202));  // transparent
}

TEST_P(EffectTest, HalfTransparentPicture) {
  const Snapshot before(&sdBackBuffer), src(m_lpPicture);
  ASSERT_TRUE(DDHalfBlt(&sdBackBuffer, 300, 10, 64, 64, m_lpPicture, 0, 0, 0, BlendTable));
  DDEndScene();
  const POINT probes[] = {{0, 0}, {33, 7}, {63, 63}};
  for (const POINT& p : probes) {
    const DWORD got = ReadPixel(&sdBackBuffer, 300 + p.x, 10 + p.y);
    if (lpD3DContext) {  // the picture at half its alpha over what was there
      const DWORD want = Mix(src.Rgb(p.x, p.y), before.Rgb(300 + p.x, 10 + p.y), 128 / 255.0);
      EXPECT_TRUE(Near(want, got, 2)) << p.x << "," << p.y << ": " << std::hex << want << " " << got;
    } else {
      // The copy is remade for each probe, because blending onto an already blended one would mix
      // the picture in twice.
      Snapshot want = before;
      HalfBlendPixels(want.Buf(), 300, 10, 64, 64, src.Buf(), 0, 0, PIXELKEY{}, DDEffectKey(&sdBackBuffer, true),
                      DDEffectLayout(&sdBackBuffer), HALF_EXPANDED, nullptr);
      EXPECT_EQ(want.Rgb(300 + p.x, 10 + p.y), got) << p.x << "," << p.y;
    }
  }
}

// While the virtual back buffer takes the frame, Direct3D goes by software.
TEST_P(EffectTest, HalfTransparencyAndTintOnTheVirtualBackBuffer) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the virtual back buffer is Direct3D's";
  DDUseVirBackBuffer(1);
  ASSERT_TRUE(Paint(&sdVirBackBuffer, BackPattern));
  Snapshot want(&sdVirBackBuffer);
  const Snapshot src(m_lpPicture);
  HalfBlendPixels(want.Buf(), 300, 10, 64, 64, src.Buf(), 0, 0, PIXELKEY{}, PIXELKEY{}, DDEffectLayout(&sdVirBackBuffer),
                  HALF_RAW, nullptr);
  TintPixels(want.Buf(), 0, 200, 640, 100, 100, 0, 0, 255, DDEffectLayout(&sdVirBackBuffer));
  // Both calls still name sdBackBuffer, but their result is looked for in sdVirBackBuffer, which
  // takes the frame while the switch is on.
  ASSERT_TRUE(DDHalfBlt(&sdBackBuffer, 300, 10, 64, 64, m_lpPicture, 0, 0, 0, BlendTable));
  EXPECT_EQ(1, DDChangeColor(&sdBackBuffer, 0, 200, 640, 100, 100, 0, 0, 255));
  // The tint covers rows 200 to 299, so 299 is its last row, while 199 and 300 must stay as
  // painted.
  const POINT probes[] = {{300, 10}, {340, 50}, {5, 250}, {639, 299}, {5, 199}, {5, 300}};
  for (const POINT& p : probes)
    EXPECT_EQ(want.Rgb(p.x, p.y), ReadPixel(&sdVirBackBuffer, p.x, p.y)) << p.x << "," << p.y;
  DDUseVirBackBuffer(0);
}

TEST_P(EffectTest, TintOfTheScreen) {
  EXPECT_EQ(1, DDChangeColor(&sdBackBuffer, 0, 0, 640, 480, 64, 255, 0, 0));
  DDEndScene();
  const DWORD got = ReadPixel(&sdBackBuffer, 123, 321);
  // On DirectDraw the tint still returns 1, but it leaves the screen alone and writes a line to
  // the error log.
  if (!lpD3DContext) {
    EXPECT_EQ(BackPattern(123, 321) & 0xFFFFFF, got);
    EXPECT_TRUE(ErrorLogHas("DDrawでは DDChangeColor("));
    return;
  }
  // The 64 is the share the old picture keeps, not the strength of the tint: a red channel of 0
  // becomes 191.
  const DWORD want = Mix(BackPattern(123, 321) & 0xFFFFFF, 0xFF0000, 64 / 255.0);
  EXPECT_TRUE(Near(want, got, 2)) << std::hex << want << " " << got;
}

// Blocks of 16 pixels, so the turned picture can be probed away from sampling edges.
DWORD Blocks(int x, int y) { return 0xFF000000u | static_cast<DWORD>(40 + (x / 16) * 50) << 16 | static_cast<DWORD>(40 + (y / 16) * 50) << 8; }

TEST_P(EffectTest, QuarterTurnOfAPicture) {
  ASSERT_TRUE(Paint(m_lpPicture, Blocks));
  ASSERT_TRUE(DDBltRotate(&sdBackBuffer, 320, 240, 64, 64, 32, 32, 90, m_lpPicture, 0, 0, 0));
  DDEndScene();
  // Turned by 90 degrees about its centre: (320 + x, 240 + y) shows (32 + y, 32 - x).
  const POINT offsets[] = {{-24, -24}, {8, -8}, {24, 24}, {-8, 20}};
  // For (-24, -24) the source is (8, 56), in block column 0 and row 3, so red is 40 and green is
  // 190. Each probe falls at least 4 pixels inside its block, clear of rounding at the edges.
  for (const POINT& o : offsets)
    EXPECT_EQ(Blocks(32 + o.y, 32 - o.x) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 320 + o.x, 240 + o.y)) << o.x << "," << o.y;
  // This point is 40 rows above the centre, beyond the picture's half side of 32.
  EXPECT_EQ(BackPattern(320, 200) & 0xFFFFFF, ReadPixel(&sdBackBuffer, 320, 200));
}

TEST_P(EffectTest, TurnBySoftware) {
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA_SYSMEM];
  Snapshot want(&sdBackBuffer);
  const Snapshot src(lpChara);
  RotatePixels(want.Buf(), 100, 300, 32, 32, 16, 16, 30, src.Buf(), 0, 0, DDEffectKey(lpChara, true));
  ASSERT_TRUE(DDBltRotate(&sdBackBuffer, 100, 300, 32, 32, 16, 16, 30, lpChara, 0, 0, 1));
  // The last probe is about 28 pixels from the pivot, past the half diagonal of about 23, so it
  // shows background at any angle. The others lie within 16 pixels and always hit the picture.
  const POINT probes[] = {{100, 300}, {108, 292}, {90, 310}, {80, 280}};
  for (const POINT& p : probes) EXPECT_EQ(want.Rgb(p.x, p.y), ReadPixel(&sdBackBuffer, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(0xFF0000u, ReadPixel(&sdBackBuffer, 100, 300));
}

}  // namespace
