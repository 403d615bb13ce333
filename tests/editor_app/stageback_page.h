// The background list on a test page wired as the stage settings page wires it: insert
// and edit through the background dialog, delete, and the list's own commands.
#pragma once

#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "editor/app/stagebackdlg.h"
#include "editor/app/stagebackresid.h"
#include "editor/controls/pagesetups.h"
#include "tests/editor_app/stageback_ids.h"

// The list is set up in the constructor, before the window exists, and joined to its control in
// OnInitDialog. From then on OnCommand turns buttons, list notifications, shortcuts and menu
// commands into calls on the list.
class cStageBackTestPage : public cDlgBase<cStageBackTestPage> {
 public:
  explicit cStageBackTestPage(cCheckedVector<cEdStageBack>* lpStage)
      : cDlgBase(IDD_TEST_STAGEBACKPAGE, nullptr, 0, nullptr), m_lpBackDlg(nullptr) {
    backs.m_Setup = MakeListSetup<cEdStageBack>(IDC_STAGEBACK_LIST, lpStage, &work, nullptr, StageBackRowText,
                                                StageBackListSettings);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrl(&backs);
    ApplyCommandSet(&backs.m_Ctrl, StageBackListSettings);
    // Selects the first row only after the list has been added and has its commands, as it works
    // on a filled list.
    backs.m_Ctrl.SetCurSel(0, 1);
    m_bInitialised = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    AcceptCommand(wParam, lParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    // The low word is the control or command and the high word the notification. Both are tested
    // together, since the same code can mean different things from different controls. Whatever
    // matches no control goes to the shortcuts, and to the menu if those do not take it.
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    cRecordListCtrl<cEdStageBack>& list = backs.m_Ctrl;
    if (code == BN_CLICKED && id == IDC_STAGEBACK_INSERT)
      list.InsertAndEdit(m_lpBackDlg, IDD_STAGEBACK, nullptr, EDITWND_LEAVE, 1);
    else if ((code == BN_CLICKED && id == IDC_STAGEBACK_EDIT) || (code == LBN_DBLCLK && id == IDC_STAGEBACK_LIST))
      list.EditCurrent(m_lpBackDlg, IDD_STAGEBACK, nullptr, EDITWND_LEAVE, 1);
    else if (code == BN_CLICKED && id == IDC_STAGEBACK_DELETE)
      list.Delete(-1, 0);
    else if (code == LBN_SELCHANGE && id == IDC_STAGEBACK_LIST)
      list.OnSelChange();
    else if (!list.OnAccelCommand(wParam))
      list.OnMenuCommand(wParam);
    // Runs after every command, whichever branch took it.
    list.Redraw();
  }
  // Null until the background dialog has been created by an insert or an edit.
  HWND BackWindow() const { return m_lpBackDlg ? m_lpBackDlg->GetHwnd() : nullptr; }

  cCheckedVector<cEdStageBack> work;
  cCtrlGroup<cRecordListCtrl<cEdStageBack>> backs;

 private:
  cStageBackDlg* m_lpBackDlg;
};
