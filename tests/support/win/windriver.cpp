/*
 * Stands in for a user at dialogs of this process: an action becomes the messages the control and
 * its parent would get, sent and not posted, so their effect is in place on return. Waiting is
 * done by pumping this thread's queue or, for a dialog of another thread, by asking until a limit
 * passes. A modal dialog blocks its caller, so RunModal sets up a cWhenOpen first and lets the
 * dialog's own loop fire the timer. The scopes at the end replace process-wide state in their
 * constructors and reset it in their destructors; the monitor pair and the mark flag are globals,
 * so only one user at a time fits.
 */
#include "tests/support/win/windriver.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "common/report.h"
#include "common/win/dialog.h"
#include "common/win/hook.h"
#include "common/win/windowlist.h"
#include "tests/support/test_support.h"
#include "tests/support/win/boxsight.h"

namespace windriver {

namespace {
HWND Item(HWND hDlg, WORD wId) { return GetDlgItem(hDlg, wId); }
}  // namespace

// wParam carries the control's id in its low word and the notification code in its high word. The
// dialog has handled the command when this returns.
void Command(HWND hDlg, WORD wId, WORD wCode) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(wId, wCode), reinterpret_cast<LPARAM>(Item(hDlg, wId)));
}

// Only the dialog is told; the button itself is not pressed, so a check box keeps its mark unless
// the dialog changes it. SetCheck does both.
void Click(HWND hDlg, WORD wId) { Command(hDlg, wId, BN_CLICKED); }

void Type(HWND hDlg, WORD wId, const char* lpText) {
  HWND h = Item(hDlg, wId);
  // Without the step through unsigned char, a byte such as 0x82 would be sign-extended where char
  // is signed and arrive as a huge wParam. The 1 is the repeat count.
  for (const char* p = lpText; *p; ++p)
    SendMessageA(h, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
}

void Paste(HWND hDlg, WORD wId, const char* lpText) {
  SendMessageA(Item(hDlg, wId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpText));
  // After the text, so a handler that reads the control finds the new text.
  Command(hDlg, wId, EN_UPDATE);
}

std::string CentringFault(HWND hWnd, HWND hCtrl) {
  RECT rcWnd = {}, rcCtrl = {}, rcWndClient = {}, rcCtrlClient = {};
  if (!GetWindowRect(hWnd, &rcWnd) || !GetWindowRect(hCtrl, &rcCtrl)) return "no window or no control";
  GetClientRect(hWnd, &rcWndClient);
  GetClientRect(hCtrl, &rcCtrlClient);
  const int w = rcWnd.right - rcWnd.left, h = rcWnd.bottom - rcWnd.top;
  // Half the control's client size forward, half the window's client size back: a control at left
  // 100 with client width 200 and a window with client width 120 give 100 + 100 - 60 = 140. The
  // clamp gets the window's full size, frame included.
  const POINT centred = ClampToWorkArea(rcCtrl.left + rcCtrlClient.right / 2 - rcWndClient.right / 2,
                                        rcCtrl.top + rcCtrlClient.bottom / 2 - rcWndClient.bottom / 2, w, h);
  // Where the window would stand if simply put at the control's corner. If the work area pushes
  // both to the same point, the position proves nothing, so that counts as a fault too.
  const POINT corner = ClampToWorkArea(rcCtrl.left, rcCtrl.top, w, h);
  char text[256];
  FormatBounded(text, sizeof text, "window (%ld,%ld)-(%ld,%ld) on control (%ld,%ld)-(%ld,%ld): centred at (%ld,%ld)%s",
                rcWnd.left, rcWnd.top, rcWnd.right, rcWnd.bottom, rcCtrl.left, rcCtrl.top, rcCtrl.right,
                rcCtrl.bottom, static_cast<long>(centred.x), static_cast<long>(centred.y),
                centred.x == corner.x && centred.y == corner.y ? ", which is its corner too" : "");
  const bool ok = rcWnd.left == centred.x && rcWnd.top == centred.y && (centred.x != corner.x || centred.y != corner.y);
  return ok ? std::string() : std::string(text);
}

// Text past 2047 bytes is cut off; a control that does not exist gives an empty string.
std::string Text(HWND hDlg, WORD wId) {
  char buf[2048] = "";
  GetWindowTextA(Item(hDlg, wId), buf, sizeof buf);
  return buf;
}

// An up-down control sends this before it moves, and the dialog may refuse the step. Here only the
// dialog hears of it: the control's own position stays, iPos is 0 and the dialog's answer is
// dropped.
void Spin(HWND hDlg, WORD wSpinId, int nDelta) {
  NMUPDOWN ud = {};
  ud.hdr.hwndFrom = Item(hDlg, wSpinId);
  ud.hdr.idFrom = wSpinId;
  ud.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
  ud.iDelta = nDelta;
  SendMessageA(hDlg, WM_NOTIFY, wSpinId, reinterpret_cast<LPARAM>(&ud));
}

// CB_SETCURSEL sends no notification of its own, so the dialog must be told by hand; LB_SETCURSEL
// in SelectRow is the same. A position of -1 clears the selection.
void ChooseItem(HWND hDlg, WORD wId, int nPos) {
  SendMessageA(Item(hDlg, wId), CB_SETCURSEL, static_cast<WPARAM>(nPos), 0);
  Command(hDlg, wId, CBN_SELCHANGE);
}

// BM_SETCHECK sends no BN_CLICKED. The click goes to the dialog and not to the button, so an
// automatic check box is not toggled away from nState.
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
  // Index -1 means every row: all are cleared first, so no earlier selection survives beside the
  // wanted rows.
  SendMessageA(h, LB_SETSEL, FALSE, -1);
  for (int r : rows) SendMessageA(h, LB_SETSEL, TRUE, r);
  // Anchor and caret go to the same row, which need not be one of the selected ones.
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
    // LB_GETTEXT also writes a terminating zero, so a row of 3 characters needs 4 bytes and is cut
    // back to 3 afterwards. An LB_ERR length (-1) counts as 0.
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
  // LB_GETSEL answers -1 on an error, so only a positive answer is a selected row.
  for (int i = 0; i < n; ++i)
    if (SendMessageA(h, LB_GETSEL, i, 0) > 0) out.push_back(i);
  return out;
}

// Straight to the window procedure: no message loop sees the key, so no TranslateMessage makes a
// WM_CHAR of it.
void KeyDown(HWND hWnd, int nKey) { SendMessageA(hWnd, WM_KEYDOWN, static_cast<WPARAM>(nKey), 1); }

namespace {
// A timer callback gets only the timer's id, so Tick finds its object here. The pointers are not
// owned, and there is no lock: create and destroy these objects on one thread.
std::vector<cWhenOpen*> g_waiting;
}  // namespace

cWhenOpen::cWhenOpen(std::function<HWND()> find, std::function<void(HWND)> act)
    : m_find(std::move(find)), m_act(std::move(act)), m_timer(0), m_bRan(false) {
  m_timer = SetTimer(nullptr, 0, 20, Tick);
  g_waiting.push_back(this);
}

// KillTimer does not take back a WM_TIMER already queued; with the pointer out of the list, a late
// Tick matches no object.
cWhenOpen::~cWhenOpen() {
  if (m_timer) KillTimer(nullptr, m_timer);
  for (size_t i = 0; i < g_waiting.size(); ++i)
    if (g_waiting[i] == this) g_waiting.erase(g_waiting.begin() + static_cast<long>(i));
}

void CALLBACK cWhenOpen::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  for (cWhenOpen* w : g_waiting) {
    if (w->m_timer != id) continue;
    HWND h = w->m_find();
    // Not open yet: the timer keeps running and find is asked again about 20 ms later.
    if (!h || !IsWindow(h)) return;
    // Stopped before act runs: act may pump messages itself, for instance in a message box, and a
    // further tick would start it a second time.
    KillTimer(nullptr, id);
    w->m_timer = 0;
    w->m_bRan = true;
    w->m_act(h);
    // The loop must not go on: act may have created or destroyed cWhenOpen objects, which changes
    // g_waiting and makes the iterator invalid.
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
  // Built on the first call from the cancel ways with OK in front, so a way added there is tried
  // here as well.
  static const std::vector<SheetClose> ways = [] {
    std::vector<SheetClose> all = {{"OK", [](HWND h) { SendMessageA(h, PSM_PRESSBUTTON, PSBTN_OK, 0); }}};
    all.insert(all.end(), SheetCancelWays().begin(), SheetCancelWays().end());
    return all;
  }();
  return ways;
}

// The bound ends the loop even when handling one message keeps queuing the next; PumpAllThrough
// has no such bound.
void PumpThrough(cWindowList& list) {
  MSG msg;
  for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (list.PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

::testing::AssertionResult PumpUntil(const std::function<bool()>& done, const testing_support::WaitSeen& seen,
                                     cWindowList* lpList) {
  const testing_support::cWaitLimit limit;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (lpList && lpList->PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Looked at once the queue is empty and before the limit, so a condition met at the last
    // moment still succeeds, and done() is asked at least once.
    if (done()) return ::testing::AssertionSuccess();
    if (limit.Passed()) return testing_support::WaitFailure(limit, seen);
    // Wakes on new input or after 1 ms, since done() may turn true through something that sends
    // this thread no message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

HWND AwaitDialog(const char* lpTitle) {
  const testing_support::cWaitLimit limit;
  for (; !limit.Passed(); Sleep(5)) {
    // #32770 is the system's window class for dialogs. Each failed try goes through the loop's
    // Sleep(5).
    HWND h = FindWindowA("#32770", lpTitle);
    if (!h || !IsWindowVisible(h)) continue;
    // Answered only once the dialog's thread is back in a message loop.
    DWORD_PTR r = 0;
    // Only what is left of the limit. The floor of 1 matters when it runs out in between: a
    // negative rest would turn into a huge unsigned timeout.
    const UINT nLeft = static_cast<UINT>(std::max<long long>(1, testing_support::kWaitLimitMs - limit.ElapsedMs()));
    if (SendMessageTimeoutA(h, WM_NULL, 0, 0, SMTO_NORMAL, nLeft, &r)) return h;
  }
  return nullptr;
}

namespace {
// Marks the message ThreadTookItsMessages posts; posted messages are taken in order.
const WPARAM kTakenMark = 0x4B6F7276;
// Atomic because the hook sets it on the watched thread while the caller's thread reads it.
std::atomic<bool> g_bMarkTaken{false};
LRESULT CALLBACK NoteTakenMark(int nCode, WPARAM wParam, LPARAM lParam) {
  const MSG* lpMsg = reinterpret_cast<const MSG*>(lParam);
  // The hook also runs for messages merely looked at, so only PM_REMOVE counts as taken. A message
  // posted to a thread has no window.
  if (nCode == HC_ACTION && wParam == PM_REMOVE && !lpMsg->hwnd && lpMsg->message == WM_NULL &&
      lpMsg->wParam == kTakenMark)
    g_bMarkTaken = true;
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
}  // namespace

::testing::AssertionResult ThreadTookItsMessages(DWORD dwThreadId) {
  // Cleared before the mark is posted, so one from an earlier call cannot end this wait.
  g_bMarkTaken = false;
  // Seen as the thread takes the mark from its queue: it has handled every message before.
  HHOOK hHook = SetWindowsHookExA(WH_GETMESSAGE, NoteTakenMark, nullptr, dwThreadId);
  if (!hHook) return ::testing::AssertionFailure() << "no hook on thread " << dwThreadId;
  ::testing::AssertionResult result = ::testing::AssertionFailure() << "thread " << dwThreadId << " has no queue";
  // Posting fails when the thread has no message queue; the failure prepared above is then
  // returned. The hook is removed either way.
  if (PostThreadMessageA(dwThreadId, WM_NULL, kTakenMark, 0))
    result = testing_support::WaitUntil([] { return g_bMarkTaken.load(); },
                                        [] { return std::string("the thread has not taken the mark"); });
  UnhookWindowsHookEx(hHook);
  return result;
}

// The folder is not created; if it is missing, SaveWindowBmp cannot open the file and returns
// false.
std::string ShotFile(const std::string& name) {
  const char* dir = std::getenv("KORVANE_SHOT_DIR");
  return std::string(dir ? dir : ".") + "\\" + name;
}

bool Shoot(HWND hWnd, const std::string& name) {
  SetWindowPos(hWnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  // Paints frame, client area and children before it returns, so the picture does not hang on
  // WM_PAINT messages yet to come.
  RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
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
  // Must exist before DoModal, which returns only when the dialog has ended. If the dialog does
  // not open, act does not run and *lpOpened becomes false.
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

bool SaveWindowBmp(HWND hWnd, const char* lpPath) {
  RECT rc;
  GetWindowRect(hWnd, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  const std::vector<DWORD> shown = boxsight::ShownPixels(hWnd, rc);
  if (w <= 0 || h <= 0 || shown.size() != static_cast<size_t>(w) * h) return false;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom-up, as a BMP file stores it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and gets 16, a width of 4
  // stays at 12.
  const int stride = (w * 3 + 3) & ~3;
  std::vector<unsigned char> bits(static_cast<size_t>(stride) * h);
  bool varied = false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const DWORD px = shown[static_cast<size_t>(y) * w + x];
      varied = varied || px != shown[0];
      // The top row goes last: with h = 10, y = 0 lands in row 9. The bytes follow as blue, green,
      // red.
      unsigned char* p = &bits[static_cast<size_t>(h - 1 - y) * stride + x * 3];
      p[0] = static_cast<unsigned char>(px);
      p[1] = static_cast<unsigned char>(px >> 8);
      p[2] = static_cast<unsigned char>(px >> 16);
    }
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  // 14 + 40 = 54: at 24 bits no colour table stands between the headers and the pixels.
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
  FILE* fp = std::fopen(lpPath, "wb");
  if (fp) {
    std::fwrite(&fh, sizeof fh, 1, fp);
    std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, fp);
    std::fwrite(bits.data(), 1, bits.size(), fp);
    std::fclose(fp);
  }
  // A picture of one single colour counts as not drawn, though its file is written and can be
  // looked at.
  return fp && varied;
}

}  // namespace windriver

namespace testing_support {

cErrorLogOn::cErrorLogOn() {
  char dir[MAX_PATH] = "";
  GetTempPathA(sizeof dir, dir);
  // The process id keeps test programs running side by side out of each other's file.
  m_path = std::string(dir) + "korvane_ec_" + std::to_string(GetCurrentProcessId()) + ".txt";
  InitErrorLog(1, m_path.c_str());
}

cErrorLogOn::~cErrorLogOn() {
  // Off before the file is deleted. The log stays off afterwards, whatever it was before the
  // scope.
  InitErrorLog(0, "");
  DeleteFileA(m_path.c_str());
}

// The hook marks Control held only for the active hooked dialog, as a real key press does.
cCtrlHeld::cCtrlHeld(HWND hWnd) : m_hWnd(hWnd) {
  cHook::KeyboardProc(HC_ACTION, VK_CONTROL, 1);
  MSG msg;
  // Throws away the key messages waiting for hWnd, so a later pump does not deliver them to the
  // dialog.
  while (PeekMessageA(&msg, hWnd, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) {
  }
}

cCtrlHeld::~cCtrlHeld() {
  // Bits 31 and 30 set mean a key being released that was down before; the low 1 is the repeat
  // count.
  cHook::KeyboardProc(HC_ACTION, VK_CONTROL, static_cast<LPARAM>(0xC0000001u));
  MSG msg;
  while (PeekMessageA(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) {
  }
}

}  // namespace testing_support

namespace testing_support {
namespace {
struct MONITORPAIR {
  RECT rc[2], work[2];
};
// The lookup functions get no object, so the pair lives here, index 0 the primary. A nested
// cTwoMonitors would overwrite the outer one's rectangles.
MONITORPAIR g_monitors;
DWORD g_dwMonitorFlags = 0;

LONG Overlap(const RECT& a, const RECT& b) {
  RECT i;
  return IntersectRect(&i, &a, &b) ? (i.right - i.left) * (i.bottom - i.top) : 0;
}
// The squared gap, enough for comparing: 3 across and 4 down give 25. An axis on which the
// rectangles meet adds 0.
long long Distance(const RECT& a, const RECT& b) {
  const long long dx = std::max<long long>({0, a.left - b.right, b.left - a.right});
  const long long dy = std::max<long long>({0, a.top - b.bottom, b.top - a.bottom});
  return dx * dx + dy * dy;
}
HMONITOR WINAPI PairFromRect(LPCRECT lpRect, DWORD dwFlags) {
  g_dwMonitorFlags = dwFlags;
  const LONG first = Overlap(*lpRect, g_monitors.rc[0]), second = Overlap(*lpRect, g_monitors.rc[1]);
  // Ties go to the first monitor. The flags are recorded but not obeyed: a rectangle on neither
  // monitor gets the nearer one even with MONITOR_DEFAULTTONULL.
  const bool bSecond = first || second ? second > first
                                       : Distance(*lpRect, g_monitors.rc[1]) < Distance(*lpRect, g_monitors.rc[0]);
  // 1 and 2, not 0 and 1, because a null handle means no monitor.
  return reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(bSecond ? 2 : 1));
}
// The monitor a window is restored on: its restored rectangle's, as the system keeps it
// with no task bar of its own to leave out.
HMONITOR WINAPI PairFromWindow(HWND hWnd, DWORD dwFlags) {
  WINDOWPLACEMENT wp = {};
  // GetWindowPlacement needs the length set. If it fails, the empty rectangle at the origin is
  // looked up instead.
  wp.length = sizeof wp;
  RECT rc = {0, 0, 0, 0};
  if (GetWindowPlacement(hWnd, &wp)) rc = wp.rcNormalPosition;
  return PairFromRect(&rc, dwFlags);
}
BOOL WINAPI PairInfo(HMONITOR hMonitor, LPMONITORINFO lpInfo) {
  // Every handle other than 2 is answered as the primary monitor.
  const int i = hMonitor == reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(2)) ? 1 : 0;
  lpInfo->rcMonitor = g_monitors.rc[i];
  lpInfo->rcWork = g_monitors.work[i];
  lpInfo->dwFlags = i ? 0 : MONITORINFOF_PRIMARY;
  return TRUE;
}
}  // namespace

cTwoMonitors::cTwoMonitors(const RECT& primary, const RECT& primaryWork, const RECT& second, const RECT& secondWork)
    : m_old(SetMonitorSource({PairFromRect, PairInfo, PairFromWindow})) {
  g_monitors = {{primary, second}, {primaryWork, secondWork}};
  g_dwMonitorFlags = 0;
}
cTwoMonitors::~cTwoMonitors() { SetMonitorSource(m_old); }
DWORD cTwoMonitors::LastFlags() { return g_dwMonitorFlags; }
void cTwoMonitors::ForgetFlags() { g_dwMonitorFlags = 0; }

}  // namespace testing_support
