// The layer suite run on both back ends: Direct3D 9 (32 bits) and windowed DirectDraw
// at the desktop depth, on the virtual display.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "tests/game_platform/layer_fixture.h"
#include "tests/support/test_support.h"

namespace layer_test {

const int kBackD3D = 1, kBackDD = 0;
enum { ROW_CHARA = 1, ROW_EMPTY_KEYED, ROW_EMPTY, ROW_MIRROR, ROW_MISSING, ROW_MISSING_OPTIONAL, ROW_CHARA_SYSMEM };

// Chara bitmap: magenta (transparent) with a red 16x16 square at (8, 8).
inline COLORREF CharaPixel(int x, int y) { return (x >= 8 && x < 24 && y >= 8 && y < 24) ? 0xFF0000 : 0xFF00FF; }

// The layer of one test is kept for the next test of the same back end: under Wine a
// Direct3D device takes seconds to make. Each suite (one per back end) releases it at its end.
class LayerTest : public testing::TestWithParam<int> {
 public:
  static void TearDownTestSuite() { ReleaseKeptLayer(); }

 protected:
  // A test that checks the set-up or releases the layer needs one of its own.
  virtual bool NeedsOwnLayer() const { return false; }

  void SetUp() override {
    std::filesystem::create_directories("bmp/plt");
    WritePaletteBitmap("bmp/plt/Palette.bmp");
    Write24BitBitmap("chara.bmp", 32, 32, CharaPixel);
    Write24BitBitmap("mirror.bmp", 64, 16, [](int x, int) { return x % 32 == 0 ? 0xFF0000u : 0x0000FFu; });
    m_errorLog = m_dir.File("EC_Game.txt");
    testing_support::WriteFile(m_errorLog, "");
    InitErrorLog(1, m_errorLog.c_str());

    SurfaceDef[ROW_CHARA] = FileSurfaceDef("chara.bmp", 1, 0);
    SurfaceDef[ROW_EMPTY_KEYED] = EmptySurfaceDef(64, 64, 1, 0);
    SurfaceDef[ROW_EMPTY] = EmptySurfaceDef(64, 64, 0, 0);
    SurfaceDef[ROW_MIRROR] = FileSurfaceDef("mirror.bmp", 0, 0);
    SurfaceDef[ROW_MIRROR].nMirrorWidth = 32;
    SurfaceDef[ROW_MISSING] = FileSurfaceDef("missing.bmp", 0, 0);
    SurfaceDef[ROW_MISSING_OPTIONAL] = FileSurfaceDef("missing.bmp", 0, 0);
    SurfaceDef[ROW_MISSING_OPTIONAL].bOptional = 1;
    SurfaceDef[ROW_CHARA_SYSMEM] = FileSurfaceDef("chara.bmp", 1, 1);
    SurfaceDef[ROW_CHARA_SYSMEM].bSystemMemTexture = 1;

    SetMainWindow(GameWindow());
    m_nBpp = GetParam() == kBackD3D ? 32 : DesktopDepth();
    if (NeedsOwnLayer() || !KeptLayerIsUp(GetParam())) {
      ReleaseKeptLayer();
      ASSERT_TRUE(DDInit(GetParam(), GameWindow(), 640, 480, m_nBpp, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef,
                         SURFACE_COUNT));
      KeepLayer(GetParam());
    }
  }

  void TearDown() override {
    if (NeedsOwnLayer()) {
      ReleaseKeptLayer();
    } else {
      ResetKeptLayer();
    }
    InitErrorLog(0, "");
    SetMainWindow(nullptr);
  }

  // Palette and transparent colour from row 0, then the given rows.
  void LoadRows(std::initializer_list<int> rows) {
    ASSERT_TRUE(DDLoadPaletteFromFile(PaletteTable, SurfaceDef[SURFACE_PALETTE].szPath));
    ASSERT_TRUE(DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath));
    std::vector<int> list(rows);
    ASSERT_TRUE(DDCreateTableSurfaces(SurfaceData, list.data(), static_cast<int>(list.size())));
  }

  bool ErrorLogHas(const std::string& text) const {
    for (const auto& l : testing_support::ReadLines(m_errorLog))
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  testing_support::ReportCapture m_report;
  testing_support::InTempFolder m_dir;
  std::string m_errorLog;
  int m_nBpp = 0;
};

class OwnLayerTest : public LayerTest {
 protected:
  bool NeedsOwnLayer() const override { return true; }
};

}  // namespace layer_test
