// Exclusive full screen and unsupported depths. Whether the display can switch to the
// game's mode is asked apart from the layer; a display that cannot (the plain virtual
// display) must see a clean failure, one that can a full-screen layer.
#include <gtest/gtest.h>

#include "common/report.h"
#include "common/win/mainwindow.h"
#include "common/win/mesbox.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "tests/game_platform/com_patch.h"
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

// Whether the display offers the game's 640x480 mode at the depth, asked apart from the
// layer: what a full-screen set-up must do follows from it.
bool DisplayOffers640x480(int nBpp) {
  DEVMODEA dm = {};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  dm.dmPelsWidth = 640;
  dm.dmPelsHeight = 480;
  dm.dmBitsPerPel = nBpp;
  return ChangeDisplaySettingsA(&dm, CDS_TEST) == DISP_CHANGE_SUCCESSFUL;
}

TEST_F(FullScreenTest, DirectDrawFullScreenHoldsTheDisplayOrFailsCleanly) {
  for (int nBpp : {8, 16, 32}) {
    const bool bOffered = DisplayOffers640x480(nBpp);
    EXPECT_EQ(Init(0, nBpp, 0), bOffered) << nBpp;
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_POPUP, WS_POPUP);
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    if (bOffered) {
      ASSERT_NE(sdBackBuffer.lpDD, nullptr);
      EXPECT_NE(sdBackBuffer.lpDD->lpSurface, nullptr);  // the flipping chain's back buffer
      EXPECT_EQ(sdScreenWork.nMemory, 1);
      EXPECT_EQ(GetFullScreenBoxRoute(), &DDMesBox);
    } else {
      EXPECT_TRUE(m_report.HasLineContaining("SetDisplayMode Err")) << nBpp;
      EXPECT_TRUE(ErrorLogHas("SETDISPLAYMODE_ERR")) << nBpp;
      EXPECT_EQ(DDState.bInitialised, 0);
      EXPECT_EQ(GetFullScreenBoxRoute(), nullptr);
    }
    DDRelease();
    EXPECT_EQ(lpDD, nullptr);
    EXPECT_EQ(GetFullScreenBoxRoute(), nullptr);
  }
}

HRESULT STDMETHODCALLTYPE FailCreateDevice(IDirect3D9*, UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*,
                                           IDirect3DDevice9**) {
  return D3DERR_NOTAVAILABLE;
}

// The Direct3D set-up chooses its texture format before the device fails; the game's
// retry on windowed DirectDraw must read the masks afresh.
TEST_F(FullScreenTest, FailedDirect3DRetriesOnDirectDrawWithFreshMasks) {
  IDirect3D9* lpAny = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(lpAny, nullptr);
  {
    layer_test::cMethodPatch patch(lpAny, layer_test::MethodSlot(&IDirect3D9::CreateDevice),
                                   reinterpret_cast<void*>(FailCreateDevice));
    EXPECT_FALSE(Init(1, 32, 1));
  }
  lpAny->Release();
  EXPECT_EQ(pfSurface.nAlphaMax, 255);  // A8R8G8B8 was chosen
  EXPECT_TRUE(ErrorLogHas("CreateDevice Err"));
  DDRelease();
  ASSERT_TRUE(Init(0, layer_test::DesktopDepth(), 1));
  EXPECT_EQ(pfSurface.nAlphaMax, 0);
  EXPECT_EQ(pfSurface.nAlphaShift, 0);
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
