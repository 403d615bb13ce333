// The live stage's block cells: the stored blocks laid out in a grid with a margin of
// 10 cells on every side, addressed as column + (row << shift).
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "model/placeable_block.h"

class cGameStage;
class cStageScene;

enum { STAGE_MARGIN = 10 };
enum { CONTACT_ASKS_CONDITIONS = 1 << 16 };

struct cStageCell : public cEdBlock {
  // The appearance conditions held once (for blocks with the once switch).
  int32_t m_nLatch = 0;

  // 0 passable, 1 solid, 2 deadly for the hero, as the block is for an object of nSide.
  // Inline: every character asks it of several cells every step.
  int GetBlockContact(cStageScene& scene, int nSide) const;
  // GetBlockContact for a block without appearance conditions; CONTACT_ASKS_CONDITIONS,
  // above every contact, for one with them. Evaluates nothing, so a scan may ask it
  // freely and ask again in full when a cell needs its conditions.
  int PlainContact(int nSide) const {
    if (!m_vCond.empty()) return CONTACT_ASKS_CONDITIONS;
    return m_cExemptSide == nSide ? 0 : m_cBlockType;
  }
  // The block's 32 x 32 tile at (x, y) of the back buffer, and its mark over it.
  void DrawBlockCell(int x, int y) const;
};

bool CheckBlockAppearance(cStageScene& scene, cStageCell& cell);

inline int cStageCell::GetBlockContact(cStageScene& scene, int nSide) const {
  if (!m_vCond.empty() && !CheckBlockAppearance(scene, const_cast<cStageCell&>(*this))) return 0;
  if (m_cExemptSide == nSide) return 0;
  return m_cBlockType;
}

class cStageGrid {
 public:
  // Sized for nCols (margins included) at 1 << nShift a row and nRows rows; the cells
  // empty, then each block of the stage at its place. False when the size is refused.
  bool Build(const cGameStage& stage, int nCols, int nShift, int nRows);
  void Clear();

  int Index(int nCol, int nRow) const { return nCol + (nRow << m_nShift); }
  bool Inside(int nCol, int nRow) const { return nCol >= 0 && nCol < m_nCols && nRow >= 0 && nRow < m_nRows; }
  cStageCell& Cell(int nIndex) { return m_vCells.At(nIndex); }
  const cStageCell& Cell(int nIndex) const { return m_vCells.At(nIndex); }
  // A cell's contact by index; outside the grid 0 (the contact questions ask outside it
  // on purpose).
  int ContactAt(cStageScene& scene, int nIndex, int nSide) const {
    return static_cast<unsigned>(nIndex) < m_nCount ? m_vCells[static_cast<unsigned>(nIndex)].GetBlockContact(scene, nSide) : 0;
  }
  int PlainContactAt(int nIndex, int nSide) const {
    return static_cast<unsigned>(nIndex) < m_nCount ? m_vCells[static_cast<unsigned>(nIndex)].PlainContact(nSide) : 0;
  }
  // Grid coordinates; outside the grid the contact is 0.
  int Contact(cStageScene& scene, int nCol, int nRow, int nSide) const {
    return Inside(nCol, nRow) ? m_vCells[static_cast<unsigned>(Index(nCol, nRow))].GetBlockContact(scene, nSide) : 0;
  }
  int Size() const { return m_vCells.Size(); }
  int Rows() const { return m_nRows; }

 private:
  cCheckedVector<cStageCell, CLOSE_POST> m_vCells;
  // The number of cells, set with m_vCells by Build and Clear, its only writers: the bound
  // check of every contact question then needs no division by the cell's size.
  unsigned m_nCount = 0;
  int m_nCols = 0, m_nRows = 0, m_nShift = 0;
};
