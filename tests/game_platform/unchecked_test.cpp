// Direct3D calls whose failure the layer must not take for success; each is made to
// fail on purpose through its method table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/platform/ddquad.h"
#include "tests/game_platform/com_patch.h"
#include "tests/game_platform/layer_suite.h"

using namespace layer_test;

namespace {

HRESULT STDMETHODCALLTYPE FailGetBackBuffer(IDirect3DDevice9*, UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9**) {
  return D3DERR_INVALIDCALL;
}
HRESULT STDMETHODCALLTYPE FailCreateVertexBuffer(IDirect3DDevice9*, UINT, DWORD, DWORD, D3DPOOL,
                                                 IDirect3DVertexBuffer9**, HANDLE*) {
  return E_OUTOFMEMORY;
}
// This answer means a lost device is ready to be reset, which sends DDRestoreSurface down its
// reset path without a real loss.
HRESULT STDMETHODCALLTYPE DeviceNotResetForFailure(IDirect3DDevice9*) { return D3DERR_DEVICENOTRESET; }
HRESULT STDMETHODCALLTYPE FailDrawPrimitive(IDirect3DDevice9*, D3DPRIMITIVETYPE, UINT, UINT) {
  return D3DERR_INVALIDCALL;
}
HRESULT STDMETHODCALLTYPE FailGetLevelDesc(IDirect3DTexture9*, UINT, D3DSURFACE_DESC*) { return D3DERR_INVALIDCALL; }

// These tests break the set-up or patch device methods: each takes a layer of its own.
class Direct3DFailureTest : public LayerTest {
 protected:
  bool NeedsOwnLayer() const override { return true; }
};

TEST_P(Direct3DFailureTest, MissingBackBufferFailsTheSetUp) {
  // The patch is made through the old device but has to act on the one DDInit creates after
  // DDRelease. That works because it changes the method table, which the devices share, not the
  // object.
  cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::GetBackBuffer),
                     reinterpret_cast<void*>(FailGetBackBuffer));
  DDRelease();
  EXPECT_FALSE(DDInit(1, GameWindow(), 640, 480, 32, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT));
  EXPECT_TRUE(m_report.HasLineContaining("GetBackBuffer Err 8876086c"));
  // No surface record at all and a record without a surface both count as having no back buffer.
  EXPECT_EQ(sdBackBuffer.lpDT ? sdBackBuffer.lpDT->lpSurface : nullptr, nullptr);
}

// The quads share the queue's one buffer: a surface needs none of its own, and the
// device's set-up and a reset fail to draw, logged, when that buffer cannot be made.
TEST_P(Direct3DFailureTest, VertexBufferFailureIsLoggedWithItsCode) {
  LoadRows({ROW_CHARA});
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  {
    cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::CreateVertexBuffer),
                       reinterpret_cast<void*>(FailCreateVertexBuffer));
    DDSURFACEDATA sd;
    // Returning 0 is success here: loading a surface must not ask for a vertex buffer, so the
    // patch goes unnoticed.
    EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "chara.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    DDReleaseSurface(&sd);
    EXPECT_FALSE(m_report.HasLineContaining("CreateVertexBuffer Err"));

    cMethodPatch notReset(lpDevice, MethodSlot(&IDirect3DDevice9::TestCooperativeLevel),
                          reinterpret_cast<void*>(DeviceNotResetForFailure));
    // The restore returns 1 although the buffer could not be remade. The failure shows in the log,
    // in DDQuadsCanDraw and in the draws below, which fail at once instead of waiting for a flush.
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_TRUE(m_report.HasLineContaining("CreateVertexBuffer Err 8007000e"));
    EXPECT_FALSE(DDQuadsCanDraw());
    EXPECT_TRUE(FAILED(DDBltFast(&sdBackBuffer, 0, 0, 32, 32, lpChara, 0, 0, 1)));
    EXPECT_TRUE(FAILED(DDFillRect(&sdBackBuffer, 0, 0, 8, 8, 3)));
  }
  // The same error text is already in the report from the reset, so only lines added after this
  // count may prove that DDInit logged it.
  const size_t nLines = m_report.Lines().size();
  // The first patch ended with its block, so the failure is put in place again for the set-up.
  cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::CreateVertexBuffer),
                     reinterpret_cast<void*>(FailCreateVertexBuffer));
  DDRelease();
  EXPECT_FALSE(DDInit(1, GameWindow(), 640, 480, 32, 0, 1, 1, 60, 0, SurfaceData, SurfaceDef, SURFACE_COUNT));
  const std::vector<std::string> lines = m_report.Lines();
  EXPECT_TRUE(std::any_of(lines.begin() + static_cast<long>(std::min(nLines, lines.size())), lines.end(),
                          [](const std::string& l) { return l.find("CreateVertexBuffer Err 8007000e") != std::string::npos; }));
}

TEST_P(Direct3DFailureTest, TextureWithoutLevelDescriptionIsNotMade) {
  LoadRows({});
  const size_t nListed = D3DSurfaceList.size();
  // The work surface's texture only gives access to the method table; the textures created below
  // are the ones meant to fail.
  cMethodPatch patch(sdWorkSD.lpDT->lpTexture, MethodSlot(&IDirect3DTexture9::GetLevelDesc),
                     reinterpret_cast<void*>(FailGetLevelDesc));
  DDSURFACEDATA sd;
  EXPECT_FALSE(DDCreateSurface(&sd, 16, 16, 0, 0, 0, 0, 0));
  // The two calls signal failure in opposite ways: DDCreateSurface returns zero,
  // DDCreateSurfaceFromFile nonzero.
  EXPECT_NE(DDCreateSurfaceFromFile(&sd, "chara.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_TRUE(m_report.HasLineContaining("GetLevelDesc Err hr = 8876086c"));
  // A surface that failed halfway must not stay behind in the list.
  EXPECT_EQ(D3DSurfaceList.size(), nListed);
  DDReleaseSurface(&sd);
}

// Quads are drawn when the queue is: a draw the device refuses fails there.
TEST_P(Direct3DFailureTest, BlitsAndFillsThatDrawNothingFailWhenDrawn) {
  LoadRows({ROW_CHARA, ROW_EMPTY});
  DDSURFACEDATA* lpWork = &SurfaceData[ROW_EMPTY];
  DDSURFACEDATA* lpChara = &SurfaceData[ROW_CHARA];
  // Lambdas without captures convert to plain function pointers, so the three draws share one
  // signature; the fill ignores its source.
  struct Draw {
    const char* lpName;
    HRESULT (*lpDraw)(DDSURFACEDATA*, DDSURFACEDATA*);
  } const draws[] = {
      {"blit", [](DDSURFACEDATA* d, DDSURFACEDATA* s) { return DDBltFast(d, 0, 0, 32, 32, s, 0, 0, 1); }},
      {"stretch", [](DDSURFACEDATA* d, DDSURFACEDATA* s) { return DDBltStretch(d, 0, 0, 64, 64, s, 0, 0, 32, 32, 0); }},
      {"fill", [](DDSURFACEDATA* d, DDSURFACEDATA*) { return DDFillRect(d, 0, 0, 8, 8, 3); }},
  };
  {
    cMethodPatch patch(lpDevice, MethodSlot(&IDirect3DDevice9::DrawPrimitive),
                       reinterpret_cast<void*>(FailDrawPrimitive));
    for (const Draw& d : draws) {
      // The result is ignored because this call only queues the quad. Flushing after each draw
      // ties a failure to the draw named in the message.
      d.lpDraw(lpWork, lpChara);
      EXPECT_TRUE(FAILED(DDFlushQuads())) << d.lpName;
    }
  }
  // With the real method back, the same blit must succeed, so the refused flushes may leave no
  // lasting error or stuck quad.
  EXPECT_TRUE(SUCCEEDED(DDBltFast(lpWork, 0, 0, 32, 32, lpChara, 0, 0, 1)));
  EXPECT_TRUE(SUCCEEDED(DDFlushQuads()));
}

// Only the Direct3D back end is run, since the patches replace methods of its interfaces. The
// fixed name suits a single value; a second one would need a name of its own.
INSTANTIATE_TEST_SUITE_P(BackEnds, Direct3DFailureTest, testing::Values(kBackD3D),
                         [](const testing::TestParamInfo<int>&) { return std::string("Direct3D9"); });

}  // namespace
