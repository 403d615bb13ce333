// Inheritance from palette entries, and the row operations on palette vectors.
// Every placeable record type T offers: T::KIND (PALETTE_*), T::GROUPS (its
// number of property groups), the link members of cPlaceable, TakeGroup (group,
// entry) and ApplyInherit.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "common/report.h"
#include "model/placeable_palette.h"

// Report line for a link whose index lies outside its palette.
void ReportDroppedLink(int nKind, const char* lpName, int nSource, int nIndex, int nSize);
// A default flag list whose length does not match the record's.
void ReportInheritDefaultsMismatch();

// The entry a record links to, or null: no link (index 0 or source 0), a source
// without a palette, or an index outside the palette; the last loses its source
// (the index stays, for the fix-up pass to clear).
template <class T>
const T* ResolveInheritLink(T& rec) {
  int src = rec.m_cInheritSrc;
  if (rec.m_sInheritIdx == 0 || src == LINK_NONE) return nullptr;
  if (src != LINK_COMMON && src != LINK_STAGE) return nullptr;
  if (!LinkInRange(T::KIND, src, rec.m_sInheritIdx)) {
    ReportDroppedLink(T::KIND, rec.m_strName.GetStr(), src, rec.m_sInheritIdx, PaletteSize(T::KIND, src));
    rec.m_cInheritSrc = LINK_NONE;
    return nullptr;
  }
  return &PaletteOf<T>(src)->At(rec.m_sInheritIdx);
}

// Copies every flagged group from the linked entry, in group order; flags past
// the last group are ignored.
template <class T>
void ApplyInheritGroups(T& rec) {
  const T* entry = ResolveInheritLink(rec);
  if (!entry || entry == &rec) return;
  int n = rec.m_bbInherit.Size() < T::GROUPS ? rec.m_bbInherit.Size() : static_cast<int>(T::GROUPS);
  for (int i = 0; i < n; ++i)
    if (rec.m_bbInherit[i]) rec.TakeGroup(i, *entry);
}

// Links lpData to entry nIndex of palette nSource (sizes checked in the palette
// of kind nKind) with the given flags, and applies the inheritance. A link
// outside its palette leaves no link and every flag cleared.
template <class T>
void SetInherit(T* lpData, int nKind, int nSource, int16_t nIndex, cCheckedVector<char> DefInheritCheck) {
  bool out = (nSource == LINK_COMMON || nSource == LINK_STAGE) && !LinkInRange(nKind, nSource, nIndex);
  if (out) {
    lpData->m_cInheritSrc = LINK_NONE;
    lpData->m_sInheritIdx = 0;
    lpData->m_bbInherit.SetAll(0);
  } else {
    lpData->m_cInheritSrc = static_cast<int8_t>(nSource);
    lpData->m_sInheritIdx = nIndex;
    if (lpData->m_bbInherit.Size() != DefInheritCheck.Size())
      ReportInheritDefaultsMismatch();
    lpData->m_bbInherit = DefInheritCheck;
  }
  lpData->ApplyInherit();
}

// After an edit of palette nSource: a placed record (graphic not 0) that links to it
// takes its groups again; an empty one is left as it is.
template <class T>
void ReapplyIfLinkedTo(T& rec, int nSource) {
  if (rec.m_sGraphic != 0 && rec.m_cInheritSrc == nSource) rec.ApplyInherit();
}
template <class T, int W>
void ApplyInheritLinkedTo(cCheckedVector<T, W>& v, int nSource) {
  for (auto& rec : v) ReapplyIfLinkedTo(rec, nSource);
}

// Modes of the data-move dialog.
enum { ROWS_MOVE = 0, ROWS_COPY_INSERT = 1, ROWS_DELETE = 2 };

// Rows s to e of v: moved before row d, copied and inserted before row d, or
// deleted. Links into the palette are not renumbered; the caller re-applies the
// inheritance of its dependants. A move whose destination lies inside the
// moved run (d from s to e + 1) changes nothing.
template <class T, int W>
void MovePaletteRows(cCheckedVector<T, W>& v, int s, int e, int d, int m) {
  int n = e - s + 1;
  if (n <= 0) return;
  if (m == ROWS_DELETE) {
    v.Erase(s, n);
    return;
  }
  if (m != ROWS_MOVE && m != ROWS_COPY_INSERT) return;
  if (m == ROWS_MOVE && d >= s && d <= e + 1) return;
  cCheckedVector<T, W> rows(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) rows[j] = v.At(s + j);
  int at = d;
  if (m == ROWS_MOVE) {
    v.Erase(s, n);
    if (d >= s) at = d - n;
  }
  for (int j = 0; j < n; ++j) v.Insert(at + j, rows[j]);
}
