#include "editor/app/entryeditor.h"

#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "model/placeable_palette.h"

DATAWNDCREATOR* DataWindowCreators() {
  static DATAWNDCREATOR creators[PALETTE_ITEM + 1] = {};
  return creators;
}

int OpenDataWindow(int nKind, DLG_CLASS& owner, cWindowList* lpList, cPropertySheet** lplpHeld) {
  if (nKind < PALETTE_BLOCK || nKind > PALETTE_ITEM) return 0;
  DATAWNDCREATOR make = DataWindowCreators()[nKind];
  if (!make) return 0;
  if (lpList) lpList->EnableAll(0);
  // A window still held goes without its close, which gives back what its opening took.
  const bool bOldHeld = *lplpHeld != nullptr;
  ReleaseWindow(*lplpHeld);
  if (bOldHeld && lpList) lpList->EnableAll(1);
  *lplpHeld = make(owner, lpList, lplpHeld);
  // Nothing would enable the windows again without a data window to close.
  if (!*lplpHeld && lpList) lpList->EnableAll(1);
  return *lplpHeld != nullptr;
}
