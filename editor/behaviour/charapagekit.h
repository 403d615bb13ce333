// What the chara window's pages "2" and "3" share: their inherit boxes, which the page
// drives itself (a click writes the flag at once), and the enable lists of their rules.
#pragma once

#include "common/win/dialog.h"
#include "editor/behaviour/datawnd.h"
#include "editor/core/charapagerules.h"
#include "model/placeable_chara.h"

// A page whose controls are bound to the working copy itself: a new record needs no
// new binding.
template <class TPage>
class cCharaWorkPage : public cDataPage<TPage, cEdChara> {
 public:
  using cDataPage<TPage, cEdChara>::cDataPage;

  void SetData(const cEdChara* lpRec) override {
    if (lpRec && lpRec != &this->m_Work) this->m_Work = *lpRec;
  }
};

// The box's row, or null for another control.
const CHARAINHERITROW* FindCharaInheritRow(const CHARAINHERITROW* lpRows, int nRows, int nId);
// Every box shows its flag of the record.
void ShowCharaInheritBoxes(DLG_CLASS& page, const CHARAINHERITROW* lpRows, int nRows, const cEdChara& rec);
// The flag under a box just clicked follows the box; 1 when the box is now set.
int TakeCharaInheritBox(DLG_CLASS& page, const CHARAINHERITROW& row, cEdChara& rec);
// What the rules read of the record beyond the page's own controls.
CHARAPAGEBASE CharaPageBase(const cEdChara& rec);
// Bound controls through their groups (an edit takes its spin along), the others by window.
void ApplyCharaEnables(DLG_CLASS& page, const CTRLENABLES& list);
