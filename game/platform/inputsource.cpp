// Key states and joystick polls of the player's devices.
#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include "game/platform/keysource.h"
#include "game/seam/input.h"

// Answers key queries from a replaceable source or the live keyboard, and polls a joystick afresh
// on each call. The source pointer is shared, so replacing it affects every IsKeyDown caller.
static_assert(sizeof(JOYINFOEX) == 52, "the poll record the joystick driver expects");

namespace {
KeySource g_keySource = nullptr;
}  // namespace

KeySource SetKeySource(KeySource fn) {
  const KeySource old = g_keySource;
  g_keySource = fn;
  return old;
}

bool IsKeyDown(int nVirtualKey) {
  if (g_keySource) return g_keySource(nVirtualKey);
  return (GetAsyncKeyState(nVirtualKey) & 0x8000) != 0;
}

bool PollJoystick(int nId, JOYSTATE* lpState) {
  if (nId < 0) return false;
  JOYINFOEX info = {};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  // On failure *lpState is left untouched, so the caller must test the result before reading it.
  if (joyGetPosEx(static_cast<UINT>(nId), &info) != JOYERR_NOERROR) return false;
  *lpState = JOYSTATE{info.dwXpos, info.dwYpos, info.dwButtons};
  return true;
}
