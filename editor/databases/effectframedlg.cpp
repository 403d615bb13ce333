/*
 * Edits the cell and the time of one frame through two numeric fields bound to that frame's
 * members. The constructor picks the frame, OnInitDialog fills the fields from it, and OK writes
 * them back before closing, a step Cancel leaves out.
 */
#include "editor/databases/effectframedlg.h"

#include "editor/databases/effectresid.h"

cEffectFrameDlg::cEffectFrameDlg(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList,
                                 cRecordListCtrl<cEdEffectFrame>* lpFrames, int bOwner)
    : cDlgBase(wTemplateId, lpParent, nMode, lpList, static_cast<CTRL_CLASS*>(lpFrames), bOwner) {
  const int index = lpFrames && lpFrames->Work() ? lpFrames->GetCurIndex() : -1;
  cEdEffectFrame& frame = index >= 0 && index < lpFrames->Work()->Size() ? lpFrames->Work()->At(index) : m_spare;
  // The fields keep the addresses of this element's members, so the frame list must not move or
  // drop elements while the dialog is open.
  SetupGroups(&m_values,
              {{IDC_EFFECT_FRAME_CELL, &frame.m_nFrame, 0, 640, IDC_EFFECT_FRAME_CELL_SPIN, 1},
               {IDC_EFFECT_FRAME_TIME, &frame.m_nTime, 0, 999, IDC_EFFECT_FRAME_TIME_SPIN, 1}});
}

cEffectFrameDlg::~cEffectFrameDlg() {
  m_ctrls.clear();
  Destroy();
}

void cEffectFrameDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_values);
  DataToControls();
}

void cEffectFrameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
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
