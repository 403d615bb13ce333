// The software effects at 8 and 16 bits on DirectDraw, on off-screen surfaces of those
// depths: read-back pixels match the portable arithmetic on snapshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/platform/surfacetable.h"
#include "game/pixel/blur.h"
#include "game/pixel/colourblend.h"
#include "game/pixel/fade.h"
#include "game/pixel/halfblend.h"
#include "game/pixel/lens.h"
#include "game/pixel/mosaic.h"
#include "game/pixel/rotate.h"
#include "tests/game_platform/depth_fixture.h"
#include "tests/game_platform/effect_fixture.h"

using namespace layer_test;

namespace {

// The layout UseDepth(16) puts in pfSurface, spelled out for FadePixels; the two must stay equal.
const PIXELFORMATINFO kFormat565 = {11, 5, 0, 0, 31, 63, 31, 0};

class DirectDrawEffectDepthTest : public DirectDrawDepthTest {
 protected:
  // Two 96x64 surfaces of the depth, with noise that holds some transparent pixels.
  void Prepare(int nBpp) {
    // The depth comes first because MakeSurface reads it from DDState, and the transparent colour
    // is set before painting because the source pattern writes it as pixels.
    UseDepth(nBpp);
    dwTransColor = nBpp == 8 ? 3 : 0xF81F;
    ASSERT_TRUE(MakeSurface(&m_dest, 96, 64));
    ASSERT_TRUE(MakeSurface(&m_src, 96, 64));
    const DWORD mask = nBpp == 8 ? 0xFF : 0xFFFF;
    ASSERT_TRUE(Paint(&m_src, [&](int x, int y) {
      // Puts at least one transparent pixel in every 17 consecutive columns of a row: (0, 0) and
      // (17, 0) in the first, (3, 1) in the second. The rest is noise cut to the pixel width.
      return (x * 7 + y * 13) % 17 == 0 ? dwTransColor : ((x * 2654435761u) ^ (y * 40503u)) & mask;
    }));
    ASSERT_TRUE(Paint(&m_dest, [&](int x, int y) { return ((x + 3) * (y + 5) * 2246822519u >> 7) & mask; }));
    // The cast keeps the low byte, so entry 0x0203 is 2 * 5 + 3 = 13. The two halves of the index
    // weigh differently, so swapping them in a lookup would generally change the result.
    for (int i = 0; i < 65536; ++i) BlendTable[i] = static_cast<BYTE>((i >> 8) * 5 + i);
  }
  void TearDown() override {
    // The surfaces go before the base class releases the layer that made them. Tests that skip
    // Prepare arrive here with both records still empty.
    DDReleaseSurface(&m_dest);
    DDReleaseSurface(&m_src);
    DirectDrawDepthTest::TearDown();
  }
  PIXELKEY Key() const { return DDEffectKey(&m_src, true); }

  DDSURFACEDATA m_dest, m_src;
};

// The first two are opposite corners of the 96x64 surfaces.
const POINT kDepthProbes[] = {{0, 0}, {95, 63}, {40, 30}, {13, 50}, {70, 3}};

// The layer's surface equals the portable result, which (unless bSame) differs from before.
void ExpectProbes(const Snapshot& before, const Snapshot& want, DDSURFACEDATA* lpDest, const char* what,
                  bool bSame = false) {
  const Snapshot got(lpDest);
  ASSERT_TRUE(got.Ok());
  int same = 0, changed = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      same += want.At(x, y) == got.At(x, y);
      changed += want.At(x, y) != before.At(x, y);
    }
  }
  EXPECT_EQ(96 * 64, same) << what;
  // Guards against an empty pass: if neither side drew anything, all 6144 pixels would still
  // match.
  EXPECT_EQ(bSame, changed == 0) << what << ": " << changed << " pixels changed";
  // The count already covers every pixel; these probes add a place and both values to a failure
  // report.
  for (const POINT& p : kDepthProbes) EXPECT_EQ(want.At(p.x, p.y), got.At(p.x, p.y)) << what << " " << p.x << "," << p.y;
}

TEST_F(DirectDrawEffectDepthTest, SixteenBits) {
  Prepare(16);
  // Each case pairs a portable routine with the layer call it must reproduce, so a change to the
  // rectangle, offsets or strength on one side has to be made on the other.
  struct Case {
    const char* name;
    std::function<void(Snapshot&, const Snapshot&)> portable;
    std::function<bool()> layer;
  } cases[] = {
      {"blur", [&](Snapshot& d, const Snapshot& s) {
         BlurPixels(d.Buf(), 3, 2, 90, 60, 2, 2, s.Buf(), 1, 1, Key(), DDEffectLayout(&m_dest));
       }, [&] { return DDBlurBlt(&m_dest, 3, 2, 90, 60, 2, 2, &m_src, 1, 1, 1); }},
      {"mosaic", [&](Snapshot& d, const Snapshot& s) {
         MosaicPixels(d.Buf(), 0, 0, 96, 64, 5, s.Buf(), 0, 0, Key(), DDEffectLayout(&m_dest), true);
       }, [&] { return DDEffectBlt(&m_dest, 0, 0, 96, 64, 5, &m_src, 0, 0, 1); }},
      {"lens", [&](Snapshot& d, const Snapshot& s) {
         LensPixels(d.Buf(), 48, 32, 30, 12, s.Buf(), 50, 30, Key());
       }, [&] { return DDLensBlt(&m_dest, 48, 32, 30, 12, &m_src, 50, 30, 0); }},
      {"colour blend", [&](Snapshot& d, const Snapshot& s) {
         COLOURBLEND c;
         c.nStrength = 2;
         // The layer call below gets 20 of 31, 40 of 63 and 3 of 31 from its table, so the
         // portable side has to widen them to bytes to mean the same colour.
         c.r = static_cast<BYTE>(DDExpandChannel(20, 31)), c.g = static_cast<BYTE>(DDExpandChannel(40, 63));
         c.b = static_cast<BYTE>(DDExpandChannel(3, 31));
         // The rectangle starts five columns left of the surface and ends four rows below it, so
         // clipping at both edges is compared too.
         ColourBlendPixels(d.Buf(), -5, 4, 96, 64, s.Buf(), 0, 0, Key(), DDEffectLayout(&m_dest), c);
       }, [&] {
         PALETTEENTRY table[256] = {};
         table[7] = PALETTEENTRY{20, 40, 3, 0};  // held reduced to the channel widths
         return DDColorBlendBlt(&m_dest, -5, 4, 96, 64, &m_src, 0, 0, 1, table, BlendTable, 7, 2);
       }},
      {"half", [&](Snapshot& d, const Snapshot& s) {
         HalfBlendPixels(d.Buf(), 10, 0, 80, 64, s.Buf(), 0, 0, Key(), DDEffectKey(&m_dest, true), DDEffectLayout(&m_dest),
                         HALF_EXPANDED, nullptr);
       }, [&] { return DDHalfBlt(&m_dest, 10, 0, 80, 64, &m_src, 0, 0, 1, BlendTable); }},
      {"rotate", [&](Snapshot& d, const Snapshot& s) {
         RotatePixels(d.Buf(), 48, 32, 60, 40, 30, 20, 33, s.Buf(), 10, 10, Key());
       }, [&] { return DDBltRotate(&m_dest, 48, 32, 60, 40, 30, 20, 33, &m_src, 10, 10, 1); }},
      {"pixel fade", [&](Snapshot& d, const Snapshot& s) { FadePixels(d.Buf(), s.Buf(), 90, 255, 0, 0, kFormat565); },
       [&] { return DDFade_UnPal(&m_dest, 90, 255, 0, 0, &m_src) == 1; }},
  };
  for (const Case& c : cases) {
    // The destination is not repainted between cases. Each one starts from what the last left,
    // which is why the snapshots are taken anew here.
    const Snapshot before(&m_dest), src(&m_src);
    Snapshot want = before;
    c.portable(want, src);
    EXPECT_TRUE(c.layer()) << c.name;
    // No name in this table holds "not made", so every case must change at least one pixel.
    ExpectProbes(before, want, &m_dest, c.name, std::string(c.name).find("not made") != std::string::npos);
  }
}

TEST_F(DirectDrawEffectDepthTest, EightBits) {
  Prepare(8);
  testing_support::TempDir dir;
  // The log is on before the cases run, so that the message of the refused blur can be checked at
  // the end.
  InitErrorLog(1, dir.File("EC_Game.txt").c_str());
  struct Case {
    const char* name;
    std::function<void(Snapshot&, const Snapshot&)> portable;
    std::function<bool()> layer;
  } cases[] = {
      {"mosaic", [&](Snapshot& d, const Snapshot& s) {
         // The layout is empty because 8-bit pixels are indices and have no channels to describe.
         MosaicPixels(d.Buf(), 2, 2, 90, 60, 4, s.Buf(), 0, 0, Key(), {}, false);
       }, [&] { return DDEffectBlt(&m_dest, 2, 2, 90, 60, 4, &m_src, 0, 0, 1); }},
      {"lens", [&](Snapshot& d, const Snapshot& s) {
         LensPixels(d.Buf(), 20, 20, 25, 9, s.Buf(), 60, 40, Key());
       }, [&] { return DDLensBlt(&m_dest, 20, 20, 25, 9, &m_src, 60, 40, 1); }},
      {"colour blend", [&](Snapshot& d, const Snapshot& s) {
         COLOURBLEND c;
         // The colour is given only as an index into the blend table; the channels that the 16-bit
         // case fills in are left alone.
         c.nStrength = 3;
         c.lpTable = BlendTable;
         c.nIndex = 77;
         ColourBlendPixels(d.Buf(), 0, 0, 96, 64, s.Buf(), 0, 0, Key(), {}, c);
       }, [&] { return DDColorBlendBlt(&m_dest, 0, 0, 96, 64, &m_src, 0, 0, 1, PaletteTable, BlendTable, 77, 3); }},
      // Index 0 is the half-transparency's own transparent index.
      {"half", [&](Snapshot& d, const Snapshot& s) {
         // With mask 0xFF and value 0 a source pixel is left out when its whole byte is 0, while
         // index 3, the key Prepare sets, is blended like any other.
         HalfBlendPixels(d.Buf(), 0, 0, 96, 64, s.Buf(), 0, 0, PIXELKEY{true, 0xFF, 0}, PIXELKEY{}, {}, HALF_TABLE,
                         BlendTable);
       }, [&] { return DDHalfBlt(&m_dest, 0, 0, 96, 64, &m_src, 0, 0, 1, BlendTable); }},
      {"blur is not made at 8 bits", [](Snapshot&, const Snapshot&) {},
       [&] { return DDBlurBlt(&m_dest, 0, 0, 96, 64, 1, 1, &m_src, 0, 0, 0); }},
  };
  for (const Case& c : cases) {
    const Snapshot before(&m_dest), src(&m_src);
    Snapshot want = before;
    c.portable(want, src);
    // Even the blur that is not made has to return true. Its empty portable side leaves want equal
    // to before, and its name tells ExpectProbes to demand an unchanged surface.
    EXPECT_TRUE(c.layer()) << c.name;
    ExpectProbes(before, want, &m_dest, c.name, std::string(c.name).find("not made") != std::string::npos);
  }
  InitErrorLog(0, "");
  EXPECT_NE(std::string::npos, testing_support::ReadFile(dir.File("EC_Game.txt")).find("8ビットぼかしは不可能！"));
}

TEST_F(DirectDrawEffectDepthTest, ColourTablesRotateAtEightAndSixteenBits) {
  for (int nBpp : {8, 16}) {
    UseDepth(nBpp);
    PALETTEENTRY t[256];
    for (int i = 0; i < 256; ++i) t[i] = PALETTEENTRY{static_cast<BYTE>(i), 0, 0, 0};
    // The table is both source and target, so the wrapped entry must be kept before it is
    // overwritten: 208 takes 209, and 211 must get the old 208, not the 209 now standing there.
    DDRotatePalette(t, 208, 211, 1, 1, t);
    EXPECT_EQ(209, t[208].peRed) << nBpp;
    EXPECT_EQ(208, t[211].peRed) << nBpp;
  }
}

// At 8 bits a fade blends the colour table toward the colour and hands it to the palette.
TEST_F(DirectDrawEffectDepthTest, EightBitFadeBlendsTheColourTable) {
  UseDepth(8);
  PALETTEENTRY src[256], out[256] = {};
  for (auto& e : src) e = PALETTEENTRY{200, 100, 50, 0};
  DDFadeOut(out, 0, 255, 0, 0, 0, 30, src, 1);  // completes any fade left halfway by another test
  // Shares of the source colour in 256ths after each call. The fade goes to black, so nothing is
  // added: red 200 gives 200, 172, 99 and 0.
  const int weights[] = {256, 221, 127, 0};
  for (int i = 0; i < 4; ++i) {
    // Only the fourth call, which reaches the target colour, reports the fade as finished.
    EXPECT_EQ(i == 3, DDFadeOut(out, 0, 255, 0, 0, 0, 30, src, 0)) << i;
    EXPECT_EQ((200 * weights[i]) >> 8, out[17].peRed) << i;
    EXPECT_EQ((50 * weights[i]) >> 8, out[255].peBlue) << i;
  }
}

}  // namespace

namespace {

// Direct3D at 16 bits (see sixteen_bit_test.cpp): system-memory textures keep the
// A1R5G5B5 format, so the software effects write their pixels with the alpha bit.
class Direct3DEffect16Test : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("bmp/plt");
    WritePaletteBitmap("bmp/plt/Palette.bmp");
    SetMainWindow(GameWindow());
    ASSERT_TRUE(DDInit(1, GameWindow(), 640, 480, 32, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT));
    // DDInit ran at 32 bits, so the format is changed by hand here, after it and before the
    // surfaces are created, for them to be made with 16-bit texels.
    lpD3DContext->TextureFormat = D3DFMT_A1R5G5B5;
    DDState.nBpp = 16;
    DDState.nBytesPerPixel = 2;
    pfSurface = {10, 5, 0, 15, 31, 31, 31, 1};
    ASSERT_TRUE(DDCreateSurface(&m_dest, 64, 48, 1, 0, 1, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&m_src, 64, 48, 1, 0, 1, 0, 0));
    // Opaque noise with some texels of no alpha (transparent).
    ASSERT_TRUE(Paint(&m_src, [](int x, int y) {
      const DWORD v = ((x * 2654435761u) ^ (y * 40503u)) >> 9 & 0x7FFF;
      // One texel in 11 along each row keeps its alpha bit clear, such as (0, 0) and (9, 1).
      return (x + 2 * y) % 11 == 0 ? v : 0x8000u | v;
    }));
    // No destination texel starts with the alpha bit, so any found set later was written by an
    // effect.
    ASSERT_TRUE(Paint(&m_dest, [](int x, int y) { return static_cast<DWORD>(x * 300 + y) & 0x7FFF; }));
  }
  void TearDown() override {
    DDReleaseSurface(&m_dest);
    DDReleaseSurface(&m_src);
    DDRelease();
    // The hand-set format is cleared so that it does not carry over into a later test.
    pfSurface = {};
    SetMainWindow(nullptr);
  }

  testing_support::ReportCapture m_report;
  testing_support::InTempFolder m_dir;
  DDSURFACEDATA m_dest, m_src;
};

TEST_F(Direct3DEffect16Test, BlurAndMosaicOfSystemMemoryTextures) {
  // A system-memory source is what sends these calls down the software path; otherwise the exact
  // comparison would not apply.
  ASSERT_EQ(1, m_src.lpDT->bSystemMemTexture);
  const Snapshot before(&m_dest), src(&m_src);
  Snapshot want = before;
  // Only the alpha bit is compared: a texel with 0x8000 clear is transparent whatever its colour.
  const PIXELKEY key = {true, 0x8000, 0};
  const PIXEL16 f = {pfSurface, pfSurface, true, false};
  // The blur fills columns 0 to 31 and the mosaic columns 32 to 63, so neither touches the other's
  // result and one comparison covers both.
  BlurPixels(want.Buf(), 0, 0, 32, 48, 2, 2, src.Buf(), 0, 0, key, f);
  MosaicPixels(want.Buf(), 32, 0, 32, 48, 4, src.Buf(), 32, 0, key, f, false);  // corners at 16 bits
  EXPECT_TRUE(DDBlurBlt(&m_dest, 0, 0, 32, 48, 2, 2, &m_src, 0, 0, 1));
  EXPECT_TRUE(DDEffectBlt(&m_dest, 32, 0, 32, 48, 4, &m_src, 32, 0, 1));
  const Snapshot got(&m_dest);
  int same = 0, opaque = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      same += got.At(x, y) == want.At(x, y);
      opaque += (got.At(x, y) & 0x8000) != 0;
    }
  }
  EXPECT_EQ(64 * 48, same);
  // Written pixels carry the alpha bit; those left (transparent sources) have none, as before.
  EXPECT_GT(opaque, 64 * 48 / 2);
  // Some of the 3072 texels must still lack the bit, which shows that transparent sources were
  // left out.
  EXPECT_LT(opaque, 64 * 48);
}

}  // namespace
