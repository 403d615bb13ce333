// The stage's clocks: the time limit, the play clock, the steps of the frame and the
// counters of the start and end screens.
#pragma once

#include <cstdint>

enum { PLAY_CLOCK_MAX = 599999, TIME_LIMIT_MAX = 999 };

class cStageClocks {
 public:
  // The stage's set-up: a limit of nSeconds, or none (it reads 999); the counters, the
  // play clock and the step counts start again.
  void Restart(bool bLimit, int nSeconds);

  // Seconds left, 0..999.
  int TimeLeft() const { return m_nTimeLeft; }
  bool NoTimeLimit() const { return m_bNoTimeLimit != 0; }
  void SetTimeLeft(int n) { m_nTimeLeft = n; }
  // Test-only: a stage with or without a limit.
  void SetNoTimeLimit(bool b) { m_bNoTimeLimit = b ? 1 : 0; }
  // The time as a status value the status operations write through.
  int32_t* TimeLeftSlot() { return &m_nTimeLeft; }
  // Once per frame: adds nDelta every 60th frame, cut to 999; 1 the frame it reaches 0.
  // A stage without a limit never runs out.
  int AdvanceTimeLimit(int nDelta);

  // Hundredths of a second played, stopped at 99:59.99.
  int Clock() const { return m_nClock; }
  int FrameCount() const { return m_nFrameCount; }
  void AdvancePlayClock();
  // Test-only.
  void SetPlayClock(int nFrameCount, int nClock) {
    m_nFrameCount = nFrameCount;
    m_nClock = nClock;
  }

  // The simulation step within the drawn frame, 0 to steps per frame - 1.
  int FrameStep() const { return m_nFrameStep; }
  void SetFrameStep(int n) { m_nFrameStep = n; }
  // 1-based within the frame.
  int StepIndex() const { return m_nStepIndex; }
  int TotalSteps() const { return m_nTotalSteps; }
  void BeginStep(int nIndex) {
    m_nStepIndex = nIndex;
    ++m_nTotalSteps;
  }

  // Frames of the start and end screens' captions.
  int CounterA() const { return m_nCounterA; }
  int CounterB() const { return m_nCounterB; }
  void SetCounterA(int n) { m_nCounterA = n; }
  int NextCounterA() { return ++m_nCounterA; }
  int NextCounterB() { return ++m_nCounterB; }
  void ClearCounters() { m_nCounterA = m_nCounterB = 0; }

 private:
  int32_t m_nFrameStep = 0;
  int32_t m_nStepIndex = 0;
  int32_t m_nTotalSteps = 0;
  int32_t m_nTimeLeft = 0;
  int32_t m_bNoTimeLimit = 0;
  int32_t m_nFrameCount = 0;
  int32_t m_nClock = 0;
  int32_t m_nCounterA = 0, m_nCounterB = 0;
};
