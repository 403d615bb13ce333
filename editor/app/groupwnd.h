// The small window beside the stage window that shows which of the sixty chara
// groups the placed charas use, and passes the stage window's shortcuts on.
#pragma once

#include <windows.h>

#include "common/checked.h"
#include "common/win/dialogbase.h"
#include "editor/app/placement.h"
#include "editor/controls/combo.h"
#include "editor/core/charagroups.h"

class cStageWnd;

// The check box of group g (0 .. 59).
WORD GroupBoxId(int g);

class cCharaGroupWnd : public cDlgBase<cCharaGroupWnd> {
 public:
  cCharaGroupWnd(WORD wTemplateId, cStageWnd* lpStage, int nMode, cWindowList* lpList);
  ~cCharaGroupWnd() override;

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { Refresh(); }
  // The boxes of the groups that the charas placed on the current stage use.
  void Refresh();

 private:
  cStageWnd* m_lpStage;
  cWindowPlacement m_placement;
  int m_nGroups[GROUP_NUMBERS] = {};
  cCheckedVector<cCtrlGroup<cCheckCtrl<int>>> m_boxes;
};

class DLG_CLASS;
DLG_CLASS* MakeGroupWindow(cStageWnd& owner, int nSlot, int bShow);
