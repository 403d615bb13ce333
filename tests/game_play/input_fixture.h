// Player 1's record driven by scripted keys and joysticks of the null back end.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "game/play/input/input.h"
#include "game/play/input/keyconfig.h"
#include "game/seam/null/recorder.h"

namespace input_test {

// Gives each test a cleared recorder, default key configuration and fresh input record. Tests
// script keys and joysticks through the helpers, then call a reader on the record. KeyConfig and
// the recorder outlive a test, so TearDown resets both.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    nullplatform::ResetRecorder();
    SetDefaultKeyConfig(&KeyConfig);
    in = cInput();
    // Must follow the assignment of a new cInput, which would overwrite the masks and repeat
    // settings.
    in.SetButtonMasks();
    in.SetRepeat(18, 6);
  }
  void TearDown() override {
    nullplatform::ResetRecorder();
    KeyConfig = KEYCONFIG{};
  }

  void Keys(std::initializer_list<int> keys) { nullplatform::Recorder().KeysDown = keys; }
  void Joystick(int id, DWORD x, DWORD y, DWORD buttons) {
    nullplatform::Recorder().Joysticks[id] = JOYSTATE{x, y, buttons};
  }
  void Unplug(int id) { nullplatform::Recorder().Joysticks.erase(id); }
  int Polls(int id) { return nullplatform::Recorder().JoystickPolls[id]; }
  // The frame driver's read.
  void Read() {
    // The reader has to match the flag, since the other one returns 0 without reading.
    if (KeyConfig.bUseAssign)
      in.ReadMapped(1, 60);
    else
      in.ReadFixed(0, READ_JOYSTICK | READ_KEYBOARD, 60);
  }

  cInput in;
};

const DWORD kCentre = 32768, kLow = 0, kHigh = 65535;

}  // namespace input_test
