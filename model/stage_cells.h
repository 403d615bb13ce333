// The stored cell layers of a stage: an int32 count, then per cell an int32
// cell index and the cell's record. The editor's grid puts each cell where
// its index says; the game keeps the cells as a list in file order, ignores
// the index and stores 0 for it.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "model/record.h"

// Index, field and string counts, x and y, flag and condition counts: the
// least a stored cell takes, so that a count is checked before anything is read.
enum { MIN_CELL_BYTES = 4 + 4 + 4 + 4 + 4 + 4 };

// Where the cells of a grid go: the cell its index names, which must lie
// inside the stage.
template <class Layer>
struct cGridCells {
  Layer& layer;
  int nPitch;
  int nWidth;

  void Begin(int32_t) {}
  typename Layer::value_type* Slot(int32_t i, int32_t nIndex, const char* lpKind) {
    int x = nIndex & (nPitch - 1);
    if (nIndex < 0 || nIndex >= layer.Size() || x >= nWidth) {
      ReportDataError("%s cell %d has index %d outside the stage", lpKind, i, nIndex);
      return nullptr;
    }
    return &layer[nIndex];  // an empty record, fresh from the resize; its chunk is built now
  }
};

// Where the cells of a list go: fresh records in file order.
template <class T, int W>
struct cListCells {
  cCheckedVector<T, W>& layer;

  void Begin(int32_t n) { layer.Reset(n); }
  T* Slot(int32_t i, int32_t, const char*) { return &layer[i]; }
};

// Reads one layer of a nWidth x nHeight stage into holder; a count beyond the
// stage or a cell whose own position lies outside it refuses the file.
template <class Holder>
int ReadCellLayer(FILE* fp, Holder& holder, int nWidth, int nHeight, const char* lpKind) {
  int32_t n = 0;
  char what[32];
  FormatBounded(what, sizeof what, "%s cell", lpKind);
  if (!ReadCount(fp, MIN_CELL_BYTES, what, &n)) return 0;
  if (static_cast<long long>(n) > static_cast<long long>(nWidth) * nHeight) {
    ReportDataError("%s cell count %d does not fit a %d x %d stage", lpKind, n, nWidth, nHeight);
    return 0;
  }
  holder.Begin(n);
  for (int32_t i = 0; i < n; ++i) {
    int32_t index = 0;
    if (!ReadInt32(fp, &index)) {
      ReportDataError("file ends before %s cell %d", lpKind, i);
      return 0;
    }
    auto* cell = holder.Slot(i, index, lpKind);
    if (!cell || !cell->Read(fp)) return 0;
    if (cell->m_sX < 0 || cell->m_sX >= nWidth || cell->m_sY < 0 || cell->m_sY >= nHeight) {
      ReportDataError("%s cell %d at (%d, %d) lies outside the %d x %d stage", lpKind, i, cell->m_sX, cell->m_sY,
                      nWidth, nHeight);
      return 0;
    }
  }
  return 1;
}

// Writes nCount cells: each(emit) calls emit(index, record) for every cell to
// store, in order.
template <class Each>
int WriteCellLayer(FILE* fp, int32_t nCount, Each each) {
  if (!WriteInt32(fp, nCount)) return 0;
  int ok = 1;
  each([fp, &ok](int32_t nIndex, cFieldRecord& cell) {
    if (ok) ok = WriteInt32(fp, nIndex) && cell.Write(fp);
  });
  return ok;
}
