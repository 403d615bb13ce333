// What a palette is given when it has too few entries: the project's template
// of each kind and, for a stage palette, the link to the common palette that
// new stage-palette data gets. The project options register their members
// here; with nothing registered, entry 1 is a default record without a link.
#pragma once

#include "common/checked.h"
#include "model/record.h"
#include "model/stage_layer.h"

class cEdBlock;
class cEdChara;
class cEdItem;

struct NEWPALETTEDATA {
  const cEdBlock* lpDefBlock = nullptr;  // the project's templates
  const cEdChara* lpDefChara = nullptr;
  const cEdItem* lpDefItem = nullptr;
  // Inherit source and flags for data newly created in a stage palette.
  const int* lpSrcNewBlock = nullptr;
  const int* lpSrcNewChara = nullptr;
  const int* lpSrcNewItem = nullptr;
  const cCheckedVector<char>* lpNewBlockFlags = nullptr;
  const cCheckedVector<char>* lpNewCharaFlags = nullptr;
  const cCheckedVector<char>* lpNewItemFlags = nullptr;
};

// Returns the set it replaces.
NEWPALETTEDATA SetNewPaletteData(const NEWPALETTEDATA& data);
const NEWPALETTEDATA& GetNewPaletteData();

// Entry 1 of a palette that had fewer than two entries: the template of its kind.
void FillPaletteDefault(cEdBlock& entry);
void FillPaletteDefault(cEdChara& entry);
void FillPaletteDefault(cEdItem& entry);
// The same, linked as new stage-palette data (entry 1 of the stage palette).
void FillStagePaletteDefault(cEdBlock& entry);
void FillStagePaletteDefault(cEdChara& entry);
void FillStagePaletteDefault(cEdItem& entry);

// Palettes keep at least two entries; entry 1 of a short one is filled as above.
template <class T, int W>
bool GrowPalette(cCheckedVector<T, W>& v, bool bStage) {
  if (v.Size() >= 2) return false;
  v.resize(2);
  if (bStage)
    FillStagePaletteDefault(v[1]);
  else
    FillPaletteDefault(v[1]);
  return true;
}

// A stored palette: entry 0 is the empty record whatever the file holds.
template <class T, int W>
int ReadPaletteEntries(FILE* fp, cCheckedVector<T, W>& v) {
  if (!ReadRecordVector(fp, v, true)) return 0;
  if (!v.empty()) v[0] = T();
  return 1;
}

// The fix-up passes of every entry or cell of a vector: Adjust, AdjustPaletteRef
// (the palette link), or both in turn for each record.
template <class T, int W>
void AdjustEach(cCheckedVector<T, W>& v) {
  for (auto& r : v) r.Adjust();
}
template <class T, int W>
void AdjustRefsEach(cCheckedVector<T, W>& v) {
  for (auto& r : v) r.AdjustPaletteRef();
}
template <class T, int W>
void FixUpEach(cCheckedVector<T, W>& v) {
  for (auto& r : v) {
    r.Adjust();
    r.AdjustPaletteRef();
  }
}
// A cell layer's chunks not built hold only empty cells, which no write stores: they are passed over.
template <class T>
void AdjustEach(cCellLayer<T>& v) {
  v.EachBuilt([](size_t, T& r) { r.Adjust(); });
}
template <class T>
void AdjustRefsEach(cCellLayer<T>& v) {
  v.EachBuilt([](size_t, T& r) { r.AdjustPaletteRef(); });
}
// With bPlacedAdjusted, the placed cells were adjusted by their own read, and
// adjusting them again would change nothing (the palettes only grew since):
// only their palette links are checked. The empty cells of their chunks were
// not read, and are adjusted as always.
template <class T>
void FixUpEach(cCellLayer<T>& v, bool bPlacedAdjusted = false) {
  v.EachBuilt([bPlacedAdjusted](size_t, T& r) {
    if (!bPlacedAdjusted || r.m_sGraphic == 0) r.Adjust();
    r.AdjustPaletteRef();
  });
}
