// The system's mouse, moved and pressed through SendInput as a hand does it: the pointer
// goes where it is sent, and the window under it, or the one holding the mouse, gets the
// message. Each step waits until the watched window has taken it; a button still down
// when the scope ends is let go.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/test_support.h"

namespace windriver {

// How the program's loop takes one message (other than WM_QUIT).
typedef void (*MESSAGEHANDLER)(MSG* lpMsg);

// This thread's messages, each through handle, until done() holds after one of them or
// when none waits; input through the system on a loaded machine can take long to
// arrive, so the wait is up to the tests' limit.
::testing::AssertionResult PumpMessagesUntil(MESSAGEHANDLER handle, const std::function<bool()>& done);

class cSystemMouse {
 public:
  // hWatched: the window whose mouse messages the steps wait for; handle: the loop's step.
  cSystemMouse(HWND hWatched, MESSAGEHANDLER handle);
  ~cSystemMouse();
  cSystemMouse(const cSystemMouse&) = delete;
  cSystemMouse& operator=(const cSystemMouse&) = delete;
  bool Hooked() const { return m_hHook != nullptr; }
  // For a failure: where the pointer was sent, where it is, the last the window saw.
  std::string Where(POINT screen) const;
  // To a screen point (bSeen: until the window has taken a move there); the point the
  // pointer is at, in the window's client coordinates.
  bool MoveTo(POINT screen, POINT* lpClient, bool bSeen = true);
  // At the point with the display quiet: no mouse message has come to the window for a
  // quarter of a second while the pointer stayed there. The display may still hand the
  // program pointer positions it has since left (a moment late, or from before this
  // program started); they come now, not into the drag.
  bool SettleAt(POINT screen);
  // The left button where the pointer is, until the window has taken it; where it took it.
  bool Left(bool bDown, POINT* lpClient);
  // The same with the right button, pressed and let go where the pointer is.
  bool Right(bool bDown, POINT* lpClient);
  // A double-click of the left button where the pointer is, its second press held, until
  // the window has taken it as one; where it took it. The three are sent at once: the
  // system judges a double-click by the time they were sent, not by when they are taken.
  bool LeftDoubleClick(POINT* lpClient);
  // The loop's step until done() holds, as the steps above wait.
  ::testing::AssertionResult PumpUntil(const std::function<bool()>& done) const {
    return PumpMessagesUntil(m_handle, done);
  }

 private:
  static void Send(DWORD dwFlags, LONG dx, LONG dy);
  HWND m_hWatched;
  MESSAGEHANDLER m_handle;
  HHOOK m_hHook = nullptr;
  bool m_bDown = false, m_bRightDown = false;
};

}  // namespace windriver
