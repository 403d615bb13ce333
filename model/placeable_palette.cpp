/*
 * Turns a source number into a registered palette and answers questions about its size, its range
 * and its entries. The lookups go through SetOf, which is the one place that chooses between the
 * common set, the program's stage set and the stage set of the current thread. The sets hold bare
 * pointers, so an owner must keep its vectors alive while they are registered.
 */
#include "model/placeable_palette.h"

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"

namespace {
PALETTEVECTORS g_common;
PALETTEVECTORS g_stage;
// The stage a read or a save on this thread works on, over the program's current one.
thread_local const PALETTEVECTORS* t_lpWorked = nullptr;

const PALETTEVECTORS* SetOf(int nSource) {
  if (nSource == LINK_COMMON) return &g_common;
  // The thread's set replaces the program's as a whole: a vector it leaves null counts as empty
  // and does not fall back to g_stage.
  if (nSource == LINK_STAGE) return t_lpWorked ? t_lpWorked : &g_stage;
  return nullptr;
}

template <class T>
int SizeOf(const cCheckedVector<T>* v) {
  return v ? v->Size() : 0;
}
}  // namespace

PALETTEVECTORS SetCommonPalette(const PALETTEVECTORS& pv) {
  PALETTEVECTORS old = g_common;
  g_common = pv;
  return old;
}

PALETTEVECTORS SetStagePalette(const PALETTEVECTORS& pv) {
  PALETTEVECTORS old = g_stage;
  g_stage = pv;
  return old;
}

// The pointer is kept, not the set behind it, so the set must outlive the work. Passing the
// returned pointer back afterwards restores the earlier state, which lets such work nest.
const PALETTEVECTORS* WorkOnStagePalette(const PALETTEVECTORS* lpPv) {
  const PALETTEVECTORS* old = t_lpWorked;
  t_lpWorked = lpPv;
  return old;
}

cCheckedVector<cEdBlock>* BlockPalette(int nSource) {
  const PALETTEVECTORS* p = SetOf(nSource);
  return p ? p->lpBlocks : nullptr;
}

cCheckedVector<cEdChara>* CharaPalette(int nSource) {
  const PALETTEVECTORS* p = SetOf(nSource);
  return p ? p->lpCharas : nullptr;
}

cCheckedVector<cEdItem>* ItemPalette(int nSource) {
  const PALETTEVECTORS* p = SetOf(nSource);
  return p ? p->lpItems : nullptr;
}

int PaletteSize(int nKind, int nSource) {
  switch (nKind) {
    case PALETTE_BLOCK:
      return SizeOf(BlockPalette(nSource));
    case PALETTE_CHARA:
      return SizeOf(CharaPalette(nSource));
    case PALETTE_ITEM:
      return SizeOf(ItemPalette(nSource));
  }
  return 0;
}

bool LinkInRange(int nKind, int nSource, int nIndex) {
  if (nSource != LINK_COMMON && nSource != LINK_STAGE) return false;
  // An index of -1 turns into 4294967295 and fails like any other that is too large. With 5
  // entries 0 to 4 pass; an empty palette accepts none.
  return static_cast<unsigned>(nIndex) < static_cast<unsigned>(PaletteSize(nKind, nSource));
}

// Index 0 yields entry 0 here, unlike an inherit link, where 0 means no link.
cEdItem* GetPaletteItem(int nSource, int16_t nIndex) {
  if (!LinkInRange(PALETTE_ITEM, nSource, nIndex)) return nullptr;
  return &ItemPalette(nSource)->At(nIndex);
}

// A snapshot: the stage counts are those of the calling thread's palette and do not follow later
// edits.
PALETTECOUNTS CurrentPaletteCounts() {
  PALETTECOUNTS c;
  c.nBlock[PALETTE_COMMON] = PaletteSize(PALETTE_BLOCK, LINK_COMMON);
  c.nBlock[PALETTE_STAGE] = PaletteSize(PALETTE_BLOCK, LINK_STAGE);
  c.nChara[PALETTE_COMMON] = PaletteSize(PALETTE_CHARA, LINK_COMMON);
  c.nChara[PALETTE_STAGE] = PaletteSize(PALETTE_CHARA, LINK_STAGE);
  c.nItem[PALETTE_COMMON] = PaletteSize(PALETTE_ITEM, LINK_COMMON);
  c.nItem[PALETTE_STAGE] = PaletteSize(PALETTE_ITEM, LINK_STAGE);
  return c;
}
