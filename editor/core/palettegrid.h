// What the palette windows decide without a window: the grid of eight entries a
// row, how a picked entry becomes the pen, and a change of a palette's length.
#pragma once

#include <type_traits>

#include "editor/core/editstate.h"
#include "model/palette_common.h"
#include "model/placeable_inherit.h"
#include "model/prjoption.h"
#include "model/stage_document.h"

enum { PALETTE_CELL = 32, PALETTE_COLUMNS = 8, PALETTE_MAX_ROWS = 30 };

// Rows of eight that nCount entries fill.
int PaletteRows(int nCount);
// The client height that shows every row and the bars (nBars high together), cut at
// nWorkHeight, the height of the work area of the window's monitor.
int PaletteMaxClientHeight(int nCount, int nBars, int nWorkHeight);
// The top row after the client grew to nClientH: the last row stays at the bottom
// and the top never goes below 0. Both heights include the bars.
int PaletteTopAfterResize(int nTop, int nClientH, int nMaxClientH);
// The entry under a point of the canvas.
int PaletteIndexAt(int x, int y, int nTop);
// The cell of entry nIndex on the canvas (its top-left corner).
void PaletteCellOf(int nIndex, int nTop, int* lpX, int* lpY);

template <class T>
cCheckedVector<T>& PenOf(EditState& es) {
  if constexpr (std::is_same_v<T, cEdBlock>)
    return es.vPenBlocks;
  else if constexpr (std::is_same_v<T, cEdChara>)
    return es.vPenCharas;
  else
    return es.vPenItems;
}

// The picked entry of es as the pen of T's kind, taken from entries (the palette
// nPalette): linked to it as the project's defaults for placing an entry of that
// palette say, the pen one cell. A pick past the end falls back to entry 0, unlinked
// anew; no pick (-1) changes nothing. Palettes are PALETTE_COMMON or PALETTE_STAGE.
template <class T>
void ApplyPalettePick(EditState& es, cEdPrjOption& opt, int nPalette, cCheckedVector<T>& entries) {
  if (es.nPickedIndex == -1 || entries.empty()) return;
  cCheckedVector<T>& pen = PenOf<T>(es);
  pen.Reset(1);
  if (es.nPickedIndex < 0 || es.nPickedIndex >= entries.Size()) {
    es.nPickedIndex = 0;
    pen.At(0) = entries.At(0);
  } else {
    pen.At(0) = entries.At(es.nPickedIndex);
    const int situation = es.nPickedSource == PALETTE_COMMON ? INHERIT_COMMON : INHERIT_STAGE;
    SetInherit(&pen.At(0), T::KIND, opt.Source(situation, T::KIND), static_cast<int16_t>(es.nPickedIndex),
               opt.Flags(situation, T::KIND));
  }
  es.nPenWidth = es.nPenHeight = 1;
}

// After a data window closed on entry nIndex of palette nPalette: the pen of T's kind is
// a copy of that entry linked to it, with the project's flags for placing an entry of
// that palette; the pen one cell, the entry picked (in the layer's pen memory while
// another layer is current). 0, nothing changed, for an index outside the palette.
template <class T>
int LinkPenToEntry(EditState& es, cEdPrjOption& opt, int nPalette, cCheckedVector<T>& entries, int nIndex) {
  if (nIndex < 0 || nIndex >= entries.Size()) return 0;
  cCheckedVector<T>& pen = PenOf<T>(es);
  pen.Reset(1);
  pen.At(0) = entries.At(nIndex);
  const int common = nPalette == PALETTE_COMMON;
  SetInherit(&pen.At(0), T::KIND, common ? LINK_COMMON : LINK_STAGE, static_cast<int16_t>(nIndex),
             opt.Flags(common ? INHERIT_COMMON : INHERIT_STAGE, T::KIND));
  // The pick of another layer than the current one waits in its pen memory.
  const int layer = T::KIND;
  if (es.nLayer == layer) {
    es.nPickedSource = nPalette;
    es.nPickedIndex = nIndex;
    es.nPenWidth = es.nPenHeight = 1;
  } else if (layer >= 0 && layer < LAYER_COUNT) {
    es.PenMemory[layer] = PENMEMORY{nIndex, 1, 1};
  }
  return 1;
}

template <class T>
const T& PaletteTemplateOf(const cEdPrjOption& opt) {
  if constexpr (std::is_same_v<T, cEdBlock>)
    return opt.m_DefBlock;
  else if constexpr (std::is_same_v<T, cEdChara>)
    return opt.m_DefChara;
  else
    return opt.m_DefItem;
}

// Re-applies the links that point into palette nPalette of T's kind.
template <class T>
void RefreshPaletteLinks(cEdStage& stage, int nPalette) {
  const bool common = nPalette == PALETTE_COMMON;
  if constexpr (std::is_same_v<T, cEdBlock>)
    common ? stage.RefreshCommonBlockLinks() : stage.RefreshStageBlockLinks();
  else if constexpr (std::is_same_v<T, cEdChara>)
    common ? stage.RefreshCommonCharaLinks() : stage.RefreshStageCharaLinks();
  else
    common ? stage.RefreshCommonItemLinks() : stage.RefreshStageItemLinks();
}

// The palette v (nPalette) made nShown + 1 entries long: new entries are the project's
// template of the kind, and in the stage palette each is linked to the entry of its
// own number as new stage data is; the links into the palette are applied anew, the
// palette marked modified, the clipboard emptied and every record fixed up.
template <class T>
void ChangePaletteCount(EditState& es, cEdStage& stage, cEdCommonPalette& common, cEdPrjOption& opt, int nPalette,
                        cCheckedVector<T>& v, int nShown) {
  const int old = v.Size(), size = nShown + 1;
  v.resize(static_cast<size_t>(size));
  for (int i = old; i < size; ++i) v[i] = PaletteTemplateOf<T>(opt);
  if (nPalette == PALETTE_STAGE)
    for (int i = old; i < size; ++i)
      SetInherit(&v[i], T::KIND, opt.Source(INHERIT_NEW, T::KIND), static_cast<int16_t>(i),
                 opt.Flags(INHERIT_NEW, T::KIND));
  RefreshPaletteLinks<T>(stage, nPalette);
  if (nPalette == PALETTE_COMMON)
    es.bCommonPaletteModified = 1;
  else
    es.bStageModified = 1;
  es.ClearClipboard();
  stage.AdjustAll(1);
  common.AdjustAll(1);
}
