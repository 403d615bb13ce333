/*
 * Turns the ini settings, the desktop's depth and the Windows version into one display state and
 * refuses combinations that cannot be opened. DecideDisplayMode writes its choices into both the
 * settings and the state before it judges them, so they are changed even when the mode is refused.
 * DecideTimerPaced reads a state already decided and leaves storing its answer to the caller.
 */
#include "game/app/displaymode.h"

#include "common/hooks.h"
#include "common/wintypes.h"
#include "game/app/systemini.h"

DISPLAYSTATE DisplayState = {};

const char kDisplayModeWindowText[] =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const char kDisplayModeText[] = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";

const char* DecideDisplayMode(SYSTEMINI* lpIni, int bFullColor, int nDesktopBpp, int bWindows6, DISPLAYSTATE* lpState) {
  const bool bDirect3D = lpIni->nDirect3D != 0;
  int& v = lpIni->nVSync;
  bool bWindowed;
  if (bDirect3D) {
    bWindowed = lpIni->nWindowMode != 0;
    if (v >= 2) v = 1;
  } else if (lpIni->nWindowMode) {
    bWindowed = true;
    v = 0;
  } else {
    bWindowed = false;
    if (v >= 2) v = bWindows6 ? 0 : 1;
  }

  int& bpp = lpIni->nBpp;
  // Zero asks for a choice: a window takes the desktop's depth, full screen takes 8 for DirectDraw
  // without full colour and 32 otherwise.
  if (bpp == 0) bpp = bWindowed ? nDesktopBpp : (!bDirect3D && !bFullColor ? 8 : 32);

  lpState->bWindowed = bWindowed;
  lpState->nVSync = v;
  lpState->nBpp = bpp;

  const bool bCommon = bpp == 16 || bpp == 32;
  bool bOk = bCommon || (!bDirect3D && bpp == 8 && !bWindowed && !bFullColor);
  // A window cannot differ from the desktop: 16 on a 32-bit desktop gives the window text. A
  // 24-bit desktop is refused too, but with the general text, because 24 is not a common depth.
  if (bWindowed && bpp != nDesktopBpp) bOk = false;
  if (bOk) return nullptr;
  return bWindowed && bCommon ? kDisplayModeWindowText : kDisplayModeText;
}

bool CheckDisplayMode(SYSTEMINI* lpIni, int bFullColor, int nDesktopBpp, int bWindows6, DISPLAYSTATE* lpState) {
  const char* lpText = DecideDisplayMode(lpIni, bFullColor, nDesktopBpp, bWindows6, lpState);
  if (!lpText) return true;
  ShowMessageBox(lpText, "エラー", MB_OK);
  return false;
}

int DecideTimerPaced(const DISPLAYSTATE& state, int nMonitorHz, int nFrameRate) {
  if (state.bWindowed || state.nVSync == 0) return 1;
  return nMonitorHz >= nFrameRate ? 0 : 1;
}
