/*
 * Holds one shared set of pointers to templates, inherit sources and inherit flags, and uses it to
 * fill entry 1 of a palette that was too short. The plain fill copies the template of the entry's
 * kind, and the stage fill then links the copy as well. Only pointers are kept, so what they point
 * to must outlive its registration.
 */
#include "model/palette_defaults.h"

#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_inherit.h"
#include "model/placeable_item.h"

namespace {
NEWPALETTEDATA g_data;

template <class T>
void Fill(T& entry, const T* lpTemplate) {
  if (lpTemplate) entry = *lpTemplate;
}

// Links entry 1 to entry 1 of the palette new stage data inherits from.
template <class T>
void Link(T& entry, const int* lpSrc, const cCheckedVector<char>* lpFlags) {
  // Without a source or flags the entry keeps whatever link the template gave it.
  if (!lpSrc || !lpFlags) return;
  SetInherit<T>(&entry, T::KIND, *lpSrc, 1, *lpFlags);
}
}  // namespace

NEWPALETTEDATA SetNewPaletteData(const NEWPALETTEDATA& data) {
  NEWPALETTEDATA old = g_data;
  g_data = data;
  return old;
}

const NEWPALETTEDATA& GetNewPaletteData() { return g_data; }

void FillPaletteDefault(cEdBlock& entry) { Fill(entry, g_data.lpDefBlock); }
void FillPaletteDefault(cEdChara& entry) { Fill(entry, g_data.lpDefChara); }
void FillPaletteDefault(cEdItem& entry) { Fill(entry, g_data.lpDefItem); }

void FillStagePaletteDefault(cEdBlock& entry) {
  Fill(entry, g_data.lpDefBlock);
  Link(entry, g_data.lpSrcNewBlock, g_data.lpNewBlockFlags);
}
void FillStagePaletteDefault(cEdChara& entry) {
  Fill(entry, g_data.lpDefChara);
  Link(entry, g_data.lpSrcNewChara, g_data.lpNewCharaFlags);
}
void FillStagePaletteDefault(cEdItem& entry) {
  Fill(entry, g_data.lpDefItem);
  Link(entry, g_data.lpSrcNewItem, g_data.lpNewItemFlags);
}
