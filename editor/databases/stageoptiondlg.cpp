/*
 * Edits two settings of the open stage in a modal dialog. The controls are bound directly to the
 * stage's fields, but ControlsToData is called only in OnOk, and closing by Cancel, Escape or
 * WM_CLOSE skips it. After OK the undo count is passed on to ApplyUndoCount together with its
 * earlier value.
 */
#include "editor/databases/stageoptiondlg.h"

#include <new>

#include "common/win/mesbox.h"
#include "editor/app/editorglobals.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/pagelists.h"
#include "editor/core/settingrules.h"
#include "editor/databases/stageoptionresid.h"

cStageOptionDlg::cStageOptionDlg(DLG_CLASS* lpParent, cWindowList* lpList, EditState& es, cEdStage& stage)
    : cDlgBase(IDD_STAGE_OPTIONS, lpParent, 1, lpList), m_es(es), m_stage(stage) {
  EDITVALSETUP<int> undo;
  // The undo count is limited to 0 to 9 and paired with a spin control.
  undo.Set(IDC_STAGEOPT_UNDO, &stage.m_nUndoCount, 0, 9, IDC_STAGEOPT_UNDO_SPIN, 1);
  SetupGroups(&m_undo, {undo});
  SetupGroups(&m_wheel, {ComboSetup<int>(IDC_STAGEOPT_WHEEL, &stage.m_nDirection, StageSettingLists.lpDirections, 0)});
}

cStageOptionDlg::~cStageOptionDlg() {
  m_ctrls.clear();
  Destroy();
}

void cStageOptionDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_STAGEOPT_BITMAP), SW_HIDE);
  AddCtrls(m_undo);
  AddCtrls(m_wheel);
  DataToControls();
}

void cStageOptionDlg::OnOk() {
  // Must be read before ControlsToData overwrites the field: going from 3 to 5, only this local
  // still holds the 3 that ApplyUndoCount needs.
  const int old = m_stage.m_nUndoCount;
  ControlsToData();
  // Set on every OK, without comparing the old and new values; a refused undo count brings up a
  // box, and the dialog still closes.
  m_es.bStageModified = 1;
  if (ApplyUndoCount(m_es, m_stage, old) == UNDO_COUNT_REFUSED) ErrorMesBoxF("%s", kUndoMemoryMessage);
  Close(1);
}

void cStageOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OK:
      OnOk();
      return;
    case IDC_CANCEL:
    case IDCANCEL:  // Escape, as the dialog's own loop sends it
      Close(0);
      return;
  }
}

LRESULT cStageOptionDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) {
    Close(0);
    return TRUE;
  }
  return handled;
}

DLG_CLASS* RunStageOptionDlg(cStageWnd& owner) {
  cStageOptionDlg* lpDlg =
      new (std::nothrow) cStageOptionDlg(&owner, &EditorWindows(), GetEditState(), GetCurrentStage());
  if (!lpDlg) {
    OutOfMemoryExit();
    return nullptr;
  }
  lpDlg->DoModal(DLG_DISABLE_OTHERS);
  ReleaseWindow(lpDlg);
  return nullptr;
}
