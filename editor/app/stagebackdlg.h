// The background dialog "背景": edits the background at the current row of the stage
// settings' background list, written back only on OK.
#pragma once

#include "common/win/bitmapctrl.h"
#include "common/win/buttonctrl.h"
#include "common/win/dialogbase.h"
#include "common/win/textedit.h"
#include "editor/controls/combo.h"
#include "editor/controls/editval.h"
#include "model/stage_parts.h"

class cStageBackDlg : public cDlgBase<cStageBackDlg> {
 public:
  // lpOwner is the background list (cRecordListCtrl<cEdStageBack>); the record is its
  // current element.
  cStageBackDlg(WORD wId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList, CTRL_CLASS* lpOwner, int bCentre);
  ~cStageBackDlg() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The preview follows the colour number being typed, before it is stored.
  void DrawColour();
  cBitmapCtrl& Preview() { return m_preview.m_Ctrl; }

 private:
  void UpdateEnables();
  void ChooseImage();

  cEdStageBack m_Dummy;  // edited when the list has no current element
  cCtrlGroupVector<cEditValCtrl<int>> m_colour;
  cCtrlGroupVector<cEditValCtrl<double>> m_speeds;
  cCtrlGroup<CTRL_TEXT_CLASS> m_image;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroup<cBitmapCtrl> m_preview;
  cCtrlGroup<cButtonCtrl> m_browse;
  int m_bReady = 0;
};
