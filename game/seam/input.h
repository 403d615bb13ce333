// Key states and joystick polls, as the input records read them once a frame.
// Windows: GetAsyncKeyState and joyGetPosEx in game/platform; native builds link
// the null back end, whose keys and joysticks a test scripts.
#pragma once

#include "common/wintypes.h"

// Virtual-key codes the game reads by name; letters are their capital characters.
enum {
  KEY_ESCAPE = 0x1B,
  KEY_SPACE = 0x20,
  KEY_LEFT = 0x25,
  KEY_UP = 0x26,
  KEY_RIGHT = 0x27,
  KEY_DOWN = 0x28,
  KEY_F1 = 0x70,
  KEY_F2 = 0x71,
  KEY_F3 = 0x72
};

// One joystick poll: axes 0..65535, bit i of the buttons = button i + 1.
struct JOYSTATE {
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwButtons;
};

// True while the key is down (the high bit of its asynchronous state).
bool IsKeyDown(int nVirtualKey);
// True with the state filled when joystick nId answered.
bool PollJoystick(int nId, JOYSTATE* lpState);
