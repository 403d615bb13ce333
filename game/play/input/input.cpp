/*
 * Reads the controls into a word of directions and a word of buttons, then derives timing from
 * them. ReadFixed and ReadMapped test KeyConfig.bUseAssign in opposite senses, so one declines and
 * the other fills the words. PushHistory and UpdateRuns record the words as they stand, while
 * KeyRepeat and LatchButtons take bits out of them, so the order of calls decides whether raw or
 * filtered input is recorded. These four count one call as one frame.
 */
#include "game/play/input/input.h"

#include "game/play/input/keyconfig.h"

cCheckedVector<cInput, CLOSE_POST> Input(1);

namespace {
const int kArrowKeys[4] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};
const int kButtonKeys[INPUT_BUTTONS] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
const uint16_t kDirBits[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
const int kDirSteps[4] = {-1, 1, -3, 3};

// Frame counts stop here, since one more would overflow the signed counter.
const int32_t kMaxFrames = 2147483647;

// A steady result lengthens Runs[0]; a change shifts the window by one, drops the oldest run and
// starts a new one of length 1.
void UpdateRun(RUNWINDOW& w, int nResult) {
  INPUTRUN& newest = w.Runs[0];
  if (newest.nState != nResult) {
    for (int i = INPUT_RUNS - 1; i > 0; --i) w.Runs[i] = w.Runs[i - 1];
    w.Runs[0] = INPUTRUN{nResult, 1};
  } else if (newest.nFrames != kMaxFrames) {
    ++newest.nFrames;
  }
}

// The repeat filter of one pair of direction bits.
void RepeatPair(uint16_t& wDirs, uint16_t wRaw, uint16_t wPair, uint32_t& nCount, uint32_t nDelay, uint32_t nInterval) {
  if ((wRaw & wPair) != ((wRaw >> 4) & wPair)) {
    nCount = 0;
    return;
  }
  // With delay 18 and interval 5 a held direction is masked for counts 1 to 19 and passes at 20,
  // 25 and so on: the first repeat is the first multiple of the interval that has reached the
  // delay.
  ++nCount;
  // A record not yet given its interval (0) repeats nothing rather than divide by it.
  if (nCount < nDelay || nInterval == 0 || nCount % nInterval != 0) wDirs = static_cast<uint16_t>(wDirs & ~wPair);
}

int CheckedChannel(int nChannel) {
  if (nChannel == CHANNEL_DIRS || nChannel == CHANNEL_BUTTONS) return nChannel;
  ReportIndexError('V', nChannel, 2, static_cast<int>(sizeof(INPUTSLOT) * INPUT_RING), CLOSE_POST);
  return CHANNEL_DIRS;
}
}  // namespace

int GetDirNumber(uint16_t wDirs) {
  int n = DIR_NONE;
  if (wDirs & DIR_LEFT)
    n -= 1;
  else if (wDirs & DIR_RIGHT)
    n += 1;
  if (wDirs & DIR_UP)
    n -= 3;
  else if (wDirs & DIR_DOWN)
    n += 3;
  return n;
}

// On an axis from 0 to 65535 both ends are equally wide, as 55535 is 65535 - 10000.
bool IsAxisPressed(const JOYSTATE& js, int nCode) {
  switch (nCode) {
    case AXIS_X_LOW:
      return js.dwXpos <= 10000;
    case AXIS_X_HIGH:
      return js.dwXpos > 55534;
    case AXIS_Y_LOW:
      return js.dwYpos <= 10000;
    case AXIS_Y_HIGH:
      return js.dwYpos > 55534;
    default:
      return false;
  }
}

void cInput::SetButtonMasks() {
  for (int i = 0; i < INPUT_BUTTONS; ++i) m_wJoyMask[i] = static_cast<uint16_t>(1u << i);
}

void cInput::SetRepeat(uint32_t nDelay, uint32_t nInterval) {
  m_nRepeatDelay = nDelay;
  m_nRepeatInterval = nInterval;
}

// One ready flag and one countdown serve every joystick: an absent one is tried again
// after twice the retry base, not every frame.
bool cInput::Poll(int nJoystick, JOYSTATE* lpState, int nRetryBase) {
  // The countdown falls by one a call: with a base of 30 the 60 calls after a failure return
  // without asking the device, and the next one polls.
  if (!m_bJoyReady && m_nJoyRetry > 0) {
    --m_nJoyRetry;
    return false;
  }
  if (PollJoystick(nJoystick, lpState)) {
    m_bJoyReady = 1;
    return true;
  }
  m_bJoyReady = 0;
  m_nJoyRetry = 2 * nRetryBase;
  return false;
}

int cInput::ReadFixed(int nJoystick, int nParts, int nRetryBase) {
  if (KeyConfig.bUseAssign) return 0;
  bool bJoyDirs = false, bJoyButtons = false;
  JOYSTATE js = {};
  if ((nParts & READ_JOYSTICK) && Poll(nJoystick, &js, nRetryBase)) {
    m_wDirs = 0;
    m_nDirNumber = DIR_NONE;
    if (js.dwXpos <= 10000) {
      m_wDirs = DIR_LEFT;
      m_nDirNumber = 4;
    } else if (js.dwXpos > 55534) {
      m_wDirs = DIR_RIGHT;
      m_nDirNumber = 6;
    }
    if (js.dwYpos <= 10000) {
      m_wDirs |= DIR_UP;
      m_nDirNumber -= 3;
    } else if (js.dwYpos > 55534) {
      m_wDirs |= DIR_DOWN;
      m_nDirNumber += 3;
    }
    m_wButtons = 0;
    for (int i = 0; i < INPUT_BUTTONS; ++i)
      if (js.dwButtons & m_wJoyMask[i]) m_wButtons |= static_cast<uint16_t>(1u << i);
    // Directions and buttons are judged apart: a stick pushed left with no button pressed keeps
    // its direction, and the buttons come from the keyboard if that is read too.
    bJoyDirs = m_nDirNumber != DIR_NONE;
    bJoyButtons = m_wButtons != 0;
  }
  if (!(nParts & READ_KEYBOARD)) return 1;
  // A source that gave something replaces the other for this frame; they never merge.
  if (!bJoyDirs) {
    m_wDirs = 0;
    m_nDirNumber = DIR_NONE;
    for (int i = 0; i < 4; ++i) {
      if (!IsKeyDown(kArrowKeys[i])) continue;
      m_wDirs |= kDirBits[i];
      m_nDirNumber += kDirSteps[i];
    }
  }
  if (!bJoyButtons) {
    m_wButtons = 0;
    for (int i = 0; i < INPUT_BUTTONS; ++i)
      if (IsKeyDown(kButtonKeys[i])) m_wButtons |= static_cast<uint16_t>(1u << i);
  }
  return 1;
}

bool cInput::IsAssignPressed(int nAssign, const JOYSTATE* lpStates, const bool* lpPolled) const {
  const KEYASSIGN& a = KeyConfig.Assign[nAssign];
  if (a.nDevice == KEY_DEVICE_KEYBOARD) return IsKeyDown(a.wCode);
  // A device outside the polled table is never pressed.
  if (a.nDevice < 0 || a.nDevice >= KeyConfig.nJoystickCount || a.nDevice >= MAX_JOYSTICKS) return false;
  // The state of a joystick that gave no answer is zero, and an axis at 0 would read as pressed
  // left or up.
  if (!lpPolled[a.nDevice]) return false;
  const JOYSTATE& js = lpStates[a.nDevice];
  bool bButtons = (js.dwButtons & a.wCode) != 0;
  if (nAssign < 4) return IsAxisPressed(js, a.wCode) || bButtons;
  return bButtons;
}

int cInput::ReadMapped(int nPlayers, int nRetryBase) {
  if (!KeyConfig.bUseAssign) return 0;
  JOYSTATE states[MAX_JOYSTICKS] = {};
  bool polled[MAX_JOYSTICKS] = {};
  for (int d = 0; d < KeyConfig.nJoystickCount && d < MAX_JOYSTICKS; ++d) polled[d] = Poll(d, &states[d], nRetryBase);

  m_wDirs = 0;
  m_wButtons = 0;
  m_nDirNumber = DIR_NONE;
  // Left is tried before right and up before down, so opposite bits are not set together and the
  // number agrees with GetDirNumber.
  if (IsAssignPressed(0, states, polled)) {
    m_wDirs |= DIR_LEFT;
    m_nDirNumber -= 1;
  } else if (IsAssignPressed(1, states, polled)) {
    m_wDirs |= DIR_RIGHT;
    m_nDirNumber += 1;
  }
  if (IsAssignPressed(2, states, polled)) {
    m_wDirs |= DIR_UP;
    m_nDirNumber -= 3;
  } else if (IsAssignPressed(3, states, polled)) {
    m_wDirs |= DIR_DOWN;
    m_nDirNumber += 3;
  }
  for (int j = 0; j + 4 < KeyConfig.nAssignCount && j + 4 < KEY_ASSIGNS; ++j)
    if (IsAssignPressed(4 + j, states, polled)) m_wButtons |= static_cast<uint16_t>(1u << j);
  return 1;
}

void cInput::ClearDirs() {
  m_wDirs = 0;
  m_nDirNumber = DIR_NONE;
}

void cInput::ClearButtons() { m_wButtons = 0; }

void cInput::PushHistory() {
  const uint16_t words[2] = {m_wDirs, m_wButtons};
  for (int c = 0; c < 2; ++c) {
    INPUTSLOT& slot = m_Ring[c][m_nRingPos[c]];
    if (slot.wValue == words[c]) {
      if (slot.nFrames != kMaxFrames) ++slot.nFrames;
    } else {
      m_nRingPos[c] = (m_nRingPos[c] + 1) % INPUT_RING;
      m_Ring[c][m_nRingPos[c]] = INPUTSLOT{words[c], 1};
    }
  }
}

// Walks back run by run. With a newest run of 3 frames and one of 5 before it, nFramesBack 3
// starts with 4 remaining, takes off 3 and settles in the older run. When the recorded runs are
// too short, the 32 steps lead round to the start and the newest word is returned.
uint16_t cInput::GetPastValue(int nChannel, int nFramesBack) const {
  const int c = CheckedChannel(nChannel);
  int64_t nRemaining = static_cast<int64_t>(nFramesBack) + 1;
  int nPos = m_nRingPos[c];
  for (int i = 0; i < INPUT_RING; ++i) {
    const INPUTSLOT& slot = m_Ring[c][nPos];
    if (nRemaining > slot.nFrames) {
      nRemaining -= slot.nFrames;
      nPos = (nPos + INPUT_RING - 1) % INPUT_RING;
    }
  }
  return m_Ring[c][nPos].wValue;
}

void cInput::ClearHistory() {
  for (auto& ring : m_Ring)
    for (auto& slot : ring) slot = INPUTSLOT{0, 0};
  m_nRingPos[0] = m_nRingPos[1] = 0;
}

void cInput::UpdateRuns() {
  // The first nine windows compare the whole word, so left with up (5) does not count as left or
  // as up; window 9 is true for any direction.
  static const uint16_t kDirWords[DIR_WINDOWS - 1] = {0, 1, 2, 4, 8, 5, 9, 6, 10};
  for (int i = 0; i < DIR_WINDOWS - 1; ++i) UpdateRun(m_DirRuns[i], m_wDirs == kDirWords[i]);
  UpdateRun(m_DirRuns[9], (m_wDirs & 15) != 0);
  UpdateRun(m_ButtonRuns[0], m_wButtons == 0);
  for (int i = 1; i < BUTTON_WINDOWS; ++i) UpdateRun(m_ButtonRuns[i], (m_wButtons & (1u << (i - 1))) != 0);
}

void cInput::ResetRuns() {
  for (auto& w : m_DirRuns) w = RUNWINDOW{};
  for (auto& w : m_ButtonRuns) w = RUNWINDOW{};
}

// The raw word is stored before filtering, or a masked frame would look like a release on the next
// call. Each pair has its own count, so tapping up does not restart a held left.
void cInput::KeyRepeat() {
  m_wRawDirs = static_cast<uint16_t>((m_wRawDirs << 4) | m_wDirs);
  RepeatPair(m_wDirs, m_wRawDirs, DIR_LEFT | DIR_RIGHT, m_nRepeatH, m_nRepeatDelay, m_nRepeatInterval);
  RepeatPair(m_wDirs, m_wRawDirs, DIR_UP | DIR_DOWN, m_nRepeatV, m_nRepeatDelay, m_nRepeatInterval);
}

// The first frame of a press passes and sets the latch; later frames lose the masked bits until
// one comes with none of them held. One latch serves the whole mask, so a second button pressed
// meanwhile is removed too.
void cInput::LatchButtons(int nMask) {
  const uint16_t wMask = static_cast<uint16_t>(nMask == 0 ? 0xFF : nMask);
  if (!m_bLatched) {
    if (m_wButtons & wMask) m_bLatched = 1;
    return;
  }
  const bool bHeld = (m_wButtons & wMask) != 0;
  m_wButtons = static_cast<uint16_t>(m_wButtons & ~wMask);
  if (!bHeld) m_bLatched = 0;
}
