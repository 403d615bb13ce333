// A combo that picks a palette entry by number: its rows built from the palette's names.
#pragma once

#include "common/win/ctrlgroup.h"
#include "editor/controls/combo.h"
#include "editor/controls/pure/namelist.h"

// The palette-shape name list of src into *lpList, handed to the combo found by id; a
// missing id is reported by FindCtrl and nothing more happens. The list must outlive the
// combo's use of it.
template <class TValue, class TSrc, int W>
void SetComboNames(cCtrlGroupVector<cComboCtrl<TValue>>& groups, WORD wId, cNameList* lpList,
                   const cCheckedVector<TSrc, W>& src) {
  MakeNameList(lpList, src);
  if (cCtrlGroup<cComboCtrl<TValue>>* g = FindCtrl(groups, wId)) g->m_Ctrl.SetItemList(lpList);
}
