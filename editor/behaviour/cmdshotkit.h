// What the shot, sword, summon, flow and warp command dialogs read from their controls
// and how they apply a rule's check state; the palettes their name combos list.
#pragma once

#include <windows.h>

#include "common/checked.h"
#include "common/win/buttonctrl.h"
#include "common/win/ctrlgroup.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/controls/pure/namelist.h"
#include "editor/core/cmdshotrules.h"
#include "model/placeable_block.h"
#include "model/placeable_chara.h"
#include "model/placeable_item.h"

// 1 when the check box is checked.
inline int CmdCheckOf(HWND hDlg, WORD wId) { return IsDlgButtonChecked(hDlg, wId) == BST_CHECKED; }
// The combo's list position, -1 with none.
inline int CmdComboPos(HWND hDlg, WORD wId) {
  return static_cast<int>(SendDlgItemMessageA(hDlg, wId, CB_GETCURSEL, 0, 0));
}
// CHECK_SET or CHECK_CLEAR checks or clears the box; CHECK_KEEP leaves it.
inline void CmdApplyCheck(HWND hDlg, WORD wId, int nCheck) {
  if (nCheck != CHECK_KEEP) CheckDlgButton(hDlg, wId, nCheck == CHECK_SET ? BST_CHECKED : BST_UNCHECKED);
}

// The common (PALETTE_COMMON) or the current stage's (PALETTE_STAGE) palette.
const cCheckedVector<cEdBlock>& CmdPaletteBlocks(int nPalette);
const cCheckedVector<cEdChara>& CmdPaletteCharas(int nPalette);
const cCheckedVector<cEdItem>& CmdPaletteItems(int nPalette);

// The combo's rows rebuilt from another palette (list position p = entry p + 1), the entry
// number kept inside the new list.
template <class TSrc>
void RebuildPaletteCombo(cCtrlGroupVector<cComboCtrl<short>>& lists, WORD wId, cNameList* lpNames,
                         const cCheckedVector<TSrc>& palette) {
  cCtrlGroup<cComboCtrl<short>>* g = FindCtrl(lists, wId);
  if (!g) return;
  const int before = g->m_Ctrl.GetCurData();
  MakeNameList(lpNames, palette);
  g->m_Ctrl.SetItemList(lpNames);
  g->m_Ctrl.SetCurData(static_cast<short>(KeepEntryInList(before, lpNames->Size())));
}

// A formation or movement refresh shown on its three labels and edits: the labels' texts,
// each edit enabled with its range (its shown value held inside) or disabled, and the
// defaults when the choice changed.
void ApplyParamSlots(const PARAMSLOTS& p, cCtrlGroupVector<cPlainCtrl>& labels,
                     cCtrlGroupVector<cEditValCtrl<short>>& edits, const WORD (&labelIds)[SHOT_PARAMS],
                     const WORD (&editIds)[SHOT_PARAMS]);
