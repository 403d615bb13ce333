/*
 * Edits sword types, each with two bitmaps and an inner list of positions. The text controls and
 * the position list work on the edit buffer m_buf, not on the database element. OnPageCommand
 * sorts button and list notices, runs the matching list operation and passes its result to
 * StoreInnerChange, so that a change to the inner list also reaches the outer one.
 */
#include "editor/databases/swordpage.h"

#include <new>

#include "editor/databases/swordresid.h"
#include "model/database_set.h"

const FILEPICKSPEC SwordFilePick = {"bmp\\sword\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};

cSwordTypePage::cSwordTypePage(cCheckedVector<cEdSwordType>* lpDatabase, DLG_CLASS* lpParent, int nMode,
                               cWindowList* lpList)
    : Base(DBPAGE_SWORDTYPE, lpDatabase, lpParent, nMode, lpList) {
  SetupGroups(&m_texts, {TextSetup(IDC_DB_NAME, &m_buf.m_strName, 12, 1),
                         TextSetup(IDC_SWORD_LEFT_BMP, &m_buf.m_strLeftBmp, MAX_PATH, 0),
                         TextSetup(IDC_SWORD_RIGHT_BMP, &m_buf.m_strRightBmp, MAX_PATH, 0)});
  SetupGroups(&m_checks, {{IDC_DB_SAMEASFILE, &m_buf.m_bSameAsFile}});
  SetupGroups(&m_buttons, {{IDC_DB_NEW},
                           {IDC_DB_CLEAR},
                           {IDC_DB_COUNT},
                           {IDC_SWORD_LEFT_BROWSE},
                           {IDC_SWORD_RIGHT_BROWSE},
                           {IDC_SWORD_INSERT},
                           {IDC_SWORD_EDIT},
                           {IDC_SWORD_DELETE}});
  // The list edits the buffer's own vector in place, so it shows the positions of whichever
  // element the buffer holds.
  m_positions.m_Setup = MakeListSetup<cEdSwordPos>(IDC_SWORD_POSITIONS, nullptr, &m_buf.m_vPos, nullptr,
                                                   SwordPosRowText, SwordPosListSettings);
}

void cSwordTypePage::AttachPageCtrls() {
  AddCtrl(&m_positions);
  ApplyCommandSet(&m_positions.m_Ctrl, SwordPosListSettings);
}

void cSwordTypePage::OpenPage() { m_positions.m_Ctrl.SetCurSel(0, 1); }

int cSwordTypePage::OnPageCommand(WORD wId, WORD wCode, WPARAM wParam) {
  cRecordListCtrl<cEdSwordPos>& positions = m_positions.m_Ctrl;
  // Both browse buttons share one file picker; only the control that receives the path differs.
  if (wCode == BN_CLICKED && (wId == IDC_SWORD_LEFT_BROWSE || wId == IDC_SWORD_RIGHT_BROWSE)) {
    PickFileInto(this, wId == IDC_SWORD_LEFT_BROWSE ? IDC_SWORD_LEFT_BMP : IDC_SWORD_RIGHT_BMP, SwordFilePick);
    return 0;
  }
  // Moving the selection alters no data, so this returns before the store step.
  if (wId == IDC_SWORD_POSITIONS && wCode == LBN_SELCHANGE) {
    positions.OnSelChange();
    return 0;
  }
  // Only a command that ran a list operation gets past the chain below; an unrelated one returns 0
  // from its last branch and stores nothing.
  int result = 0;
  if (wCode == BN_CLICKED && wId == IDC_SWORD_INSERT)
    result = positions.InsertAndEdit(m_lpPosDlg, IDD_SWORD_POS, m_lpWindowList, EDITWND_LEAVE, 1);
  else if ((wCode == BN_CLICKED && wId == IDC_SWORD_EDIT) || (wId == IDC_SWORD_POSITIONS && wCode == LBN_DBLCLK))
    result = positions.EditCurrent(m_lpPosDlg, IDD_SWORD_POS, m_lpWindowList, EDITWND_LEAVE, 1);
  else if (wCode == BN_CLICKED && wId == IDC_SWORD_DELETE)
    result = positions.Delete(-1, 0);
  else if (ListCommand(&positions, wParam))
    result = 1;
  else
    return 0;
  // The positions live in the edit buffer: the working copy takes them with the element.
  StoreInnerChange(&m_list.m_Ctrl, result);
  return result;
}

// The name rule follows the left bitmap alone; the right one has no part in it.
void cSwordTypePage::UpdatePage() { ApplyNameRule(this, IDC_SWORD_LEFT_BMP); }

void cSwordTypePage::OnContextMenu(HWND hFrom, LPARAM lParam) {
  if (hFrom == m_positions.m_Ctrl.GetHwnd() && m_positions.m_Ctrl.GetPopupMenu()) {
    // The casts keep the sign of screen coordinates, which are negative on a monitor left of or
    // above the main one: 0xFFF6 must become -10, not 65526.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    m_positions.m_Ctrl.PopupAt(pt);
    return;
  }
  Base::OnContextMenu(hFrom, lParam);
}

cDatabasePageOps* MakeSwordTypePage(DLG_CLASS* lpParent, cWindowList* lpList) {
  return new (std::nothrow) cSwordTypePage(&Database.m_vSwordType, lpParent, 2, lpList);
}
