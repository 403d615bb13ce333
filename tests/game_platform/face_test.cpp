// The layer seen through the portable face: the display it runs on, surface sizes,
// the DirectDraw steps of showing a frame, palette entries, keys and joysticks.
#include <gtest/gtest.h>

#include "game/seam/graphics.h"
#include "game/seam/input.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

// Taking an address forces the linker to find a definition, so a function declared in the face but
// not defined by the layer breaks the build of this test before it can run. A function added to
// the face is covered only once it is listed here.
TEST(Face, EveryFaceFunctionTheLayerHasLinks) {
  // The casts bring functions of different signatures to one pointer type so that they fit in one
  // array; the pointers are compared with null and not called.
  const void* fns[] = {
      reinterpret_cast<const void*>(&DDGetDisplayInfo),
      reinterpret_cast<const void*>(&DDSurfaceWidth),
      reinterpret_cast<const void*>(&DDSurfaceHeight),
      reinterpret_cast<const void*>(&DDPaletteBitmapPath),
      reinterpret_cast<const void*>(&DDFillRect),
      reinterpret_cast<const void*>(&DDFillSurface),
      reinterpret_cast<const void*>(&DDFillRectColor),
      reinterpret_cast<const void*>(&DDBltFast),
      reinterpret_cast<const void*>(&DDBltStretch),
      reinterpret_cast<const void*>(&DDBltEx),
      reinterpret_cast<const void*>(&DDBltStretchEx),
      reinterpret_cast<const void*>(&DDSetDiffuse),
      reinterpret_cast<const void*>(&DDResetDiffuse),
      reinterpret_cast<const void*>(&DDSetColorOp),
      reinterpret_cast<const void*>(&DDResetColorOp),
      reinterpret_cast<const void*>(&DDResetAlphaOp),
      reinterpret_cast<const void*>(&DDUseVirBackBuffer),
      reinterpret_cast<const void*>(&DDPresent),
      reinterpret_cast<const void*>(&DDIsPrimaryLost),
      reinterpret_cast<const void*>(&DDBltToClient),
      reinterpret_cast<const void*>(&DDFlip),
      reinterpret_cast<const void*>(&DDLoadPaletteFromFile),
      reinterpret_cast<const void*>(&DDSetTransmit),
      reinterpret_cast<const void*>(&DDSetTransmitFromFile),
      reinterpret_cast<const void*>(&PalNumToRGB),
      reinterpret_cast<const void*>(&DDTransparentPixel),
      reinterpret_cast<const void*>(&DDSetPaletteEntries),
      reinterpret_cast<const void*>(&DDRotatePalette),
      reinterpret_cast<const void*>(&DDFrameRect),
      reinterpret_cast<const void*>(&DDDrawFrame),
      reinterpret_cast<const void*>(&DDDrawNumber),
      reinterpret_cast<const void*>(&DDBltWave),
      reinterpret_cast<const void*>(&DDBltStripe),
      reinterpret_cast<const void*>(&DDBltSqueeze),
      reinterpret_cast<const void*>(&DDBltSplit),
      reinterpret_cast<const void*>(&DDBltCircle),
      reinterpret_cast<const void*>(&DDBlendPalette),
      reinterpret_cast<const void*>(&DDFadeOut),
      reinterpret_cast<const void*>(&DDFadeIn),
      reinterpret_cast<const void*>(&DDBlurBlt),
      reinterpret_cast<const void*>(&DDEffectBlt),
      reinterpret_cast<const void*>(&DDLensBlt),
      reinterpret_cast<const void*>(&DDColorBlendBlt),
      reinterpret_cast<const void*>(&DDHalfBlt),
      reinterpret_cast<const void*>(&DDChangeColor),
      reinterpret_cast<const void*>(&DDBltRotate),
      reinterpret_cast<const void*>(&IsKeyDown),
      reinterpret_cast<const void*>(&PollJoystick),
  };
  for (const void* f : fns) EXPECT_NE(nullptr, f);
}

// A plain TEST without the LayerTest fixture, so nothing here opens a display. The calls have to
// report failure or zero by themselves.
TEST(Face, NothingToShowBeforeTheDisplayIsOpen) {
  EXPECT_FALSE(DDIsPrimaryLost());
  EXPECT_TRUE(FAILED(DDBltToClient(0)));
  EXPECT_TRUE(FAILED(DDFlip()));
  PALETTEENTRY table[256] = {};
  // Start 0 and count 256 cover exactly the whole table, so the refusal comes from the missing
  // palette and not from the range.
  EXPECT_FALSE(DDSetPaletteEntries(table, 0, 256));
  EXPECT_EQ(0, DDSurfaceWidth(nullptr));
  EXPECT_EQ(0, DDSurfaceHeight(nullptr));
}

TEST_P(LayerTest, FaceReportsTheOpenDisplay) {
  const DDDISPLAYINFO di = DDGetDisplayInfo();
  // The test parameter is itself the back end's number, so it can be compared directly with what
  // the layer reports.
  EXPECT_EQ(GetParam(), di.nBackEnd);
  EXPECT_EQ(m_nBpp, di.nBpp);
  EXPECT_EQ(1, di.nWindowMode);
  EXPECT_EQ(0, di.nVSync);
  EXPECT_EQ(640, DDSurfaceWidth(&sdBackBuffer));
  EXPECT_EQ(480, DDSurfaceHeight(&sdBackBuffer));
  EXPECT_STREQ(SurfaceDef[SURFACE_PALETTE].szPath, DDPaletteBitmapPath());
  EXPECT_FALSE(DDIsPrimaryLost());
}

TEST_P(LayerTest, WindowedDirectDrawShowsTheBackBufferInTheWindow) {
  LoadRows({});
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 0, 0, 640, 480, 9)));
  // The second fill covers x 600 to 639 and y 400 to 479. Below, (620, 470) lies inside it and
  // must show entry 12, while (599, 470) is one pixel left of its edge and must still show entry
  // 9. Together they catch a picture that is shifted or scaled on its way to the window.
  ASSERT_TRUE(SUCCEEDED(DDFillRect(&sdBackBuffer, 600, 400, 40, 80, 12)));
  if (GetParam() == kBackD3D) {
    EXPECT_TRUE(FAILED(DDBltToClient(1)));  // no DirectDraw objects behind a Direct3D display
    EXPECT_TRUE(FAILED(DDFlip()));
    return;
  }
  ASSERT_TRUE(SUCCEEDED(DDBltToClient(1)));
  // The primary surface is addressed in screen coordinates, so the client area's left and top are
  // added to each back buffer position before reading.
  const RECT& rc = DDState.rcClient;  // the window's client area on the screen
  EXPECT_EQ(PaletteRGB(9), ReadPixel(&sdPrimary, rc.left + 10, rc.top + 10));
  EXPECT_EQ(PaletteRGB(12), ReadPixel(&sdPrimary, rc.left + 620, rc.top + 470));
  EXPECT_EQ(PaletteRGB(9), ReadPixel(&sdPrimary, rc.left + 599, rc.top + 470));
  EXPECT_TRUE(FAILED(DDFlip()));  // a window's primary surface does not flip
}

TEST_P(LayerTest, PaletteEntriesReachTheDirectDrawPalette) {
  PALETTEENTRY table[256] = {};
  // Red holds the entry's own index and green is 3 throughout, so a value read back tells both
  // which source entry arrived and whether the entry was written at all.
  for (int i = 0; i < 256; ++i) table[i] = PALETTEENTRY{static_cast<BYTE>(i), 3, static_cast<BYTE>(255 - i), 0};
  if (GetParam() == kBackD3D) {
    // A Direct3D display has no DirectDraw palette to write to, so the call reports false and the
    // rest of the test does not apply.
    EXPECT_FALSE(DDSetPaletteEntries(table, 0, 255));
    return;
  }
  // Start 208 and count 32 write entries 208 to 239. The checks below take both ends of that range
  // and one entry inside it, then 207 and 240 just outside, which must not have received the green
  // value 3.
  ASSERT_TRUE(DDSetPaletteEntries(table, 208, 32));
  PALETTEENTRY back[256] = {};
  ASSERT_TRUE(SUCCEEDED(DDState.lpPalette->GetEntries(0, 0, 256, back)));
  EXPECT_EQ(208, back[208].peRed);
  EXPECT_EQ(239, back[239].peRed);
  EXPECT_EQ(3, back[220].peGreen);
  EXPECT_NE(3, back[207].peGreen);
  EXPECT_NE(3, back[240].peGreen);
  // 250 plus 7 is 257, one more than the table holds, so the range is refused as a whole; a
  // negative start is refused too.
  EXPECT_FALSE(DDSetPaletteEntries(table, 250, 7));
  EXPECT_FALSE(DDSetPaletteEntries(table, -1, 2));
}

TEST(Face, KeyStatesFollowTheKeyboard) {
  SetForegroundWindow(GameWindow());
  // Messages already waiting, including those caused by bringing the window to the front, are
  // handled before any key is sent.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  // Both records name the same key and differ only in the key-up flag. They are sent one by one so
  // that the held state can be observed between them.
  in[0].ki.wVk = in[1].ki.wVk = VK_F2;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in[0], sizeof(INPUT));
  EXPECT_TRUE(IsKeyDown(KEY_F2));
  EXPECT_FALSE(IsKeyDown(KEY_F3));
  // The release also keeps F2 from staying down for whatever runs after this test.
  SendInput(1, &in[1], sizeof(INPUT));
  EXPECT_FALSE(IsKeyDown(KEY_F2));
}

TEST(Face, JoystickOutsideTheDriversRangeDoesNotAnswer) {
  // Three distinct non-zero values serve as markers: a call that cleared or filled the state
  // before refusing the joystick number would change the button value checked at the end.
  JOYSTATE js = {1, 2, 3};
  EXPECT_FALSE(PollJoystick(-1, &js));
  EXPECT_FALSE(PollJoystick(4096, &js));
  EXPECT_EQ(3u, js.dwButtons);  // untouched
}

}  // namespace
