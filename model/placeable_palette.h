// The palettes that inherit links and item links name: the common palette and
// the palette of the current stage. The documents that own the vectors register
// them here; a palette that is not registered counts as empty. Register them
// before reading records that link into them: a record applies its inheritance
// as it is read.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "model/behaviour_limits.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// Inherit and item link sources.
enum eLinkSource { LINK_NONE = 0, LINK_COMMON = 1, LINK_STAGE = 2 };
// Record kinds, as callers of SetInherit and the data-move dialog number them.
enum ePaletteKind { PALETTE_BLOCK = 0, PALETTE_CHARA = 1, PALETTE_ITEM = 2 };

struct PALETTEVECTORS {
  cCheckedVector<cEdBlock>* lpBlocks = nullptr;
  cCheckedVector<cEdChara>* lpCharas = nullptr;
  cCheckedVector<cEdItem>* lpItems = nullptr;
};

// The program's palettes, set by the documents that own them; each returns the set it
// replaces.
PALETTEVECTORS SetCommonPalette(const PALETTEVECTORS& pv);
PALETTEVECTORS SetStagePalette(const PALETTEVECTORS& pv);
// The stage palette for this thread alone (null: the program's again), as a stage is read
// or saved; returns the one it replaces. Another thread's read or save never sees it.
const PALETTEVECTORS* WorkOnStagePalette(const PALETTEVECTORS* lpPv);

// The vectors of source 1 (common) or 2 (stage); null for other sources or when not registered.
cCheckedVector<cEdBlock>* BlockPalette(int nSource);
cCheckedVector<cEdChara>* CharaPalette(int nSource);
cCheckedVector<cEdItem>* ItemPalette(int nSource);

template <class T>
cCheckedVector<T>* PaletteOf(int nSource);
template <>
inline cCheckedVector<cEdBlock>* PaletteOf<cEdBlock>(int nSource) { return BlockPalette(nSource); }
template <>
inline cCheckedVector<cEdChara>* PaletteOf<cEdChara>(int nSource) { return CharaPalette(nSource); }
template <>
inline cCheckedVector<cEdItem>* PaletteOf<cEdItem>(int nSource) { return ItemPalette(nSource); }

// Entries of the palette of that kind and source; 0 when there is none.
int PaletteSize(int nKind, int nSource);

// A palette link holds when the source is 1 or 2 and the index, sign-extended and
// taken as unsigned (a negative index is too large), lies inside that palette.
bool LinkInRange(int nKind, int nSource, int nIndex);

// The item palette entry an item link names, or null (other sources, bad index).
cEdItem* GetPaletteItem(int nSource, int16_t nIndex);

// Entry counts of the registered palettes, for the palette-reference checks of commands.
PALETTECOUNTS CurrentPaletteCounts();
