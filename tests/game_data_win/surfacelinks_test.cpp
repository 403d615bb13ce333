// The game's surface table on Direct3D: a twin row draws its owner's texture and
// makes none of its own; an "E" row is an empty surface, never a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/data/globals.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacelinks.h"
#include "game/platform/surfacetable.h"
#include "tests/game_platform/layer_fixture.h"
#include "tests/support/test_support.h"

using namespace layer_test;

namespace {

const int kBackD3D = 1;
enum { ROW_SHEET = 4, ROW_TWIN = 22, ROW_WORK = 66 };

// Two 32-dot cells on the transparent magenta; a red square in the first.
COLORREF SheetPixel(int x, int y) { return (x >= 8 && x < 24 && y >= 8 && y < 24) ? 0xFF0000 : 0xFF00FF; }

class TwinSurfaces : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("bmp/plt");
    WritePaletteBitmap("bmp/plt/Palette.bmp");
    Write24BitBitmap("bmp/Character1.bmp", 64, 32, SheetPixel);
    // A bitmap that happens to be named like the empty rows: it must never be opened.
    Write24BitBitmap("E", 8, 8, [](int, int) { return 0x00FF00u; });
    testing_support::WriteFile("EC_Game.txt", "");
    InitErrorLog(1, "EC_Game.txt");
    SetMainWindow(GameWindow());
    // The start-up order: the table as the globals made it, the layer, then the links.
    ASSERT_STREQ(SurfaceDef[ROW_TWIN].szPath, "bmp\\Character1.bmp");
    ASSERT_EQ(SaveSlots.Size(), SAVE_SLOTS);
    ASSERT_TRUE(DDInit(kBackD3D, GameWindow(), 640, 480, 32, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT));
    LinkTwinSurfaces(SurfaceData);
    ASSERT_TRUE(DDLoadPaletteFromFile(PaletteTable, SurfaceDef[0].szPath));
    ASSERT_TRUE(DDSetTransmitFromFile(SurfaceDef[0].szPath));
  }

  void TearDown() override {
    DDRelease();
    for (DDSURFACEDATA& sd : SurfaceData) sd.lpSubstitute = nullptr;
    InitErrorLog(0, "");
    SetMainWindow(nullptr);
  }

  testing_support::InTempFolder m_dir;
  testing_support::ReportCapture m_report;
};

TEST_F(TwinSurfaces, TwinDrawsItsOwnersImageAndReleasingItKeepsTheTexture) {
  for (const SURFACELINK& l : TwinSurfaceLinks) EXPECT_EQ(SurfaceData[l.nTwin].lpSubstitute, &SurfaceData[l.nOwner]);
  const int rows[] = {ROW_SHEET, ROW_TWIN, ROW_WORK};
  ASSERT_TRUE(DDCreateTableSurfaces(SurfaceData, rows, 3));
  DDSURFACEDATA* lpSheet = &SurfaceData[ROW_SHEET];
  DDSURFACEDATA* lpTwin = &SurfaceData[ROW_TWIN];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_WORK];
  EXPECT_EQ(lpWork->nWidth, 640);
  EXPECT_EQ(lpWork->nHeight, 480);
  ASSERT_TRUE(lpSheet->lpDT && lpSheet->lpDT->lpTexture);
  ASSERT_TRUE(lpTwin->lpDT);
  EXPECT_EQ(lpTwin->lpDT->lpTexture, nullptr);  // no texture of its own
  IDirect3DTexture9* lpTexture = lpSheet->lpDT->lpTexture;

  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 5)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, 100, 100, 32, 32, lpTwin, 0, 0, 1)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 110, 110), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 102, 102), PaletteRGB(5));  // keyed out as the sheet is

  DDReleaseSurface(lpTwin);
  EXPECT_EQ(lpSheet->lpDT->lpTexture, lpTexture);
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 6)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, 0, 0, 32, 32, lpSheet, 0, 0, 1)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 10, 10), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 2, 2), PaletteRGB(6));
}

TEST_F(TwinSurfaces, EmptyRowsAreNeverOpenedAsFiles) {
  for (int row : {63, 64, 65, 66, 67, 68}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(DDCreateTableSurfaces(SurfaceData, &row, 1));
    EXPECT_EQ(SurfaceData[row].nWidth, SurfaceDef[row].nWidth);
    EXPECT_EQ(SurfaceData[row].nHeight, SurfaceDef[row].nHeight);
    EXPECT_NE(SurfaceData[row].nWidth, 8);
  }
}

}  // namespace
