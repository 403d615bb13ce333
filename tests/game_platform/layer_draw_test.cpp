// Fills, blits and read-back on both back ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/hooks.h"
#include "game/platform/ddeffect.h"
#include "game/platform/ddquad.h"
#include "tests/game_platform/effect_fixture.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;
using testing_support::ReadLines;

namespace {

// Pixels of the snapshot in [x0, x1) x [y0, y1) unlike expected(x, y); the first of them
// in *lpFirstX, *lpFirstY when asked.
template <class EXPECTED>
int LayerPixelsUnlike(const Snapshot& shot, int x0, int y0, int x1, int y1, EXPECTED expected,
                      int* lpFirstX = nullptr, int* lpFirstY = nullptr) {
  int nWrong = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (shot.Rgb(x, y) == expected(x, y)) continue;
      if (!nWrong++ && lpFirstX && lpFirstY) *lpFirstX = x, *lpFirstY = y;
    }
  return nWrong;
}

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
  DDEndScene();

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
  ASSERT_TRUE(SUCCEEDED(DDBltStretch(lpWork, 0, 0, 64, 64, lpChara, 0, 0, 32, 32, 1)));  // twice the size
  DDEndScene();
  // The square covers 16..47 exactly: its edges are neither blended with the key
  // colour nor left out.
  struct Case {
    int x, y;
    COLORREF rgb;
  } cases[] = {{2, 2, PaletteRGB(5)},   {15, 15, PaletteRGB(5)}, {16, 16, 0xFF0000}, {16, 30, 0xFF0000},
               {15, 30, PaletteRGB(5)}, {30, 15, PaletteRGB(5)}, {47, 47, 0xFF0000}, {47, 30, 0xFF0000},
               {48, 30, PaletteRGB(5)}, {30, 48, PaletteRGB(5)}, {44, 44, 0xFF0000}, {60, 60, PaletteRGB(5)}};
  for (const Case& c : cases) EXPECT_EQ(ReadPixel(lpWork, c.x, c.y), c.rgb) << c.x << "," << c.y;

  // Green diffuse modulating red gives black on Direct3D; DirectDraw ignores the pair.
  const int blend[2] = {static_cast<int>(0xFF00FF00u), D3DTOP_MODULATE};
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 5)));
  ASSERT_TRUE(SUCCEEDED(DDBltEx(lpWork, 0, 0, 32, 32, lpChara, 0, 0, 1, blend)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 16, 16), GetParam() == kBackD3D ? 0x000000u : 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 2, 2), PaletteRGB(5));
  if (GetParam() == kBackD3D) {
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
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, 4, 4, 32, 32, lpChara, 0, 0, 1)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 4, 4), PaletteRGB(5));
  EXPECT_EQ(ReadPixel(lpWork, 12, 12), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 27, 27), 0xFF0000u);
  EXPECT_EQ(ReadPixel(lpWork, 28, 28), PaletteRGB(5));
}

TEST_P(LayerTest, BitmapReload) {
  LoadRows({ROW_CHARA});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  if (GetParam() == kBackD3D) {
    // Direct3D loads through D3DX: the reload answers true at once and touches nothing.
    ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpChara, 5)));
    EXPECT_TRUE(DDReloadSurface(lpChara, m_nBpp));
    DDEndScene();
    EXPECT_EQ(ReadPixel(lpChara, 10, 10), PaletteRGB(5));
    return;
  }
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

// A new keyed surface is all key: nothing of it shows through a keyed blit until drawn.
TEST_P(LayerTest, ANewKeyedSurfaceIsTransparentToKeyedBlits) {
  LoadRows({ROW_EMPTY_KEYED, ROW_EMPTY});
  DDSURFACEDATA* lpKeyed = &SurfaceData[ROW_EMPTY_KEYED];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  ASSERT_TRUE(SUCCEEDED(DDFillSurface(lpWork, 12)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(lpWork, 0, 0, 64, 64, lpKeyed, 0, 0, 1)));
  DDEndScene();
  for (const POINT p : {POINT{0, 0}, POINT{31, 17}, POINT{63, 63}})
    EXPECT_EQ(ReadPixel(lpWork, p.x, p.y), PaletteRGB(12)) << p.x << "," << p.y;
}

// One thread draws at a time; the one that stops hands over, and the next sees all it drew.
TEST_P(LayerTest, WhatOneThreadDrewIsWholeOnTheThreadItHandsOverTo) {
  LoadRows({ROW_EMPTY_KEYED, ROW_EMPTY});
  DDSURFACEDATA* lpKeyed = &SurfaceData[ROW_EMPTY_KEYED];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  std::thread([&] {
    DDFillSurface(lpKeyed, 0);
    DDFillRect(lpKeyed, 8, 8, 16, 16, 3);
    DDHandOver();
  }).join();
  DWORD dwSeen = 0;
  std::thread([&] {
    DDFillSurface(lpWork, 12);
    DDBltFast(lpWork, 0, 0, 64, 64, lpKeyed, 0, 0, 1);
    DDEndScene();
    dwSeen = ReadPixel(lpWork, 10, 10);
    DDHandOver();
  }).join();
  EXPECT_EQ(dwSeen, PaletteRGB(3));
  EXPECT_EQ(ReadPixel(lpWork, 30, 30), PaletteRGB(12));
}

// DirectDraw finishes the surfaces drawn into since the last hand-over; one released
// meanwhile is off the list.
TEST_P(LayerTest, AHandOverFinishesTheSurfacesDrawnSinceTheLastAndNoneReleased) {
  LoadRows({ROW_EMPTY_KEYED, ROW_EMPTY});
  DDHandOver();
  EXPECT_EQ(DDDrawnCount(), 0);
  DDFillSurface(&SurfaceData[ROW_EMPTY], 4);
  DDFillSurface(&SurfaceData[ROW_EMPTY], 5);
  DDBltFast(&SurfaceData[ROW_EMPTY_KEYED], 0, 0, 8, 8, &SurfaceData[ROW_EMPTY], 0, 0, 0);
  EXPECT_EQ(DDDrawnCount(), GetParam() == kBackDD ? 2 : 0);
  DDReleaseSurface(&SurfaceData[ROW_EMPTY_KEYED]);
  EXPECT_EQ(DDDrawnCount(), GetParam() == kBackDD ? 1 : 0);
  DDHandOver();
  EXPECT_EQ(DDDrawnCount(), 0);
  EXPECT_EQ(ReadPixel(&SurfaceData[ROW_EMPTY], 3, 3), PaletteRGB(5));
}

// The texels of a texture's level 0, read back through system memory.
std::vector<DWORD> Texels(IDirect3DTexture9* lpTexture, bool bRenderTarget) {
  D3DSURFACE_DESC desc = {};
  IDirect3DSurface9* lpLevel = nullptr;
  IDirect3DSurface9* lpCopy = nullptr;
  std::vector<DWORD> v;
  if (FAILED(lpTexture->GetLevelDesc(0, &desc)) || FAILED(lpTexture->GetSurfaceLevel(0, &lpLevel))) return v;
  IDirect3DSurface9* lpRead = lpLevel;
  if (bRenderTarget) {
    lpDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &lpCopy, nullptr);
    if (!lpCopy || FAILED(lpDevice->GetRenderTargetData(lpLevel, lpCopy))) lpRead = nullptr;
    else lpRead = lpCopy;
  }
  D3DLOCKED_RECT lock = {};
  if (lpRead && SUCCEEDED(lpRead->LockRect(&lock, nullptr, D3DLOCK_READONLY))) {
    for (UINT y = 0; y < desc.Height; ++y) {
      const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.pBits) + y * lock.Pitch);
      v.insert(v.end(), row, row + desc.Width);
    }
    lpRead->UnlockRect();
  }
  if (lpCopy) lpCopy->Release();
  lpLevel->Release();
  return v;
}

// A bitmap's video-memory texture holds the texels D3DX makes of the file (the key colour
// transparent, every other pixel opaque, a texture larger than its bitmap transparent
// black beyond it); with mirror cells, those DDMirrorCells draws of them.
TEST_P(LayerTest, BitmapTexturesHoldTheTexelsD3DXMakesOfTheFile) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "textures are Direct3D's";
  ASSERT_TRUE(DDSetTransmitFromFile(SurfaceDef[SURFACE_PALETTE].szPath));  // magenta
  Write24BitBitmap("odd24.bmp", 40, 20, [](int x, int y) {
    return (x + y) % 5 == 0 ? 0xFF00FFu : static_cast<COLORREF>(x * 6 << 16 | y * 12 << 8 | (x ^ y));
  });
  Write8BitBitmap("grey8.bmp", 37, 9, [](int x, int y) { return static_cast<BYTE>(x * 7 + y); });
  const struct {
    const char* lpPath;
    int bPow2, nMirror;
  } cases[] = {
      {"bmp\\plt\\Palette.bmp", 0, 0}, {"odd24.bmp", 1, 0}, {"grey8.bmp", 1, 0}, {"odd24.bmp", 0, 8},
      {"odd24.bmp", 1, 16},
  };
  const D3DCOLOR key = 0xFFFF00FF;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lpPath) + " pow2 " + std::to_string(c.bPow2) + " mirror " + std::to_string(c.nMirror));
    lpD3DContext->bPow2Textures = c.bPow2;
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, c.lpPath, 1, 32, 0, 0, 0, 0, c.nMirror, 0, 0), 0);
    const int w = static_cast<int>(sd.lpDT->LevelDesc.Width), h = static_cast<int>(sd.lpDT->LevelDesc.Height);
    IDirect3DTexture9* lpRef = nullptr;
    ASSERT_TRUE(SUCCEEDED(D3DXCreateTextureFromFileExA(lpDevice, c.lpPath, w, h, 1, 0, D3DFMT_A8R8G8B8,
                                                       D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE, D3DX_DEFAULT, key,
                                                       nullptr, nullptr, &lpRef)));
    std::vector<DWORD> want = Texels(lpRef, false);
    lpRef->Release();
    ASSERT_EQ(want.size(), static_cast<size_t>(w) * h);
    if (c.nMirror) {
      // The cells as the layer mirrors them from the file's texture.
      DDSURFACEDATA plain, mirrored;
      ASSERT_EQ(DDCreateSurfaceFromFile(&plain, c.lpPath, 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
      ASSERT_EQ(Texels(plain.lpDT->lpTexture, true), want);
      ASSERT_TRUE(DDCreateSurface(&mirrored, sd.nWidth, sd.nHeight, 1, 0, 0, 0, 0));
      ASSERT_TRUE(DDMirrorCells(&mirrored, &plain, c.nMirror, 0));
      DDEndScene();
      want = Texels(mirrored.lpDT->lpTexture, true);
      DDReleaseSurface(&mirrored);
      DDReleaseSurface(&plain);
    }
    const std::vector<DWORD> got = Texels(sd.lpDT->lpTexture, true);
    ASSERT_EQ(got.size(), want.size());
    int nWrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (got[y * w + x] != want[y * w + x] && !nWrong++)
          ADD_FAILURE() << "first at (" << x << "," << y << "): " << std::hex << got[y * w + x] << " for "
                        << want[y * w + x];
    EXPECT_EQ(nWrong, 0);
    DDReleaseSurface(&sd);
  }
}

TEST_P(LayerTest, MirrorCellsFlipEachCellLeftRight) {
  LoadRows({ROW_MIRROR});
  DDSURFACEDATA* lpSD = &SurfaceData[ROW_MIRROR];
  EXPECT_EQ(lpSD->nMirrorWidth, 32);
  DDEndScene();
  for (int x : {31, 63}) EXPECT_EQ(ReadPixel(lpSD, x, 5), 0xFF0000u) << x;
  for (int x : {0, 30, 32}) EXPECT_EQ(ReadPixel(lpSD, x, 5), 0x0000FFu) << x;
}

// Once the draws settle the device renders into the resting target: the virtual back
// buffer while it is off, the back buffer while it is on.
TEST_P(LayerTest, RestingRenderTargetFollowsTheVirtualBackBufferSwitch) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "render targets are Direct3D's";
  LoadRows({ROW_EMPTY});
  auto current = [] {
    IDirect3DSurface9* lpSurface = nullptr;
    lpDevice->GetRenderTarget(0, &lpSurface);
    if (lpSurface) lpSurface->Release();
    return lpSurface;
  };
  struct Step {
    int bVirtual;
    DDSURFACEDATA* lpRest;
  } steps[] = {{0, &sdVirBackBuffer}, {1, &sdBackBuffer}, {0, &sdVirBackBuffer}};
  for (const Step& step : steps) {
    DDUseVirBackBuffer(step.bVirtual);
    EXPECT_EQ(lpD3DContext->lpRestTarget, step.lpRest) << step.bVirtual;
    ASSERT_TRUE(SUCCEEDED(DDFillRect(&SurfaceData[ROW_EMPTY], 0, 0, 8, 8, 3)));
    EXPECT_EQ(current(), SurfaceData[ROW_EMPTY].lpDT->lpSurface) << step.bVirtual;  // a layer keeps its target
    DDSettleDraws();
    EXPECT_EQ(current(), step.lpRest->lpDT->lpSurface) << step.bVirtual;
  }
}

TEST_P(LayerTest, VirtualBackBufferTakesTheFrameUntilSwitchedOff) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the virtual back buffer is Direct3D's";
  LoadRows({});
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  DDUseVirBackBuffer(1);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 5, 5), PaletteRGB(9));  // switching on copies nothing
  DDSURFACEDATA* lpSD = &sdBackBuffer;
  EXPECT_TRUE(DDRedirectBackBuffer(&lpSD));
  EXPECT_EQ(lpSD, &sdVirBackBuffer);
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 40)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdVirBackBuffer, 5, 5), PaletteRGB(40));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 5, 5), PaletteRGB(9));
  DDUseVirBackBuffer(0);
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 5, 5), PaletteRGB(40));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 639, 479), PaletteRGB(40));
  lpSD = &sdBackBuffer;
  EXPECT_FALSE(DDRedirectBackBuffer(&lpSD));
  EXPECT_TRUE(DDPresent());
}


// Consecutive quads of one target, texture and stage are one draw call, and the layer
// sets a target once for a run of draws into it, once more to rest when they settle.
TEST_P(LayerTest, QuadsOfOneTargetTextureAndStageAreDrawnTogether) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "quads are Direct3D's";
  LoadRows({ROW_CHARA, ROW_MIRROR, ROW_EMPTY});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpMirror = &SurfaceData[ROW_MIRROR];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  struct Case {
    const char* lpName;
    void (*lpDraw)(DDSURFACEDATA* lpChara, DDSURFACEDATA* lpMirror, DDSURFACEDATA* lpWork);
    long nDraws, nTargets;
  } const cases[] = {
      {"one texture",
       [](DDSURFACEDATA* c, DDSURFACEDATA*, DDSURFACEDATA*) {
         for (int i = 0; i < 30; ++i) DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
       },
       1, 2},
      {"texture, fills apart from it, texture",
       [](DDSURFACEDATA* c, DDSURFACEDATA*, DDSURFACEDATA*) {
         for (int i = 0; i < 5; ++i) DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
         for (int i = 0; i < 5; ++i) DDFillRect(&sdBackBuffer, i * 8, 40, 4, 4, 3);
         for (int i = 0; i < 5; ++i) DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
       },
       2, 2},
      {"texture, fills over it, texture",
       [](DDSURFACEDATA* c, DDSURFACEDATA*, DDSURFACEDATA*) {
         for (int i = 0; i < 5; ++i) DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
         for (int i = 0; i < 5; ++i) DDFillRect(&sdBackBuffer, i * 8, 31, 4, 4, 3);
         for (int i = 0; i < 5; ++i) DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
       },
       3, 2},
      {"two textures in turn, apart",
       [](DDSURFACEDATA* c, DDSURFACEDATA* m, DDSURFACEDATA*) {
         for (int i = 0; i < 3; ++i) {
           DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
           DDBltFast(&sdBackBuffer, i * 8, 32, 32, 32, m, 0, 0, 1);
         }
       },
       2, 2},
      {"two textures in turn, over each other",
       [](DDSURFACEDATA* c, DDSURFACEDATA* m, DDSURFACEDATA*) {
         for (int i = 0; i < 3; ++i) {
           DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
           DDBltFast(&sdBackBuffer, i * 8, 31, 32, 32, m, 0, 0, 1);
         }
       },
       6, 2},
      {"a quad joins its run only past runs that miss it",
       [](DDSURFACEDATA* c, DDSURFACEDATA* m, DDSURFACEDATA*) {
         DDBltFast(&sdBackBuffer, 0, 0, 32, 32, c, 0, 0, 1);
         DDBltFast(&sdBackBuffer, 100, 0, 32, 32, m, 0, 0, 1);
         DDFillRect(&sdBackBuffer, 0, 100, 4, 4, 3);
         DDBltFast(&sdBackBuffer, 96, 8, 32, 32, c, 0, 0, 1);  // over m: after it
         DDBltFast(&sdBackBuffer, 50, 50, 32, 32, m, 0, 0, 1);  // joins m's run
       },
       4, 2},
      {"two targets in turn",
       [](DDSURFACEDATA* c, DDSURFACEDATA*, DDSURFACEDATA* w) {
         for (int i = 0; i < 3; ++i) {
           DDBltFast(w, i * 8, 0, 32, 32, c, 0, 0, 1);
           DDBltFast(&sdBackBuffer, i * 8, 0, 32, 32, c, 0, 0, 1);
         }
       },
       6, 7},
      {"a pair's colour in the vertices keeps the run, its operation splits it",
       [](DDSURFACEDATA* c, DDSURFACEDATA*, DDSURFACEDATA*) {
         const int anColour[2] = {static_cast<int>(0x80FFFFFF), D3DTOP_MODULATE};
         const int anPair[2] = {static_cast<int>(0xFFFFFFFF), D3DTOP_ADD};
         DDBltEx(&sdBackBuffer, 0, 0, 32, 32, c, 0, 0, 1, anColour);
         DDBltFast(&sdBackBuffer, 0, 0, 32, 32, c, 0, 0, 1);
         DDBltEx(&sdBackBuffer, 8, 0, 32, 32, c, 0, 0, 1, anPair);
         DDBltFast(&sdBackBuffer, 16, 0, 32, 32, c, 0, 0, 1);
       },
       3, 2},
  };
  for (const Case& c : cases) {
    DDSettleDraws();
    const QUADCOUNTS before = DDQuadCounts();
    c.lpDraw(lpChara, lpMirror, lpWork);
    DDSettleDraws();
    const QUADCOUNTS after = DDQuadCounts();
    EXPECT_EQ(after.nDraws - before.nDraws, c.nDraws) << c.lpName;
    EXPECT_EQ(after.nTargets - before.nTargets, c.nTargets) << c.lpName;
  }
  DDEndScene();
  EXPECT_EQ(ReadPixel(lpWork, 26, 10), 0xFF0000u);  // the last of the runs into it
}

// Quads drawn out of their order share no pixel: where they do, the later one is on top.
TEST_P(LayerTest, QuadsTakenOutOfTurnKeepThePicture) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "quads are Direct3D's";
  LoadRows({ROW_CHARA, ROW_MIRROR});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpMirror = &SurfaceData[ROW_MIRROR];
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  DDSettleDraws();
  const QUADCOUNTS before = DDQuadCounts();
  DDBltFast(&sdBackBuffer, 0, 0, 32, 32, lpChara, 0, 0, 1);
  DDFillRect(&sdBackBuffer, 10, 10, 4, 4, 3);                  // over the chara
  DDBltFast(&sdBackBuffer, 200, 0, 32, 32, lpChara, 0, 0, 1);  // apart: joins the first
  DDBltFast(&sdBackBuffer, 300, 0, 32, 16, lpMirror, 0, 0, 1);
  DDBltFast(&sdBackBuffer, 300, 0, 32, 32, lpChara, 0, 0, 1);  // over the mirror
  DDFillRect(&sdBackBuffer, 400, 0, 4, 4, 3);                  // apart: joins the other fill
  DDSettleDraws();
  EXPECT_EQ(DDQuadCounts().nDraws - before.nDraws, 4);
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 11, 11), PaletteRGB(3));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 9, 9), 0xFF0000u);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 2, 2), PaletteRGB(9));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 210, 10), 0xFF0000u);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 310, 10), 0xFF0000u);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 301, 1), 0x0000FFu);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 401, 1), PaletteRGB(3));
}

// A run of quads all in white is drawn without the product by the vertex colour; a run
// that also holds a tinted quad keeps it, whichever of them was queued first.
TEST_P(LayerTest, TintedQuadInARunOfPlainOnesKeepsItsTint) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "quads are Direct3D's";
  LoadRows({ROW_CHARA});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  const int anGrey[2] = {static_cast<int>(0xFF808080u), D3DTOP_MODULATE};
  const int anGreen[2] = {static_cast<int>(0xFF00FF00u), D3DTOP_MODULATE};
  struct Case {
    const char* lpName;
    const int* lpTint;
    bool bTintFirst;
    COLORREF tinted;
  } const cases[] = {
      {"grey after plain", anGrey, false, 0x800000u},
      {"grey before plain", anGrey, true, 0x800000u},
      {"green after plain", anGreen, false, 0x000000u},
      {"green before plain", anGreen, true, 0x000000u},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
    DDSettleDraws();
    const QUADCOUNTS before = DDQuadCounts();
    if (c.bTintFirst) DDBltEx(&sdBackBuffer, 100, 0, 32, 32, lpChara, 0, 0, 1, c.lpTint);
    DDBltFast(&sdBackBuffer, 0, 0, 32, 32, lpChara, 0, 0, 1);
    if (!c.bTintFirst) DDBltEx(&sdBackBuffer, 100, 0, 32, 32, lpChara, 0, 0, 1, c.lpTint);
    DDSettleDraws();
    EXPECT_EQ(DDQuadCounts().nDraws - before.nDraws, 1) << c.lpName;  // one run of both
    DDEndScene();
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 10, 10), 0xFF0000u) << c.lpName;
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 110, 10), c.tinted) << c.lpName;
    EXPECT_EQ(ReadPixel(&sdBackBuffer, 102, 2), PaletteRGB(9)) << c.lpName;
  }
}

// A large plain blit goes in pieces by the alpha of its source's tiles: wholly clear ones
// are left out, wholly opaque ones written without blending. The picture is the same, and
// the pieces follow the source when it is drawn into.
TEST_P(LayerTest, PlainBlitInPiecesByAlphaKeepsThePicture) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "quads are Direct3D's";
  // Clear, opaque and mixed columns of tiles.
  auto picture = [](int x, int y) -> COLORREF {
    return x < 32 ? 0xFF00FF : x < 64 ? 0x00FF00 : ((x + y) % 2 ? 0x0000FF : 0xFF00FF);
  };
  Write24BitBitmap("chara.bmp", 96, 64, picture);
  LoadRows({ROW_CHARA});
  DDSURFACEDATA* lpPicture = &SurfaceData[ROW_CHARA];
  auto expectPicture = [&](int ox, int oy, const char* lpWhen) {
    const Snapshot back(&sdBackBuffer);  // one lock: each reads the whole surface back
    ASSERT_TRUE(back.Ok());
    const int nWrong = LayerPixelsUnlike(back, ox, oy, ox + 96, oy + 64, [&](int x, int y) {
      const COLORREF c = picture(x - ox, y - oy);
      return c == 0xFF00FF ? PaletteRGB(9) : c;
    });
    EXPECT_EQ(nWrong, 0) << lpWhen;
  };
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&sdBackBuffer, 100, 100, 96, 64, lpPicture, 0, 0, 1)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&sdBackBuffer, 301, 203, 96, 64, lpPicture, 0, 0, 1)));
  DDEndScene();
  expectPicture(100, 100, "on tile edges");
  expectPicture(301, 203, "off tile edges");
  // Drawn into, a clear tile is clear no more.
  ASSERT_TRUE(SUCCEEDED(DDFillRect(lpPicture, 0, 0, 16, 16, 3)));
  ASSERT_TRUE(SUCCEEDED(DDBltFast(&sdBackBuffer, 400, 0, 96, 64, lpPicture, 0, 0, 1)));
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 405, 5), PaletteRGB(3));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 420, 5), PaletteRGB(9));
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 440, 5), 0x00FF00u);
}

// Opaque pieces side by side (the rows of tiles of two blits) hide the quads queued before
// all of them, which are left out; a quad queued between them stays on top of the first.
TEST_P(LayerTest, QuadsHiddenByOpaquePiecesAreLeftOut) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "quads are Direct3D's";
  Write24BitBitmap("chara.bmp", 128, 64, [](int, int) -> COLORREF { return 0x00FF00; });
  LoadRows({ROW_CHARA, ROW_MIRROR});
  DDSURFACEDATA* lpGreen = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpMirror = &SurfaceData[ROW_MIRROR];
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  DDBltFast(&sdBackBuffer, 0, 0, 64, 64, lpGreen, 0, 0, 1);  // the tiles are read before the count
  DDSettleDraws();
  const QUADCOUNTS before = DDQuadCounts();
  DDBltFast(&sdBackBuffer, 10, 0, 32, 16, lpMirror, 0, 0, 1);    // hidden by both halves' top rows
  DDBltFast(&sdBackBuffer, 0, 0, 64, 64, lpGreen, 0, 0, 1);
  DDBltFast(&sdBackBuffer, 10, 16, 32, 16, lpMirror, 0, 0, 1);   // over the left half
  DDBltFast(&sdBackBuffer, 64, 0, 64, 64, lpGreen, 64, 0, 1);
  DDSettleDraws();
  EXPECT_EQ(DDQuadCounts().nDraws - before.nDraws, 2);  // the green halves, then the mirror over them
  DDEndScene();
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 12, 2), 0x00FF00u);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 12, 18), 0x0000FFu);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 100, 18), 0x00FF00u);
  EXPECT_EQ(ReadPixel(&sdBackBuffer, 130, 18), PaletteRGB(9));
}

// Quads an opaque piece hides across their width or height are cut down to what stays
// seen, each part with the texels it had; a hole in a quad, or a quad that cannot be cut
// so (a stretched one), is drawn whole. A small wholly opaque copy is such a piece too.
// The picture is the same either way.
TEST_P(LayerTest, QuadsHiddenInPartByOpaquePiecesAreCut) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "quads are Direct3D's";
  // Every texel its own colour; keyed texels scattered over the left half, the right half opaque.
  auto picture = [](int x, int y) -> COLORREF {
    if (x < 64 && (x + y) % 7 == 0) return 0xFF00FF;
    return static_cast<COLORREF>(((x * 2) & 0xFF) << 16 | ((y * 4) & 0xFF) << 8 | ((x + 2 * y) & 0x7F));
  };
  Write24BitBitmap("chara.bmp", 128, 64, picture);
  LoadRows({ROW_CHARA});
  DDSURFACEDATA* lpPicture = &SurfaceData[ROW_CHARA];
  // Under: the picture at (px, py), scaled; over: a square of its right half at (ux, uy).
  struct Case {
    const char* lpName;
    int nScale, nUnderWidth;
    int ux, uy, nSide;
    long long nSaved;  // pixels left out of the quads
  } const cases[] = {
      {"the lower rows of the opaque half", 1, 128, 64, 20, 64, 64 * 44},
      {"the upper rows, off tile edges", 1, 128, 64, -21, 64, 64 * 43},
      {"across the keyed half", 1, 128, -30, 10, 64, 0},  // over its left and right side only
      {"a hole in the picture", 1, 128, 30, 20, 64, 0},
      {"a small square over the upper rows", 1, 32, 0, -16, 32, 32 * 16},
      {"over a stretched picture", 2, 128, 64, 20, 64, 0},
  };
  const int px = 101, py = 99;
  for (const Case& c : cases) {
    // The small square's picture under it is of the opaque half too.
    const int nUnderX = c.nUnderWidth == 128 ? 0 : 64;
    auto expected = [&](int x, int y) -> COLORREF {
      const int ox = x - px - c.ux, oy = y - py - c.uy;
      if (ox >= 0 && ox < c.nSide && oy >= 0 && oy < c.nSide) return picture(64 + ox, oy);
      const int lx = (x - px) / c.nScale, ly = (y - py) / c.nScale;
      if (x < px || y < py || lx >= c.nUnderWidth || ly >= 64) return PaletteRGB(9);
      const COLORREF under = picture(nUnderX + lx, ly);
      return under == 0xFF00FF ? PaletteRGB(9) : under;
    };
    ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
    DDSettleDraws();
    const QUADCOUNTS before = DDQuadCounts();
    ASSERT_TRUE(SUCCEEDED(DDBltStretch(&sdBackBuffer, px, py, c.nUnderWidth * c.nScale, 64 * c.nScale, lpPicture,
                                       nUnderX, 0, c.nUnderWidth, 64, 1)));
    ASSERT_TRUE(SUCCEEDED(DDBltFast(&sdBackBuffer, px + c.ux, py + c.uy, c.nSide, c.nSide, lpPicture, 64, 0, 1)));
    DDSettleDraws();
    const long long nBoth = static_cast<long long>(c.nUnderWidth) * 64 * c.nScale * c.nScale + c.nSide * c.nSide;
    EXPECT_EQ(DDQuadCounts().nPixels - before.nPixels, nBoth - c.nSaved) << c.lpName;
    DDEndScene();
    const Snapshot back(&sdBackBuffer);
    ASSERT_TRUE(back.Ok());
    int nFirstX = -1, nFirstY = -1;
    const int nWrong = LayerPixelsUnlike(back, px - 40, py - 40, px + 128 * c.nScale + 40, py + 64 * c.nScale + 70,
                                         expected, &nFirstX, &nFirstY);
    EXPECT_EQ(nWrong, 0) << c.lpName << ", first at " << nFirstX << "," << nFirstY;
  }
}

// The system-memory copy the software effects read stays in step with the layer's own
// fills and plain blits without being taken from the surface again; a draw whose pixels
// it cannot tell makes it stale, and it is taken anew.
TEST_P(LayerTest, SystemMemoryCopyFollowsFillsAndBlits) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the copies are Direct3D's";
  LoadRows({ROW_CHARA, ROW_EMPTY_KEYED, ROW_EMPTY});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  struct Step {
    const char* lpName;
    int nRow;
    HRESULT (*lpDraw)(DDSURFACEDATA* lpWork, DDSURFACEDATA* lpChara);
    bool bInStep;
  } const steps[] = {
      {"fill", ROW_EMPTY, [](DDSURFACEDATA* w, DDSURFACEDATA*) { return DDFillRect(w, 0, 0, 64, 64, 5); }, true},
      {"fill clipped", ROW_EMPTY, [](DDSURFACEDATA* w, DDSURFACEDATA*) { return DDFillRect(w, -10, 40, 30, 100, 7); },
       true},
      {"fill of the key", ROW_EMPTY, [](DDSURFACEDATA* w, DDSURFACEDATA*) { return DDFillRect(w, 4, 4, 8, 8, 0); },
       true},
      {"keyed blit", ROW_EMPTY,
       [](DDSURFACEDATA* w, DDSURFACEDATA* c) { return DDBltFast(w, 8, 8, 32, 32, c, 0, 0, 1); }, true},
      {"blit clipped on both sides", ROW_EMPTY,
       [](DDSURFACEDATA* w, DDSURFACEDATA* c) { return DDBltFast(w, -10, 40, 32, 32, c, 0, 0, 1); }, true},
      {"blit beyond the far edge", ROW_EMPTY,
       [](DDSURFACEDATA* w, DDSURFACEDATA* c) { return DDBltFast(w, 50, 50, 32, 32, c, 0, 0, 1); }, true},
      {"stretch", ROW_EMPTY,
       [](DDSURFACEDATA* w, DDSURFACEDATA* c) { return DDBltStretch(w, 0, 0, 48, 40, c, 0, 0, 32, 32, 1); }, false},
      {"half blend", ROW_EMPTY,
       [](DDSURFACEDATA* w, DDSURFACEDATA* c) { return DDHalfBlt(w, 0, 0, 32, 32, c, 0, 0, 1, nullptr) ? S_OK : E_FAIL; },
       false},
      {"keyed surface cleared", ROW_EMPTY_KEYED,
       [](DDSURFACEDATA* w, DDSURFACEDATA*) { return DDFillRect(w, 0, 0, 64, 64, 0); }, true},
      {"keyed surface blit", ROW_EMPTY_KEYED,
       [](DDSURFACEDATA* w, DDSURFACEDATA* c) { return DDBltFast(w, 16, 16, 32, 32, c, 0, 0, 1); }, true},
      {"keyed surface unkeyed blit", ROW_EMPTY_KEYED,
       [](DDSURFACEDATA* w, DDSURFACEDATA* c) { return DDBltFast(w, 0, 0, 32, 32, c, 0, 0, 0); }, false},
  };
  for (const Step& s : steps) {
    DDSURFACEDATA* lpWork = &SurfaceData[s.nRow];
    PIXELBUFFER buf;
    ASSERT_TRUE(DDShadowView(lpWork, &buf)) << s.lpName;  // taken from the surface when stale
    ASSERT_TRUE(SUCCEEDED(s.lpDraw(lpWork, lpChara))) << s.lpName;
    EXPECT_EQ(lpWork->lpDT->bShadowValid, s.bInStep) << s.lpName;
    ASSERT_TRUE(DDShadowView(lpWork, &buf)) << s.lpName;
    const std::vector<DWORD> copy(lpWork->lpDT->vShadow);
    DDEndScene();
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(lpWork) && lock.Pixels()) << s.lpName;
    int nDiffer = 0;
    for (int y = 0; y < lpWork->nHeight; ++y) {
      const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch());
      for (int x = 0; x < lpWork->nWidth; ++x) nDiffer += copy[static_cast<size_t>(y) * lpWork->nWidth + x] != row[x];
    }
    EXPECT_EQ(nDiffer, 0) << s.lpName;
  }
}

}  // namespace

// Once the effects have read a work surface, plain fills and blits into it are made in its
// copy alone: no target is set and nothing is drawn. The surface gets them before the
// device reads it as a texture, draws into it in a way the copy cannot follow, or it is
// locked.
TEST_P(LayerTest, DrawsIntoAWorkSurfaceWaitInItsCopyUntilTheDeviceNeedsThem) {
  if (GetParam() != kBackD3D) GTEST_SKIP() << "the copies are Direct3D's";
  LoadRows({ROW_CHARA, ROW_EMPTY});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  auto inCopyOnly = [&](const char* lpName, const std::function<void()>& draw) {
    PIXELBUFFER buf;
    ASSERT_TRUE(DDShadowView(lpWork, &buf)) << lpName;
    DDSettleDraws();
    const QUADCOUNTS before = DDQuadCounts();
    draw();
    const QUADCOUNTS after = DDQuadCounts();
    EXPECT_EQ(after.nTargets, before.nTargets) << lpName;
    EXPECT_EQ(after.nDraws, before.nDraws) << lpName;
    EXPECT_TRUE(lpWork->lpDT->bDeviceBehind) << lpName;
  };
  const struct Use {
    const char* lpName;
    std::function<void()> use;
    int ox, oy;  // where lpWork's (0, 0) shows afterwards on the surface read
    DDSURFACEDATA* lpRead;
  } uses[] = {
      {"read as a texture", [&] { DDBltFast(&sdBackBuffer, 100, 100, 64, 64, lpWork, 0, 0, 0); }, 100, 100,
       &sdBackBuffer},
      {"drawn into by a stretch", [&] { DDBltStretch(lpWork, 44, 44, 20, 20, lpChara, 0, 0, 32, 32, 1); }, 0, 0,
       lpWork},
      {"locked", [] {}, 0, 0, lpWork},
  };
  for (const Use& u : uses) {
    inCopyOnly(u.lpName, [&] {
      EXPECT_TRUE(SUCCEEDED(DDFillRect(lpWork, 0, 0, 64, 64, 6)));
      EXPECT_TRUE(SUCCEEDED(DDBltFast(lpWork, 8, 8, 32, 32, lpChara, 0, 0, 1)));
    });
    u.use();
    DDEndScene();
    EXPECT_EQ(ReadPixel(u.lpRead, u.ox + 18, u.oy + 18), 0xFF0000u) << u.lpName;  // the chara's red
    EXPECT_EQ(ReadPixel(u.lpRead, u.ox + 5, u.oy + 5), PaletteRGB(6)) << u.lpName;  // the fill
    EXPECT_FALSE(lpWork->lpDT->bDeviceBehind) << u.lpName;
  }
  // A reload drops what the copy alone held: the surface's own pixels count.
  inCopyOnly("before a reload", [&] { EXPECT_TRUE(SUCCEEDED(DDFillRect(lpWork, 0, 0, 64, 64, 6))); });
  DDShadowStale(lpWork);
  EXPECT_FALSE(lpWork->lpDT->bDeviceBehind);
}
