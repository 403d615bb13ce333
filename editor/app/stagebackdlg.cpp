/*
 * Binds the dialog's controls to the fields of one background record in the constructor, fills
 * them in OnInitDialog and stores them back through ControlsToData when OK is clicked. Cancel and
 * WM_CLOSE close with 0 and skip that step. Commands refresh which controls are enabled, and
 * handled messages repaint the colour preview; both wait for m_bReady, which is set once the
 * controls are filled.
 */
#include "editor/app/stagebackdlg.h"

#include <string>

#include "common/paths.h"
#include "common/win/dib.h"
#include "common/win/filedlg.h"
#include "editor/app/stagebackresid.h"
#include "editor/controls/pagesetups.h"

cStageBackDlg::cStageBackDlg(WORD wId, DLG_CLASS* lpParent, int nKind, cWindowList* lpList, CTRL_CLASS* lpOwner,
                             int bCentre)
    : cDlgBase(wId, lpParent, nKind, lpList, lpOwner, bCentre) {
  // The cast is unchecked, so lpOwner must be null or a background list. The setups below keep
  // addresses inside the chosen element, so the work list must not move its elements while the
  // dialog is in use. With no list, or an index such as -1, m_Dummy is bound and OK changes
  // nothing in the stage.
  auto* list = static_cast<cRecordListCtrl<cEdStageBack>*>(lpOwner);
  const int cur = list ? list->GetCurIndex() : -1;
  cEdStageBack& b = cur >= 0 && cur < list->Work()->Size() ? list->Work()->At(cur) : m_Dummy;
  SetupGroups(&m_colour, {{IDC_STAGEBACK_COLOUR, &b.m_nColor, 16, 207, IDC_STAGEBACK_COLOUR_SPIN, 1}});
  SetupGroups(&m_speeds, {{IDC_STAGEBACK_SPEEDX, &b.m_dScrollX, -640.0, 640.0, IDC_STAGEBACK_SPEEDX_SPIN, 0.01},
                          {IDC_STAGEBACK_SPEEDY, &b.m_dScrollY, -480.0, 480.0, IDC_STAGEBACK_SPEEDY_SPIN, 0.01}});
  m_image.m_Setup = TextSetup(IDC_STAGEBACK_IMAGE, &b.m_strImage, 260, 0);
  SetupGroups(&m_checks, {{IDC_STAGEBACK_SHOWN, &b.m_bShowFromStart},
                          {IDC_STAGEBACK_BYCOLOUR, &b.m_bFillColor},
                          {IDC_STAGEBACK_FRONT, &b.m_bFront},
                          {IDC_STAGEBACK_AUTOX, &b.m_bAutoScrollX},
                          {IDC_STAGEBACK_AUTOY, &b.m_bAutoScrollY}});
  m_preview.m_Setup.Set(IDC_STAGEBACK_PREVIEW, 32, 32);
  m_browse.m_Setup.Set(IDC_STAGEBACK_BROWSE);
}

cStageBackDlg::~cStageBackDlg() = default;

void cStageBackDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_colour);
  AddCtrls(m_speeds);
  AddCtrl(&m_image);
  AddCtrls(m_checks);
  AddCtrl(&m_preview);
  AddCtrl(&m_browse);
  DataToControls();
  UpdateEnables();
  m_bInitialised = 1;
  m_bReady = 1;
}

void cStageBackDlg::UpdateEnables() {
  // Index 1 is the by-colour check only because of its place in the constructor's list; keep the
  // two in step.
  const int byColour = m_checks.At(1).m_Ctrl.GetCheck() == BST_CHECKED;
  EnableCtrl(IDC_STAGEBACK_COLOUR, byColour);
  for (WORD id : {IDC_STAGEBACK_IMAGE, IDC_STAGEBACK_BROWSE, IDC_STAGEBACK_SPEEDX, IDC_STAGEBACK_SPEEDY,
                  IDC_STAGEBACK_AUTOX, IDC_STAGEBACK_AUTOY})
    EnableCtrl(id, !byColour);
}

void cStageBackDlg::ChooseImage() {
  char buffer[260];
  if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, "bmp\\back\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0",
                      "bmp", 0, nullptr))
    return;
  std::string path = buffer;
  // MakeRelativePath rewrites path in place, so SetValue below gets the relative form.
  if (!MakeRelativePath(path)) return;  // another drive: the field keeps what it had
  m_image.m_Ctrl.SetValue(cString(path.c_str()));
}

void cStageBackDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand(wParam, lParam);
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  switch (wId) {
    case IDC_OK:
      if (wCode != BN_CLICKED) break;
      ControlsToData();
      Close(1);
      return;
    case IDC_CANCEL:
      if (wCode != BN_CLICKED) break;
      Close(0);
      return;
    case IDC_STAGEBACK_BROWSE:
      if (wCode == BN_CLICKED) ChooseImage();
      break;
  }
  if (m_bReady && GetControlCommand(wParam)) UpdateEnables();
}

LRESULT cStageBackDlg::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = DefaultProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_INITDIALOG) {
    DrawColour();
    return TRUE;
  }
  if (uMsg == WM_CLOSE) {
    Close(0);
    return TRUE;
  }
  if (!handled) return 0;
  if (m_bReady) DrawColour();
  return 1;
}

void cStageBackDlg::DrawColour() {
  cBitmapCtrl& ctrl = m_preview.m_Ctrl;
  cDibBitmap& canvas = ctrl.Canvas();
  const RGBQUAD* palette = GetDibPalette();
  if (!ctrl.GetHwnd() || !canvas.GetDC() || !palette) return;
  const int n = m_colour.At(0).m_Ctrl.GetValue();
  // The bounds are those of a 256-entry palette, wider than the 16 to 207 of the edit's setup: 5
  // is still drawn, while 256 leaves the previous colour standing.
  if (n < 0 || n > 255) return;
  // rgbBlue is the first byte of an RGBQUAD, so the bytes passed run blue, green, red.
  canvas.FillRGB(&palette[n].rgbBlue);
  ctrl.Present();
}
