// Exclusive full screen and unsupported depths. The virtual display cannot switch its
// mode, so full-screen set-ups fail there; what must hold is a clean failure and the
// game's retry on windowed DirectDraw.
#include <gtest/gtest.h>

#include "common/report.h"
#include "common/win/mainwindow.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "tests/game_platform/layer_fixture.h"
#include "tests/support/test_support.h"

namespace {

class FullScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    layer_test::GameWindow();  // registers the class
    m_hWnd = CreateWindowA("KorvaneGameTest", "Korvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 660, 520, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    m_errorLog = m_dir.File("EC_Game.txt");
    testing_support::WriteFile(m_errorLog, "");
    InitErrorLog(1, m_errorLog.c_str());
    SetMainWindow(m_hWnd);
  }
  void TearDown() override {
    DDRelease();
    InitErrorLog(0, "");
    SetMainWindow(nullptr);
    DestroyWindow(m_hWnd);
  }
  bool ErrorLogHas(const std::string& text) const {
    for (const auto& l : testing_support::ReadLines(m_errorLog))
      if (l == text) return true;
    return false;
  }
  bool Init(int nBackEnd, int nBpp, int nWindowMode) {
    return DDInit(nBackEnd, m_hWnd, 640, 480, nBpp, 0, nWindowMode, 1, 60, 0, SurfaceData, SurfaceDef,
                  SURFACE_COUNT);
  }

  testing_support::ReportCapture m_report;
  testing_support::TempDir m_dir;
  std::string m_errorLog;
  HWND m_hWnd = nullptr;
};

TEST_F(FullScreenTest, DirectDrawFullScreenFailsCleanlyWhereTheModeCannotChange) {
  for (int nBpp : {8, 16, 32}) {
    bool bOk = Init(0, nBpp, 0);
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_POPUP, WS_POPUP);
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    if (bOk) {  // a display that can switch: the flipping chain exists
      ASSERT_NE(sdBackBuffer.lpDD, nullptr);
      EXPECT_NE(sdBackBuffer.lpDD->lpSurface, nullptr);
      EXPECT_EQ(sdScreenWork.nMemory, 1);
    } else {
      EXPECT_TRUE(m_report.HasLineContaining("SetDisplayMode Err")) << nBpp;
      EXPECT_TRUE(ErrorLogHas("SETDISPLAYMODE_ERR")) << nBpp;
      EXPECT_EQ(DDState.bInitialised, 0);
    }
    DDRelease();
    EXPECT_EQ(lpDD, nullptr);
  }
}

TEST_F(FullScreenTest, FailedDirect3DRetriesOnDirectDrawWithFreshMasks) {
  // Full screen Direct3D sets its texture format before the device fails here.
  if (Init(1, 32, 0)) GTEST_SKIP() << "this display switches modes";
  EXPECT_EQ(pfSurface.nRedShift, 16);
  EXPECT_TRUE(ErrorLogHas("CreateDevice Err"));
  DDRelease();
  ASSERT_TRUE(Init(0, layer_test::DesktopDepth(), 1));
  if (layer_test::DesktopDepth() == 32) {
    EXPECT_EQ(pfSurface.nRedShift, 16);
    EXPECT_EQ(pfSurface.nGreenShift, 8);
    EXPECT_EQ(pfSurface.nBlueShift, 0);
    EXPECT_EQ(pfSurface.nBlueMax, 255);
  }
}

TEST_F(FullScreenTest, Direct3DRefusesDepthsOtherThan16And32BeforeTheDevice) {
  for (int nBpp : {8, 24}) {
    EXPECT_FALSE(Init(1, nBpp, 1)) << nBpp;
    EXPECT_EQ(lpDevice, nullptr);
    EXPECT_FALSE(ErrorLogHas("CreateDevice Err"));
    DDRelease();
  }
}

}  // namespace
