#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/app/bootdata.h"
#include "game/app/win/nameentry.h"
#include "game/app/win/startupdlg.h"
#include "tests/support/win/windriver.h"

using namespace windriver;

namespace {
// The window as the screen shows it, as a 24-bit BMP; false when nothing was drawn.
bool SaveWindowBmp(HWND hWnd, const std::string& path) {
  RECT rc;
  GetWindowRect(hWnd, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  HDC hScreen = GetDC(nullptr);
  HDC hMem = CreateCompatibleDC(hScreen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP hBmp = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(hMem, hBmp);
  BitBlt(hMem, 0, 0, w, h, hScreen, rc.left, rc.top, SRCCOPY);
  GdiFlush();
  const int stride = (w * 3 + 3) & ~3;
  const unsigned char* p = static_cast<const unsigned char*>(bits);
  bool varied = false;
  for (int i = 0; i < stride * h && !varied; ++i) varied = p[i] != p[0];
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
  FILE* fp = std::fopen(path.c_str(), "wb");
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

void Settle(HWND h) {
  ShowWindow(h, SW_SHOW);
  for (int i = 0; i < 20; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Sleep(50);
  }
}

// KORVANE_SHOT: the folder the BMPs go to.
std::string ShotPath(const char* lpName) {
  const char* dir = std::getenv("KORVANE_SHOT");
  return dir ? std::string(dir) + "\\" + lpName : std::string();
}
}  // namespace

// Not part of the suite: run with --gtest_also_run_disabled_tests and KORVANE_SHOT set,
// for the documentation's pictures.
TEST(Screenshot, DISABLED_StartupDialogAndNameEntryWindow) {
  ASSERT_FALSE(ShotPath("x").empty());
  BOOTDATA boot;
  StartupDialog start(nullptr, nullptr, &boot, "Boot.dat", "Korvane サンプルゲーム");
  bool saved = false;
  RunModal(&start, [&](HWND h) {
    Settle(h);
    saved = SaveWindowBmp(h, ShotPath("startup_dialog.bmp"));
  });
  EXPECT_TRUE(saved);
  cString name("aaa");
  NameEntryWindow entry(nullptr, nullptr, &name, 0);
  saved = false;
  RunModal(&entry, [&](HWND h) {
    Settle(h);
    saved = SaveWindowBmp(h, ShotPath("name_entry.bmp"));
  });
  EXPECT_TRUE(saved);
}
