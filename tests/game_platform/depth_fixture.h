// Windowed DirectDraw with the layer set to another depth than the desktop's: the
// virtual display is 24-bit, so 8- and 16-bit work is done on off-screen surfaces made
// in that format, with the layer's depth and pixel format set as that set-up makes them.
#pragma once

#include <gtest/gtest.h>

#include "game/platform/ddlayer.h"
#include "tests/support/test_support.h"

namespace layer_test {

class DirectDrawDepthTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Puts the layer at the depth (8 or 16, R5G6B5) without touching the display.
  void UseDepth(int nBpp);
  // An off-screen system-memory surface of the layer's depth; false when it cannot be made.
  bool MakeSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight);
  // Every byte of a surface set to one value.
  void FillBytes(DDSURFACEDATA* lpSD, BYTE value);
  // A pixel read through the layer's lock: a byte at 8 bits, a word at 16.
  DWORD Read(DDSURFACEDATA* lpSD, int x, int y);

  testing_support::ReportCapture m_report;
  testing_support::InTempFolder m_dir;
  PIXELFORMATINFO m_oldFormat = {};
  int m_nOldBpp = 0;
};

}  // namespace layer_test
