// A stack of four-int entries: selection rectangles in the editor, menu cursors in the game.
#pragma once

#include "common/checked.h"

struct CURSORENTRY {
  int nValue[4];
};

class cCursorStack {
 public:
  cCursorStack() { Reset(); }

  void Reset();
  // Appends a zeroed entry; mode 1 copies the entry below into it.
  void Push(int nMode);
  // Removes the top (only with two or more entries): mode 0 zeroes the new top,
  // mode 2 gives it the removed top's values, other modes keep it.
  void Pop(int nMode);

  CURSORENTRY* Top() const { return m_pTop; }
  CURSORENTRY* Below() const { return m_pBelow; }
  int Count() const { return m_vEntries.Size(); }
  CURSORENTRY& At(int nIndex) { return m_vEntries.At(nIndex); }

  // Menu cursors of the game (common/cursormove.cpp), on the top entry (column, row, x, y).
  // Input bits: 1 left, 2 right, 4 up, 8 down.
  void MoveGrid(int nInput, int nOriginX, int nOriginY, int nPitchX, int nPitchY, int nColumns, int nRows);
  void MoveList(int nInput, int bRowAxis, int* lpFirst, int nOrigin, int nPitch, int nOther, int nVisible,
                int nTotal, int bPaging);

 private:
  void UpdatePointers();

  CURSORENTRY* m_pTop = nullptr;
  CURSORENTRY* m_pBelow = nullptr;
  cCheckedVector<CURSORENTRY> m_vEntries;
};
