// The effects on a 640x480 back buffer of either back end: a full-screen capture and a
// small picture painted with known pixels, snapshots of surfaces as plain buffers on
// which the portable arithmetic computes what the layer must show.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/pixel/pixelbuffer.h"
#include "game/platform/ddeffect.h"
#include "tests/game_platform/layer_suite.h"

namespace layer_test {

// A copy of a surface's pixels, rows packed.
class Snapshot {
 public:
  Snapshot() = default;
  explicit Snapshot(DDSURFACEDATA* lpSD);
  Snapshot(const Snapshot& o) : m_bytes(o.m_bytes), m_buf(o.m_buf) { m_buf.lpBits = m_bytes.data(); }
  Snapshot& operator=(const Snapshot&) = delete;
  bool Ok() const { return m_buf.lpBits != nullptr; }
  PIXELBUFFER& Buf() { return m_buf; }
  const PIXELBUFFER& Buf() const { return m_buf; }
  DWORD At(int x, int y) const { return m_buf.Get(x, y); }
  DWORD Rgb(int x, int y) const { return m_buf.Get(x, y) & 0xFFFFFF; }

 private:
  std::vector<BYTE> m_bytes;
  PIXELBUFFER m_buf;
};

// Writes f(x, y) into every pixel of a surface through the layer's lock.
bool Paint(DDSURFACEDATA* lpSD, const std::function<DWORD(int, int)>& f);
// Channels differ from each other and from pixel to pixel; alpha (or the fourth byte) full.
DWORD CapturePattern(int x, int y);
DWORD BackPattern(int x, int y);
// Whether two 0xRRGGBB colours differ by at most d in every channel.
bool Near(DWORD a, DWORD b, int d);

class EffectTest : public LayerTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The back buffer and the capture painted again.
  void Repaint();

  DDSURFACEDATA m_capture;  // 640x480, like the stage's copy of a finished frame
  DDSURFACEDATA* m_lpPicture = nullptr;  // 64x64 render target / off-screen surface
};

}  // namespace layer_test
