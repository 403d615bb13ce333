/*
 * Caches pointers to the last two entries of a vector whose growth can move them, so each size
 * change is followed by UpdatePointers.
 */
#include "common/cursorstack.h"

void cCursorStack::UpdatePointers() {
  int n = m_vEntries.Size();
  m_pTop = n > 0 ? &m_vEntries[n - 1] : nullptr;
  m_pBelow = n > 1 ? &m_vEntries[n - 2] : nullptr;
}

void cCursorStack::Reset() {
  m_vEntries.resize(1);
  m_vEntries[0] = CURSORENTRY{};
  UpdatePointers();
}

void cCursorStack::Push(int nMode) {
  m_vEntries.push_back(CURSORENTRY{});
  UpdatePointers();
  if (nMode == 1 && m_pBelow) *m_pTop = *m_pBelow;
}

void cCursorStack::Pop(int nMode) {
  if (m_vEntries.Size() < 2) return;
  // Copied before the pop, since mode 2 writes it over the new top.
  CURSORENTRY removed = m_vEntries.back();
  m_vEntries.pop_back();
  UpdatePointers();
  if (nMode == 0)
    *m_pTop = CURSORENTRY{};
  else if (nMode == 2)
    *m_pTop = removed;
}
