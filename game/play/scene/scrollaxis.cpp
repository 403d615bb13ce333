/*
 * Works out a stage's extent along one axis and holds the view between two limits. SetUp derives
 * the layout, SetLimits turns limit cells into dots, and Clamp applies them to the position.
 */
#include "game/play/scene/scrollaxis.h"

#include <algorithm>

#include "game/play/contact/stagegrid.h"

namespace {

int BitsOf(int n) {
  int d = 0;
  for (; n > 0; n >>= 1) ++d;
  return d;
}

}  // namespace

void cScrollAxis::SetUp(int nAxis, int nCells, int nOuterDots) {
  cScrollLayout l;
  l.nView = nAxis == 0 ? 640 : 480;
  l.nStageStart = 320;
  l.nStageEnd = std::max(0, (nCells + 10) * 32);
  l.nMargin = STAGE_MARGIN;
  l.nOuter = nOuterDots + 640;
  l.nCells = nCells + 20;
  // Bits needed by the last cell index: 20 stage cells make 40 in all, and 39 takes 6 bits.
  l.nShift = nAxis == 0 ? BitsOf(nCells + 19) : 0;
  SetLayout(l);
}

void cScrollAxis::SetLayout(const cScrollLayout& l) {
  m_nView = l.nView;
  m_nMargin = l.nMargin;
  m_nStageStart = l.nStageStart;
  m_nStageEnd = l.nStageEnd;
  m_nOuter = l.nOuter;
  m_nCells = l.nCells;
  m_nShift = l.nShift;
}

void cScrollAxis::Clamp() {
  if (m_nLower > m_dPos) {
    m_dPos = m_nLower;
    m_bAtLimit = 1;
  } else if (m_dPos + m_nView < m_nUpper) {
    m_bAtLimit = 0;
  } else {
    m_dPos = m_nUpper - m_nView;
    if (m_dPos < m_nLower) m_dPos = m_nLower;
    m_bAtLimit = 1;
  }
}

void cScrollAxis::SetLimits(int nLowCell, int nHighCell, int bUseLow, int bUseHigh) {
  m_nLower = bUseLow ? m_nStageStart + nLowCell * 32 : m_nStageStart;
  if (bUseHigh) {
    // The high cell is included: cell 19 gives 320 + 20 * 32 = 960.
    m_nUpper = m_nStageStart + (nHighCell + 1) * 32;
    if (m_nUpper < m_nLower) m_nUpper = m_nLower;
  } else {
    m_nUpper = m_nStageEnd;
  }
}
