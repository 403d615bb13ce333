// The graphic cell picker: one picker sheet as a grid of 32-dot cells; the cell under the
// mouse is framed in white and a left click gives its number (column x 15 + row).
#pragma once

#include <cstdint>

#include "common/win/bitmapctrl.h"
#include "common/win/ctrlgroup.h"
#include "common/win/dialogbase.h"

class cWindowList;

class cGraphicSelectDlg : public cDlgBase<cGraphicSelectDlg> {
 public:
  cGraphicSelectDlg(DLG_CLASS* lpParent, cWindowList* lpList, CTRL_CLASS* lpAnchor, int16_t* lpResult, int nSheet);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  cDibBitmap& Canvas() { return m_canvas.m_Ctrl.Canvas(); }

  enum { CANVAS_W = 256, CANVAS_H = 480 };

 private:
  cCtrlGroup<cBitmapCtrl> m_canvas;
  int16_t* m_lpResult;
  int m_nSheet;
  int m_nCell;
};

// 1 when a cell was clicked (its number through lpResult), 0 when closed without one.
// Sheets 0 to 4: blocks, charas, items, shots, marks.
int SelectGraphic(int16_t* lpResult, int nSheet, DLG_CLASS* lpParent, CTRL_CLASS* lpAnchor);
// Graphic kinds 0 to 3 open the sheet of that number; kind 4 (a chara's own bitmap) has
// no sheet and gives 0 at once, as does any other kind.
int SelectGraphicByKind(int16_t* lpResult, int nKind, DLG_CLASS* lpParent, CTRL_CLASS* lpAnchor);
