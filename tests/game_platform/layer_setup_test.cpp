// Set-up, release, the surface table, reports and boxes on both back ends.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/win/mesbox.h"
#include "tests/game_platform/com_patch.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;
using testing_support::ReadLines;

namespace {

TEST_P(OwnLayerTest, InitSetsUpTheChosenBackEndAndReleaseClearsIt) {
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
    EXPECT_EQ(lpD3DContext->dwKeyColor32, 0xFFFF00FFu);
    EXPECT_EQ(lpD3DContext->dwTexKey32, 0u);
    EXPECT_EQ(dwTransColor, 0u);
    EXPECT_EQ(PalNumToRGB(0), 0u);
    EXPECT_EQ(PalNumToRGB(5), 0xFF000000u | PaletteRGB(5));
    EXPECT_EQ(PalNumToRGB(256), 0u);
    EXPECT_TRUE(ErrorLogHas("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 256"));
  } else {
    EXPECT_EQ(dwTransColor & 0xFFFFFF, 0xFF00FFu);
  }
}

TEST_P(LayerTest, RequiredRowFailureStopsTheTableLoadOptionalOneDoesNot) {
  ASSERT_TRUE(DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath));
  const int optional[] = {ROW_MISSING_OPTIONAL, ROW_EMPTY};
  EXPECT_TRUE(DDCreateTableSurfaces(SurfaceData, optional, 2));
  EXPECT_EQ(SurfaceData[ROW_MISSING_OPTIONAL].lpDT, nullptr);
  EXPECT_EQ(SurfaceData[ROW_MISSING_OPTIONAL].lpDD, nullptr);
  EXPECT_TRUE(SurfaceData[ROW_EMPTY].lpDT || SurfaceData[ROW_EMPTY].lpDD);
  EXPECT_TRUE(m_report.Boxes().empty());
  EXPECT_TRUE(DDCreateTableSurfaces(SurfaceData, optional, 0));

  const int required[] = {ROW_MISSING, ROW_EMPTY_KEYED};
  EXPECT_FALSE(DDCreateTableSurfaces(SurfaceData, required, 2));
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
  EXPECT_TRUE(DDLock(&SurfaceData[ROW_EMPTY], &desc, &p, m_nBpp));
  if (GetParam() == kBackD3D) {
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(ErrorLogHas("D3DではDDLockは未対応"));
  } else {
    EXPECT_NE(p, nullptr);
    SurfaceData[ROW_EMPTY].lpDD->lpSurface->Unlock(nullptr);
    EXPECT_FALSE(ErrorLogHas("未対応"));
  }
}

int AnswerNo(const char*, const char*, unsigned) { return IDNO; }

int CursorCount() {
  const int n = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return n;
}

TEST_P(LayerTest, MessageBoxGivesTheAnswer) {
  MessageBoxHook old = SetMessageBoxHook(AnswerNo);
  EXPECT_EQ(DDMesBox("続けますか？", "確認", MB_YESNO), IDNO);
  SetMessageBoxHook(old);
}

// In a window the dialog mode changes nothing (full screen would end the scene and show
// the cursor), and boxes take no special route.
TEST_P(LayerTest, WindowNeedsNoDialogModeNorBoxRoute) {
  const bool bD3D = GetParam() == kBackD3D;
  if (bD3D) {
    ASSERT_TRUE(DDBeginScene());
  }
  const int nCursor = CursorCount();
  EXPECT_TRUE(DDSetDialogMode(1));
  EXPECT_EQ(CursorCount(), nCursor);
  if (bD3D) {
    EXPECT_EQ(lpD3DContext->bInScene, 1);
  }
  EXPECT_TRUE(DDSetDialogMode(0));
  EXPECT_EQ(CursorCount(), nCursor);
  EXPECT_EQ(GetFullScreenBoxRoute(), nullptr);
  EXPECT_EQ(DDMesBox("本文", "題", MB_OK), IDOK);
  EXPECT_EQ(m_report.Boxes(), (std::vector<std::string>{"題|本文"}));
}

// Full screen (set here by hand: the virtual display cannot switch, so the display's
// answers to the dialog mode are set through the method tables) hides the cursor again
// when a dialog ends, but only a cursor that shows: after a box inside a file dialog, or
// a dialog mode that did not come on (the services turn it off all the same), the next
// dialog still shows its pointer.
HRESULT STDMETHODCALLTYPE FlipsToGdi(IDirectDraw7*) { return DD_OK; }
HRESULT STDMETHODCALLTYPE CannotFlipToGdi(IDirectDraw7*) { return DDERR_NOTFLIPPABLE; }
HRESULT STDMETHODCALLTYPE TakesDialogs(IDirect3DDevice9*, BOOL) { return D3D_OK; }
HRESULT STDMETHODCALLTYPE RefusesDialogs(IDirect3DDevice9*, BOOL) { return D3DERR_INVALIDCALL; }

TEST_P(LayerTest, LeavingTheDialogModeHidesOnlyACursorThatShows) {
  const bool bD3D = GetParam() == kBackD3D;
  // The display's answer to the dialog mode for the length of a scope.
  auto answer = [bD3D](bool bTakes) {
    return bD3D ? std::make_unique<cMethodPatch>(lpDevice, MethodSlot(&IDirect3DDevice9::SetDialogBoxMode),
                                                 reinterpret_cast<void*>(bTakes ? TakesDialogs : RefusesDialogs))
                : std::make_unique<cMethodPatch>(lpDD, MethodSlot(&IDirectDraw7::FlipToGDISurface),
                                                 reinterpret_cast<void*>(bTakes ? FlipsToGdi : CannotFlipToGdi));
  };
  const int nStart = CursorCount();
  DDState.nWindowMode = 0;
  DDHideCursor();  // as the full-screen set-up leaves it
  const int nHidden = CursorCount();
  ASSERT_LT(nHidden, 0);
  {
    auto takes = answer(true);
    ASSERT_TRUE(DDSetDialogMode(1));  // a file dialog
    EXPECT_GE(CursorCount(), 0);
    EXPECT_EQ(DDMesBox("読めません", "エラー", MB_OK), IDOK);  // a box over it
    EXPECT_TRUE(DDSetDialogMode(0));
    EXPECT_EQ(CursorCount(), nHidden) << "after a box inside a dialog";
  }
  {
    auto refuses = answer(false);
    EXPECT_FALSE(DDSetDialogMode(1));
  }
  DDSetDialogMode(0);
  EXPECT_EQ(CursorCount(), nHidden) << "after a dialog mode that did not come on";
  {
    auto takes = answer(true);
    ASSERT_TRUE(DDSetDialogMode(1));  // the next dialog
    EXPECT_GE(CursorCount(), 0);
    EXPECT_TRUE(DDSetDialogMode(0));
    EXPECT_EQ(CursorCount(), nHidden);
  }
  DDState.nWindowMode = 1;
  while (CursorCount() < nStart) ShowCursor(TRUE);
}

// A display that will not switch for a box still gets the box (unseen perhaps, but
// answerable, and its answer counts), and the report keeps its text: a box left out would
// end the game without a word.
TEST_P(LayerTest, ABoxOverAFullScreenThatWillNotSwitchIsShownAllTheSame) {
  const bool bD3D = GetParam() == kBackD3D;
  const auto refuses = bD3D ? std::make_unique<cMethodPatch>(lpDevice, MethodSlot(&IDirect3DDevice9::SetDialogBoxMode),
                                                             reinterpret_cast<void*>(RefusesDialogs))
                            : std::make_unique<cMethodPatch>(lpDD, MethodSlot(&IDirectDraw7::FlipToGDISurface),
                                                             reinterpret_cast<void*>(CannotFlipToGdi));
  DDState.nWindowMode = 0;
  EXPECT_EQ(DDMesBox("メモリが足りません", "エラー", MB_OK), IDOK);
  EXPECT_EQ(m_report.Boxes(), (std::vector<std::string>{"エラー|メモリが足りません"}));
  EXPECT_TRUE(m_report.HasLineContaining("メモリが足りません"));
  EXPECT_TRUE(ErrorLogHas("DDMesBox 失敗! メモリが足りません, エラー"));
  MessageBoxHook old = SetMessageBoxHook(AnswerNo);
  EXPECT_EQ(DDMesBox("続けますか？", "確認", MB_YESNO), IDNO);
  SetMessageBoxHook(old);
  DDState.nWindowMode = 1;
}

// The layer's boxes take DDMesBox while it holds an exclusive full screen (set here by
// hand: the virtual display cannot switch), and plain boxes again once it is released.
TEST_P(LayerTest, FullScreenLayerRoutesEveryBoxThroughDDMesBox) {
  DDState.nWindowMode = 0;
  DDInstallBoxRoute();
  EXPECT_EQ(GetFullScreenBoxRoute(), &DDMesBox);
  DDState.nWindowMode = 1;
  DDRelease();
  EXPECT_EQ(GetFullScreenBoxRoute(), nullptr);
}

// What the display and the box hook saw, in order.
std::vector<std::string> g_seenOverTheDisplay;
HRESULT STDMETHODCALLTYPE NoteFlipToGdi(IDirectDraw7*) {
  g_seenOverTheDisplay.push_back("GDI");
  return DD_OK;
}
HRESULT STDMETHODCALLTYPE NoteDialogMode(IDirect3DDevice9*, BOOL bOn) {
  g_seenOverTheDisplay.push_back(bOn ? "GDI" : "display");
  return D3D_OK;
}
int NoteBox(const char* lpText, const char* lpCaption, unsigned) {
  g_seenOverTheDisplay.push_back(std::string(lpCaption) + "|" + lpText);
  return IDOK;
}

// Over a full screen (set here by hand, the display's answers through its method tables)
// every box portable code shows, plain or error box, comes after the switch to GDI.
TEST_P(LayerTest, EveryBoxOfPortableCodeComesAfterTheSwitchToGdi) {
  const bool bD3D = GetParam() == kBackD3D;
  const std::unique_ptr<cMethodPatch> display =
      bD3D ? std::make_unique<cMethodPatch>(lpDevice, MethodSlot(&IDirect3DDevice9::SetDialogBoxMode),
                                            reinterpret_cast<void*>(NoteDialogMode))
           : std::make_unique<cMethodPatch>(lpDD, MethodSlot(&IDirectDraw7::FlipToGDISurface),
                                            reinterpret_cast<void*>(NoteFlipToGdi));
  const int nStart = CursorCount();
  g_seenOverTheDisplay.clear();
  const MessageBoxHook oldBox = SetMessageBoxHook(NoteBox);
  const ErrorBoxHook oldErrorBox = SetErrorBoxHook(ErrorMesBox);  // the programs' own
  DDState.nWindowMode = 0;
  DDInstallBoxRoute();
  ShowMessageBox("メモリ不足", "エラー", MB_OK);
  ShowErrorBox("読み込み失敗！");
  DDState.nWindowMode = 1;
  DDInstallBoxRoute();
  SetErrorBoxHook(oldErrorBox);
  SetMessageBoxHook(oldBox);
  while (CursorCount() < nStart) ShowCursor(TRUE);
  const std::vector<std::string> expected =
      bD3D ? std::vector<std::string>{"GDI", "エラー|メモリ不足", "display", "GDI", "エラー|読み込み失敗！", "display"}
           : std::vector<std::string>{"GDI", "エラー|メモリ不足", "GDI", "エラー|読み込み失敗！"};
  EXPECT_EQ(g_seenOverTheDisplay, expected);
}

TEST_P(LayerTest, DisplayReportNamesModeDepthAndBackEndFacts) {
  ASSERT_EQ(WriteDisplayReport(), 1);
  EXPECT_TRUE(m_report.HasLineContaining("Mode : Window"));
  EXPECT_TRUE(m_report.HasLineContaining("Bpp : " + std::to_string(m_nBpp)));
  if (GetParam() == kBackD3D) {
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

TEST_P(LayerTest, GrowingSurfaceVectorKeepsTheResetListOnItsRecords) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the reset list is Direct3D's";
  const size_t nBefore = D3DSurfaceList.size();
  cCheckedVector<DDSURFACEDATA, CLOSE_POST> surfaces;
  cCheckedVector<DDSURFACEDEF, CLOSE_POST> defs;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(DDAddSurface(&surfaces, &defs, 16, 16, 1, 0, 0, 0));
  ASSERT_EQ(defs.Size(), 5);
  EXPECT_EQ(defs.At(4).bColorKey, 1);
  ASSERT_EQ(D3DSurfaceList.size(), nBefore + 5);
  // After the moves of growing, every record's own part is listed.
  for (int i = 0; i < 5; ++i) {
    int nListed = 0;
    for (DTDATA* p : D3DSurfaceList) nListed += p == surfaces.At(i).lpDT;
    EXPECT_EQ(nListed, 1) << i;
  }
  DDReleaseSurfaceVector(&surfaces);
  EXPECT_EQ(D3DSurfaceList.size(), nBefore);
  DDReleaseSurfaceVector(&surfaces);  // twice is harmless
}

// Records of a surface vector move when one is taken out; each live record must keep
// exactly its own entry in the reset list, so that releasing it takes out that entry alone.
TEST_P(LayerTest, TakingASurfaceOutOfItsVectorKeepsTheResetListOnLiveRecords) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the reset list is Direct3D's";
  const size_t nBefore = D3DSurfaceList.size();
  cCheckedVector<DDSURFACEDATA, CLOSE_POST> surfaces;
  cCheckedVector<DDSURFACEDEF, CLOSE_POST> defs;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(DDAddSurface(&surfaces, &defs, 16, 16, 0, 0, 0, 0));
  // The game takes a surface out: release it, then erase it; the others move down.
  DDReleaseSurface(&surfaces.At(0));
  surfaces.erase(surfaces.begin());
  defs.erase(defs.begin());
  ASSERT_EQ(D3DSurfaceList.size(), nBefore + 3);
  for (int i = 0; i < 3; ++i) {
    DDReleaseSurface(&surfaces.At(0));
    surfaces.erase(surfaces.begin());
    EXPECT_EQ(D3DSurfaceList.size(), nBefore + 2 - i) << i;
  }
}

TEST_P(LayerTest, TextureSizesFollowTheDeviceRules) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "texture sizes are Direct3D's";
  DDSURFACEDATA sd;
  lpD3DContext->bPow2Textures = 1;
  ASSERT_TRUE(DDCreateSurface(&sd, 640, 480, 0, 0, 0, 0, 0));
  EXPECT_EQ(sd.nWidth, 640);
  EXPECT_EQ(sd.nHeight, 480);
  EXPECT_EQ(sd.nTexWidth, 1024);
  EXPECT_EQ(sd.nTexHeight, 512);
  DDReleaseSurface(&sd);
  lpD3DContext->bSquareTextures = 1;
  ASSERT_TRUE(DDCreateSurface(&sd, 640, 480, 0, 0, 0, 0, 0));
  EXPECT_EQ(sd.nTexWidth, 1024);
  EXPECT_EQ(sd.nTexHeight, 1024);
  DDReleaseSurface(&sd);
  DDReleaseSurface(&sd);
  int w = 5, h = 0;
  DDFitTextureSize(&w, &h);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 8);  // square: the smaller becomes the larger
}


// One suite per back end, so that its tests run in a row on one kept layer.
INSTANTIATE_TEST_SUITE_P(Direct3D9, LayerTest, testing::Values(kBackD3D));
INSTANTIATE_TEST_SUITE_P(DirectDrawWindow, LayerTest, testing::Values(kBackDD));
INSTANTIATE_TEST_SUITE_P(Direct3D9, OwnLayerTest, testing::Values(kBackD3D));
INSTANTIATE_TEST_SUITE_P(DirectDrawWindow, OwnLayerTest, testing::Values(kBackDD));


}  // namespace
