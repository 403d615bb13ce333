#include "tests/support/win/windriver.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include "common/report.h"
#include "common/win/dialog.h"
#include "common/win/hook.h"
#include "common/win/windowlist.h"
#include "tests/support/test_support.h"

namespace windriver {

namespace {
HWND Item(HWND hDlg, WORD wId) { return GetDlgItem(hDlg, wId); }
}  // namespace

void Command(HWND hDlg, WORD wId, WORD wCode) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(wId, wCode), reinterpret_cast<LPARAM>(Item(hDlg, wId)));
}

void Click(HWND hDlg, WORD wId) { Command(hDlg, wId, BN_CLICKED); }

void Type(HWND hDlg, WORD wId, const char* lpText) {
  HWND h = Item(hDlg, wId);
  for (const char* p = lpText; *p; ++p)
    SendMessageA(h, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
}

void Paste(HWND hDlg, WORD wId, const char* lpText) {
  SendMessageA(Item(hDlg, wId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpText));
  Command(hDlg, wId, EN_UPDATE);
}

std::string Text(HWND hDlg, WORD wId) {
  char buf[2048] = "";
  GetWindowTextA(Item(hDlg, wId), buf, sizeof buf);
  return buf;
}

void Spin(HWND hDlg, WORD wSpinId, int nDelta) {
  NMUPDOWN ud = {};
  ud.hdr.hwndFrom = Item(hDlg, wSpinId);
  ud.hdr.idFrom = wSpinId;
  ud.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
  ud.iDelta = nDelta;
  SendMessageA(hDlg, WM_NOTIFY, wSpinId, reinterpret_cast<LPARAM>(&ud));
}

void ChooseItem(HWND hDlg, WORD wId, int nPos) {
  SendMessageA(Item(hDlg, wId), CB_SETCURSEL, static_cast<WPARAM>(nPos), 0);
  Command(hDlg, wId, CBN_SELCHANGE);
}

void SetCheck(HWND hDlg, WORD wId, int nState) {
  SendMessageA(Item(hDlg, wId), BM_SETCHECK, static_cast<WPARAM>(nState), 0);
  Command(hDlg, wId, BN_CLICKED);
}

void KillFocus(HWND hDlg, WORD wId) { Command(hDlg, wId, EN_KILLFOCUS); }

void SelectRow(HWND hDlg, WORD wId, int nRow) {
  SendMessageA(Item(hDlg, wId), LB_SETCURSEL, static_cast<WPARAM>(nRow), 0);
  Command(hDlg, wId, LBN_SELCHANGE);
}

void SelectRows(HWND hDlg, WORD wId, const std::vector<int>& rows, int nCaret) {
  HWND h = Item(hDlg, wId);
  SendMessageA(h, LB_SETSEL, FALSE, -1);
  for (int r : rows) SendMessageA(h, LB_SETSEL, TRUE, r);
  SendMessageA(h, LB_SETANCHORINDEX, static_cast<WPARAM>(nCaret), 0);
  SendMessageA(h, LB_SETCARETINDEX, static_cast<WPARAM>(nCaret), 0);
  Command(hDlg, wId, LBN_SELCHANGE);
}

std::vector<std::string> Rows(HWND hDlg, WORD wId) {
  HWND h = Item(hDlg, wId);
  std::vector<std::string> out;
  int n = static_cast<int>(SendMessageA(h, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    int len = static_cast<int>(SendMessageA(h, LB_GETTEXTLEN, i, 0));
    std::string s(static_cast<size_t>(len > 0 ? len : 0) + 1, '\0');
    SendMessageA(h, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&s[0]));
    s.resize(static_cast<size_t>(len > 0 ? len : 0));
    out.push_back(s);
  }
  return out;
}

std::vector<int> SelectedRows(HWND hDlg, WORD wId) {
  HWND h = Item(hDlg, wId);
  std::vector<int> out;
  int n = static_cast<int>(SendMessageA(h, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (SendMessageA(h, LB_GETSEL, i, 0) > 0) out.push_back(i);
  return out;
}

void KeyDown(HWND hWnd, int nKey) { SendMessageA(hWnd, WM_KEYDOWN, static_cast<WPARAM>(nKey), 1); }

namespace {
std::vector<cWhenOpen*> g_waiting;
}  // namespace

cWhenOpen::cWhenOpen(std::function<HWND()> find, std::function<void(HWND)> act)
    : m_find(std::move(find)), m_act(std::move(act)), m_timer(0), m_bRan(false) {
  m_timer = SetTimer(nullptr, 0, 20, Tick);
  g_waiting.push_back(this);
}

cWhenOpen::~cWhenOpen() {
  if (m_timer) KillTimer(nullptr, m_timer);
  for (size_t i = 0; i < g_waiting.size(); ++i)
    if (g_waiting[i] == this) g_waiting.erase(g_waiting.begin() + static_cast<long>(i));
}

void CALLBACK cWhenOpen::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  for (cWhenOpen* w : g_waiting) {
    if (w->m_timer != id) continue;
    HWND h = w->m_find();
    if (!h || !IsWindow(h)) return;
    KillTimer(nullptr, id);
    w->m_timer = 0;
    w->m_bRan = true;
    w->m_act(h);
    return;
  }
}

const std::vector<SheetClose>& SheetCancelWays() {
  static const std::vector<SheetClose> ways = {
      {"cancel", [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }},
      {"close box", [](HWND h) { SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  return ways;
}

const std::vector<SheetClose>& SheetCloseWays() {
  static const std::vector<SheetClose> ways = [] {
    std::vector<SheetClose> all = {{"OK", [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_OK, 0); }}};
    all.insert(all.end(), SheetCancelWays().begin(), SheetCancelWays().end());
    return all;
  }();
  return ways;
}

void PumpThrough(cWindowList& list) {
  MSG msg;
  for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (list.PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string ShotFile(const std::string& name) {
  const char* dir = std::getenv("KORVANE_SHOT_DIR");
  return std::string(dir ? dir : ".") + "\\" + name;
}

bool Shoot(HWND hWnd, const std::string& name) {
  SetWindowPos(hWnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  for (int i = 0; i < 10; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Sleep(50);
  }
  return SaveWindowBmp(hWnd, ShotFile(name).c_str());
}

void PumpAllThrough(cWindowList& list) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (list.PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  MSG none = {};
  list.PreTranslateMessage(&none);
}

int RunModal(DLG_CLASS* lpDlg, const std::function<void(HWND)>& act, bool* lpOpened, int nFlags) {
  cWhenOpen when([lpDlg] { return lpDlg->GetHwnd(); },
                 [&act](HWND h) {
                   act(h);
                   // Reaches the dialog only while its modal loop still runs.
                   if (IsWindow(h)) PostMessageA(h, WM_CLOSE, 0, 0);
                 });
  int result = lpDlg->DoModal(nFlags);
  if (lpOpened) *lpOpened = when.Ran();
  return result;
}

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

}  // namespace windriver

namespace testing_support {

cErrorLogOn::cErrorLogOn() {
  char dir[MAX_PATH] = "";
  GetTempPathA(sizeof dir, dir);
  m_path = std::string(dir) + "korvane_ec_" + std::to_string(GetCurrentProcessId()) + ".txt";
  InitErrorLog(1, m_path.c_str());
}

cErrorLogOn::~cErrorLogOn() {
  InitErrorLog(0, "");
  DeleteFileA(m_path.c_str());
}

// The hook marks Control held only for the active hooked dialog, as a real key press does.
cCtrlHeld::cCtrlHeld(HWND hWnd) : m_hWnd(hWnd) {
  cHook::KeyboardProc(HC_ACTION, VK_CONTROL, 1);
  MSG msg;
  while (PeekMessageA(&msg, hWnd, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) {
  }
}

cCtrlHeld::~cCtrlHeld() {
  cHook::KeyboardProc(HC_ACTION, VK_CONTROL, static_cast<LPARAM>(0xC0000001u));
  MSG msg;
  while (PeekMessageA(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) {
  }
}

}  // namespace testing_support
