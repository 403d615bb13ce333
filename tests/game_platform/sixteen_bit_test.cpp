// Direct3D at 16 bits. Wine cannot make a 16-bit device on the 24-bit virtual display,
// so a 32-bit device is made and the layer is then switched to the 16-bit texture
// format (A1R5G5B5), as the 16-bit set-up would have chosen it: off-screen surfaces are
// then real 16-bit textures; only the back buffer stays 32-bit.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "tests/game_platform/layer_fixture.h"
#include "tests/game_platform/layer_suite.h"
#include "tests/support/test_support.h"

using namespace layer_test;

namespace {

const PIXELFORMATINFO kFormat1555 = {10, 5, 0, 15, 31, 31, 31, 1};

class Direct3D16Test : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("bmp/plt");
    WritePaletteBitmap("bmp/plt/Palette.bmp");
    Write24BitBitmap("chara.bmp", 32, 32, CharaPixel);
    SetMainWindow(GameWindow());
    ASSERT_TRUE(DDInit(1, GameWindow(), 640, 480, 32, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT));
    lpD3DContext->TextureFormat = D3DFMT_A1R5G5B5;
    DDState.nBpp = 16;
    DDState.nBytesPerPixel = 2;
    pfSurface = kFormat1555;
    ASSERT_TRUE(DDLoadPaletteFromFile(PaletteTable, "bmp\\plt\\Palette.bmp"));
    ASSERT_TRUE(DDSetTransmitFromFile("bmp\\plt\\Palette.bmp"));
    DDSetTransmit(255, 0, 255);  // the game's full-colour key
    ASSERT_EQ(lpD3DContext->wKeyColor16, 0xFC1F);
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_chara, "chara.bmp", 1, 16, 0, 0, 0, 0, 0, 0, 0), 0);
  }
  void TearDown() override {
    DDReleaseSurface(&m_chara);
    DDRelease();
    pfSurface = {};
    SetMainWindow(nullptr);
  }

  testing_support::ReportCapture m_report;
  testing_support::InTempFolder m_dir;
  DDSURFACEDATA m_chara;
};

// Wine makes render-target textures 32-bit whatever is asked; system-memory textures
// keep the 16-bit format, and blits between them run through the layer's pixel copy.
TEST_F(Direct3D16Test, KeyedCopyBetweenSixteenBitTexturesSkipsTransparentTexels) {
  DDSURFACEDATA chara, work;
  ASSERT_EQ(DDCreateSurfaceFromFile(&chara, "chara.bmp", 1, 16, 0, 1, 0, 0, 0, 0, 0), 0);
  ASSERT_TRUE(DDCreateSurface(&work, 64, 64, 0, 0, 1, 0, 0));
  ASSERT_EQ(work.lpDT->LevelDesc.Format, D3DFMT_A1R5G5B5);
  ASSERT_EQ(chara.lpDT->LevelDesc.Format, D3DFMT_A1R5G5B5);
  {
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(&work));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        reinterpret_cast<WORD*>(static_cast<BYTE*>(lock.Pixels()) + y * lock.Pitch())[x] = 0x801F;
  }
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&work, 4, 4, 32, 32, &chara, 0, 0, 1)));
  struct Case {
    int x, y;
    DWORD px;
  } cases[] = {{4, 4, 0x801F}, {11, 11, 0x801F}, {12, 12, 0xFC00}, {27, 27, 0xFC00}, {28, 28, 0x801F},
               {63, 63, 0x801F}};
  for (const Case& c : cases) EXPECT_EQ(ReadWord(&work, c.x, c.y), c.px) << c.x << "," << c.y;
  // An opaque copy takes the transparent texels too.
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&work, 4, 4, 32, 32, &chara, 0, 0, 0)));
  EXPECT_EQ(ReadWord(&work, 4, 4) & 0x8000, 0u);
  EXPECT_EQ(ReadWord(&work, 12, 12), 0xFC00u);
  DDReleaseSurface(&chara);
  DDReleaseSurface(&work);
}

// An opaque copy of a keyed image leaves the key colour where the image is transparent;
// on the back buffer that is the 16-bit key word, which Clear must get as a D3DCOLOR.
TEST_F(Direct3D16Test, OpaqueCopyOfAKeyedImageLeavesTheKeyColourOnTheBackBuffer) {
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&sdBackBuffer, 100, 100, 32, 32, &m_chara, 0, 0, 0)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 100, 100), 0xFF00FFu);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 131, 131), 0xFF00FFu);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 110, 110), 0xFF0000u);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 99, 99), PalNumToRGB(9) & 0xFFFFFF);
}

}  // namespace
