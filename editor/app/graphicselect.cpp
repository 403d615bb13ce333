/*
 * Runs a modal picker that draws one of the composed picker sheets and turns the mouse position
 * into a cell number. WndProc updates m_nCell from the mouse and repaints; a left click writes the
 * number through the caller's pointer and closes with 1. SelectGraphic owns the dialog from
 * creation to release.
 */
#include "editor/app/graphicselect.h"

#include <new>

#include "common/win/mesbox.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editorservices.h"
#include "editor/app/pickerresid.h"

// lpResult is kept, not copied, so the variable behind it must outlive the dialog.
cGraphicSelectDlg::cGraphicSelectDlg(DLG_CLASS* lpParent, cWindowList* lpList, CTRL_CLASS* lpAnchor,
                                     int16_t* lpResult, int nSheet)
    : cDlgBase(IDD_GRAPHICSELECT, lpParent, 1, lpList, lpAnchor, 0), m_lpResult(lpResult), m_nSheet(nSheet),
      m_nCell(0) {
  m_canvas.m_Setup.Set(IDC_GRAPHICSELECT_VIEW, CANVAS_W, CANVAS_H);
}

void cGraphicSelectDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetClientSize(CANVAS_W, CANVAS_H);
  AddCanvas(&m_canvas);
  m_canvas.m_Ctrl.MoveTo(0, 0);
  Place();  // again, now that the window has the sheet's size
  DataToControls();
  m_bInitialised = 1;
}

void cGraphicSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
}

LRESULT cGraphicSelectDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_MOUSEMOVE || uMsg == WM_LBUTTONDOWN) {
    // The canvas lies at the client's origin, so client points are sheet points.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    // Cells count down the columns, 15 to each: the point (70, 100) is column 2, row 3, so cell
    // 33. Inside the 256 x 480 client area the result runs from 0 to 119.
    m_nCell = (x / 32) * 15 + y / 32;
  }
  // Called directly on each message so that the frame follows the mouse. Messages also arrive
  // before the canvas exists, which is why OnPaint first checks the control and its DC.
  OnPaint();
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      Close(0);
      return TRUE;
    case WM_LBUTTONDOWN:
      // Written only on a click; the WM_CLOSE branch leaves the caller's value alone.
      if (m_lpResult) *m_lpResult = static_cast<int16_t>(m_nCell);
      Close(1);
      return TRUE;
  }
  return handled ? 1 : 0;
}

void cGraphicSelectDlg::OnPaint() {
  cBitmapCtrl& ctrl = m_canvas.m_Ctrl;
  cDibBitmap& canvas = ctrl.Canvas();
  if (!ctrl.GetHwnd() || !canvas.GetDC()) return;
  canvas.Fill(RGB(0, 0, 0));
  if (m_nSheet < 0 || m_nSheet >= PICKER_SHEETS) return;
  const cDibBitmap& sheet = EditorBitmaps().At(EBMP_PICKER + m_nSheet);
  if (sheet.GetDC()) canvas.Blt(0, 0, sheet.GetWidth(), sheet.GetHeight(), &sheet, 0, 0, 1);
  canvas.SelectPen(PS_SOLID, 2, RGB(255, 255, 255));
  // The reverse of the mouse calculation: cell 33 is framed at (64, 96).
  canvas.Frame((m_nCell / 15) * 32, (m_nCell % 15) * 32, 32, 32);
  canvas.ReleasePen();
  ctrl.Present();
}

int SelectGraphic(int16_t* lpResult, int nSheet, DLG_CLASS* lpParent, CTRL_CLASS* lpAnchor) {
  cGraphicSelectDlg* dlg = new (std::nothrow) cGraphicSelectDlg(lpParent, &EditorWindows(), lpAnchor, lpResult, nSheet);
  if (!dlg) {
    OutOfMemoryExit();
    return 0;
  }
  int result = dlg->DoModal(0);
  ReleaseWindow(dlg);
  return result;
}

int SelectGraphicByKind(int16_t* lpResult, int nKind, DLG_CLASS* lpParent, CTRL_CLASS* lpAnchor) {
  // The limit is 3 although sheet 4 exists: the marks are reached through SelectGraphic alone.
  if (nKind < 0 || nKind > 3) return 0;
  return SelectGraphic(lpResult, nKind, lpParent, lpAnchor);
}
