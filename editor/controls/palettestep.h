// The step buttons of a palette-entry editor: store the entry being edited, move to the
// previous or next entry with wrap-around (entry 0 is never edited) and load that one.
// The page shows the new entry's "No." itself, as it does whenever it is entered.
#pragma once

#include "common/win/dialog.h"
#include "editor/controls/pure/namelist.h"

// TPage: a DLG_CLASS with Palette() (the palette edited), Working() (its working copy of
// the current entry) and Load(T*) (the working copy from that entry, its groups bound
// again). Returns the new index.
template <class T, class TPage>
int StepPaletteEntry(T** lplpCurrent, int* lpIndex, int nStep, TPage* lpPage) {
  lpPage->ControlsToData();
  cCheckedVector<T>& palette = lpPage->Palette();
  palette.At(*lpIndex) = lpPage->Working();
  StepWrap(lpIndex, nStep, 1, palette.Size() - 1);
  *lplpCurrent = &palette.At(*lpIndex);
  lpPage->Load(*lplpCurrent);
  lpPage->DataToControls();
  if (lpPage->GetHwnd()) InvalidateRect(lpPage->GetHwnd(), nullptr, FALSE);
  return *lpIndex;
}
