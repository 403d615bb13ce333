/*
 * Hands keys straight to cHook::KeyboardProc, with no real typing, and checks what it posts to the
 * window's queue. Feed empties the queue, passes the keys and collects the posts; one test pumps
 * the messages instead, to see what the dialog receives. The hook handle and the Ctrl state are
 * static in cHook, and the active window decides who gets keys, so the tests activate a window
 * before feeding it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/win/dialog.h"
#include "common/win/hook.h"
#include "common/win/resid.h"
#include "tests/common_win/probe.h"

using probe::Activate;
using probe::cProbeDlg;

namespace {
typedef cProbeDlg<40> cHookDlg;
typedef std::vector<std::pair<UINT, WPARAM>> Posted;

// In a keyboard hook's lParam, bit 31 marks a release and bit 30 a key that was down before; the
// low 1 is the repeat count. A plain 1 is therefore a fresh press.
const LPARAM kUp = static_cast<LPARAM>(0xC0000001u);

// Removes every message it meets but returns only the three kinds a hook may post; the rest are
// dropped undispatched.
Posted TakePosted(HWND hWnd) {
  Posted out;
  MSG msg;
  while (PeekMessageA(&msg, hWnd, 0, 0, PM_REMOVE))
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_HOTKEY_FROM_HOOK)
      out.push_back({msg.message, msg.wParam});
  return out;
}

Posted Feed(HWND hWnd, const std::vector<std::pair<WPARAM, LPARAM>>& keys) {
  TakePosted(hWnd);
  for (const auto& k : keys) cHook::KeyboardProc(HC_ACTION, k.first, k.second);
  return TakePosted(hWnd);
}
}  // namespace

TEST(Hook, KeysOfTheActiveHookedDialogAreReposted) {
  cHookDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  HWND h = dlg.GetHwnd();
  Activate(h);
  ASSERT_EQ(GetActiveWindow(), h);
  ASSERT_NE(cHook::GetHookHandle(), nullptr);
  cHook modal;  // the same window hooked as a modal dialog
  ASSERT_EQ(modal.KeyboardHook(h, 0), 1);

  EXPECT_EQ(Feed(h, {{'A', 1}, {'A', kUp}}), (Posted{{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}));
  EXPECT_EQ(Feed(h, {{VK_RETURN, 1}}), (Posted{{WM_KEYDOWN, VK_RETURN}}));
  // Tab is the one key here that yields no post.
  EXPECT_EQ(Feed(h, {{VK_TAB, 1}}), Posted{});
  EXPECT_EQ(Feed(h, {{VK_F5, 1}}), (Posted{{WM_HOTKEY_FROM_HOOK, VK_F5}}));
  EXPECT_EQ(Feed(h, {{VK_CONTROL, 1}, {'S', 1}, {'S', kUp}, {VK_CONTROL, kUp}}),
            (Posted{{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'S'}, {WM_KEYUP, 'S'}, {WM_KEYUP, VK_CONTROL}}));
  // HC_NOREMOVE peeks are not reposted.
  TakePosted(h);
  cHook::KeyboardProc(HC_NOREMOVE, 'A', 1);
  EXPECT_EQ(TakePosted(h), Posted{});

  cHook modeless;
  ASSERT_EQ(modeless.KeyboardHook(h, 1), 1);
  // Ctrl+S stays with the modeless dialog's accelerators.
  EXPECT_EQ(Feed(h, {{VK_CONTROL, 1}, {'S', 1}, {'S', kUp}, {VK_CONTROL, kUp}}),
            (Posted{{WM_KEYUP, VK_CONTROL}}));
  // The Ctrl release fed above must also clear the static held state, or later keys would still
  // count as Ctrl combinations.
  EXPECT_EQ(cHook::IsCtrlHeld(), 0);
  dlg.Close(0);
}

TEST(Hook, HotKeyBecomesKeyDownInTheDialog) {
  cHookDlg dlg(IDD_TEST_PROBE, 0, nullptr);
  dlg.Create(0, 1);
  Activate(dlg.GetHwnd());
  // Forgets keys recorded before this point, so the final list holds just what the pump delivers.
  dlg.keys.clear();
  cHook::KeyboardProc(HC_ACTION, VK_F5, 1);
  probe::Pump(nullptr);
  EXPECT_EQ(dlg.keys, std::vector<int>{VK_F5});
  dlg.Close(0);
}

TEST(Hook, OneHookForTheThreadAndOnlyForHookedActiveWindows) {
  cHookDlg a(IDD_TEST_PROBE, 0, nullptr);
  a.Create(0, 1);
  HHOOK first = cHook::GetHookHandle();
  cProbeDlg<41> b(IDD_TEST_PROBE, 0, nullptr);
  b.Create(0, 1);
  // The second dialog shares the thread's existing hook instead of installing another.
  EXPECT_EQ(cHook::GetHookHandle(), first);
  // b is active: keys meant for a are not posted to a.
  Activate(b.GetHwnd());
  EXPECT_EQ(Feed(a.GetHwnd(), {{'A', 1}}), Posted{});
  // A window without the property gets nothing.
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // The window is active, so only the missing property can explain the empty result.
  Activate(plain);
  EXPECT_EQ(Feed(plain, {{'A', 1}}), Posted{});
  DestroyWindow(plain);
  a.Close(0);
  b.Close(0);
}
