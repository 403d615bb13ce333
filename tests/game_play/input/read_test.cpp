// Both readers: the fixed layout (joystick 0 beside the arrows and Z X C V A S D F)
// and the assignments of the key configuration.
#include <vector>

#include "tests/game_play/input_fixture.h"

namespace input_test {
namespace {

// Scripts keys and joystick states in the null back end, runs a reader and compares the direction
// bits, direction number and button bits left in the input record. Direction bits are left 1,
// right 2, up 4 and down 8. The number starts at 5, with left -1, right +1, up -3 and down +3, so
// down-left (9) gives 5 - 1 + 3 = 7. The two helpers come first, then ReadFixed, then ReadMapped;
// bUseAssign decides which of the two readers will work. They treat opposite keys differently, so
// their tables are not interchangeable.
TEST(DirNumber, LeftWinsOverRightAndUpOverDown) {
  struct Case {
    uint16_t wDirs;
    int nNumber;
  } cases[] = {{0, 5}, {1, 4}, {2, 6}, {3, 4}, {4, 2}, {8, 8}, {12, 2}, {5, 1}, {9, 7}, {6, 3}, {10, 9}, {15, 1}};
  for (const auto& c : cases) EXPECT_EQ(c.nNumber, GetDirNumber(c.wDirs)) << c.wDirs;
}

// Both limits are inclusive: 10000 and below is low, 55535 and above is high. A code that names no
// axis, such as 4096 or 0, stays unpressed even with both axes fully low.
TEST(AxisPressed, ThresholdsOfTheFourAxisCodes) {
  struct Case {
    DWORD x, y;
    int nCode;
    bool bPressed;
  } cases[] = {
      {10000, kCentre, AXIS_X_LOW, true},  {10001, kCentre, AXIS_X_LOW, false},
      {55535, kCentre, AXIS_X_HIGH, true}, {55534, kCentre, AXIS_X_HIGH, false},
      {kCentre, 10000, AXIS_Y_LOW, true},  {kCentre, 10001, AXIS_Y_LOW, false},
      {kCentre, 55535, AXIS_Y_HIGH, true}, {kCentre, 55534, AXIS_Y_HIGH, false},
      {kLow, kLow, 4096, false},           {kLow, kLow, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bPressed, IsAxisPressed(JOYSTATE{c.x, c.y, 0}, c.nCode)) << c.nCode;
}

// Button bits follow the order Z X C V A S D F from bit 0, so F and A give 0x80 + 0x10 = 0x90.
// Opposite arrows keep both bits here but yield number 5, where GetDirNumber(3) would give 4.
TEST_F(InputTest, FixedKeyboardWithoutJoystick) {
  struct Case {
    std::vector<int> keys;
    uint16_t wDirs;
    int nNumber;
    uint16_t wButtons;
  } cases[] = {
      {{}, 0, 5, 0},
      {{KEY_LEFT}, 1, 4, 0},
      {{KEY_LEFT, KEY_RIGHT}, 3, 5, 0},  // both bits, the steps cancel
      {{KEY_UP, KEY_RIGHT}, 6, 3, 0},
      {{KEY_DOWN, KEY_LEFT}, 9, 7, 0},
      {{KEY_UP, KEY_DOWN}, 12, 5, 0},
      {{'Z'}, 0, 5, 1},
      {{'F', 'A', KEY_DOWN}, 8, 8, 0x90},
      {{'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'}, 0, 5, 0xFF},
      {{'Q', KEY_SPACE}, 0, 5, 0},
  };
  for (const auto& c : cases) {
    nullplatform::Recorder().KeysDown = std::set<int>(c.keys.begin(), c.keys.end());
    EXPECT_EQ(1, in.ReadFixed(0, READ_JOYSTICK | READ_KEYBOARD, 60));
    EXPECT_EQ(c.wDirs, in.m_wDirs);
    EXPECT_EQ(c.nNumber, in.m_nDirNumber);
    EXPECT_EQ(c.wButtons, in.m_wButtons);
  }
}

// Directions and buttons are replaced independently: a pushed stick hides only the arrows, and a
// pressed joystick button hides only the letter keys. Bit 0x100 lies outside the eight game
// buttons, so it does not hide Z.
TEST_F(InputTest, FixedJoystickReplacesTheKeyboardPartItGives) {
  struct Case {
    DWORD x, y, buttons;
    std::vector<int> keys;
    uint16_t wDirs;
    int nNumber;
    uint16_t wButtons;
  } cases[] = {
      {kLow, kCentre, 0, {KEY_RIGHT}, 1, 4, 0},     // joystick left, right arrow ignored
      {kCentre, kCentre, 0, {KEY_RIGHT}, 2, 6, 0},  // centred: the arrows count
      {kHigh, kLow, 0, {}, 6, 3, 0},                // up-right
      {kCentre, kHigh, 0, {KEY_UP}, 8, 8, 0},
      {kCentre, kCentre, 1, {'X'}, 0, 5, 1},  // a joystick button: keyboard buttons ignored
      {kCentre, kCentre, 0, {'X'}, 0, 5, 2},
      {kLow, kCentre, 0x82, {KEY_DOWN, 'Z'}, 1, 4, 0x82},
      {kCentre, kCentre, 0x100, {'Z'}, 0, 5, 1},  // button 9 is no button of the game
  };
  for (const auto& c : cases) {
    Joystick(0, c.x, c.y, c.buttons);
    nullplatform::Recorder().KeysDown = std::set<int>(c.keys.begin(), c.keys.end());
    in.ReadFixed(0, READ_JOYSTICK | READ_KEYBOARD, 60);
    EXPECT_EQ(c.wDirs, in.m_wDirs) << c.x << "," << c.y;
    EXPECT_EQ(c.nNumber, in.m_nDirNumber) << c.x << "," << c.y;
    EXPECT_EQ(c.wButtons, in.m_wButtons) << c.buttons;
  }
}

// The poll count shows that a keyboard-only read does not touch the joystick at all. In the
// joystick-only read Z is still held, yet no button is reported.
TEST_F(InputTest, FixedReadsOnlyTheRequestedParts) {
  Joystick(0, kLow, kCentre, 0);
  Keys({KEY_DOWN, 'Z'});
  in.ReadFixed(0, READ_KEYBOARD, 60);
  EXPECT_EQ(0, Polls(0));
  EXPECT_EQ(DIR_DOWN, in.m_wDirs);
  EXPECT_EQ(1, in.m_wButtons);
  in.ReadFixed(0, READ_JOYSTICK, 60);
  EXPECT_EQ(DIR_LEFT, in.m_wDirs);
  EXPECT_EQ(0, in.m_wButtons);
}

TEST_F(InputTest, AnAbsentJoystickIsTriedAgainAfterTwiceTheRetryBase) {
  Keys({KEY_LEFT});
  // Frame 1 polls and fails. With a retry base of 60 the next 120 frames skip the poll, so frame
  // 121 still counts one poll and the read after the loop makes the second.
  for (int frame = 1; frame <= 121; ++frame) {
    Read();
    ASSERT_EQ(DIR_LEFT, in.m_wDirs);  // the keyboard alone is read meanwhile
  }
  EXPECT_EQ(1, Polls(0));
  Joystick(0, kHigh, kCentre, 0);
  Read();
  EXPECT_EQ(2, Polls(0));
  EXPECT_EQ(DIR_RIGHT, in.m_wDirs);
  Read();  // ready now: polled every frame
  EXPECT_EQ(3, Polls(0));
  Unplug(0);
  // This read polls and fails, which starts the wait again; the next one skips the poll, hence 4
  // and not 5.
  Read();
  Read();
  EXPECT_EQ(4, Polls(0));
  EXPECT_EQ(DIR_LEFT, in.m_wDirs);
}

// A reader called under the wrong bUseAssign returns 0 and does not store the held up key.
TEST_F(InputTest, EachReaderRefusesTheOtherLayout) {
  Keys({KEY_UP});
  KeyConfig.bUseAssign = 1;
  EXPECT_EQ(0, in.ReadFixed(0, READ_JOYSTICK | READ_KEYBOARD, 60));
  EXPECT_EQ(0, in.m_wDirs);
  KeyConfig.bUseAssign = 0;
  EXPECT_EQ(0, in.ReadMapped(1, 60));
  EXPECT_EQ(0, in.m_wDirs);
}

// The mapped reader drops the opposite key's bit as well: left with right gives bits 1 and number
// 4, where the fixed reader gives 3 and 5. The keys are the defaults set up by the fixture.
TEST_F(InputTest, MappedKeyboardPrefersLeftAndUp) {
  KeyConfig.bUseAssign = 1;
  struct Case {
    std::vector<int> keys;
    uint16_t wDirs;
    int nNumber;
    uint16_t wButtons;
  } cases[] = {
      {{KEY_LEFT, KEY_RIGHT}, 1, 4, 0},
      {{KEY_UP, KEY_DOWN}, 4, 2, 0},
      {{KEY_RIGHT, KEY_DOWN, 'X', 'F'}, 10, 9, 0x82},
      {{}, 0, 5, 0},
  };
  for (const auto& c : cases) {
    nullplatform::Recorder().KeysDown = std::set<int>(c.keys.begin(), c.keys.end());
    EXPECT_EQ(1, in.ReadMapped(1, 60));
    EXPECT_EQ(c.wDirs, in.m_wDirs);
    EXPECT_EQ(c.nNumber, in.m_nDirNumber);
    EXPECT_EQ(c.wButtons, in.m_wButtons);
  }
}

TEST_F(InputTest, MappedJoystickAxesAndButtons) {
  KeyConfig.bUseAssign = 1;
  KeyConfig.Assign[0] = KEYASSIGN{0, AXIS_X_LOW, 0};
  KeyConfig.Assign[1] = KEYASSIGN{0, AXIS_X_HIGH, 0};
  // For a joystick button the code is a bit mask, so 4 means the third button and 2 the second.
  KeyConfig.Assign[2] = KEYASSIGN{0, 4, 0};  // up on joystick button 3
  KeyConfig.Assign[4] = KEYASSIGN{0, 2, 0};  // button 1 on joystick button 2
  struct Case {
    DWORD x, y, buttons;
    uint16_t wDirs;
    uint16_t wButtons;
  } cases[] = {
      {kLow, kCentre, 0, DIR_LEFT, 0},  {kHigh, kLow, 0, DIR_RIGHT, 0},  // the Y axis is assigned to nothing
      {kCentre, kCentre, 4, DIR_UP, 0}, {kCentre, kCentre, 2, 0, 1},    {kCentre, kCentre, 6, DIR_UP, 1},
  };
  for (const auto& c : cases) {
    Joystick(0, c.x, c.y, c.buttons);
    in.ReadMapped(1, 60);
    EXPECT_EQ(c.wDirs, in.m_wDirs) << c.x << "," << c.y << "," << c.buttons;
    EXPECT_EQ(c.wButtons, in.m_wButtons) << c.buttons;
  }
  Unplug(0);  // a failed poll presses nothing, whatever it said before
  in.ReadMapped(1, 60);
  EXPECT_EQ(0, in.m_wDirs);
  EXPECT_EQ(0, in.m_wButtons);
}

// Valid joystick numbers run from 0 to nJoystickCount - 1. Joystick 1 is present and pushed left,
// but with a count of 1 it must be neither used nor polled; devices -3 and 40 must be ignored too.
TEST_F(InputTest, MappedDeviceOutsideTheJoystickCountIsNeverPressed) {
  KeyConfig.bUseAssign = 1;
  KeyConfig.nJoystickCount = 1;
  KeyConfig.Assign[0] = KEYASSIGN{1, AXIS_X_LOW, 0};
  KeyConfig.Assign[4] = KEYASSIGN{-3, 1, 0};
  KeyConfig.Assign[5] = KEYASSIGN{40, 1, 0};
  Joystick(0, kLow, kCentre, 1);
  Joystick(1, kLow, kCentre, 1);
  in.ReadMapped(1, 60);
  EXPECT_EQ(0, in.m_wDirs & DIR_LEFT);
  EXPECT_EQ(0, in.m_wButtons & 3);
  EXPECT_EQ(0, Polls(1));
}

// The count includes the four directions, so 6 leaves two buttons: Z and X give 0x03, while C and
// F are cut off. Counts of 4 or less, negative ones included, leave no buttons.
TEST_F(InputTest, MappedButtonsStopAtTheAssignmentCount) {
  KeyConfig.bUseAssign = 1;
  Keys({'Z', 'X', 'C', 'F'});
  struct Case {
    int nCount;
    uint16_t wButtons;
  } cases[] = {{12, 0x87}, {6, 0x03}, {4, 0}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) {
    KeyConfig.nAssignCount = c.nCount;
    in.ReadMapped(1, 60);
    EXPECT_EQ(c.wButtons, in.m_wButtons) << c.nCount;
  }
}

}  // namespace
}  // namespace input_test
