// Positions of a drop-down list and the values they stand for: an offset added to the
// position, or an entry of a conversion table.
#pragma once

#include "common/checked.h"

// The position of a value; -1 when the table has no such entry.
template <class T, class U>
int ComboDataToPos(T value, int nOffset, const cCheckedVector<U>* lpTable) {
  if (!lpTable) return static_cast<int>(value) - nOffset;
  for (int i = 0; i < lpTable->Size(); ++i)
    if (static_cast<T>((*lpTable)[static_cast<size_t>(i)]) == value) return i;
  return -1;
}

// The value of a position; *lpFailed = 1 and all bits set for a position the table does
// not have.
template <class T, class U>
T ComboPosToData(int nPos, int nOffset, const cCheckedVector<U>* lpTable, int* lpFailed) {
  *lpFailed = 0;
  if (!lpTable || nPos == -1) return static_cast<T>(nOffset + nPos);
  if (nPos < 0 || nPos >= lpTable->Size()) {
    *lpFailed = 1;
    return static_cast<T>(~static_cast<U>(0));
  }
  return static_cast<T>((*lpTable)[static_cast<size_t>(nPos)]);
}
