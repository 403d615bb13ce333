// How a map window (the stage window, the world map) takes the mouse: a drag starts with a
// press on the map and holds the mouse until its last button is up, so its moves and its
// release come to the window wherever the pointer goes; moves off the map reach no pen,
// whatever lies under them (the window's toolbar, status bar, scroll bars and the square
// between them, or no window of the program at all).
#pragma once

#include <windows.h>

class cMapHold {
 public:
  // What a mouse message of the window becomes.
  enum {
    HOLD_ON_MAP = 0,   // a press, move or release on the map: the map's to act on
    HOLD_RELEASE_OFF,  // a release off the map: it ends the drag, at the map's edge
    HOLD_PRESS_OFF,    // a press off the map: no drag starts
    HOLD_MOVE_OFF,     // a move off the map: nothing
  };
  // For the window's mouse message uMsg at pt, relative to the top-left of its view of
  // nViewW x nViewH; a press on the map takes the hold.
  int Take(HWND hWnd, UINT uMsg, POINT pt, int nViewW, int nViewH);
  // After the map had the message: a release that leaves no button down lets go.
  void AfterMessage(HWND hWnd, UINT uMsg, WPARAM wParam);
  // WM_CAPTURECHANGED with the window that now holds the mouse: 1 when a drag of this
  // window lost it to another (its release will come there), 0 when it let go itself.
  int Lost(HWND hWnd, HWND hNewHolder) const;
  // WM_ACTIVATE: a window left with a button down lets go, the release coming elsewhere.
  static void Activated(HWND hWnd, WPARAM wParam);
  // A drag pressed on this window's map goes on.
  static bool Held(HWND hWnd) { return hWnd && GetCapture() == hWnd; }

 private:
  int m_bLettingGo = 0;
};
