// The block cells in view.
#include "game/play/contact/stagegrid.h"
#include "game/play/draw/imagesource.h"
#include "game/play/draw/stagedraw.h"
#include "game/play/scene/stagescene.h"
#include "game/seam/graphics.h"
#include "game/seam/surfaces.h"

namespace {
// The view holds 20 by 15 cells; one more each way covers the part cells at the edges when the
// scroll is not a multiple of 32.
enum { VIEW_ROWS = 16, VIEW_COLS = 21, MARK_SHOWN = 1 };
}  // namespace

void cStageCell::DrawBlockCell(int x, int y) const {
  IMAGESOURCE r;
  GetImageSource(&r, IMG_FOR_PALETTE, m_cGraphicSrc, m_sGraphic, m_sFrame, nullptr, 0);
  DDBltFast(&sdBackBuffer, x, y, CELL, CELL, r.lpSurface[0], r.x, r.y, BLT_KEYED);
  if (m_cMark != MARK_SHOWN) return;
  // Read unsigned, so a number stored as negative cannot give a negative place on the sheet.
  const int n = static_cast<uint16_t>(m_sMarkNo);
  DDBltFast(&sdBackBuffer, x, y, CELL, CELL, DDTableSurface(SURF_MARK), (n / 15) * CELL, (n % 15) * CELL, BLT_KEYED);
}

// Draws only the cells whose m_cFront equals nKey, so each layer takes its own call. At scroll 70
// the first column is 2, drawn at x -6.
void DrawCells(cStageScene& s, int nKey) {
  cStageGrid& grid = s.m_Grid;
  const int h = static_cast<int>(s.m_Scroll[0].Pos()), v = static_cast<int>(s.m_Scroll[1].Pos());
  const int nCol0 = h >> 5, nRow0 = v >> 5;
  for (int j = 0; j < VIEW_ROWS; ++j) {
    for (int i = 0; i < VIEW_COLS; ++i) {
      const int c = nCol0 + i, r = nRow0 + j;
      // The view may reach past the grid, so this must come before the cell is fetched.
      if (!grid.Inside(c, r)) continue;
      cStageCell& cell = grid.Cell(grid.Index(c, r));
      if (cell.m_sGraphic == 0 || cell.m_cFront != nKey || cell.m_cTransparent != 0) continue;
      if (!CheckBlockAppearance(s, cell)) continue;
      cell.DrawBlockCell(CELL * i - (h & 31), CELL * j - (v & 31));
    }
  }
}
