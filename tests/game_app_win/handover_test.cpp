// The main window shows, and resets, what the game thread drew only after that thread
// has handed its drawing over: under Wine each thread draws through a context of its
// own, and what one left unfinished is not in the surface another takes.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "common/win/mainwindow.h"
#include "game/app/win/gamethread.h"
#include "game/app/win/program/gamewin.h"
#include "game/app/win/program/winprogram.h"
#include "game/data/globals.h"
#include "game/platform/ddlayer.h"
#include "game/platform/surfacetable.h"
#include "tests/game_app_win/fixture.h"
#include "tests/game_platform/com_patch.h"
#include "tests/support/win/windriver.h"

using namespace gamewin_test;

namespace {

// A windowed DirectDraw layer on a shown main window, made once for the suite; the game
// is set up and in the background, where the game thread draws nothing.
class HandOverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_lpWindow = new cTestMainWindow;
    ShowWindow(s_lpWindow->Hwnd(), SW_SHOWNA);
    HDC hdc = GetDC(nullptr);
    const int nBpp = GetDeviceCaps(hdc, BITSPIXEL);
    ReleaseDC(nullptr, hdc);
    s_bLayer = DDInit(0, s_lpWindow->Hwnd(), 640, 480, nBpp, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT);
  }
  static void TearDownTestSuite() {
    DDRelease();
    delete s_lpWindow;
    s_lpWindow = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_bLayer);
    SetMainWindow(s_lpWindow->Hwnd());
    GameInitialised = 1;
    GameActive = 0;
  }
  void TearDown() override {
    thGame.ExitAnswering("thGame");
    GameInitialised = 0;
  }
  // Until done() or the wait limit, this thread taking its messages as the main thread does.
  static ::testing::AssertionResult PumpUntil(const std::function<bool()>& done) { return windriver::PumpUntil(done); }
  static HWND Hwnd() { return s_lpWindow->Hwnd(); }

  static cTestMainWindow* s_lpWindow;
  static bool s_bLayer;
};
cTestMainWindow* HandOverTest::s_lpWindow = nullptr;
bool HandOverTest::s_bLayer = false;

std::atomic<int> g_bDrawn{0};
// A frame drawn, then the game loop in the background.
unsigned __stdcall DrawThenLoop(void*) {
  BeginFrameDraw();
  DDFillSurface(&sdBackBuffer, 7);
  EndFrameDraw();
  g_bDrawn = 1;
  return static_cast<unsigned>(GameLoop());
}

typedef HRESULT(STDMETHODCALLTYPE* BLT)(IDirectDrawSurface7*, LPRECT, LPDIRECTDRAWSURFACE7, LPRECT, DWORD, LPDDBLTFX);
BLT g_lpBlt = nullptr;
std::atomic<int> g_nBlts{0}, g_nUnfinished{0};
HRESULT STDMETHODCALLTYPE NotingBlt(IDirectDrawSurface7* lpThis, LPRECT lpDest, LPDIRECTDRAWSURFACE7 lpSrc,
                                    LPRECT lpSrcRect, DWORD dwFlags, LPDDBLTFX lpFx) {
  ++g_nBlts;
  g_nUnfinished += DDDrawnCount();
  return g_lpBlt(lpThis, lpDest, lpSrc, lpSrcRect, dwFlags, lpFx);
}

// While it lives, each blit to the window is counted (g_nBlts), with those that showed a
// frame its thread had not finished (g_nUnfinished).
class cBltsNoted {
 public:
  cBltsNoted() : m_patch(sdPrimary.lpDD->lpSurface, Slot(), reinterpret_cast<void*>(NotingBlt)) {}

 private:
  static size_t Slot() {
    const size_t nSlot = layer_test::MethodSlot(&IDirectDrawSurface7::Blt);
    g_lpBlt = reinterpret_cast<BLT>((*reinterpret_cast<void***>(sdPrimary.lpDD->lpSurface))[nSlot]);
    g_nBlts = g_nUnfinished = 0;
    return nSlot;
  }
  layer_test::cMethodPatch m_patch;
};

TEST_F(HandOverTest, APaintShowsTheFrameOnlyOnceTheGameThreadHasHandedItOver) {
  g_bDrawn = 0;
  ASSERT_TRUE(thGame.Start(DrawThenLoop, nullptr));
  ASSERT_TRUE(PumpUntil([] { return g_bDrawn != 0; }));
  {
    cBltsNoted blts;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    EXPECT_TRUE(PumpUntil([] { return g_nBlts > 0; })) << "the window was never painted";
  }
  EXPECT_EQ(g_nUnfinished, 0) << "the paint showed a frame its thread had not finished";
  EXPECT_EQ(DDDrawnCount(), 0);
}

// A paint that comes while a frame holds the back buffer shows nothing, and BeginPaint
// has validated the window; in the background no present follows that frame, so its end
// has the window painted again. The paint is delivered at once, while the frame holds.
std::atomic<int> g_bHolding{0}, g_bLetGo{0};
unsigned __stdcall HoldAFrameThenLoop(void*) {
  BeginFrameDraw();
  DDFillSurface(&sdBackBuffer, 7);
  g_bHolding = 1;
  while (!g_bLetGo) Sleep(1);
  EndFrameDraw();
  return static_cast<unsigned>(GameLoop());
}

TEST_F(HandOverTest, APaintThatFindsTheBufferHeldIsMadeGoodOnceTheFrameEnds) {
  g_bHolding = g_bLetGo = 0;
  ASSERT_TRUE(thGame.Start(HoldAFrameThenLoop, nullptr));
  ASSERT_TRUE(PumpUntil([] { return g_bHolding != 0; }));
  {
    cBltsNoted blts;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    UpdateWindow(Hwnd());
    EXPECT_EQ(g_nBlts, 0) << "the paint showed a frame still being drawn";
    EXPECT_FALSE(GetUpdateRect(Hwnd(), nullptr, FALSE));
    g_bLetGo = 1;
    EXPECT_TRUE(PumpUntil([] { return g_nBlts > 0; })) << "the window was never painted";
  }
  EXPECT_EQ(g_nUnfinished, 0) << "the paint showed a frame its thread had not finished";
}

// A wait loop (a message's, an extra-life notice's) in the background runs inside the
// game thread's frame, which holds the back buffer the whole while and presents nothing:
// a paint that comes meanwhile is shown by the loop's thread.
std::atomic<int> g_bWaiting{0};
int WaitInTheBackground() {
  cLoopServices& io = *WindowsProgram().Loops();
  for (;;) {
    const int msg = io.TakeMessage();
    if (msg == LOOP_QUIT_MESSAGE) return 1;
    if (msg != LOOP_NO_MESSAGE || !io.IsActive()) {
      g_bWaiting = 1;
      continue;
    }
  }
}
unsigned __stdcall FrameWithAWaitThenLoop(void*) {
  BeginFrameDraw();
  DDFillSurface(&sdBackBuffer, 7);
  WindowsProgram().RunOnPauseThread(WaitInTheBackground);
  EndFrameDraw();
  return static_cast<unsigned>(GameLoop());
}

TEST_F(HandOverTest, APaintDuringAWaitLoopInTheBackgroundIsShownByTheLoop) {
  g_bWaiting = 0;
  ASSERT_TRUE(thGame.Start(FrameWithAWaitThenLoop, nullptr));
  ASSERT_TRUE(PumpUntil([] { return g_bWaiting != 0; }));
  {
    cBltsNoted blts;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    EXPECT_TRUE(PumpUntil([] { return g_nBlts > 0; })) << "the window was never painted";
  }
  EXPECT_EQ(g_nUnfinished, 0) << "the paint showed a frame its thread had not finished";
  // The wait ends as a close would end it; the frame then ends and the game loop quits.
  EXPECT_TRUE(testing_support::WaitUntil([] { return PostThreadMessageA(thPause.ThreadId(), WM_QUIT, 0, 0) != 0; }));
  EXPECT_TRUE(PumpUntil([] { return thPause.Ended() || !thPause.Running(); }));
}

// After an extra-life notice in the background the game thread waits, still inside its
// frame, for the game to be active again: a paint that comes meanwhile is shown by it.
std::atomic<int> g_bWaitingToBeActive{0}, g_bFrameEnded{0};
unsigned __stdcall FrameWaitingToBeActiveThenLoop(void*) {
  BeginFrameDraw();
  DDFillSurface(&sdBackBuffer, 7);
  g_bWaitingToBeActive = 1;
  WindowsProgram().Loops()->WaitUntilActive();
  EndFrameDraw();
  g_bFrameEnded = 1;
  return static_cast<unsigned>(GameLoop());
}

TEST_F(HandOverTest, APaintWhileTheGameThreadWaitsToBeActiveAgainIsShown) {
  g_bWaitingToBeActive = g_bFrameEnded = 0;
  ASSERT_TRUE(thGame.Start(FrameWaitingToBeActiveThenLoop, nullptr));
  ASSERT_TRUE(PumpUntil([] { return g_bWaitingToBeActive != 0; }));
  {
    cBltsNoted blts;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    EXPECT_TRUE(PumpUntil([] { return g_nBlts > 0; })) << "the window was never painted";
  }
  EXPECT_EQ(g_nUnfinished, 0) << "the paint showed a frame its thread had not finished";
  // The wait ends as a close ends it; the frame then ends and the game loop quits.
  BeginClosing();
  EXPECT_TRUE(PumpUntil([] { return g_bFrameEnded != 0; }));
  OpenClosing();
}

// The reset runs on the main thread: the asking thread hands over before it asks.
WNDPROC g_lpOldProc = nullptr;
std::atomic<int> g_nUnfinishedAtReset{-1};
LRESULT CALLBACK NotingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_DDRESTORE) g_nUnfinishedAtReset = DDDrawnCount();
  return CallWindowProcA(g_lpOldProc, hWnd, uMsg, wParam, lParam);
}
unsigned __stdcall DrawThenAskReset(void*) {
  DDFillSurface(&sdBackBuffer, 7);
  WindowsProgram().DeviceReset();
  return 0;
}

TEST_F(HandOverTest, TheDeviceResetIsAskedOnlyOnceTheAskingThreadHasHandedOver) {
  g_nUnfinishedAtReset = -1;
  g_lpOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotingProc)));
  ASSERT_TRUE(thGame.Start(DrawThenAskReset, nullptr));
  EXPECT_TRUE(PumpUntil([] { return thGame.Ended(); }));
  SetWindowLongPtrA(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_lpOldProc));
  EXPECT_EQ(g_nUnfinishedAtReset, 0);
}

}  // namespace
