/*
 * Two palette windows that set the brush in the shared world map edit state. A click in the chip
 * palette makes the slot under it a 1 x 1 brush, while the event palette's Sync copies the current
 * template into the event brush, or empties the brush when no row is current. Both work on the map
 * by reference, so it has to outlive them. Both take their position from the edit config when
 * constructed and store it there again on WM_DESTROY.
 */
#include "editor/databases/mappalette.h"

#include <commctrl.h>

#include "common/safewrite.h"
#include "editor/app/inputdlg.h"
#include "editor/controls/listresid.h"
#include "editor/core/editstate.h"
#include "editor/core/writefailure.h"
#include "common/win/resid.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapwnd.h"

namespace {
enum { CHIPPAL_COLUMNS = 5, CHIPPAL_BITMAP = 23 };
enum { EVPAL_MAX_TEMPLATES = 99 };

// Both tables share one slot order, with slots 3 to 5 left at 0. Insert is missing because
// OnCommand handles its ids itself, to open the event dialog on the new row.
const WORD kEventPaletteAccelIds[LIST_SLOTS] = {ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0, ID_LIST1_DELETE};
const WORD kEventPaletteMenuIds[LIST_SLOTS] = {ID_LIST1_MENU_CUT, ID_LIST1_MENU_COPY, ID_LIST1_MENU_PASTE, 0, 0, 0,
                                               ID_LIST1_MENU_DELETE};

void EventTemplateRowText(cString* lpRow, int, const cEdWorldEvent& ev) { lpRow->Set(ev.m_strName.GetStr()); }
}  // namespace

cMapChipPaletteWnd::cMapChipPaletteWnd(cWorldMapWnd* lpMapWnd, cWindowList* lpList, cEdWorldMap& map)
    : cDlgBase<cMapChipPaletteWnd>(IDD_MAPCHIP_PALETTE, lpMapWnd, 1, lpList),
      m_map(map),
      m_edit(GetWorldMapEdit()),
      m_placement(*this, EditConfig().m_WndPos[WND_MAPCHIP_PALETTE]) {
  const cWindowPos& pos = EditConfig().m_WndPos[WND_MAPCHIP_PALETTE];
  int w = 160, h = 64;
  // Only the height is taken over from the saved size; the width stays at 160.
  if (pos.m_bSaved && pos.m_nWidth > 0 && pos.m_nHeight > 0) {
    h = pos.m_nHeight;
    SetSavedPos(pos.m_nX, pos.m_nY);
  } else if (lpMapWnd) {
    const POINT at = lpMapWnd->GetWindowPos();
    // Without a saved position the palette goes to the right edge of the map window, 10 pixels
    // lower: a window at (100, 50) that is 640 wide puts it at (740, 60).
    SetSavedPos(at.x + lpMapWnd->GetOuterRect().Width(), at.y + 10);
  }
  SetLayout(w, h, 160, 32, 160, 64, 0, 0, 0, 1, 0, 2);
  m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, w, h);
}

cMapChipPaletteWnd::~cMapChipPaletteWnd() { Destroy(); }

void cMapChipPaletteWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_BOTTOM, "", m_hWnd, IDC_WORLDMAP_STATUS);
  // Simple mode shows a single text, which OnPaint sets.
  if (m_hStatus) SendMessageA(m_hStatus, SB_SIMPLE, TRUE, 0);
  FitBars();
  m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, m_nUsableW, m_nUsableH);
  AddCanvas(&m_view);
  OnSize();
  DataToControls();
  m_bInitialised = 1;
}

// Fits the canvas to the usable area, then gives the scroll bar its range and page in rows of
// chips, not in pixels.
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
    // Rounds up so that a partly filled last row counts: 12 chips give (12 + 4) / 5 = 3 rows, and
    // the range below becomes 0 to 2.
    const int rows = (m_map.m_vChips.Size() + CHIPPAL_COLUMNS - 1) / CHIPPAL_COLUMNS;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = rows > 0 ? rows - 1 : 0;
    si.nPage = static_cast<UINT>(m_nViewH / WORLDMAP_CELL);
    SetScrollInfo(s.BarWindow(), s.BarKind(), &si, TRUE);
    // Read back after SetScrollInfo, which may have moved the position to fit the new range and
    // page.
    m_nFirstRow = s.GetPos();
  }
}

void cMapChipPaletteWnd::Choose(int x, int y) {
  // Has to be tested before the division, which rounds towards zero: a click just left of or above
  // the canvas would otherwise count as column or row 0.
  if (x < 0 || y < 0) return;
  // With row 2 at the top, a click in the second visible row and third column gives (2 + 1) * 5 +
  // 2 = 17.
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

// DefaultProc sees each message first. Cases that break out of the switch end in a repaint; those
// that return skip it, as do messages DefaultProc answered with 0.
LRESULT cMapChipPaletteWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_CLOSE:
      // The palette goes with the map window or a mode change only.
      return 1;
    case WM_DESTROY: {
      // Stored while the window still exists, then written to the config file.
      m_placement.Store(hWnd);
      SaveSettingsOrNote(EditConfig(), kEditConfigPath);
      return 1;
    }
    case WM_SIZE:
      OnSize();
      break;
    case WM_VSCROLL:
      // The position is read after DefaultProc has had the scroll message.
      if (VScroll().GetHwnd()) m_nFirstRow = VScroll().GetPos();
      break;
    case WM_LBUTTONDOWN:
      // Client coordinates become canvas coordinates; a point left of or above the canvas turns
      // negative, and Choose ignores it.
      Choose(static_cast<short>(LOWORD(lParam)) - m_nOriginX, static_cast<short>(HIWORD(lParam)) - m_nOriginY);
      break;
    // Copies the canvas as it was last drawn and returns, so that OnPaint, which ends in Present,
    // does not run from inside a draw request.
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

// Redraws the whole canvas: two rows of chips from m_nFirstRow on, the frame around the chosen
// slot, and the status text.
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
      // Leaves only the inner loop, but the next row starts at a higher k and stops at once too.
      if (k >= nKinds) break;
      const int g = m_map.m_vChips.At(k).m_nGraphic;
      // A graphic number outside the chip bitmap leaves its cell black.
      if (g < 0 || g >= chipCells) continue;
      // The chip bitmap is read five cells to a row: graphic 7 comes from column 2 of row 1.
      dib.Blt(c * WORLDMAP_CELL, r * WORLDMAP_CELL, WORLDMAP_CELL, WORLDMAP_CELL, &chips, (g % 5) * WORLDMAP_CELL,
              (g / 5) * WORLDMAP_CELL, 1);
    }
  const int index = m_edit.nPaletteIndex;
  if (index != -1) {
    dib.SelectPen(PS_SOLID, 2, RGB(127, 0, 255));
    // The reverse of Choose: slot 17 with row 2 at the top is framed at column 2, row 1. A slot
    // scrolled out of view gets a position outside the visible rows.
    dib.Frame((index % CHIPPAL_COLUMNS) * WORLDMAP_CELL, (index / CHIPPAL_COLUMNS - m_nFirstRow) * WORLDMAP_CELL,
              WORLDMAP_CELL, WORLDMAP_CELL);
    dib.ReleasePen();
  }
  m_view.m_Ctrl.Present();
  if (m_hStatus) {
    // A chip's name is a counted string of the map file, of any length.
    cString text;
    // Choose does not compare its index with the number of chips, so the name is looked up only
    // after this check.
    if (index >= 0 && index < nKinds) text.Format("%d : %s", index, m_map.m_vChips.At(index).m_strName.GetStr());
    // Part 255 is the one that a status bar in simple mode displays.
    SendMessageA(m_hStatus, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text.GetStr()));
  }
}

cEventPaletteWnd::cEventPaletteWnd(cWorldMapWnd* lpMapWnd, DLG_CLASS* lpStage, cWindowList* lpList, cEdWorldMap& map)
    : cDlgBase<cEventPaletteWnd>(IDD_EVENT_PALETTE, lpMapWnd, 1, lpList),
      m_map(map),
      m_edit(GetWorldMapEdit()),
      m_placement(*this, EditConfig().m_WndPos[WND_EVENT_PALETTE]) {
  const cWindowPos& pos = EditConfig().m_WndPos[WND_EVENT_PALETTE];
  if (pos.m_bSaved) {
    SetSavedPos(pos.m_nX, pos.m_nY);
  } else if (lpStage) {
    const POINT at = lpStage->GetWindowPos();
    SetSavedPos(at.x + lpStage->GetOuterRect().Width(), at.y + 10);
  }
  // The list edits the map's own template vector, so changes made here are changes to the map.
  m_list.m_Setup.Set(IDC_EVPAL_LIST, nullptr, &map.m_vPalette, nullptr, 1, EventTemplateRowText, 1, 1,
                     EVPAL_MAX_TEMPLATES, 0, 1, 0);
  cEdEditConfig& cfg = EditConfig();
  CTRLSETUP<int32_t> placed, before, autoWorld;
  // The three check boxes are bound to config fields, which OnCommand saves as soon as one is
  // clicked.
  placed.Set(IDC_EVPAL_EDIT_PLACED, &cfg.m_bEventEditPlaced);
  before.Set(IDC_EVPAL_EDIT_BEFORE, &cfg.m_bEventEditBeforePlace);
  autoWorld.Set(IDC_EVPAL_AUTO_WORLD, &cfg.m_bEventAutoWorld);
  SetupGroups(&m_checks, {placed, before, autoWorld});
  SetupGroups(&m_buttons, {{IDC_EVPAL_INSERT}, {IDC_EVPAL_EDIT}, {IDC_EVPAL_DELETE}, {IDC_EVPAL_COUNT}});
}

cEventPaletteWnd::~cEventPaletteWnd() { Destroy(); }

void cEventPaletteWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (HWND hCanvas = GetDlgItem(m_hWnd, IDC_WORLDMAP_VIEW)) ShowWindow(hCanvas, SW_HIDE);
  AddCtrl(&m_list);
  AddCtrls(m_checks);
  AddCtrls(m_buttons);
  cRecordListCtrl<cEdWorldEvent>& list = m_list.m_Ctrl;
  list.SetAccelerators(IDA_LIST_INSERT_1, kEventPaletteAccelIds);
  list.SetPopupMenu(IDR_LISTMENU_INSERT_1, kEventPaletteMenuIds);
  DataToControls();
  // Sync keeps the row in the shared edit state, so a palette opened again can return to it. The
  // row is checked because the template list may be shorter by now.
  const int row = m_edit.nPaletteRow;
  if (row >= 0 && row < m_map.m_vPalette.Size()) {
    list.SetCurSel(row, 1);
  } else {
    // No saved row: nothing is selected, so nothing is placed.
    SendDlgItemMessageA(m_hWnd, IDC_EVPAL_LIST, LB_SETSEL, FALSE, -1);
    SendDlgItemMessageA(m_hWnd, IDC_EVPAL_LIST, LB_SETCARETINDEX, 0, 0);
    // Selection messages sent by code raise no LBN_SELCHANGE, so the list is told directly before
    // Sync asks it for the current row.
    list.OnSelChange();
  }
  Sync();
  m_bInitialised = 1;
}

void cEventPaletteWnd::Sync() {
  cRecordListCtrl<cEdWorldEvent>& list = m_list.m_Ctrl;
  const int index = list.GetCurIndex();
  // Row and index are kept apart: OnInitDialog selects by the row, while the templates are
  // addressed by the index.
  m_edit.nPaletteRow = list.GetCur();
  if (index >= 0 && index < m_map.m_vPalette.Size()) {
    m_edit.nPaletteIndex = index;
    // This is a copy, so a template edited later reaches the brush only through another Sync; that
    // is why OnCommand calls it after a confirmed edit.
    m_edit.EventBrush = m_map.m_vPalette.At(index);
    m_edit.nBrushWidth = m_edit.nBrushHeight = 1;
  } else {
    m_edit.nPaletteIndex = -1;
    m_edit.nBrushWidth = m_edit.nBrushHeight = 0;
  }
  GetEditState().bWorldMapModified = 1;
}

void cEventPaletteWnd::Refresh() {
  m_list.m_Ctrl.FillRows();
  m_list.m_Ctrl.Redraw();
}

// Edits the template in place and rebuilds the rows on OK. It leaves the brush alone, so the
// caller has to call Sync.
int cEventPaletteWnd::EditCurrent() {
  const int index = m_list.m_Ctrl.GetCurIndex();
  if (index < 0 || index >= m_map.m_vPalette.Size()) return 0;
  // The row check above returns before this point, so the windows are not left disabled without a
  // dialog to enable them again.
  if (m_lpWindowList) m_lpWindowList->EnableAll(0);
  const int ok = cWorldMapWnd::EditEvent(this, m_map.m_vPalette.At(index));
  if (m_lpWindowList) m_lpWindowList->EnableAll(1);
  if (ok) Refresh();
  return ok;
}

void cEventPaletteWnd::AfterClipboardCommand(WORD wId) {
  const bool copies = wId == ID_LIST1_CUT || wId == ID_LIST1_COPY || wId == ID_LIST1_MENU_CUT ||
                      wId == ID_LIST1_MENU_COPY;
  const cCheckedVector<cEdWorldEvent>& clip = m_list.m_Ctrl.Clip();
  // A template cut or copied here can be pasted on the map too.
  if (copies && !clip.empty()) {
    // If several templates were copied, the map's clipboard gets the first one, as it holds a
    // single event.
    m_edit.Clipboard = clip.front();
    m_edit.bClipValid = 1;
  }
}

void cEventPaletteWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  cRecordListCtrl<cEdWorldEvent>& list = m_list.m_Ctrl;
  const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
  switch (wId) {
    case IDC_EVPAL_INSERT:
    case ID_LIST1_MENU_INSERT:
    case ID_LIST1_INSERT:
      // The row is inserted first because EditCurrent works on the current row; if the dialog is
      // cancelled, that new row is deleted again.
      if (list.InsertNew()) {
        if (EditCurrent())
          Sync();
        else
          list.Delete(list.GetCur(), 1);
      }
      break;
    case IDC_EVPAL_EDIT:
      if (EditCurrent()) Sync();
      break;
    case IDC_EVPAL_DELETE:
      list.Delete(-1, 0);
      Sync();
      break;
    case IDC_EVPAL_COUNT: {
      int n = m_map.m_vPalette.Size();
      // The count can be set from 1 to 99, the same limit the list was set up with. Sync follows
      // because the current row may be among those removed.
      if (ShowValueInputDlg(this, m_lpWindowList, &n, 1, EVPAL_MAX_TEMPLATES, "データ数", FindCtrl(IDC_EVPAL_COUNT), 1)) {
        list.SetCount(n);
        Sync();
      }
      break;
    }
    case IDC_EVPAL_LIST:
      if (wCode == LBN_SELCHANGE) {
        list.OnSelChange();
        Sync();
      } else if (wCode == LBN_DBLCLK) {
        if (EditCurrent()) Sync();
      }
      break;
    case IDC_EVPAL_EDIT_PLACED:
    case IDC_EVPAL_EDIT_BEFORE:
    case IDC_EVPAL_AUTO_WORLD:
      // Kept at once: the palette has no OK to wait for.
      if (CTRL_CLASS* c = FindCtrl(wId)) c->CtrlToData();
      SaveSettingsOrTell(EditConfig(), kEditConfigPath);
      break;
    default:
      // The list carries out the command first, since AfterClipboardCommand reads the clip that
      // cut or copy leaves behind.
      if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) {
        AfterClipboardCommand(wId);
        Sync();
      }
      break;
  }
  list.Redraw();
}

LRESULT cEventPaletteWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CLOSE:
      return 1;
    case WM_CONTEXTMENU:
      // The popup opens for the list alone; a right click elsewhere in the palette is answered
      // with 0.
      if (reinterpret_cast<HWND>(wParam) == m_list.m_Ctrl.GetHwnd()) {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        m_list.m_Ctrl.PopupAt(pt);
        return 1;
      }
      return 0;
    case WM_DESTROY: {
      m_placement.Store(hWnd);
      SaveSettingsOrNote(EditConfig(), kEditConfigPath);
      return 1;
    }
  }
  // DefaultProc's answer is passed on for WM_COMMAND alone; other messages that get here return 0.
  return uMsg == WM_COMMAND ? result : 0;
}
