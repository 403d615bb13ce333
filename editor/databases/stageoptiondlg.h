// The stage options dialog: the open stage's undo count, checked against the free
// memory when it grows, and the stage view's mouse-wheel direction. OK marks the
// stage modified.
#pragma once

#include "common/cstring.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "editor/core/editstate.h"
#include "model/stage_document.h"

class cStageWnd;

class cStageOptionDlg : public cDlgBase<cStageOptionDlg> {
 public:
  cStageOptionDlg(DLG_CLASS* lpParent, cWindowList* lpList, EditState& es, cEdStage& stage);
  ~cStageOptionDlg() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnOk();

  EditState& m_es;
  cEdStage& m_stage;
  cCtrlGroupVector<cEditValCtrl<int>> m_undo;
  cCtrlGroupVector<cComboCtrl<int>> m_wheel;
};

DLG_CLASS* RunStageOptionDlg(cStageWnd& owner);
