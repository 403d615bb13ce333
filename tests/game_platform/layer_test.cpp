// The graphics layer on both back ends: Direct3D 9 (32 bits) and windowed DirectDraw
// at the desktop depth, on the virtual display.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/hooks.h"
#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "tests/game_platform/layer_fixture.h"
#include "tests/support/test_support.h"

using namespace layer_test;
using testing_support::ReadLines;

namespace {

// These values do double duty: they are the test parameter and the first argument of DDInit, so
// they must match the back end numbers DDInit takes.
const int kBackD3D = 1, kBackDD = 0;
// Each value indexes both SurfaceDef, where SetUp describes the row, and SurfaceData, where the
// created surface lands. Counting starts at 1 because row 0 holds the palette bitmap that LoadRows
// reads first.
enum { ROW_CHARA = 1, ROW_EMPTY_KEYED, ROW_EMPTY, ROW_MIRROR, ROW_MISSING, ROW_MISSING_OPTIONAL, ROW_CHARA_SYSMEM };

// Chara bitmap: magenta (transparent) with a red 16x16 square at (8, 8).
COLORREF CharaPixel(int x, int y) { return (x >= 8 && x < 24 && y >= 8 && y < 24) ? 0xFF0000 : 0xFF00FF; }

// Fixture that gives each test a fresh layer in a folder of its own. The layer lives in globals
// (lpD3DContext, lpDDContext, sdBackBuffer, SurfaceData and others), so two of these tests cannot
// share one process at the same time.
class LayerTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    m_oldDir = std::filesystem::current_path();
    // Must come before the bitmaps are written: they and the table rows use relative paths, which
    // resolve against the current folder.
    std::filesystem::current_path(m_dir.Path());
    std::filesystem::create_directories("bmp/plt");
    WritePaletteBitmap("bmp/plt/Palette.bmp");
    Write24BitBitmap("chara.bmp", 32, 32, CharaPixel);
    // Two cells of 32 columns, each blue with a single red column at its left edge (x = 0 and x =
    // 32), so a left-right flip shows up as a moved red column.
    Write24BitBitmap("mirror.bmp", 64, 16, [](int x, int) { return x % 32 == 0 ? 0xFF0000u : 0x0000FFu; });
    m_errorLog = m_dir.File("EC_Game.txt");
    testing_support::WriteFile(m_errorLog, "");
    // Started ahead of DDInit, on a file just emptied, so that ErrorLogHas finds only lines of
    // this test, those of the set-up included.
    InitErrorLog(1, m_errorLog.c_str());

    // Every row is assigned whole before its extra flags are set. The assignment replaces what an
    // earlier test left in the global table, and would also wipe a flag set ahead of it.
    SurfaceDef[ROW_CHARA] = FileSurfaceDef("chara.bmp", 1, 0);
    SurfaceDef[ROW_EMPTY_KEYED] = EmptySurfaceDef(64, 64, 1, 0);
    SurfaceDef[ROW_EMPTY] = EmptySurfaceDef(64, 64, 0, 0);
    SurfaceDef[ROW_MIRROR] = FileSurfaceDef("mirror.bmp", 0, 0);
    SurfaceDef[ROW_MIRROR].nMirrorWidth = 32;
    // No missing.bmp is ever written. This row and the next differ in bOptional alone, so any
    // difference in how they load comes from that flag.
    SurfaceDef[ROW_MISSING] = FileSurfaceDef("missing.bmp", 0, 0);
    SurfaceDef[ROW_MISSING_OPTIONAL] = FileSurfaceDef("missing.bmp", 0, 0);
    SurfaceDef[ROW_MISSING_OPTIONAL].bOptional = 1;
    SurfaceDef[ROW_CHARA_SYSMEM] = FileSurfaceDef("chara.bmp", 1, 1);
    SurfaceDef[ROW_CHARA_SYSMEM].bSystemMemTexture = 1;

    SetMainWindow(GameWindow());
    // Direct3D is asked for 32 bits whatever the desktop uses; windowed DirectDraw shares the
    // desktop's surface format and so has to take its depth.
    m_nBpp = GetParam() == kBackD3D ? 32 : DesktopDepth();
    m_bInit = DDInit(GetParam(), GameWindow(), 640, 480, m_nBpp, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef,
                     SURFACE_COUNT);
    // A fatal failure here skips the test body, but gtest still calls TearDown, so DDRelease also
    // runs after a DDInit that returned false.
    ASSERT_TRUE(m_bInit);
  }

  void TearDown() override {
    // Also runs after the test that has already released the layer twice itself, so DDRelease has
    // to accept a layer that is gone.
    DDRelease();
    InitErrorLog(0, "");
    SetMainWindow(nullptr);
    // The temporary folder is left before m_dir is destroyed, since Windows does not remove a
    // folder that is some process's current one.
    std::filesystem::current_path(m_oldDir);
  }

  // Palette and transparent colour from row 0, then the given rows.
  void LoadRows(std::initializer_list<int> rows) {
    // ASSERT_TRUE needs a function returning void and leaves only LoadRows on failure; the calling
    // test carries on from its next line.
    ASSERT_TRUE(DDLoadPaletteFromFile(PaletteTable, SurfaceDef[SURFACE_PALETTE].szPath));
    // The transparent colour is set before any table row is created, so colour-keyed rows are made
    // with the key already known. Tests that skip LoadRows and create rows themselves keep the
    // same order.
    ASSERT_TRUE(DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath));
    std::vector<int> list(rows);
    // An empty list passes a count of 0, which succeeds and creates nothing; LoadRows({}) relies
    // on this to load the palette and the key alone.
    ASSERT_TRUE(DDCreateTableSurfaces(SurfaceData, list.data(), static_cast<int>(list.size())));
  }

  bool ErrorLogHas(const std::string& text) const {
    // The file is read again on each call, so a check sees what was logged up to that moment. The
    // text has to lie within one line to be found.
    for (const auto& l : ReadLines(m_errorLog))
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  testing_support::ReportCapture m_report;
  testing_support::TempDir m_dir;
  std::filesystem::path m_oldDir;
  std::string m_errorLog;
  int m_nBpp = 0;
  bool m_bInit = false;
};

// Exactly one of the two contexts exists after DDInit, and neither after DDRelease. The context
// checks are ASSERT where later lines read through the pointer.
TEST_P(LayerTest, InitSetsUpTheChosenBackEndAndReleaseClearsIt) {
  if (GetParam() == kBackD3D) {
    ASSERT_NE(lpD3DContext, nullptr);
    EXPECT_EQ(lpDDContext, nullptr);
    EXPECT_NE(lpDevice, nullptr);
    EXPECT_TRUE(m_report.HasLineContaining("Device HAL-"));
    EXPECT_TRUE(m_report.HasLineContaining("X8R8G8B8"));
    EXPECT_STREQ(sdBackBuffer.szSurfaceType, "BackBuffer");
    EXPECT_STREQ(sdVirBackBuffer.szSurfaceType, "VirBackBuffer");
    EXPECT_STREQ(sdWorkSD.szSurfaceType, "WorkSD");
    EXPECT_EQ(sdWorkSD.nWidth, 640);
    EXPECT_EQ(lpD3DContext->nAlphaOp, D3DTOP_SELECTARG1);
    EXPECT_EQ(lpD3DContext->nNextTextureNo, 3);  // back buffer 0, then the two work textures
    EXPECT_EQ(pfSurface.nRedShift, 16);
    // Direct3D surfaces carry 8 bits of alpha although the display mode is X8R8G8B8. The
    // DirectDraw branch expects 0 at 32 bits, because the primary has no alpha mask.
    EXPECT_EQ(pfSurface.nAlphaMax, 255);
  } else {
    ASSERT_NE(lpDDContext, nullptr);
    EXPECT_EQ(lpD3DContext, nullptr);
    ASSERT_NE(sdPrimary.lpDD, nullptr);
    EXPECT_NE(sdPrimary.lpDD->lpSurface, nullptr);
    EXPECT_NE(DDState.lpClipper, nullptr);
    EXPECT_EQ(DDState.nDesktopBpp, m_nBpp);
    EXPECT_EQ(sdBackBuffer.nWidth, 640);
    EXPECT_EQ(sdBackBuffer.nHeight, 480);
    EXPECT_EQ(sdScreenWork.nMemory, 1);
    if (m_nBpp == 32) {  // masks read from the primary: X8R8G8B8
      EXPECT_EQ(pfSurface.nRedShift, 16);
      EXPECT_EQ(pfSurface.nGreenShift, 8);
      EXPECT_EQ(pfSurface.nBlueShift, 0);
      EXPECT_EQ(pfSurface.nRedMax, 255);
      EXPECT_EQ(pfSurface.nAlphaMax, 0);
    }
  }
  DDRelease();
  EXPECT_EQ(lpD3DContext, nullptr);
  EXPECT_EQ(lpDDContext, nullptr);
  EXPECT_EQ(lpDD, nullptr);
  EXPECT_EQ(lpD3D, nullptr);
  EXPECT_EQ(lpDevice, nullptr);
  // The list holds raw pointers to surface records, so an entry left after the release would point
  // at a dead surface.
  EXPECT_TRUE(D3DSurfaceList.empty());
  EXPECT_EQ(sdBackBuffer.lpDT, nullptr);
  EXPECT_EQ(sdBackBuffer.lpDD, nullptr);
  DDRelease();  // nothing left: harmless
  EXPECT_TRUE(m_report.Boxes().empty());  // no "解放漏れがあります"
}

TEST_P(LayerTest, PaletteAndTransparentColourComeFromRowZero) {
  EXPECT_STREQ(SurfaceDef[SURFACE_PALETTE].szPath, "bmp\\plt\\Palette.bmp");
  LoadRows({});
  for (int k : {1, 2, 100, 200, 255}) {
    Rgb c = PaletteColor(k);
    EXPECT_EQ(PaletteTable[k].peRed, c.r) << k;
    EXPECT_EQ(PaletteTable[k].peGreen, c.g) << k;
    EXPECT_EQ(PaletteTable[k].peBlue, c.b) << k;
  }
  if (GetParam() == kBackD3D) {
    // Direct3D works with two keys: opaque magenta, as found in the bitmap, and 0 for textures.
    // Palette index 0 also converts to 0, alpha included, so filling with it gives transparent
    // pixels, while index 5 gets alpha 0xFF.
    EXPECT_EQ(lpD3DContext->dwKeyColor32, 0xFFFF00FFu);
    EXPECT_EQ(lpD3DContext->dwTexKey32, 0u);
    EXPECT_EQ(dwTransColor, 0u);
    EXPECT_EQ(PalNumToRGB(0), 0u);
    EXPECT_EQ(PalNumToRGB(5), 0xFF000000u | PaletteRGB(5));
    // Valid indices are 0 to 255; 256 is the first one outside and yields 0 plus a log line
    // instead of a read past the table.
    EXPECT_EQ(PalNumToRGB(256), 0u);
    EXPECT_TRUE(ErrorLogHas("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 256"));
  } else {
    EXPECT_EQ(dwTransColor & 0xFFFFFF, 0xFF00FFu);
  }
}

// Checks clipping and keying by reading single pixels on both sides of each expected edge. Later
// fills and blits overwrite earlier ones, so the order of the four drawing calls decides the
// results.
TEST_P(LayerTest, FillAndTransparentBlitReadBack) {
  LoadRows({ROW_CHARA, ROW_EMPTY_KEYED, ROW_EMPTY});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  EXPECT_EQ(lpChara->nWidth, 32);
  EXPECT_EQ(lpWork->nWidth, 64);
  if (GetParam() == kBackD3D) {
    EXPECT_STREQ(lpWork->szFileName, "E");
    EXPECT_STREQ(lpChara->szSurfaceType, "OffScreenFromFile");
  }

  ASSERT_TRUE(SUCCEEDED(DDFillRect(lpWork, 0, 0, 64, 64, 5)));
  ASSERT_TRUE(SUCCEEDED(DDFillRect(lpWork, -10, 40, 30, 100, 7)));  // clipped to (0,40)-(20,64)
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, 0, 0, 32, 32, lpChara, 0, 0, 1)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, -10, 32, 32, 32, lpChara, 0, 0, 1)));  // draws from sx 10 at x 0
  // The scene is closed before pixels are read back, so that the drawing above is complete.
  DDEndScene();

  // The first sprite puts red at 8 to 23 both ways. The second, at x -10 and y 32, puts it at x -2
  // to 13 and y 40 to 55: (13,55) is sprite pixel (23,23), still red, while (14,55) is sprite
  // column 24, transparent, and shows fill 7. That fill ends at x 19, so (20,50) shows fill 5.
  struct Case {
    int x, y;
    COLORREF rgb;
  } cases[] = {
      {0, 0, PaletteRGB(5)},    {7, 7, PaletteRGB(5)},     {8, 8, 0xFF0000},        {23, 23, 0xFF0000},
      {24, 24, PaletteRGB(5)},  {40, 10, PaletteRGB(5)},   {63, 39, PaletteRGB(5)}, {0, 45, 0xFF0000},
      {13, 55, 0xFF0000},       {14, 55, PaletteRGB(7)},   {19, 63, PaletteRGB(7)}, {20, 50, PaletteRGB(5)},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPixel(lpWork, c.x, c.y), c.rgb) << c.x << "," << c.y;

  // The same sprite on the back buffer, then the frame is shown.
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&sdBackBuffer, 100, 100, 32, 32, lpChara, 0, 0, 1)));
  DDEndScene();
  // Sprite pixel (0,0) is magenta, so the fill stays visible at (100,100); (110,110) is sprite
  // pixel (10,10), inside the red square.
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 100, 100), PaletteRGB(9));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 110, 110), 0xFF0000u);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 639, 479), PaletteRGB(9));
  EXPECT_TRUE(DDPresent());
}

TEST_P(LayerTest, StretchedAndBlendBlits) {
  LoadRows({ROW_CHARA, ROW_EMPTY});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 5)));
  // Doubling moves the red square from 8-23 to 16-47. The sampled points lie at least 3 pixels
  // from its edges, so rounding or filtering at the border does not affect them.
  ASSERT_TRUE(SUCCEEDED(DDBltStretch(lpWork, 0, 0, 64, 64, lpChara, 0, 0, 32, 32, 1)));  // twice the size
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 2, 2), PaletteRGB(5));
  EXPECT_EQ(ReadPixel(lpWork, 20, 20), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 44, 44), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 60, 60), PaletteRGB(5));

  // Green diffuse modulating red gives black on Direct3D; DirectDraw ignores the pair.
  const int blend[2] = {static_cast<int>(0xFF00FF00u), D3DTOP_MODULATE};
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 5)));
  ASSERT_TRUE(SUCCEEDED(DDBltEx(lpWork, 0, 0, 32, 32, lpChara, 0, 0, 1, blend)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 16, 16), GetParam() == kBackD3D ? 0x000000u : 0xFF0000u);
  // Keyed pixels stay transparent under the blend; otherwise this corner would not keep fill 5.
  EXPECT_EQ(ReadPixel(lpWork, 2, 2), PaletteRGB(5));
  if (GetParam() == kBackD3D) {
    // After the blit the diffuse colour is white again, which leaves colours unchanged when
    // multiplied, while the colour operation stays at modulate.
    EXPECT_EQ(lpD3DContext->dwDiffuse, 0xFFFFFFFFu);
    EXPECT_EQ(lpD3DContext->nColorOp, D3DTOP_MODULATE);
  }
}

TEST_P(LayerTest, SystemMemoryTextureBlitsBySoftware) {
  LoadRows({ROW_CHARA_SYSMEM, ROW_EMPTY});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA_SYSMEM];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  if (GetParam() == kBackD3D) {
    ASSERT_NE(lpChara->lpDT, nullptr);
    EXPECT_EQ(lpChara->lpDT->bSystemMemTexture, 1);
    EXPECT_EQ(lpChara->lpDT->bRenderTarget, 0);
  } else {
    EXPECT_EQ(lpChara->nMemory, 1);
  }
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 5)));
  // Offset by 4, the red square covers 12 to 27, so (27,27) is its last pixel and (28,28) the
  // first one beyond it.
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, 4, 4, 32, 32, lpChara, 0, 0, 1)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 4, 4), PaletteRGB(5));
  EXPECT_EQ(ReadPixel(lpWork, 12, 12), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 27, 27), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 28, 28), PaletteRGB(5));
}

TEST_P(LayerTest, BitmapReloadAndSizeProbe) {
  LoadRows({ROW_CHARA});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  // Starts at a value that is neither 0 nor 1, so an untouched result can be told from an answer.
  int nLarger = 7;
  if (GetParam() == kBackD3D) {
    EXPECT_TRUE(DDIsBitmapLarger(&nLarger, "chara.bmp", 8, 8));
    EXPECT_EQ(nLarger, 7);  // not asked on Direct3D
    EXPECT_TRUE(DDReloadSurface(lpChara, m_nBpp));
    return;
  }
  // The file is 32x32, and exceeding the limit in either direction is enough: 31x32 and 32x31
  // report 1, while an exact fit reports 0.
  struct Case {
    int w, h, larger;
  } cases[] = {{32, 32, 0}, {31, 32, 1}, {32, 31, 1}, {100, 100, 0}};
  for (const Case& c : cases) {
    EXPECT_TRUE(DDIsBitmapLarger(&nLarger, "chara.bmp", c.w, c.h));
    EXPECT_EQ(nLarger, c.larger) << c.w << "x" << c.h;
  }
  EXPECT_FALSE(DDIsBitmapLarger(&nLarger, "missing.bmp", 8, 8));
  EXPECT_EQ(nLarger, 0);

  // Overwrites the loaded picture first, so the red read after the reload can only have come from
  // the file.
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpChara, 5)));
  EXPECT_EQ(ReadPixel(lpChara, 10, 10), PaletteRGB(5));
  EXPECT_TRUE(DDReloadSurface(lpChara, m_nBpp));
  EXPECT_EQ(ReadPixel(lpChara, 10, 10), 0xFF0000u);
  EXPECT_STREQ(lpChara->szFileName, "chara.bmp");
}

TEST_P(LayerTest, KeyFillIsTransparentToKeyedBlits) {
  LoadRows({ROW_EMPTY_KEYED, ROW_EMPTY});
  DDSURFACEDATA* lpKeyed = &SurfaceData[ROW_EMPTY_KEYED];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 12)));
  // Index 0 is the transparent colour, so this empties the keyed surface; the next fill leaves an
  // opaque square at 16 to 23. Copied over, (16,16) shows 3 and (24,24) still shows the 12 below.
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpKeyed, 0)));
  ASSERT_TRUE(SUCCEEDED(DDFillRect(lpKeyed, 16, 16, 8, 8, 3)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, 0, 0, 64, 64, lpKeyed, 0, 0, 1)));
  DDEndScene();
  if (GetParam() == kBackD3D) {
    EXPECT_EQ(ReadAlpha(lpKeyed, 0, 0), 0u);  // cleared, not blended
  }
  EXPECT_EQ(ReadPixel(lpWork, 0, 0), PaletteRGB(12));
  EXPECT_EQ(ReadPixel(lpWork, 63, 63), PaletteRGB(12));
  EXPECT_EQ(ReadPixel(lpWork, 16, 16), PaletteRGB(3));
  EXPECT_EQ(ReadPixel(lpWork, 24, 24), PaletteRGB(12));
}

TEST_P(LayerTest, MirrorCellsFlipEachCellLeftRight) {
  LoadRows({ROW_MIRROR});
  DDSURFACEDATA* lpSD = &SurfaceData[ROW_MIRROR];
  EXPECT_EQ(lpSD->nMirrorWidth, 32);
  DDEndScene();
  // Within a cell, column x goes to 31 - x: the red column 0 ends at 31, and the one at 32 ends at
  // 63.
  for (int x : {31, 63}) EXPECT_EQ(ReadPixel(lpSD, x, 5), 0xFF0000u) << x;
  for (int x : {0, 30, 32}) EXPECT_EQ(ReadPixel(lpSD, x, 5), 0x0000FFu) << x;
}

TEST_P(LayerTest, RequiredRowFailureStopsTheTableLoadOptionalOneDoesNot) {
  ASSERT_TRUE(DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath));
  const int optional[] = {ROW_MISSING_OPTIONAL, ROW_EMPTY};
  EXPECT_TRUE(DDCreateTableSurfaces(SurfaceData, optional, 2));
  // A skipped optional row counts as success but leaves both pointers null, so code using such a
  // row has to check them.
  EXPECT_EQ(SurfaceData[ROW_MISSING_OPTIONAL].lpDT, nullptr);
  EXPECT_EQ(SurfaceData[ROW_MISSING_OPTIONAL].lpDD, nullptr);
  EXPECT_TRUE(SurfaceData[ROW_EMPTY].lpDT || SurfaceData[ROW_EMPTY].lpDD);
  EXPECT_TRUE(m_report.Boxes().empty());
  EXPECT_TRUE(DDCreateTableSurfaces(SurfaceData, optional, 0));

  // The second row is one the first half did not create, so its null pointers show that loading
  // ended at the failed row.
  const int required[] = {ROW_MISSING, ROW_EMPTY_KEYED};
  EXPECT_FALSE(DDCreateTableSurfaces(SurfaceData, required, 2));
  // Boxes was empty just before, so the single box belongs to the required row. ASSERT guards the
  // index on the next line.
  ASSERT_EQ(m_report.Boxes().size(), 1u);
  EXPECT_EQ(m_report.Boxes()[0], "エラー|missing.bmp の読み込みに失敗！");
  EXPECT_TRUE(ErrorLogHas("LOADIMAGE_ERR"));
  EXPECT_EQ(SurfaceData[ROW_EMPTY_KEYED].lpDT, nullptr);  // the load stopped before it
  EXPECT_EQ(SurfaceData[ROW_EMPTY_KEYED].lpDD, nullptr);
}

TEST_P(LayerTest, OperationTheBackEndLacksIsLoggedByName) {
  ASSERT_TRUE(DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath));
  const int rows[] = {ROW_EMPTY};
  ASSERT_TRUE(DDCreateTableSurfaces(SurfaceData, rows, 1));
  DDSURFACEDESC2 desc = {};
  void* p = nullptr;
  // Returns true on both back ends, even where locking is not supported, so the return value says
  // nothing about success; the pointer does.
  EXPECT_TRUE(DDLock(&SurfaceData[ROW_EMPTY], &desc, &p, m_nBpp));
  if (GetParam() == kBackD3D) {
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(ErrorLogHas("D3DではDDLockは未対応"));
  } else {
    EXPECT_NE(p, nullptr);
    // Unlocked straight through the DirectDraw surface so that no lock is still held when TearDown
    // releases it.
    SurfaceData[ROW_EMPTY].lpDD->lpSurface->Unlock(nullptr);
    EXPECT_FALSE(ErrorLogHas("未対応"));
  }
}

// Answers at once in place of a real box, which would wait for a person.
int AnswerNo(const char*, const char*, unsigned) { return IDNO; }

TEST_P(LayerTest, MessageBoxGivesTheAnswer) {
  MessageBoxHook old = SetMessageBoxHook(AnswerNo);
  EXPECT_EQ(DDMesBox("続けますか？", "確認", MB_YESNO), IDNO);
  // The hook is global and would answer boxes of later code too, so the earlier one is put back.
  SetMessageBoxHook(old);
  EXPECT_TRUE(DDSetDialogMode(1));  // a window needs nothing
}

TEST_P(LayerTest, DisplayReportNamesModeDepthAndBackEndFacts) {
  ASSERT_EQ(WriteDisplayReport(), 1);
  EXPECT_TRUE(m_report.HasLineContaining("Mode : Window"));
  EXPECT_TRUE(m_report.HasLineContaining("Bpp : " + std::to_string(m_nBpp)));
  if (GetParam() == kBackD3D) {
    // Video memory totals are reported by DirectDraw only, texture memory and the device list by
    // Direct3D only; the negative checks keep the two sets apart.
    EXPECT_FALSE(m_report.HasLineContaining("VRAM Total"));
    EXPECT_TRUE(m_report.HasLineContaining("TextureMem : "));
    EXPECT_TRUE(m_report.HasLineContaining("---デバイス0"));
  } else {
    EXPECT_TRUE(m_report.HasLineContaining("VRAM Total : "));
    EXPECT_TRUE(m_report.HasLineContaining("VRAM Free : "));
    EXPECT_FALSE(m_report.HasLineContaining("---デバイス"));
    EXPECT_FALSE(m_report.HasLineContaining("TextureMem"));
  }
}

// A vector that grows moves its records, while D3DSurfaceList stores their addresses. Each move
// therefore has to update the list, or it would point into freed memory.
TEST_P(LayerTest, GrowingSurfaceVectorKeepsTheResetListOnItsRecords) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the reset list is Direct3D's";
  // Taken as a baseline, because the layer's own surfaces may already be in the list.
  const size_t nBefore = D3DSurfaceList.size();
  cCheckedVector<DDSURFACEDATA, CLOSE_POST> surfaces;
  cCheckedVector<DDSURFACEDEF, CLOSE_POST> defs;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(DDAddSurface(&surfaces, &defs, 16, 16, 1, 0, 0, 0));
  ASSERT_EQ(defs.Size(), 5);
  EXPECT_EQ(defs.At(4).bColorKey, 1);
  ASSERT_EQ(D3DSurfaceList.size(), nBefore + 5);
  int nInVector = 0;
  for (DDSURFACEDATA* p : D3DSurfaceList) {
    // Counts entries inside the vector's present storage. Five here, with a total of nBefore + 5,
    // means no old address was left behind or entered twice.
    if (p >= surfaces.data() && p < surfaces.data() + surfaces.size()) ++nInVector;
  }
  EXPECT_EQ(nInVector, 5);
  DDReleaseSurfaceVector(&surfaces);
  EXPECT_EQ(D3DSurfaceList.size(), nBefore);
  DDReleaseSurfaceVector(&surfaces);  // twice is harmless
}

TEST_P(LayerTest, TextureSizesFollowTheDeviceRules) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "texture sizes are Direct3D's";
  DDSURFACEDATA sd;
  // Overrides what the device reported. The change lasts only for this test, since TearDown
  // discards the context.
  lpD3DContext->bPow2Textures = 1;
  ASSERT_TRUE(DDCreateSurface(&sd, 640, 480, 0, 0, 0, 0, 0));
  EXPECT_EQ(sd.nWidth, 640);
  EXPECT_EQ(sd.nHeight, 480);
  // Each side is rounded up to a power of two, 640 to 1024 and 480 to 512, while nWidth and
  // nHeight keep the requested size.
  EXPECT_EQ(sd.nTexWidth, 1024);
  EXPECT_EQ(sd.nTexHeight, 512);
  // sd is a local variable, so it has to be released before the function ends; here it also frees
  // the record for the next creation.
  DDReleaseSurface(&sd);
  lpD3DContext->bSquareTextures = 1;
  ASSERT_TRUE(DDCreateSurface(&sd, 640, 480, 0, 0, 0, 0, 0));
  EXPECT_EQ(sd.nTexWidth, 1024);
  EXPECT_EQ(sd.nTexHeight, 1024);
  DDReleaseSurface(&sd);
  DDReleaseSurface(&sd);
  // Both flags are still set: 5 rounds up to 8, then the square rule lifts the other side to 8
  // even from 0.
  int w = 5, h = 0;
  DDFitTextureSize(&w, &h);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 8);  // square: the smaller becomes the larger
}

TEST_P(LayerTest, VirtualBackBufferTakesTheFrameUntilSwitchedOff) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the virtual back buffer is Direct3D's";
  LoadRows({});
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  DDUseVirBackBuffer(1);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 5, 5), PaletteRGB(9));  // switching on copies nothing
  DDSURFACEDATA* lpSD = &sdBackBuffer;
  // The call replaces the caller's pointer and returns true when it redirects, which is how
  // drawing code can go on naming sdBackBuffer.
  EXPECT_TRUE(DDRedirectBackBuffer(&lpSD));
  EXPECT_EQ(lpSD, &sdVirBackBuffer);
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 40)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdVirBackBuffer, 5, 5), PaletteRGB(40));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 5, 5), PaletteRGB(9));
  // Switching off hands the finished frame over: the real back buffer goes from colour 9 to 40,
  // corner to corner.
  DDUseVirBackBuffer(0);
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 5, 5), PaletteRGB(40));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 639, 479), PaletteRGB(40));
  // Set again because the first redirect changed it to the virtual buffer.
  lpSD = &sdBackBuffer;
  EXPECT_FALSE(DDRedirectBackBuffer(&lpSD));
  EXPECT_TRUE(DDPresent());
}

// Runs every test above once per back end. The lambda supplies the last part of the test name, for
// which gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BackEnds, LayerTest, testing::Values(kBackD3D, kBackDD),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == kBackD3D ? "Direct3D9" : "DirectDrawWindow");
                         });

}  // namespace
