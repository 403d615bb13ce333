/*
 * Runs the countdown and the play clock, which start together in Restart but then advance and stop
 * independently.
 */
#include "game/play/scene/stageclocks.h"

#include "common/frametimer.h"

void cStageClocks::Restart(bool bLimit, int nSeconds) {
  m_nCounterA = m_nCounterB = 0;
  if (bLimit) {
    m_nTimeLeft = nSeconds;
    m_bNoTimeLimit = 0;
  } else {
    m_nTimeLeft = TIME_LIMIT_MAX;
    m_bNoTimeLimit = 1;
  }
  m_nFrameCount = m_nClock = 0;
  m_nStepIndex = m_nTotalSteps = 0;
}

int cStageClocks::AdvanceTimeLimit(int nDelta) {
  if (m_bNoTimeLimit) return 0;
  if (!CountFrames(1, 60)) return 0;
  m_nTimeLeft += nDelta;
  if (m_nTimeLeft > TIME_LIMIT_MAX) m_nTimeLeft = TIME_LIMIT_MAX;
  if (m_nTimeLeft > 0) return 0;
  m_nTimeLeft = 0;
  return 1;
}

void cStageClocks::AdvancePlayClock() {
  if (m_nClock >= PLAY_CLOCK_MAX) return;
  ++m_nFrameCount;
  // Worked out anew from the frame count, so rounding does not pile up: 61 frames give 6100 / 60 =
  // 101. The 64-bit product cannot overflow.
  m_nClock = static_cast<int32_t>(static_cast<int64_t>(m_nFrameCount) * 100 / 60);
  if (m_nClock > PLAY_CLOCK_MAX) m_nClock = PLAY_CLOCK_MAX;
}
