/*
 * Lets the user edit one step of a sword's swing through controls tied directly to the fields of
 * the record. The constructor picks the record and describes the controls, OnInitDialog attaches
 * them and fills them from it, and OnCommand copies them back when OK is clicked.
 */
#include "editor/databases/swordposdlg.h"

#include "editor/databases/swordresid.h"

const cString SwordDirectionItems[] = {SwordDirectionName[0], SwordDirectionName[1], SwordDirectionName[2],
                                       SwordDirectionName[3], ""};

cSwordPosDlg::cSwordPosDlg(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList,
                           cRecordListCtrl<cEdSwordPos>* lpPositions, int bOwner)
    : cDlgBase(wTemplateId, lpParent, nMode, lpList, static_cast<CTRL_CLASS*>(lpPositions), bOwner) {
  // A missing list or work buffer gives -1, and an empty buffer rejects every index, so both end
  // at m_spare. The setups below keep addresses inside the chosen record, so the buffer must not
  // gain or lose rows while the dialog lives.
  const int index = lpPositions && lpPositions->Work() ? lpPositions->GetCurIndex() : -1;
  cEdSwordPos& pos =
      index >= 0 && index < lpPositions->Work()->Size() ? lpPositions->Work()->At(index) : m_spare;
  pos.m_bMirrorX = 1;
  SetupGroups(&m_values, {{IDC_SWORD_POS_X, &pos.m_nX, -320, 320, IDC_SWORD_POS_X_SPIN, 1},
                          {IDC_SWORD_POS_Y, &pos.m_nY, -240, 240, IDC_SWORD_POS_Y_SPIN, 1},
                          {IDC_SWORD_POS_WIDTH, &pos.m_nWidth, 0, 640, IDC_SWORD_POS_WIDTH_SPIN, 1},
                          {IDC_SWORD_POS_HEIGHT, &pos.m_nHeight, 0, 480, IDC_SWORD_POS_HEIGHT_SPIN, 1},
                          {IDC_SWORD_POS_SRC_X, &pos.m_nSrcX, 0, 639, IDC_SWORD_POS_SRC_X_SPIN, 1},
                          {IDC_SWORD_POS_SRC_Y, &pos.m_nSrcY, 0, 479, IDC_SWORD_POS_SRC_Y_SPIN, 1},
                          {IDC_SWORD_POS_TIME, &pos.m_nTime, 0, 999, IDC_SWORD_POS_TIME_SPIN, 1}});
  SetupGroups(&m_checks, {{IDC_SWORD_POS_MIRROR_X, &pos.m_bMirrorX}, {IDC_SWORD_POS_MIRROR_Y, &pos.m_bMirrorY}});
  SetupGroups(&m_direction, {ComboSetup<int>(IDC_SWORD_POS_DIR, &pos.m_nDir, SwordDirectionItems, 0)});
}

cSwordPosDlg::~cSwordPosDlg() {
  // The control list is emptied while the member groups it was filled from still exist; they are
  // gone by the time the base destructor runs.
  m_ctrls.clear();
  Destroy();
}

void cSwordPosDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_direction);
  AddCtrls(m_values);
  AddCtrls(m_checks);
  DataToControls();
}

void cSwordPosDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  if (HIWORD(wParam) != BN_CLICKED) return;
  if (LOWORD(wParam) == IDC_OK) {
    ControlsToData();
    Close(IDOK);
  } else if (LOWORD(wParam) == IDC_CANCEL) {
    Close(0);
  }
}
