/*
 * Watches the thread's keyboard through one WH_KEYBOARD hook and posts copies of the keys to the
 * active window when a cHook is registered on it. KeyboardHook stores the object in a window
 * property and KeyboardProc finds it there, so one static hook serves several dialogs. The
 * original key still goes down the hook chain. The Ctrl state is shared by all the objects.
 */
#include "common/win/hook.h"

#include <imm.h>

#include "common/win/dialog.h"
#include "common/win/mesbox.h"

namespace {
const char kHookProp[] = "cHook";
}

HHOOK cHook::s_hHook = nullptr;
HHOOK cHook::s_hSecondHook = nullptr;
int cHook::s_bCtrlHeld = 0;

cHook::~cHook() {
  // Another cHook may have registered on the same window since, so the property goes only if it
  // still names this object.
  if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kHookProp) == this) RemovePropA(m_hWnd, kHookProp);
}

int cHook::KeyboardHook(HWND hWnd, int bModeless) {
  m_hWnd = hWnd;
  m_bModeless = bModeless;
  SetPropA(hWnd, kHookProp, this);
  if (!s_hHook) {
    s_hHook = SetWindowsHookExA(WH_KEYBOARD, KeyboardProc, nullptr, GetCurrentThreadId());
    if (!s_hHook) return 0;
  }
  return 1;
}

int cHook::IsHotKey(int nKey) {
  switch (nKey) {
    case VK_SPACE: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_DELETE:
    case VK_F1: case VK_F2: case VK_F3: case VK_F4: case VK_F5: case VK_F6: case VK_F7: case VK_F8:
      return 1;
  }
  return 0;
}

void cHook::UnhookAll() {
  if (s_hHook) UnhookWindowsHookEx(s_hHook);
  if (s_hSecondHook) UnhookWindowsHookEx(s_hSecondHook);
  s_hHook = s_hSecondHook = nullptr;
}

LRESULT CALLBACK cHook::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam) {
  // HC_NOREMOVE marks a message only peeked at and still in the queue; handling it would post the
  // same key twice.
  if (nCode >= 0 && nCode != HC_NOREMOVE) {
    HWND hActive = GetActiveWindow();
    cHook* hook = hActive ? static_cast<cHook*>(GetPropA(hActive, kHookProp)) : nullptr;
    if (hook && hook->m_hWnd == hActive) {
      int nKey = static_cast<int>(wParam);
      if (lParam & 0x80000000) {
        // The flag changes before the test below, so a modeless dialog gets Ctrl's release but not
        // its press.
        if (nKey == VK_CONTROL) s_bCtrlHeld = 0;
        if (!(hook->m_bModeless && s_bCtrlHeld)) PostMessageA(hActive, WM_KEYUP, wParam, lParam);
      } else {
        bool bPost = true;
        HIMC hImc = ImmGetContext(hActive);
        if (!hImc) {
          DebugMesBoxF("Err ImmGetContext");
          if (nKey == VK_CONTROL) s_bCtrlHeld = 1;
        } else {
          bool bComposing = ImmGetCompositionStringA(hImc, GCS_COMPSTR, nullptr, 0) > 0;
          ImmReleaseContext(hActive, hImc);
          if (nKey == VK_RETURN) {
            // While the IME is composing, Return confirms the text and must not reach the dialog
            // as a key.
            bPost = !bComposing;
          } else if (nKey == VK_TAB) {
            bPost = false;
          } else if (!bComposing && IsHotKey(nKey)) {
            PostMessageA(hActive, WM_HOTKEY_FROM_HOOK, wParam, lParam);
            bPost = false;
          } else if (nKey == VK_CONTROL) {
            s_bCtrlHeld = 1;
          }
        }
        if (bPost && !(hook->m_bModeless && s_bCtrlHeld)) PostMessageA(hActive, WM_KEYDOWN, wParam, lParam);
      }
    }
  }
  return CallNextHookEx(s_hHook, nCode, wParam, lParam);
}
