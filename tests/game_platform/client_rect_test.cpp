// The window moves and repaints on the main thread while frames are shown from
// another: every frame lands in one whole client rectangle, never the corner of one
// position and the far corner of the next.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/seam/graphics.h"
#include "tests/game_platform/com_patch.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

std::atomic<int> g_nBlts{0}, g_nTorn{0};

// Takes the target rectangle as a slow blit would: its two corners some time apart.
HRESULT STDMETHODCALLTYPE SlowBlt(IDirectDrawSurface7*, LPRECT lpDest, LPDIRECTDRAWSURFACE7, LPRECT, DWORD,
                                  LPDDBLTFX) {
  const LONG left = lpDest->left, top = lpDest->top;
  for (volatile int i = 0; i < 3000; i = i + 1) {
  }
  if (lpDest->right - left != 640 || lpDest->bottom - top != 480) ++g_nTorn;
  ++g_nBlts;
  return DD_OK;
}

class ClientRectTest : public LayerTest {};

TEST_P(ClientRectTest, MovesAndRepaintsWhileFramesRunNeverTearTheRectangle) {
  HWND hWnd = GameWindow();
  RECT rcWas;
  GetWindowRect(hWnd, &rcWas);
  g_nBlts = 0;
  g_nTorn = 0;
  {
    cMethodPatch patch(sdPrimary.lpDD->lpSurface, MethodSlot(&IDirectDrawSurface7::Blt),
                       reinterpret_cast<void*>(SlowBlt));
    std::atomic<bool> bStop{false};
    std::atomic<int> nFrames{0};
    std::thread frames([&] {
      while (!bStop) {
        DDBltToClient(0);
        ++nFrames;
      }
    });
    for (int i = 0; i < 200; ++i) {
      SetWindowPos(hWnd, nullptr, 20 + (i & 1) * 37, 20 + (i & 1) * 23, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      DDMoveClient(hWnd);  // what the main window does on WM_MOVE
      DDBltToClient(0);    // and on WM_PAINT
    }
    bStop = true;
    frames.join();
    EXPECT_GT(nFrames, 0);
  }
  SetWindowPos(hWnd, nullptr, rcWas.left, rcWas.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  DDMoveClient(hWnd);
  EXPECT_GT(g_nBlts, 200);
  EXPECT_EQ(g_nTorn, 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ClientRectTest, testing::Values(kBackDD),
                         [](const testing::TestParamInfo<int>&) { return "DDraw"; });

}  // namespace
