// Device-loss restore. Wine never loses a windowed device or surface, so the answers of
// TestCooperativeLevel and IsLost are set through their method tables; the reset and
// the restores themselves are real.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "game/platform/ddfont.h"
#include "game/platform/ddquad.h"
#include "tests/game_platform/com_patch.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

HRESULT STDMETHODCALLTYPE DeviceLost(IDirect3DDevice9*) { return D3DERR_DEVICELOST; }
HRESULT STDMETHODCALLTYPE DeviceNotReset(IDirect3DDevice9*) { return D3DERR_DEVICENOTRESET; }
HRESULT STDMETHODCALLTYPE SurfaceLost(IDirectDrawSurface7*) { return DDERR_SURFACELOST; }

class RestoreTest : public LayerTest {
 protected:
  void TearDown() override {
    m_font.Release();
    LayerTest::TearDown();
  }
  // Pixels of the text area that are not the background.
  int TextPixels(DDSURFACEDATA* lpSD) {
    EXPECT_TRUE(SUCCEEDED(DDFillRect(lpSD, 0, 0, 64, 20, 5)));
    m_font.Draw(lpSD, 0, 0, "日本", 0);
    DDEndScene();
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x) n += ReadPixel(lpSD, x, y) != PaletteRGB(5);
    return n;
  }
  Font m_font;
};

class Direct3DRestoreTest : public RestoreTest {};
class DirectDrawRestoreTest : public RestoreTest {};

bool TextureGone(DDSURFACEDATA* lpSD) { return !lpSD->lpDT->lpTexture && !lpSD->lpDT->lpSurface; }

TEST_P(Direct3DRestoreTest, LostDeviceIsResetOnceItCanBeAndEverySurfaceComesBack) {
  LoadRows({ROW_CHARA, ROW_EMPTY, ROW_EMPTY_KEYED, ROW_MIRROR, ROW_CHARA_SYSMEM});
  m_font.Create("ＭＳ ゴシック", 0, 16, 0, 18, 255, nullptr, 0, 0, nullptr);
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpEmpty = &SurfaceData[ROW_EMPTY];
  DDSURFACEDATA* lpSys = &SurfaceData[ROW_CHARA_SYSMEM];
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpChara, 5)));
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpEmpty, 7)));
  ASSERT_TRUE(SUCCEEDED(DDFillRect(lpSys, 0, 0, 4, 4, 9)));
  DDEndScene();
  const size_t nListed = D3DSurfaceList.size();

  {  // Not resettable yet: everything the device holds is let go, and only once.
    cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::TestCooperativeLevel),
                       reinterpret_cast<void*>(DeviceLost));
    for (int nTry = 0; nTry < 2; ++nTry) {
      EXPECT_EQ(DDRestoreSurface(), 0) << nTry;
      EXPECT_TRUE(TextureGone(lpChara));
      EXPECT_TRUE(TextureGone(lpEmpty));
      EXPECT_TRUE(TextureGone(&sdVirBackBuffer));
      EXPECT_TRUE(TextureGone(&m_font.Work));
      EXPECT_EQ(sdBackBuffer.lpDT->lpSurface, nullptr);
      EXPECT_NE(lpSys->lpDT->lpTexture, nullptr);  // system memory survives a reset
      EXPECT_NE(lpChara->lpDT->lpSystemSurface, nullptr);
      EXPECT_FALSE(DDQuadsCanDraw());  // the queue's buffer lives in video memory too
    }
    // Drawing meanwhile does no harm.
    EXPECT_TRUE(FAILED(DDBltFast(lpEmpty, 0, 0, 32, 32, lpChara, 0, 0, 1)));
  }
  {
    cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::TestCooperativeLevel),
                       reinterpret_cast<void*>(DeviceNotReset));
    EXPECT_EQ(DDRestoreSurface(), 1);
  }
  EXPECT_EQ(D3DSurfaceList.size(), nListed);
  EXPECT_NE(sdBackBuffer.lpDT->lpSurface, nullptr);
  EXPECT_TRUE(DDQuadsCanDraw());
  EXPECT_TRUE(ErrorLogHas("i = 0 lpSD->szSurfaceType = VirBackBuffer lpSD->szFileName = E Size = (640,480)"));
  EXPECT_TRUE(ErrorLogHas("lpSD->szSurfaceType = OffScreenFromFile lpSD->szFileName = chara.bmp Size = (32,32)"));
  EXPECT_EQ(lpChara->lpDT->bRecreated, 0);
  EXPECT_EQ(lpEmpty->lpDT->bRecreated, 1);
  EXPECT_EQ(lpChara->nWidth, 32);
  EXPECT_EQ(lpEmpty->nTexWidth, 64);
  // Bitmaps show their bitmaps again, mirrored ones mirrored; empty ones come back empty.
  EXPECT_EQ(ReadPixel(lpChara, 10, 10), 0xFF0000u);
  EXPECT_EQ(ReadAlpha(lpChara, 0, 0), 0u);
  EXPECT_EQ(ReadPixel(&SurfaceData[ROW_MIRROR], 31, 5), 0xFF0000u);
  EXPECT_NE(ReadPixel(lpEmpty, 5, 5), PaletteRGB(7));
  EXPECT_EQ(ReadPixel(lpSys, 1, 1), PaletteRGB(9));
  // The layer draws, writes text and presents as before.
  ASSERT_TRUE(SUCCEEDED(DDFillRect(lpEmpty, 0, 0, 64, 64, 7)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpEmpty, 0, 0, 32, 32, lpChara, 0, 0, 1)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpEmpty, 10, 10), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpEmpty, 2, 2), PaletteRGB(7));
  EXPECT_GT(TextPixels(lpEmpty), 20);
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 320, 240), PaletteRGB(9));
  EXPECT_TRUE(DDPresent());
}

// The software effects read a system-memory copy of their source: a draw into the
// source, and a reset that loads it from its bitmap again, both reach the next effect.
TEST_P(Direct3DRestoreTest, SoftwareEffectsAfterAResetDrawWhatTheyDrewBefore) {
  LoadRows({ROW_CHARA});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  const int nLeft = 96, nTop = 96, nWidth = 244, nHeight = 44;
  auto draw = [&] {
    EXPECT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
    EXPECT_TRUE(DDBlurBlt(&sdBackBuffer, 100, 100, 32, 32, 2, 2, lpChara, 0, 0, 1));
    EXPECT_TRUE(DDEffectBlt(&sdBackBuffer, 200, 100, 32, 32, 4, lpChara, 0, 0, 1));
    EXPECT_TRUE(DDLensBlt(&sdBackBuffer, 316, 116, 16, 6, lpChara, 16, 16, 1));
    DDEndScene();
    std::vector<DWORD> px;
    for (int y = nTop; y < nTop + nHeight; ++y)
      for (int x = nLeft; x < nLeft + nWidth; ++x) px.push_back(ReadPixel(&sdBackBuffer, x, y));
    return px;
  };
  auto at = [&](const std::vector<DWORD>& px, int x, int y) { return px[(y - nTop) * nWidth + (x - nLeft)]; };
  struct Spot {
    int x, y;
  } const spots[] = {{116, 112}, {216, 112}, {316, 116}};  // inside the square: blur, mosaic, lens

  const std::vector<DWORD> before = draw();
  for (const Spot& p : spots) EXPECT_EQ(at(before, p.x, p.y), 0xFF0000u) << p.x;
  EXPECT_EQ(at(before, 100, 100), PaletteRGB(9));  // the key is not drawn

  ASSERT_TRUE(SUCCEEDED(DDFillRect(lpChara, 8, 8, 16, 16, 5)));
  DDEndScene();
  const std::vector<DWORD> filled = draw();
  for (const Spot& p : spots) EXPECT_EQ(at(filled, p.x, p.y), PaletteRGB(5)) << p.x;

  {
    cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::TestCooperativeLevel),
                       reinterpret_cast<void*>(DeviceNotReset));
    ASSERT_EQ(DDRestoreSurface(), 1);
  }
  const std::vector<DWORD> after = draw();
  EXPECT_TRUE(after == before) << "first differing pixel at "
                               << std::mismatch(after.begin(), after.end(), before.begin()).first - after.begin();
}

// An effect read from a surface the layer filled and blitted into reads the copy kept in
// step with those draws; after a reset the surface is made again empty and the same
// draws bring the same picture.
TEST_P(Direct3DRestoreTest, EffectsFromADrawnSurfaceMatchAcrossAReset) {
  LoadRows({ROW_CHARA, ROW_EMPTY});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  auto draw = [&] {
    EXPECT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
    EXPECT_TRUE(SUCCEEDED(DDFillRect(lpWork, 0, 0, 64, 64, 6)));
    EXPECT_TRUE(SUCCEEDED(DDBltFast(lpWork, 8, 8, 32, 32, lpChara, 0, 0, 1)));
    EXPECT_TRUE(DDLensBlt(&sdBackBuffer, 132, 132, 30, 8, lpWork, 24, 24, 1));
    EXPECT_TRUE(DDBlurBlt(&sdBackBuffer, 200, 100, 64, 64, 2, 2, lpWork, 0, 0, 1));
    EXPECT_TRUE(DDEffectBlt(&sdBackBuffer, 300, 100, 64, 64, 4, lpWork, 0, 0, 1));
    const bool bInStep = lpWork->lpDT->bShadowValid;
    DDEndScene();
    std::vector<DWORD> px;
    for (int y = 100; y < 170; ++y)
      for (int x = 100; x < 370; ++x) px.push_back(ReadPixel(&sdBackBuffer, x, y));
    return std::make_pair(px, bInStep);
  };
  const auto first = draw();
  const auto before = draw();
  EXPECT_TRUE(before.second);  // the fill and the blit kept the copy, nothing was read back
  EXPECT_TRUE(first.first == before.first);
  EXPECT_EQ(before.first[32 * 270 + 32], 0xFF0000u);  // the lens centre shows the chara's red
  {
    cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::TestCooperativeLevel),
                       reinterpret_cast<void*>(DeviceNotReset));
    ASSERT_EQ(DDRestoreSurface(), 1);
  }
  EXPECT_FALSE(lpWork->lpDT->bShadowValid);
  const auto after = draw();
  EXPECT_TRUE(after.first == before.first)
      << "first differing pixel at "
      << std::mismatch(after.first.begin(), after.first.end(), before.first.begin()).first - after.first.begin();
}

LRESULT CALLBACK RestoreWndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp);
std::atomic<DWORD> g_handlerThread{0};

LRESULT CALLBACK RestoreWndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DDRESTORE) {
    g_handlerThread = GetCurrentThreadId();
    return DDRestoreSurface();
  }
  return DefWindowProcA(hWnd, msg, wp, lp);
}

// The game thread asks the main window for the reset and waits; the main thread keeps
// pumping its messages and does the reset inside its window procedure.
TEST_P(Direct3DRestoreTest, GameThreadRequestIsHandledOnTheMainThread) {
  LoadRows({ROW_CHARA});
  const LONG_PTR oldProc = SetWindowLongPtrA(GameWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RestoreWndProc));
  cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::TestCooperativeLevel),
                     reinterpret_cast<void*>(DeviceNotReset));
  g_handlerThread = 0;
  std::atomic<bool> bDone{false};
  DWORD_PTR nAnswer = 0;
  LRESULT nSent = 0;
  std::thread game([&] {
    nSent = SendMessageTimeoutA(GameWindow(), WM_DDRESTORE, 0, 0, SMTO_NORMAL, testing_support::kWaitLimitMs, &nAnswer);
    bDone = true;
  });
  // Beyond the request's own limit: its answer, or its time-out, always comes first.
  for (const testing_support::cWaitLimit limit; !bDone && limit.ElapsedMs() < 2 * testing_support::kWaitLimitMs;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  game.join();
  SetWindowLongPtrA(GameWindow(), GWLP_WNDPROC, oldProc);
  EXPECT_TRUE(bDone);
  EXPECT_NE(nSent, 0) << "the request timed out";
  EXPECT_EQ(nAnswer, 1u);
  EXPECT_EQ(g_handlerThread.load(), GetCurrentThreadId());
  EXPECT_EQ(ReadPixel(&SurfaceData[ROW_CHARA], 10, 10), 0xFF0000u);
}

TEST_P(DirectDrawRestoreTest, LostSurfacesGetTheirBitmapsBackExceptInSystemMemory) {
  LoadRows({ROW_CHARA, ROW_EMPTY, ROW_CHARA_SYSMEM});
  m_font.Create("ＭＳ ゴシック", 0, 16, 0, 18, 255, nullptr, 0, 0, nullptr);
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpSys = &SurfaceData[ROW_CHARA_SYSMEM];
  ASSERT_EQ(lpChara->nMemory, 0);
  ASSERT_EQ(lpSys->nMemory, 1);
  struct Case {
    bool bLost;
    COLORREF chara;
  } cases[] = {{false, PaletteRGB(5)}, {true, 0xFF0000}};
  for (const Case& c : cases) {
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpChara, 5)));
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpSys, 5)));
    if (c.bLost) {
      cMethodPatch patch(sdPrimary.lpDD->lpSurface, MethodSlot(&IDirectDrawSurface7::IsLost),
                         reinterpret_cast<void*>(SurfaceLost));
      EXPECT_TRUE(DDRestore());
    } else {
      EXPECT_TRUE(DDRestore());
    }
    EXPECT_EQ(ReadPixel(lpChara, 10, 10), c.chara) << c.bLost;
    EXPECT_EQ(ReadPixel(lpSys, 10, 10), PaletteRGB(5)) << c.bLost;
  }
  EXPECT_GT(TextPixels(&SurfaceData[ROW_EMPTY]), 20);
}

HRESULT STDMETHODCALLTYPE R5G6B5Format(IDirectDrawSurface7*, DDPIXELFORMAT* lpFormat) {
  lpFormat->dwFlags = DDPF_RGB;
  lpFormat->dwRGBBitCount = 16;
  lpFormat->dwRBitMask = 0xF800;
  lpFormat->dwGBitMask = 0x07E0;
  lpFormat->dwBBitMask = 0x001F;
  lpFormat->dwRGBAlphaBitMask = 0;
  return DD_OK;
}

// The primary's masks become shifts and maxima; the alpha fields are not read. The
// display here is 32-bit, so a 16-bit primary answers through its method table.
TEST_P(DirectDrawRestoreTest, PixelMasksOfTheSixteenBitPrimary) {
  PIXELFORMATINFO pf = {};
  {
    cMethodPatch patch(sdPrimary.lpDD->lpSurface, MethodSlot(&IDirectDrawSurface7::GetPixelFormat),
                       reinterpret_cast<void*>(R5G6B5Format));
    DDGetPixelMasks(&pf);
  }
  const PIXELFORMATINFO r5g6b5 = {11, 5, 0, 0, 31, 63, 31, 0};
  EXPECT_EQ(std::memcmp(&pf, &r5g6b5, sizeof pf), 0)
      << pf.nRedShift << " " << pf.nGreenShift << " " << pf.nBlueShift << " " << pf.nRedMax << " " << pf.nGreenMax;
  if (m_nBpp == 32) {
    PIXELFORMATINFO x8 = {};
    DDGetPixelMasks(&x8);
    const PIXELFORMATINFO x8r8g8b8 = {16, 8, 0, 0, 255, 255, 255, 0};
    EXPECT_EQ(std::memcmp(&x8, &x8r8g8b8, sizeof x8), 0);
  }
}

// Each restore, called on the other back end, names itself and changes nothing.
TEST_P(RestoreTest, RestoreOfTheOtherBackEndIsLoggedAndAnswersSuccess) {
  LoadRows({ROW_CHARA});
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(&SurfaceData[ROW_CHARA], 5)));
  if (GetParam() == kBackD3D) {
    EXPECT_TRUE(DDRestore());
    EXPECT_TRUE(ErrorLogHas("D3DではDDRestoreは未対応"));
  } else {
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_TRUE(ErrorLogHas("DDではDDRestoreSurfaceは未対応"));
  }
  DDEndScene();
  EXPECT_EQ(ReadPixel(&SurfaceData[ROW_CHARA], 10, 10), PaletteRGB(5));
}

auto BackEndName = [](const testing::TestParamInfo<int>& info) {
  return std::string(info.param == kBackD3D ? "Direct3D9" : "DirectDrawWindow");
};
INSTANTIATE_TEST_SUITE_P(BackEnds, Direct3DRestoreTest, testing::Values(kBackD3D), BackEndName);
INSTANTIATE_TEST_SUITE_P(BackEnds, DirectDrawRestoreTest, testing::Values(kBackDD), BackEndName);
INSTANTIATE_TEST_SUITE_P(BackEnds, RestoreTest, testing::Values(kBackD3D, kBackDD), BackEndName);

}  // namespace
