// Rows of a record list: how many there are, which one is the end row, and how a
// numbered row reads.
#pragma once

#include "common/cstring.h"

// Rows shown for a vector: its elements after the hidden leading ones, and the end row.
inline int ListRowCount(int nElements, int nFirst, int bEndRow) { return nElements - nFirst + (bEndRow ? 1 : 0); }
inline int IsListEndRow(int nRow, int nElements, int nFirst, int bEndRow) {
  return bEndRow && nRow + nFirst == nElements;
}
// Digits of the row numbers: those of the shown element count.
int RowNumberWidth(int nElements, int nFirst);
// "%s %s" with the zero-padded row number and the row's own text.
const char* NumberRowText(cString* lpRow, int nNumber, int nWidth, const cString& text);
