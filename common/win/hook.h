// One keyboard hook for the UI thread: key presses in a hooked dialog that is the
// active window are re-posted to it, so its controls cannot swallow them.
#pragma once

#include <windows.h>

class cHook {
 public:
  cHook() : m_hWnd(nullptr), m_bModeless(0) {}
  virtual ~cHook();

  int KeyboardHook(HWND hWnd, int bModeless);
  static int IsHotKey(int nKey);
  static void UnhookAll();
  static int IsCtrlHeld() { return s_bCtrlHeld; }
  static HHOOK GetHookHandle() { return s_hHook; }
  static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);

  HWND GetHwnd() const { return m_hWnd; }

 private:
  HWND m_hWnd;
  int m_bModeless;

  static HHOOK s_hHook;
  static HHOOK s_hSecondHook;
  static int s_bCtrlHeld;
};
