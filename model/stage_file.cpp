// The stage file: settings, ranking flags and vanish areas, the stage palette,
// the placed cells of the three layers, backgrounds, variable names and, from
// version 173 on, the end marker.
#include <utility>
#include <vector>

#include "model/palette_defaults.h"
#include "model/stage_document.h"
#include "model/stage_cells.h"
#include "model/stage_files.h"

namespace {
// The reads of the write passes look at each cell read-only, so that the chunks
// of empty cells are not built: only placed cells are handed out for writing.

// Placed cells of a layer in row order, after their inheritance.
template <class T>
int CountPlaced(const cCellLayer<T>& layer, const cEdStage& st) {
  int n = 0;
  for (int y = 0; y < st.m_nHeight; ++y)
    for (int x = 0; x < st.m_nWidth; ++x) n += layer.At(st.CellIndex(x, y)).m_sGraphic != 0 ? 1 : 0;
  return n;
}

template <class T>
void ApplyInheritPlaced(cCellLayer<T>& layer, const cEdStage& st) {
  for (int y = 0; y < st.m_nHeight; ++y)
    for (int x = 0; x < st.m_nWidth; ++x) {
      int i = st.CellIndex(x, y);
      if (std::as_const(layer).At(i).m_sGraphic != 0) layer.At(i).ApplyInherit();
    }
}

// Writes the count and every placed cell in row order; fill sets per-cell fields first.
template <class T, class Fill>
int WriteLayer(FILE* fp, cCellLayer<T>& layer, const cEdStage& st, Fill fill) {
  return WriteCellLayer(fp, CountPlaced(layer, st), [&](auto emit) {
    for (int y = 0; y < st.m_nHeight; ++y)
      for (int x = 0; x < st.m_nWidth; ++x) {
        int i = st.CellIndex(x, y);
        if (std::as_const(layer).At(i).m_sGraphic == 0) continue;
        T& cell = layer.At(i);
        cell.m_sX = static_cast<int16_t>(x);
        cell.m_sY = static_cast<int16_t>(y);
        fill(cell, i);
        emit(i, cell);
      }
  });
}

// Reads a layer into the cells of the grid.
template <class T>
int ReadLayer(FILE* fp, cCellLayer<T>& layer, const cEdStage& st, const char* lpKind) {
  cGridCells<cCellLayer<T>> grid{layer, st.m_nPitch, st.m_nWidth};
  return ReadCellLayer(fp, grid, st.m_nWidth, st.m_nHeight, lpKind);
}
}  // namespace

int cEdStage::Write(FILE* fp) {
  Adjust();
  cStagePaletteScope scope(*this);
  if (!WriteHead(fp)) return 0;
  if (!WriteRecordVector(fp, m_vPalBlocks) || !WriteRecordVector(fp, m_vPalCharas) ||
      !WriteRecordVector(fp, m_vPalItems))
    return 0;
  if (!WriteLayers(fp) || !WriteTail(fp)) return 0;
  if (nWriteVersion >= STAGE_MARKER_SINCE && !WriteInt32(fp, STAGE_END_MARKER)) return 0;
  return 1;
}

int cEdStage::WriteLayers(FILE* fp) {
  // Every layer takes its inheritance first, so that the item numbering the
  // charas refer to is that of the item layer as written.
  ApplyInheritPlaced(m_vBlocks, *this);
  ApplyInheritPlaced(m_vCharas, *this);
  ApplyInheritPlaced(m_vItems, *this);
  // Running number of each placed item in cell order, -1 where none is placed.
  std::vector<int32_t> itemNo(static_cast<size_t>(m_vItems.Size()), -1);
  int32_t next = 0;
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      int i = CellIndex(x, y);
      if (std::as_const(m_vItems).At(i).m_sGraphic != 0) itemNo[static_cast<size_t>(i)] = next++;
    }
  auto none = [](cPlaceable&, int) {};
  auto held = [&itemNo](cEdChara& c, int i) {
    c.m_nHeldItem = (c.m_cControl == 1 && c.m_cHoldItem) ? itemNo[static_cast<size_t>(i)] : -1;
  };
  return WriteLayer(fp, m_vBlocks, *this, none) && WriteLayer(fp, m_vCharas, *this, held) &&
         WriteLayer(fp, m_vItems, *this, none);
}

int ReadStageHead(FILE* fp, cEdStageSettings& st, const PALETTEVECTORS& pv) {
  return st.ReadHead(fp) && CheckStoredStageSize(st.m_nWidth, st.m_nHeight) && ReadPaletteEntries(fp, *pv.lpBlocks) &&
         ReadPaletteEntries(fp, *pv.lpCharas) && ReadPaletteEntries(fp, *pv.lpItems);
}

int ReadStageEnd(FILE* fp, cEdStageSettings& st) {
  if (!st.ReadTail(fp)) return 0;
  if (DataReadVersion(fp) >= STAGE_MARKER_SINCE) {
    int32_t marker = 0;
    if (!ReadInt32(fp, &marker)) {
      ReportDataError("stage file ends before its end marker");
      return 0;
    }
  }
  st.UpgradeSettings(DataReadVersion(fp));
  return 1;
}

int cEdStage::Read(FILE* fp) {
  if (!ReadStageSections(fp, *this, PaletteVectors(), [this, fp] { return ReadLayers(fp); })) return 0;
  AdjustStage(true);
  return 1;
}

bool StageSizeFits(int nWidth, int nHeight) {
  return nWidth >= 1 && nHeight >= 1 && nWidth <= STAGE_MAX_SIDE && nHeight <= STAGE_MAX_SIDE;
}

int CheckStoredStageSize(int nWidth, int nHeight) {
  if (StageSizeFits(nWidth, nHeight)) return 1;
  ReportDataError("stage size %d x %d outside 1 to %d cells", nWidth, nHeight, STAGE_MAX_SIDE);
  return 0;
}

int cEdStage::ReadLayers(FILE* fp) {
  cStringShelfHold names;  // the old cells' names dropped, the new ones' made
  int w = m_nWidth, h = m_nHeight;
  // Emptied layers are resized without building a cell: only the stored cells are.
  m_vBlocks.Reset(0);
  m_vCharas.Reset(0);
  m_vItems.Reset(0);
  SetSize(w, h, 0, 0);
  return ReadLayer(fp, m_vBlocks, *this, "block") && ReadLayer(fp, m_vCharas, *this, "chara") &&
         ReadLayer(fp, m_vItems, *this, "item");
}
