// Player input: the directions and buttons words read once a frame, and around them
// what the game judges time by: value histories, run windows for key conditions,
// auto-repeat for menu cursors and a latch that makes held buttons single presses.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "game/seam/input.h"

enum { DIR_LEFT = 1, DIR_RIGHT = 2, DIR_UP = 4, DIR_DOWN = 8 };
enum { DIR_NONE = 5 };  // direction number of no direction
// Button bits of the menus: decide, cancel, and the ranking genre switch.
enum { BUTTON_DECIDE = 1, BUTTON_CANCEL = 2, BUTTON_GENRE = 8 };
enum { INPUT_BUTTONS = 8, INPUT_RING = 32, INPUT_RUNS = 32, DIR_WINDOWS = 10, BUTTON_WINDOWS = 9 };
enum { CHANNEL_DIRS = 0, CHANNEL_BUTTONS = 1 };
enum { READ_JOYSTICK = 1, READ_KEYBOARD = 2 };
// Joystick axis codes of direction assignments.
enum { AXIS_X_LOW = 256, AXIS_X_HIGH = 512, AXIS_Y_LOW = 1024, AXIS_Y_HIGH = 2048 };

struct INPUTSLOT {
  uint16_t wValue;
  int32_t nFrames;
};

struct INPUTRUN {
  int32_t nState;  // 0 or 1
  int32_t nFrames;
};

// A run window: the last 32 runs of one test, the newest first.
struct RUNWINDOW {
  INPUTRUN Runs[INPUT_RUNS];
};

// 1..9 of a 3 x 3 grid from the top left; left wins over right, up over down.
int GetDirNumber(uint16_t wDirs);
bool IsAxisPressed(const JOYSTATE& js, int nCode);

class cInput {
 public:
  uint16_t m_wDirs = 0;
  uint16_t m_wButtons = 0;
  uint16_t m_wRawDirs = 0;  // last four frames' directions, the newest in the low nibble
  INPUTSLOT m_Ring[2][INPUT_RING] = {};
  int32_t m_nRingPos[2] = {};
  RUNWINDOW m_DirRuns[DIR_WINDOWS] = {};
  RUNWINDOW m_ButtonRuns[BUTTON_WINDOWS] = {};
  int32_t m_nDirNumber = DIR_NONE;
  uint32_t m_nRepeatH = 0;
  uint32_t m_nRepeatV = 0;
  uint32_t m_nRepeatDelay = 0;
  uint32_t m_nRepeatInterval = 0;
  int32_t m_bLatched = 0;
  uint16_t m_wJoyMask[INPUT_BUTTONS] = {};
  int32_t m_bJoyReady = 0;
  int32_t m_nJoyRetry = 0;

  void SetButtonMasks();
  void SetRepeat(uint32_t nDelay, uint32_t nInterval);

  // 0 without reading when the key configuration's assignments are in use.
  int ReadFixed(int nJoystick, int nParts, int nRetryBase);
  // 0 without reading when they are not.
  int ReadMapped(int nPlayers, int nRetryBase);

  void ClearDirs();
  void ClearButtons();

  void PushHistory();
  // The word nFramesBack frames ago (0 the current frame) of a channel.
  uint16_t GetPastValue(int nChannel, int nFramesBack) const;
  void ClearHistory();

  void UpdateRuns();
  void ResetRuns();

  void KeyRepeat();
  // nMask 0 means all eight buttons.
  void LatchButtons(int nMask);

 private:
  bool Poll(int nJoystick, JOYSTATE* lpState, int nRetryBase);
  bool IsAssignPressed(int nAssign, const JOYSTATE* lpStates, const bool* lpPolled) const;
};

// Player 1's record and no other.
extern cCheckedVector<cInput, CLOSE_POST> Input;
