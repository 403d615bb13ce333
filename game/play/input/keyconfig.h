// The key configuration: the raw 108-byte image of "user_data\KeyConfig.dat", read at
// start-up and never written, mapping keys and joystick controls to player 1's words.
#pragma once

#include <cstdint>

enum {
  KEY_ASSIGNS = 12,  // left, right, up, down, then buttons 1 to 8
  KEY_DEVICE_KEYBOARD = 8,
  MAX_JOYSTICKS = 16,
  KEYCONFIG_SIZE = 108
};

struct KEYASSIGN {
  int32_t nDevice;  // KEY_DEVICE_KEYBOARD, or a joystick id below the joystick count
  uint16_t wCode;   // virtual-key code, axis code or joystick button mask
  uint16_t wPad;
};

struct KEYCONFIG {
  KEYASSIGN Assign[KEY_ASSIGNS];
  int32_t nAssignCount;
  int32_t nJoystickCount;
  int32_t bUseAssign;  // 0: the fixed layout; otherwise the assignments
};
static_assert(sizeof(KEYCONFIG) == KEYCONFIG_SIZE, "the file is the record's raw image");

extern KEYCONFIG KeyConfig;

// True when the file could be opened. A short file fills what it has and leaves the
// rest zero; counts outside what the reader can hold are mended (and reported).
bool LoadKeyConfig(const char* lpPath, KEYCONFIG* lpConfig);
void SetDefaultKeyConfig(KEYCONFIG* lpConfig);
