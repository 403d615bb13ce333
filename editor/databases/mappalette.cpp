#include "editor/databases/mappalette.h"

#include <commctrl.h>

#include "common/safewrite.h"
#include "common/win/resid.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"

namespace {
enum { CHIPPAL_COLUMNS = 5, CHIPPAL_BITMAP = 23 };
}  // namespace

cMapChipPaletteWnd::cMapChipPaletteWnd(cWorldMapWnd* lpMapWnd, cWindowList* lpList, cEdWorldMap& map)
    : cDlgBase<cMapChipPaletteWnd>(IDD_MAPCHIP_PALETTE, lpMapWnd, 1, lpList), m_map(map), m_edit(GetWorldMapEdit()) {
  const cWindowPos& pos = EditConfig().m_WndPos[WND_MAPCHIP_PALETTE];
  int w = 160, h = 64;
  if (pos.m_bSaved && pos.m_nWidth > 0 && pos.m_nHeight > 0) {
    h = pos.m_nHeight;
    SetSavedPos(pos.m_nX, pos.m_nY);
  } else if (lpMapWnd) {
    const POINT at = lpMapWnd->GetWindowPos();
    SetSavedPos(at.x + lpMapWnd->GetOuterRect().Width(), at.y + 10);
  }
  SetLayout(w, h, 160, 32, 160, 64, 0, 0, 0, 1, 0, 2);
  m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, w, h);
}

cMapChipPaletteWnd::~cMapChipPaletteWnd() { Destroy(); }

void cMapChipPaletteWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, "", m_hWnd, IDC_WORLDMAP_STATUS);
  if (m_hStatus) SendMessageA(m_hStatus, SB_SIMPLE, TRUE, 0);
  m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, m_nUsableW, m_nUsableH);
  AddCanvas(&m_view);
  OnSize();
  DataToControls();
  m_bInitialised = 1;
}

void cMapChipPaletteWnd::OnSize() {
  m_nViewW = m_nUsableW;
  m_nViewH = m_nUsableH;
  cBitmapCtrl& view = m_view.m_Ctrl;
  if (view.GetHwnd() && m_nViewW > 0 && m_nViewH > 0) {
    m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, m_nViewW, m_nViewH);
    view.Attach(this, &m_view.m_Setup);
    SetWindowPos(view.GetHwnd(), nullptr, m_nOriginX, m_nOriginY, m_nViewW, m_nViewH, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CTRL_SCROLL_CLASS& s = VScroll();
  if (s.GetHwnd()) {
    const int rows = (m_map.m_vChips.Size() + CHIPPAL_COLUMNS - 1) / CHIPPAL_COLUMNS;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = rows > 0 ? rows - 1 : 0;
    si.nPage = static_cast<UINT>(m_nViewH / WORLDMAP_CELL);
    SetScrollInfo(s.BarWindow(), s.BarKind(), &si, TRUE);
    m_nFirstRow = s.GetPos();
  }
}

void cMapChipPaletteWnd::Choose(int x, int y) {
  if (x < 0 || y < 0) return;
  const int index = (m_nFirstRow + y / WORLDMAP_CELL) * CHIPPAL_COLUMNS + x / WORLDMAP_CELL;
  m_edit.nPaletteIndex = index;
  m_edit.Brush(0, 0) = index;
  m_edit.nBrushWidth = m_edit.nBrushHeight = 1;
}

void cMapChipPaletteWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == ID_WM_PEN) m_edit.SetTool(WORLDMAP_TOOL_PEN);
}

LRESULT cMapChipPaletteWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_CLOSE:
      // The palette goes with the map window or a mode change only.
      return 1;
    case WM_DESTROY: {
      RECT rc;
      if (::GetWindowRect(hWnd, &rc))
        EditConfig().m_WndPos[WND_MAPCHIP_PALETTE].Set(rc.left, rc.top, m_nViewW, m_nViewH);
      SaveSafely(EditConfig(), kEditConfigPath);
      return 1;
    }
    case WM_SIZE:
      OnSize();
      break;
    case WM_VSCROLL:
      if (VScroll().GetHwnd()) m_nFirstRow = VScroll().GetPos();
      break;
    case WM_LBUTTONDOWN:
      Choose(static_cast<short>(LOWORD(lParam)) - m_nOriginX, static_cast<short>(HIWORD(lParam)) - m_nOriginY);
      break;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d->CtlID != IDC_WORLDMAP_VIEW) return 0;
      cDibBitmap& dib = m_view.m_Ctrl.Canvas();
      if (dib.GetDC()) BitBlt(d->hDC, 0, 0, dib.GetWidth(), dib.GetHeight(), dib.GetDC(), 0, 0, SRCCOPY);
      return 1;
    }
    case WM_INITDIALOG:
      break;
    default:
      if (!result) return 0;
  }
  if (hWnd == m_hWnd && m_hWnd) OnPaint();
  return 1;
}

void cMapChipPaletteWnd::OnPaint() {
  cDibBitmap& dib = m_view.m_Ctrl.Canvas();
  if (!dib.GetDC()) return;
  dib.Fill(RGB(0, 0, 0));
  const cDibBitmap& chips = EditorBitmaps().At(CHIPPAL_BITMAP);
  const int chipCells = (chips.GetWidth() / WORLDMAP_CELL) * (chips.GetHeight() / WORLDMAP_CELL);
  const int nKinds = m_map.m_vChips.Size();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < CHIPPAL_COLUMNS; ++c) {
      const int k = (m_nFirstRow + r) * CHIPPAL_COLUMNS + c;
      if (k >= nKinds) break;
      const int g = m_map.m_vChips.At(k).m_nGraphic;
      if (g < 0 || g >= chipCells) continue;
      dib.Blt(c * WORLDMAP_CELL, r * WORLDMAP_CELL, WORLDMAP_CELL, WORLDMAP_CELL, &chips, (g % 5) * WORLDMAP_CELL,
              (g / 5) * WORLDMAP_CELL, 1);
    }
  const int index = m_edit.nPaletteIndex;
  if (index != -1) {
    dib.SelectPen(PS_SOLID, 2, RGB(127, 0, 255));
    dib.Frame((index % CHIPPAL_COLUMNS) * WORLDMAP_CELL, (index / CHIPPAL_COLUMNS - m_nFirstRow) * WORLDMAP_CELL,
              WORLDMAP_CELL, WORLDMAP_CELL);
    dib.ReleasePen();
  }
  m_view.m_Ctrl.Present();
  if (m_hStatus) {
    char text[64] = "";
    if (index >= 0 && index < nKinds) wsprintfA(text, "%d : %s", index, m_map.m_vChips.At(index).m_strName.GetStr());
    SendMessageA(m_hStatus, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text));
  }
}
