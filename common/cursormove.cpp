/*
 * Moves the cursor in the top stack entry, then derives x and y from the new cell, so a call
 * without input bits still refreshes the position. A grid wraps at its edges; a list stops at its
 * ends and scrolls a window.
 */
#include <algorithm>

#include "common/cursorstack.h"

namespace {
// Out of range on either side wraps to the other end.
int Wrap(int v, int n) {
  if (v < 0) return n - 1;
  if (v >= n) return 0;
  return v;
}
}  // namespace

void cCursorStack::MoveGrid(int nInput, int nOriginX, int nOriginY, int nPitchX, int nPitchY, int nColumns,
                            int nRows) {
  if (nColumns < 0 || nRows < 0 || !m_pTop) return;
  int& col = m_pTop->nValue[0];
  int& row = m_pTop->nValue[1];
  if (nInput & 1)
    --col;
  else if (nInput & 2)
    ++col;
  if (nInput & 4)
    --row;
  else if (nInput & 8)
    ++row;
  row = Wrap(row, nRows);
  col = Wrap(col, nColumns);
  m_pTop->nValue[2] = nOriginX + nPitchX * col;
  m_pTop->nValue[3] = nOriginY + nPitchY * row;
}

void cCursorStack::MoveList(int nInput, int bRowAxis, int* lpFirst, int nOrigin, int nPitch, int nOther,
                            int nVisible, int nTotal, int bPaging) {
  if (!m_pTop || !lpFirst) return;
  int& index = m_pTop->nValue[bRowAxis ? 1 : 0];
  int& first = *lpFirst;
  if (nInput & 4) {
    // Tested before index moves: from the first visible row the window scrolls along.
    if (index - first < 1) --first;
    --index;
  } else if (nInput & 8) {
    if (index - first >= nVisible - 1) ++first;
    ++index;
  }
  if (bPaging) {
    if (nInput & 2) {
      if (first == nTotal - nVisible) {
        index = nTotal - 1;
      } else {
        // One row of overlap: with 5 visible of 12, first 6 and index 8 become 10 and 12, clamped
        // below to 7 and 11.
        first += nVisible - 1;
        index += nVisible - 1;
      }
    } else if (nInput & 1) {
      if (first != 0) {
        first -= nVisible - 1;
        index -= nVisible - 1;
      } else {
        index = 0;
      }
    }
  }
  index = std::max(0, std::min(index, nTotal - 1));
  // The inner max pins first to 0 when the list is shorter than the window.
  first = std::max(0, std::min(first, std::max(nTotal - nVisible, 0)));
  int along = nOrigin + nPitch * (index - first);
  m_pTop->nValue[2] = bRowAxis ? nOther : along;
  m_pTop->nValue[3] = bRowAxis ? along : nOther;
}
