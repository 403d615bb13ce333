/*
 * Reads the key configuration file into the record that the input reading consults. The bytes go
 * into a zeroed buffer and are decoded field by field, after which the counts are checked. A file
 * that cannot be opened leaves the record untouched, so the defaults then have to come from a call
 * of SetDefaultKeyConfig.
 */
#include "game/play/input/keyconfig.h"

#include <cstdio>
#include <cstring>

#include "common/files.h"
#include "common/report.h"

KEYCONFIG KeyConfig = {};

namespace {
const uint16_t kDefaultCodes[KEY_ASSIGNS] = {37, 39, 38, 40, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

// Each byte is widened to unsigned first: shifting a top byte of 128 or more by 24 would overflow
// an int.
int32_t Int32At(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Twelve assignments of 8 bytes fill offsets 0 to 95, and three 32-bit numbers follow at 96, 100
// and 104.
void Decode(const unsigned char* lpBytes, KEYCONFIG* lpConfig) {
  for (int i = 0; i < KEY_ASSIGNS; ++i) {
    const unsigned char* p = lpBytes + 8 * i;
    lpConfig->Assign[i].nDevice = Int32At(p);
    lpConfig->Assign[i].wCode = static_cast<uint16_t>(p[4] | p[5] << 8);
    lpConfig->Assign[i].wPad = static_cast<uint16_t>(p[6] | p[7] << 8);
  }
  lpConfig->nAssignCount = Int32At(lpBytes + 96);
  lpConfig->nJoystickCount = Int32At(lpBytes + 100);
  lpConfig->bUseAssign = Int32At(lpBytes + 104);
}
}  // namespace

void SetDefaultKeyConfig(KEYCONFIG* lpConfig) {
  for (int i = 0; i < KEY_ASSIGNS; ++i) lpConfig->Assign[i] = KEYASSIGN{KEY_DEVICE_KEYBOARD, kDefaultCodes[i], 0};
  lpConfig->nAssignCount = KEY_ASSIGNS;
  lpConfig->nJoystickCount = 1;
  lpConfig->bUseAssign = 0;
}

bool LoadKeyConfig(const char* lpPath, KEYCONFIG* lpConfig) {
  FILE* fp = OpenFileAt(lpPath, "rb");
  if (!fp) return false;
  unsigned char bytes[KEYCONFIG_SIZE] = {};
  std::fread(bytes, 1, sizeof bytes, fp);
  std::fclose(fp);
  Decode(bytes, lpConfig);

  // The joystick results are a table of at most MAX_JOYSTICKS; a count outside it
  // makes the whole record untrustworthy.
  if (lpConfig->nJoystickCount < 0 || lpConfig->nJoystickCount > MAX_JOYSTICKS) {
    ReportF("%s: joystick count %d is outside 0..%d; the default keys are used", lpPath, lpConfig->nJoystickCount,
            MAX_JOYSTICKS);
    SetDefaultKeyConfig(lpConfig);
    return true;
  }
  if (lpConfig->nAssignCount > KEY_ASSIGNS) {
    ReportF("%s: assignment count %d cut to %d", lpPath, lpConfig->nAssignCount, KEY_ASSIGNS);
    lpConfig->nAssignCount = KEY_ASSIGNS;
  }
  // This reports and changes nothing, since IsAssignPressed refuses such a device. Device 8 means
  // the keyboard even when more than eight joysticks are counted.
  for (int i = 0; lpConfig->bUseAssign && i < KEY_ASSIGNS; ++i) {
    int d = lpConfig->Assign[i].nDevice;
    if (d != KEY_DEVICE_KEYBOARD && (d < 0 || d >= lpConfig->nJoystickCount))
      ReportF("%s: assignment %d names joystick %d of %d; it is never pressed", lpPath, i, d, lpConfig->nJoystickCount);
  }
  return true;
}
