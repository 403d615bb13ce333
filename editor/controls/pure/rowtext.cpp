/*
 * Builds numbered rows with one width for the whole list: 13 elements with one hidden give two
 * digits.
 */
#include "editor/controls/pure/rowtext.h"

#include "common/numberformat.h"

int RowNumberWidth(int nElements, int nFirst) { return CountDigits(nElements - nFirst); }

const char* NumberRowText(cString* lpRow, int nNumber, int nWidth, const cString& text) {
  cString number;
  FormatNumber(&number, nNumber, nWidth, 1, 0);
  return lpRow->Format("%s %s", number.GetStr(), text.GetStr());
}
