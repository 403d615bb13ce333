/*
 * Paints surfaces with known pixels and copies them back into plain memory, so a test can compare
 * the layer's drawing with arithmetic on the same input. Both directions go through the surface
 * lock and take the pixel format from DDState, which is why the base setup runs first. Repaint
 * then gives the surfaces their starting colours.
 */
#include "tests/game_platform/effect_fixture.h"

#include <cstdlib>
#include <cstring>

namespace layer_test {

Snapshot::Snapshot(DDSURFACEDATA* lpSD) {
  cSurfaceLock lock;
  if (!lpSD || !lock.Lock(lpSD) || !lock.Pixels()) return;
  const int nBytes = DDState.nBytesPerPixel, nRow = lpSD->nWidth * nBytes;
  m_bytes.resize(static_cast<size_t>(nRow) * lpSD->nHeight);
  // Rows are copied one at a time because the surface's pitch can be larger than the packed row.
  for (int y = 0; y < lpSD->nHeight; ++y)
    std::memcpy(&m_bytes[static_cast<size_t>(y) * nRow], static_cast<const BYTE*>(lock.Pixels()) + y * lock.Pitch(),
                nRow);
  m_buf.lpBits = m_bytes.data();
  m_buf.nPitch = nRow;
  m_buf.nWidth = lpSD->nWidth;
  m_buf.nHeight = lpSD->nHeight;
  m_buf.nBpp = DDState.nBpp;
}

bool Paint(DDSURFACEDATA* lpSD, const std::function<DWORD(int, int)>& f) {
  cSurfaceLock lock;
  if (!lpSD || !lock.Lock(lpSD) || !lock.Pixels()) return false;
  PIXELBUFFER b;
  b.lpBits = static_cast<BYTE*>(lock.Pixels());
  b.nPitch = lock.Pitch();
  b.nWidth = lpSD->nWidth;
  b.nHeight = lpSD->nHeight;
  b.nBpp = DDState.nBpp;
  for (int y = 0; y < b.nHeight; ++y)
    for (int x = 0; x < b.nWidth; ++x) b.Put(x, y, f(x, y));
  return SUCCEEDED(lock.Unlock());
}

DWORD CapturePattern(int x, int y) {
  return 0xFF000000u | static_cast<DWORD>((x * 7) & 0xFF) << 16 | static_cast<DWORD>((y * 3 + x) & 0xFF) << 8 |
         static_cast<DWORD>((x ^ y) & 0xFF);
}

DWORD BackPattern(int x, int y) {
  return 0xFF000000u | static_cast<DWORD>((y * 5) & 0xFF) << 16 | static_cast<DWORD>((x / 3) & 0xFF) << 8 |
         static_cast<DWORD>((200 + x + y) & 0xFF);
}

bool Near(DWORD a, DWORD b, int d) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > d) return false;
  return true;
}

void EffectTest::SetUp() {
  LayerTest::SetUp();
  // A fatal assertion in the base SetUp returns only from that function, so it has to be checked
  // here.
  if (HasFatalFailure()) return;
  if (m_nBpp != 32) GTEST_SKIP() << "the desktop is not 32-bit; other depths have their own tests";
  LoadRows({ROW_EMPTY, ROW_CHARA_SYSMEM});
  ASSERT_TRUE(DDCreateSurface(&m_capture, 640, 480, 0, 0, 0, 0, 0));
  m_lpPicture = &SurfaceData[ROW_EMPTY];
  Repaint();
}

void EffectTest::TearDown() {
  DDReleaseSurface(&m_capture);
  LayerTest::TearDown();
}

void EffectTest::Repaint() {
  DDEndScene();
  ASSERT_TRUE(Paint(&sdBackBuffer, BackPattern));
  ASSERT_TRUE(Paint(&m_capture, CapturePattern));
  // Scaled coordinates make neighbouring pixels differ more: picture pixel (10, 5) takes
  // CapturePattern(30, 10), which is red 210, green 60, blue 20.
  ASSERT_TRUE(Paint(m_lpPicture, [](int x, int y) { return CapturePattern(x * 3, y * 2); }));
}

}  // namespace layer_test
