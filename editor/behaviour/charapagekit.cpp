/*
 * Ties inherit check boxes to a record's flag vector through rows that pair a control id with a
 * flag index. One function turns an id into its row, and two others carry the state from record to
 * boxes and from a box to the record. Enable lists are applied separately.
 */
#include "editor/behaviour/charapagekit.h"

const CHARAINHERITROW* FindCharaInheritRow(const CHARAINHERITROW* lpRows, int nRows, int nId) {
  for (int i = 0; i < nRows; ++i)
    if (lpRows[i].nCheck == nId) return &lpRows[i];
  return nullptr;
}

void ShowCharaInheritBoxes(DLG_CLASS& page, const CHARAINHERITROW* lpRows, int nRows, const cEdChara& rec) {
  if (!page.GetHwnd()) return;
  for (int i = 0; i < nRows; ++i) {
    const int f = lpRows[i].nFlag;
    const int on = f < rec.m_bbInherit.Size() && rec.m_bbInherit[f] != 0;
    CheckDlgButton(page.GetHwnd(), lpRows[i].nCheck, on ? BST_CHECKED : BST_UNCHECKED);
  }
}

int TakeCharaInheritBox(DLG_CLASS& page, const CHARAINHERITROW& row, cEdChara& rec) {
  const int on = IsDlgButtonChecked(page.GetHwnd(), row.nCheck) == BST_CHECKED;
  // A record read from an old file may hold fewer flags than the groups.
  if (row.nFlag >= rec.m_bbInherit.Size()) {
    // A flag past the end already shows as clear, so the vector grows only for a set box.
    if (!on) return 0;
    rec.m_bbInherit.resize(static_cast<size_t>(cEdChara::GROUPS), 0);
  }
  rec.m_bbInherit[row.nFlag] = static_cast<char>(on);
  return on;
}

CHARAPAGEBASE CharaPageBase(const cEdChara& rec) {
  // The flag pointer goes stale when TakeCharaInheritBox resizes the vector.
  return {rec.m_cControl, rec.m_cInheritSrc, rec.m_bbInherit.data(), rec.m_bbInherit.Size()};
}

void ApplyCharaEnables(DLG_CLASS& page, const CTRLENABLES& list) {
  for (const CTRLENABLE& e : list) {
    if (CTRL_CLASS* ctrl = page.FindCtrl(static_cast<WORD>(e.nId)))
      ctrl->Enable(e.bEnable);
    else if (HWND h = GetDlgItem(page.GetHwnd(), e.nId))
      EnableWindow(h, e.bEnable ? TRUE : FALSE);
  }
}
