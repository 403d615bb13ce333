#include "tests/support/win/boxsight.h"

#include <cstdlib>

namespace boxsight {

namespace {

cBoxSight* g_active = nullptr;

// The static that holds a box's text; user32 gives it this id.
const int kBoxTextId = 0xFFFF;

int Luma(DWORD rgb) {
  return (299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
}

std::string WindowText(HWND hWnd) {
  char buf[1024] = "";
  GetWindowTextA(hWnd, buf, sizeof buf);
  return buf;
}

// The pixels of rc of the DC, whose origin lies at (x0, y0) on the screen.
std::vector<DWORD> DcPixels(HDC hdc, int x0, int y0, const RECT& rc) {
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  std::vector<DWORD> pixels;
  if (w <= 0 || h <= 0) return pixels;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC hMem = CreateCompatibleDC(hdc);
  void* bits = nullptr;
  HBITMAP hBmp = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (hBmp) {
    HGDIOBJ old = SelectObject(hMem, hBmp);
    BitBlt(hMem, 0, 0, w, h, hdc, rc.left - x0, rc.top - y0, SRCCOPY);
    GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(bits);
    pixels.assign(p, p + static_cast<size_t>(w) * h);
    for (DWORD& px : pixels) px &= 0xFFFFFF;
    SelectObject(hMem, old);
    DeleteObject(hBmp);
  }
  DeleteDC(hMem);
  return pixels;
}

}  // namespace

std::vector<DWORD> ScreenPixels(const RECT& rc) {
  // The screen's DC, not the window's: it reads what the display holds, not what was drawn.
  HDC hScreen = GetDC(nullptr);
  std::vector<DWORD> pixels = DcPixels(hScreen, 0, 0, rc);
  ReleaseDC(nullptr, hScreen);
  return pixels;
}

std::vector<DWORD> WindowPixels(HWND hWnd, const RECT& rc) {
  RECT wr;
  GetWindowRect(hWnd, &wr);
  HDC hdc = GetWindowDC(hWnd);
  std::vector<DWORD> pixels = DcPixels(hdc, wr.left, wr.top, rc);
  ReleaseDC(hWnd, hdc);
  return pixels;
}

bool ScreenShowsWindow(HWND hWnd, const RECT& rc, std::vector<DWORD>* lpScreen) {
  *lpScreen = ScreenPixels(rc);
  return *lpScreen == WindowPixels(hWnd, rc);
}

std::vector<DWORD> ShownPixels(HWND hWnd, const RECT& rc, bool* lpShown) {
  const testing_support::cWaitLimit limit;
  std::vector<DWORD> screen;
  bool bShown = false;
  while (!(bShown = ScreenShowsWindow(hWnd, rc, &screen)) && !limit.Passed()) {
    // A look for a message that never comes leaves the thread idle a moment: what its
    // windows painted goes out to the screen then.
    MSG msg;
    PeekMessageA(&msg, reinterpret_cast<HWND>(-1), WM_NULL, WM_NULL, PM_NOREMOVE);
    Sleep(1);
  }
  if (lpShown) *lpShown = bShown;
  return screen;
}

cBoxSight::cBoxSight(const char* lpCaption, bool bBeforePaint) : m_caption(lpCaption), m_bBeforePaint(bBeforePaint) {
  g_active = this;
  m_oldBox = SetMessageBoxHook(ShowReal);
  m_timer = SetTimer(nullptr, 0, 20, Tick);
  if (m_bBeforePaint) m_hCbt = SetWindowsHookExA(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
}

cBoxSight::~cBoxSight() {
  if (m_hCbt) UnhookWindowsHookEx(m_hCbt);
  if (m_timer) KillTimer(nullptr, m_timer);
  SetMessageBoxHook(m_oldBox);
  g_active = nullptr;
}

int cBoxSight::ShowReal(const char* lpText, const char* lpCaption, unsigned int uType) {
  return MessageBoxA(GetActiveWindow(), lpText, lpCaption, uType);
}

bool cBoxSight::IsOurs(HWND hWnd) const {
  char cls[16] = "";
  GetClassNameA(hWnd, cls, sizeof cls);
  if (std::string(cls) != "#32770" || WindowText(hWnd) != m_caption) return false;
  for (HWND h : m_answered)
    if (h == hWnd) return false;
  return GetDlgItem(hWnd, kBoxTextId) != nullptr;
}

void cBoxSight::ReadAndAnswer(HWND hBox, const std::vector<DWORD>& textPixels) {
  BoxSight seen;
  seen.caption = WindowText(hBox);
  seen.text = WindowText(GetDlgItem(hBox, kBoxTextId));
  for (DWORD px : textPixels) {
    const int y = Luma(px);
    if (y < 96) ++seen.nInk;
    if (y > 160) ++seen.nPaper;
  }
  m_seen.push_back(seen);
  m_answered.push_back(hBox);
  // For a picture taken from outside: KORVANE_BOX_HOLD_MS keeps the box up that long.
  if (const char* hold = std::getenv("KORVANE_BOX_HOLD_MS")) Sleep(static_cast<DWORD>(std::atoi(hold)));
  PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}

void CALLBACK cBoxSight::Tick(HWND, UINT, UINT_PTR, DWORD) {
  cBoxSight* self = g_active;
  if (!self || self->m_bBeforePaint) return;
  HWND hBox = nullptr;
  for (HWND h = FindWindowA("#32770", self->m_caption.c_str()); h; h = FindWindowExA(nullptr, h, "#32770", nullptr))
    if (IsWindowVisible(h) && self->IsOurs(h)) {
      hBox = h;
      break;
    }
  if (!hBox) return;
  if (hBox != self->m_hWaitingFor) {
    self->m_hWaitingFor = hBox;
    self->m_limit.Restart();
  }
  // Timers come after paints in a message loop; the screen is read once the box and its
  // text have nothing left to paint and the screen shows what they painted, which this
  // thread sends out while it is idle between ticks. A box that never gets there is read
  // at the wait limit all the same, as it then shows.
  HWND hText = GetDlgItem(hBox, kBoxTextId);
  const bool bPending = GetUpdateRect(hBox, nullptr, FALSE) || GetUpdateRect(hText, nullptr, FALSE);
  if (bPending && !self->m_limit.Passed()) return;
  RECT rc;
  GetWindowRect(hText, &rc);
  std::vector<DWORD> screen;
  if (!ScreenShowsWindow(hText, rc, &screen) && !self->m_limit.Passed()) return;
  self->ReadAndAnswer(hBox, screen);
}

LRESULT CALLBACK cBoxSight::OnCbt(int nCode, WPARAM wParam, LPARAM lParam) {
  cBoxSight* self = g_active;
  if (self && nCode == HCBT_ACTIVATE) {
    HWND h = reinterpret_cast<HWND>(wParam);
    if (self->IsOurs(h)) {
      RECT rc;
      GetWindowRect(GetDlgItem(h, kBoxTextId), &rc);
      self->ReadAndAnswer(h, ScreenPixels(rc));
    }
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

}  // namespace boxsight
