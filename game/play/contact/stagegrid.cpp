/*
 * Lays the stage's blocks out in one flat array, with each row padded to a power of two so that a
 * shift and an addition find a cell. Build zeroes the dimensions before its checks, so Inside
 * accepts nothing after a refusal.
 */
#include "game/play/contact/stagegrid.h"

#include <new>

#include "game/data/stage.h"
#include "game/play/scene/stagescene.h"

bool cStageGrid::Build(const cGameStage& stage, int nCols, int nShift, int nRows) {
  m_nCols = m_nRows = m_nShift = 0;
  // 30 columns need a shift of at least 5, as 32 holds them.
  if (nCols <= 0 || nRows <= 0 || nShift < 0 || nShift > 20 || nCols > (1 << nShift)) return false;
  const long long n = static_cast<long long>(1 << nShift) * nRows;
  if (n > (1 << 26)) return false;
  cStageCell empty;
  empty.m_sGraphic = 0;
  empty.m_cBlockType = 0;
  empty.m_cAction = 0;
  try {
    m_vCells.assign(static_cast<size_t>(n), empty);
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  m_nCount = static_cast<unsigned>(m_vCells.size());
  m_nCols = nCols;
  m_nRows = nRows;
  m_nShift = nShift;
  for (const cEdBlock& b : stage.m_vBlocks) {
    const int c = b.m_sX + STAGE_MARGIN, r = b.m_sY + STAGE_MARGIN;
    if (!Inside(c, r)) continue;
    cStageCell& cell = m_vCells[Index(c, r)];
    static_cast<cEdBlock&>(cell) = b;
    cell.m_nLatch = 0;
  }
  return true;
}

void cStageGrid::Clear() {
  m_vCells.clear();
  m_nCount = 0;
  m_nCols = m_nRows = m_nShift = 0;
}
