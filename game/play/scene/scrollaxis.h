// One scroll axis of the stage: the view's position, the limits it stays within, the
// stage's extent along the axis and the automatic scroll.
#pragma once

#include <cstdint>

// A limit in dots, read as an int. The clamps compare it with positions (doubles) a few
// times per move of every object, so it carries its double too, made by its only writers.
class cDotLimit {
 public:
  cDotLimit& operator=(int n) {
    m_n = n;
    m_d = n;
    return *this;
  }
  operator int() const { return m_n; }
  double AsDouble() const { return m_d; }

 private:
  int32_t m_n = 0;
  double m_d = 0;
};

// The extent of a stage along an axis, in dots unless named otherwise.
struct cScrollLayout {
  int nView = 0;        // 640 or 480
  int nMargin = 0;      // cells before the stage's first cell: the block origin
  int nStageStart = 0;  // the stage's playing range
  int nStageEnd = 0;
  int nOuter = 0;       // play area from 0 to here
  int nCells = 0;       // cells along the axis, both margins included
  int nShift = 0;       // of a row in the block grid (the horizontal axis), else 0
};

class cScrollAxis {
 public:
  // The stage's set-up: the extent of a stage nCells long (nOuterDots of play area),
  // horizontal for axis 0.
  void SetUp(int nAxis, int nCells, int nOuterDots);
  // A layout given whole; SetUp makes its own. The view's limits stay.
  void SetLayout(const cScrollLayout& layout);
  // The view's limits from the stage's limit cells, each switched on or off; an upper one
  // below the lower one is raised to it.
  void SetLimits(int nLowCell, int nHighCell, int bUseLow, int bUseHigh);
  // Test-only: a block grid of another row length.
  void SetShift(int nShift) { m_nShift = nShift; }
  // Test-only: limits given in dots.
  void SetViewLimits(int nLower, int nUpper) {
    m_nLower = nLower;
    m_nUpper = nUpper;
  }

  // Left (top) edge of the view, dots.
  double Pos() const { return m_dPos; }
  // Unclamped: a view placed before its limits are known, or by a test.
  void MoveTo(double dPos) { m_dPos = dPos; }
  // Placed and kept within its limits; a view longer than its limits settles on the lower.
  void CentreOn(double dPos) {
    m_dPos = dPos;
    Clamp();
  }
  void Clamp();
  // The hero's camera: placed, then kept within the limits, the lower one first.
  void Follow(double dPos, int nView) {
    m_dPos = dPos;
    if (m_nLower > m_dPos)
      m_dPos = m_nLower;
    else if (m_nUpper <= m_dPos + nView)
      m_dPos = m_nUpper - nView;
  }
  // The last clamp pinned the view at a limit.
  bool AtLimit() const { return m_bAtLimit != 0; }

  int View() const { return m_nView; }
  // The view stays within [lower, upper].
  const cDotLimit& Lower() const { return m_nLower; }
  const cDotLimit& Upper() const { return m_nUpper; }
  const cDotLimit& StageStart() const { return m_nStageStart; }
  const cDotLimit& StageEnd() const { return m_nStageEnd; }
  const cDotLimit& Outer() const { return m_nOuter; }
  int Margin() const { return m_nMargin; }
  int Cells() const { return m_nCells; }
  int Shift() const { return m_nShift; }

  // Whether the view scrolls on its own, and by how many dots a step; off, the speed is 0.
  bool AutoScroll() const { return m_bAutoScroll != 0; }
  double AutoSpeed() const { return m_dAutoSpeed; }
  void SetAutoScroll(bool bOn, double dSpeed) {
    m_bAutoScroll = bOn ? 1 : 0;
    m_dAutoSpeed = bOn ? dSpeed : 0.0;
  }
  // The step objects carried with the view move by; 0 while the view stands at a limit.
  double AutoStep() const { return m_bAutoScroll && !m_bAtLimit ? m_dAutoSpeed : 0.0; }
  // By the automatic speed, then clamped.
  void Step() {
    m_dPos += m_dAutoSpeed;
    Clamp();
  }

 private:
  double m_dPos = 0;
  int32_t m_bAtLimit = 0;
  int32_t m_bAutoScroll = 0;
  int32_t m_nView = 0;
  cDotLimit m_nLower;
  cDotLimit m_nUpper;
  cDotLimit m_nStageStart;
  cDotLimit m_nStageEnd;
  int32_t m_nMargin = 0;
  cDotLimit m_nOuter;
  int32_t m_nCells = 0;
  int32_t m_nShift = 0;
  double m_dAutoSpeed = 0;
};
