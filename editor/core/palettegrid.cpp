/*
 * Integer arithmetic that turns entry numbers into canvas cells and back, with scrolling counted
 * in whole rows.
 */
#include "editor/core/palettegrid.h"

// Rounds up: 8 entries give 1 row, 9 give 2; an empty palette still gives 1, because -1 / 8
// truncates to 0.
int PaletteRows(int nCount) { return (nCount - 1) / PALETTE_COLUMNS + 1; }

int PaletteMaxClientHeight(int nCount, int nBars, int nWorkHeight) {
  const int h = PaletteRows(nCount) * PALETTE_CELL + nBars;
  return h > nWorkHeight ? nWorkHeight : h;
}

int PaletteTopAfterResize(int nTop, int nClientH, int nMaxClientH) {
  if (nTop * PALETTE_CELL + nClientH < nMaxClientH) return nTop;
  const int top = (nMaxClientH - nClientH) / PALETTE_CELL;
  return top > 0 ? top : 0;
}

int PaletteIndexAt(int x, int y, int nTop) {
  return x / PALETTE_CELL + (y / PALETTE_CELL + nTop) * PALETTE_COLUMNS;
}

void PaletteCellOf(int nIndex, int nTop, int* lpX, int* lpY) {
  *lpX = (nIndex % PALETTE_COLUMNS) * PALETTE_CELL;
  *lpY = (nIndex / PALETTE_COLUMNS - nTop) * PALETTE_CELL;
}
