// The dialogs of command kinds 31 "ピクチャーの表示", 32 "画面の色を変更" and 33
// "背景の変更".
#pragma once

#include "common/win/bitmapctrl.h"
#include "editor/behaviour/cmdstatus.h"
#include "editor/controls/slider.h"

// Dialog of the picture command. Its combos decide which edits and boxes can be used, and
// OnCommand keeps the command's parallel flag opposite to its pause box.
class cCmdPictureDlg : public cDlgBase<cCmdPictureDlg, cCmdDlg> {
 public:
  cCmdPictureDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                 CTRL_CLASS* lpAnchor, int bCentre);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  // Kept as members because the combo rows are given their addresses; a list local to the
  // constructor would be gone before the combos show it.
  cNameList m_pictures, m_positions, m_durations;
};

// Dialog of the screen colour command. It overrides WndProc as well, since its colour sample has
// to be redrawn on messages that do not pass through UpdateCtrlStates.
class cCmdScreenColorDlg : public cDlgBase<cCmdScreenColorDlg, cCmdDlg> {
 public:
  cCmdScreenColorDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
                     CTRL_CLASS* lpAnchor, int bCentre);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void UpdateCtrlStates() override;
  // The colour of the three sliders filled into the 32 x 32 picture.
  void DrawPreview();
  // Changes made to this canvas reach the screen with the control's Present(), as DrawPreview
  // does.
  cDibBitmap& PreviewCanvas() { return m_preview.m_Ctrl.Canvas(); }

 protected:
  void AttachControls() override;

 private:
  int SliderPos(WORD wId);

  cCtrlGroupVector<cSliderCtrl> m_sliders;
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cCheckCtrl<int>> m_checks;
  cCtrlGroup<cBitmapCtrl> m_preview;
  // Stays 0 until AttachControls has attached the preview control.
  int m_bPreview = 0;
};

// Dialog of the background command: one number and one action, with no rules between them.
class cCmdBackDlg : public cDlgBase<cCmdBackDlg, cCmdDlg> {
 public:
  cCmdBackDlg(WORD wTemplate, DLG_CLASS* lpOwner, int nKind, const CMDEDITDATA& edit, cWindowList* lpList,
              CTRL_CLASS* lpAnchor, int bCentre);

 protected:
  void AttachControls() override;

 private:
  cCtrlGroupVector<cEditValCtrl<int>> m_edits;
  cCtrlGroupVector<cComboCtrl<int>> m_combos;
  cNameList m_actions;
};
