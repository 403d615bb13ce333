#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/editor_controls/effect_page.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {
// The window as it is on the screen, written as a 24-bit BMP; false when nothing was drawn.
bool SaveWindowBmp(HWND hWnd, const char* lpPath) {
  RECT rc;
  GetWindowRect(hWnd, &rc);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  HDC hScreen = GetDC(nullptr);
  HDC hMem = CreateCompatibleDC(hScreen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as a BMP file stores it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP hBmp = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(hMem, hBmp);
  BitBlt(hMem, 0, 0, w, h, hScreen, rc.left, rc.top, SRCCOPY);
  GdiFlush();
  int stride = (w * 3 + 3) & ~3;
  const unsigned char* p = static_cast<const unsigned char*>(bits);
  bool varied = false;
  for (int i = 0; i < stride * h && !varied; ++i) varied = p[i] != p[0];
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
  FILE* fp = std::fopen(lpPath, "wb");
  if (fp) {
    std::fwrite(&fh, sizeof fh, 1, fp);
    std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, fp);
    std::fwrite(bits, 1, static_cast<size_t>(stride * h), fp);
    std::fclose(fp);
  }
  SelectObject(hMem, old);
  DeleteObject(hBmp);
  DeleteDC(hMem);
  ReleaseDC(nullptr, hScreen);
  return fp && varied;
}
}  // namespace

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set to
// the BMP to write, for the documentation's picture of a page.
TEST(Screenshot, DISABLED_EffectPage) {
  const char* path = std::getenv("KORVANE_SHOT");
  ASSERT_NE(path, nullptr);
  cCheckedVector<cEdEffect> db(4);
  const char* names[] = {"", "爆発", "煙", "火花"};
  for (int i = 1; i < 4; ++i) {
    db.At(i).m_strName = names[i];
    db.At(i).m_strFile = "bmp\\effect\\sample.bmp";
    for (int f = 0; f < 3 + i; ++f) {
      cEdEffectFrame fr;
      fr.m_nFrame = f;
      fr.m_nTime = 2 + f;
      db.At(i).m_vFrame.push_back(fr);
    }
  }
  db.At(1).m_nWidth = 64;
  db.At(1).m_nHeight = 48;
  cEffectTestPage page(&db);
  page.Create(0, 1);
  HWND h = page.GetHwnd();
  SetWindowPos(h, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SelectRows(h, IDC_E_FRAMES, {1, 2}, 2);
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Sleep(50);
  }
  EXPECT_TRUE(SaveWindowBmp(h, path));
  page.Close(0);
}
