/*
 * Runs the world map editor: it paints the map, turns mouse input into chips, events and picked
 * rectangles, and handles saving and undo. Messages arrive in WndProc, which passes them to the
 * handlers and in many cases repaints afterwards; OnFrame adds the context menu and picks that
 * leave the view. The map belongs to the project, while mode, brush, clipboard and history sit in
 * the shared edit state, and the mouse cell is the top of a cursor stack. A change to the map
 * needs its undo snapshot beforehand and the modified flag set.
 */
#include "editor/databases/worldmapwnd.h"

#include <commctrl.h>

#include <new>

#include "common/report.h"
#include "common/safedelete.h"
#include "common/safewrite.h"
#include "common/win/mesbox.h"
#include "common/win/resid.h"
#include "common/win/windowlist.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/editorservices.h"
#include "editor/app/mapdraw.h"
#include "editor/app/stagewnd.h"
#include "editor/controls/refusal.h"
#include "editor/core/editstate.h"
#include "editor/core/projectload.h"
#include "editor/core/writefailure.h"
#include "editor/databases/mappalette.h"
#include "editor/databases/worldevent.h"
#include "editor/databases/worldmapresid.h"
#include "editor/databases/worldmapsetting.h"

const char kWorldMapPath[] = "data\\WorldMap.dat";

namespace {
enum { WMAP_BITMAP_CHIPS = 23, WMAP_BITMAP_EVENTS = 24 };

// OnInitDialog passes the lengths of these two tables as the plain numbers 5 and 2, so a button
// added here needs its count raised there.
const TOOLBARBUTTON kWorldMapStdButtons[] = {
    {{STD_FILESAVE, ID_WM_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "上書き保存"},
    {{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0}, nullptr},
    {{STD_UNDO, ID_WM_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "元に戻す"},
    {{STD_REDOW, ID_WM_REDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "やり直し"},
    {{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0}, nullptr},
};
const TOOLBARBUTTON kWorldMapModeButtons[] = {
    {{0, ID_WM_CHIP_BUTTON, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "マップチップパレット"},
    {{1, ID_WM_EVENT_BUTTON, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "イベントパレット"},
};

WORLDEVENTEDITOR g_lpEventEditor = RunWorldEventDlg;

// Returns a reference so that callers can assign to it. The event dialog sets the same flag on OK.
int& WorldMapModified() { return GetEditState().bWorldMapModified; }

// Colour index of the map as the 256-entry table allows it.
int WorldColourIndex(int n) { return n < 0 ? 0 : n > 255 ? 255 : n; }
}  // namespace

// Returns the editor that was set before, so a caller can put it back. With a null editor
// EditEvent returns 0, which reads as a cancelled dialog.
WORLDEVENTEDITOR cWorldMapWnd::SetEventEditor(WORLDEVENTEDITOR fn) {
  WORLDEVENTEDITOR old = g_lpEventEditor;
  g_lpEventEditor = fn;
  return old;
}

int cWorldMapWnd::EditEvent(DLG_CLASS* lpOwner, cEdWorldEvent& ev) {
  return g_lpEventEditor ? g_lpEventEditor(lpOwner, ev) : 0;
}

cWorldMapWnd::cWorldMapWnd(cStageWnd* lpStage, cWindowList* lpList, cEdWorldMap& map)
    : cDlgBase<cWorldMapWnd>(IDD_WORLDMAP, lpStage, 1, lpList),
      m_lpStage(lpStage),
      m_map(map),
      m_edit(GetWorldMapEdit()),
      m_placement(*this, EditConfig().m_WndPos[WND_WORLDMAP]) {
  const cWindowPos& pos = EditConfig().m_WndPos[WND_WORLDMAP];
  int w = 640, h = 480;
  // A saved size of zero or less counts as no saved position at all; the window then opens at 640
  // by 480 where the stage window stands.
  if (pos.m_bSaved && pos.m_nWidth > 0 && pos.m_nHeight > 0) {
    w = pos.m_nWidth;
    h = pos.m_nHeight;
    SetSavedPos(pos.m_nX, pos.m_nY);
  } else if (lpStage) {
    const POINT at = lpStage->GetWindowPos();
    SetSavedPos(at.x, at.y);
  }
  SetLayout(w, h, 192, 160, 640, 480, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 1, 1, 1, 0, 3);
  m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, w, h);
  m_cursor.Reset();
  WorldMapModified() = 0;
}

cWorldMapWnd::~cWorldMapWnd() {
  SafeDelete(m_lpChipPalette);
  SafeDelete(m_lpEventPalette);
  // The popup is never attached to the window, so it is not destroyed along with it.
  if (m_hPopupRoot) DestroyMenu(m_hPopupRoot);
  Destroy();
}

void cWorldMapWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP, "", m_hWnd, IDC_WORLDMAP_STATUS);
  m_hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_WORLDMAP_MENU));
  AttachMenu(m_hMenu);
  m_hToolbar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_WORLDMAP_TOOLBAR, 0, nullptr, 0, nullptr, 0, 16, 15,
                               16, 15, sizeof(TBBUTTON));
  AddStdToolbarButtons(kWorldMapStdButtons, 5);
  AddToolbarButtonsFromFile(kWorldMapModeButtons, 2, "e_bmp\\ToolBar_WorldPalette.bmp");
  // The menu and toolbar have to exist by now: both updates skip whichever is missing, and the
  // check marks would stay unset.
  UpdateModeChecks();
  UpdateUndoStates();
  m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, m_nUsableW, m_nUsableH);
  AddCanvas(&m_view);
  OnSize();
  if (m_edit.nMode == WORLDMAP_MODE_EVENT)
    OpenEventPalette();
  else
    OpenMapChipPalette();
  AddAccelerator(m_hWnd, 105);
  m_hPopupRoot = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_WORLDMAP_POPUP));
  // The submenu belongs to m_hPopupRoot, which is why the destructor destroys the root alone.
  m_hPopup = m_hPopupRoot ? GetSubMenu(m_hPopupRoot, 0) : nullptr;
  DataToControls();
  // Until this is set OnMouse and OnFrame do nothing, so input cannot reach a half-built window.
  m_bInitialised = 1;
}

// Scroll positions count cells, not pixels. A bar that does not exist leaves its position as it
// was.
void cWorldMapWnd::ReadScrollPositions() {
  if (HScroll().GetHwnd()) m_nScrollX = HScroll().GetPos();
  if (VScroll().GetHwnd()) m_nScrollY = VScroll().GetPos();
}

void cWorldMapWnd::OnSize() {
  m_nViewW = m_nUsableW;
  m_nViewH = m_nUsableH;
  cBitmapCtrl& view = m_view.m_Ctrl;
  // A view without area, as when the window is squeezed to nothing, keeps its former canvas.
  if (view.GetHwnd() && m_nViewW > 0 && m_nViewH > 0) {
    m_view.m_Setup.Set(IDC_WORLDMAP_VIEW, m_nViewW, m_nViewH);
    view.Attach(this, &m_view.m_Setup);
    SetWindowPos(view.GetHwnd(), nullptr, m_nOriginX, m_nOriginY, m_nViewW, m_nViewH, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (int bar = 0; bar < 2; ++bar) {
    CTRL_SCROLL_CLASS& s = bar ? VScroll() : HScroll();
    if (!s.GetHwnd()) continue;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = (bar ? m_map.m_nHeight : m_map.m_nWidth) - 1;
    // The range ends at the last cell and the page is the number of whole cells visible. Windows
    // then stops the bar at nMax - nPage + 1: a map 50 cells wide with 20 visible scrolls to 30 at
    // most, which shows cells 30 to 49.
    si.nPage = static_cast<UINT>((bar ? m_nViewH : m_nViewW) / WORLDMAP_CELL);
    SetScrollInfo(s.BarWindow(), s.BarKind(), &si, TRUE);
  }
  // Setting a new range can move the bar's position, so the stored copies are read again.
  ReadScrollPositions();
}

void cWorldMapWnd::SetToolbarCheck(int nCommand, int bChecked) {
  if (!m_hToolbar) return;
  SendMessageA(m_hToolbar, TB_CHECKBUTTON, nCommand, MAKELONG(bChecked ? TRUE : FALSE, 0));
}

void cWorldMapWnd::SetToolbarEnable(int nCommand, int bEnable) {
  if (!m_hToolbar) return;
  SendMessageA(m_hToolbar, TB_ENABLEBUTTON, nCommand, MAKELONG(bEnable ? TRUE : FALSE, 0));
}

// A mode other than WORLDMAP_MODE_CHIP counts as event mode, so exactly one of the two entries is
// checked.
void cWorldMapWnd::UpdateModeChecks() {
  const int chip = m_edit.nMode == WORLDMAP_MODE_CHIP;
  if (m_hMenu) {
    CheckMenuItem(m_hMenu, ID_WM_MODE_CHIP, MF_BYCOMMAND | (chip ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(m_hMenu, ID_WM_MODE_EVENT, MF_BYCOMMAND | (chip ? MF_UNCHECKED : MF_CHECKED));
  }
  SetToolbarCheck(ID_WM_CHIP_BUTTON, chip);
  SetToolbarCheck(ID_WM_EVENT_BUTTON, !chip);
}

void cWorldMapWnd::UpdateUndoStates() {
  const int undo = m_edit.CanUndo(), redo = m_edit.CanRedo();
  SetToolbarEnable(ID_WM_UNDO, undo);
  SetToolbarEnable(ID_WM_REDO, redo);
  if (m_hMenu) {
    EnableMenuItem(m_hMenu, ID_WM_UNDO, MF_BYCOMMAND | (undo ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(m_hMenu, ID_WM_REDO, MF_BYCOMMAND | (redo ? MF_ENABLED : MF_GRAYED));
  }
}

// Takes chips and events together, so one undo step restores both. It has to be called before the
// change; the map's size is not part of the snapshot. The event dialog calls it on OK for its own
// edits.
void cWorldMapWnd::PushUndo() {
  m_edit.PushUndo(m_map.m_vnGrid, m_map.m_vEvents);
  UpdateUndoStates();
}

// The mode is read back from the edit state, so menu, toolbar and palette follow what was really
// set.
void cWorldMapWnd::SetMode(int nMode) {
  m_edit.SetMode(nMode);
  UpdateModeChecks();
  if (m_edit.nMode == WORLDMAP_MODE_CHIP)
    OpenMapChipPalette();
  else
    OpenEventPalette();
}

void cWorldMapWnd::OpenMapChipPalette() {
  if (m_lpChipPalette) return;
  // The other palette goes before the new one is made, so the two are not open together. The two
  // pointers also tell which palette is open.
  ReleaseWindow(m_lpEventPalette);
  m_lpChipPalette = new (std::nothrow) cMapChipPaletteWnd(this, m_lpWindowList, m_map);
  if (!m_lpChipPalette) {
    OutOfMemoryExit();
    return;
  }
  m_lpChipPalette->Create(0, 1);
}

void cWorldMapWnd::OpenEventPalette() {
  if (m_lpEventPalette) return;
  ReleaseWindow(m_lpChipPalette);
  m_lpEventPalette = new (std::nothrow) cEventPaletteWnd(this, m_lpStage, m_lpWindowList, m_map);
  if (!m_lpEventPalette) {
    OutOfMemoryExit();
    return;
  }
  m_lpEventPalette->Create(0, 1);
}

void cWorldMapWnd::RefreshPalette() {
  if (m_lpChipPalette) m_lpChipPalette->OnPaint();
  if (m_lpEventPalette) m_lpEventPalette->Refresh();
}

void cWorldMapWnd::ShowWindows() {
  Show(1);
  if (m_lpChipPalette) m_lpChipPalette->Show(1);
  if (m_lpEventPalette) m_lpEventPalette->Show(1);
}

void cWorldMapWnd::HideWindows() {
  Show(0);
  if (m_lpChipPalette) m_lpChipPalette->Show(0);
  if (m_lpEventPalette) m_lpEventPalette->Show(0);
}

void cWorldMapWnd::EnableWindows(int bEnable) {
  Enable(bEnable);
  if (m_lpChipPalette) m_lpChipPalette->Enable(bEnable);
  if (m_lpEventPalette) m_lpEventPalette->Enable(bEnable);
}

// Leaves the modified flag alone; callers clear it when the result says the save succeeded.
int cWorldMapWnd::Save() {
  return SaveOrTell(m_map, kWorldMapPath);
}

// Returns 1 when the window may close and 0 when it must stay. Answering no leaves the flag set
// and returns 1; WM_CLOSE then reloads the map from the file.
int cWorldMapWnd::SavePrompt() {
  if (!WorldMapModified()) return 1;
  const int answer =
      MesBox(m_hWnd, "ワールドマップが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
  if (answer == IDCANCEL) return 0;
  if (answer == IDYES) {
    // A failed save keeps the window and the edits.
    if (!Save()) return 0;
    WorldMapModified() = 0;
  }
  return 1;
}

void cWorldMapWnd::SetCursorFromView(int px, int py) {
  const WORLDMAPCURSOR c = CellFromMouse(px, py, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
  // Only the top entry follows the mouse, so a cell kept below it for the context menu is not
  // overwritten. Values 0 and 1 are the map cell, 2 and 3 the pixel position at which DrawCursor
  // frames the brush.
  CURSORENTRY* top = m_cursor.Top();
  top->nValue[0] = c.nCellX;
  top->nValue[1] = c.nCellY;
  top->nValue[2] = c.nPixelX;
  top->nValue[3] = c.nPixelY;
}

void cWorldMapWnd::OnMouse(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (!m_bInitialised) return;
  // The casts to short keep the sign: during a drag to the left of the window the low word can be
  // 0xFFFB, which must become -5 and not 65531.
  const POINT pt = {static_cast<short>(LOWORD(lParam)) - m_nOriginX, static_cast<short>(HIWORD(lParam)) - m_nOriginY};
  // Off the map a release only ends a pick, where the idle tick follows it meanwhile.
  const int taken = m_hold.Take(m_hWnd, uMsg, pt, m_nViewW, m_nViewH);
  if (taken == cMapHold::HOLD_PRESS_OFF || taken == cMapHold::HOLD_MOVE_OFF) return;
  // Pen and Pick read the cell from the cursor, so it is moved first.
  SetCursorFromView(pt.x, pt.y);
  const bool down = uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN;
  // A press counts as a change even if it draws nothing, which is why the save prompt says the map
  // may have been changed.
  if (down) WorldMapModified() = 1;
  // A drag pressed anywhere else (a palette, another window) reaches no pen here.
  if (taken == cMapHold::HOLD_ON_MAP && (down || cMapHold::Held(m_hWnd))) Pen(uMsg, wParam);
  if (m_edit.nMode == WORLDMAP_MODE_CHIP) Pick(uMsg);
  if (down) SetFocus(m_hWnd);
  m_hold.AfterMessage(m_hWnd, uMsg, wParam);
}

void cWorldMapWnd::Pen(UINT uMsg, WPARAM wParam) {
  const cEdEditConfig& cfg = EditConfig();
  const int x = CursorX(), y = CursorY();
  const bool inside = x >= 0 && y >= 0 && x < m_map.m_nWidth && y < m_map.m_nHeight;
  // The snapshot is taken on the press and not on the moves, so a whole drag is undone in one
  // step.
  if (uMsg == WM_LBUTTONDOWN) {
    if (m_edit.nMode == WORLDMAP_MODE_CHIP) {
      PushUndo();
    } else {
      // Those two paths open the event dialog, which takes its own snapshot.
      const bool editsPlaced = cfg.m_bEventEditPlaced && inside && m_map.HasEvent(x, y);
      if (!editsPlaced && !cfg.m_bEventEditBeforePlace) PushUndo();
    }
  }
  // Right presses, releases and moves without the left button end here.
  if (!(wParam & MK_LBUTTON)) return;
  if (m_edit.nMode == WORLDMAP_MODE_CHIP) {
    m_edit.StampChips(m_map, x, y);
  } else if (m_edit.nPaletteIndex != -1) {
    // The brush covers a rectangle with the cursor at its top left: 2 wide and 3 high at (5, 4)
    // visits columns 5 and 6 and rows 4 to 6.
    for (int r = 0; r < m_edit.nBrushHeight; ++r)
      for (int c = 0; c < m_edit.nBrushWidth; ++c) {
        const int cx = x + c, cy = y + r;
        // Cells are checked one by one, so a brush hanging over the edge still fills the part that
        // is on the map.
        if (cx < 0 || cy < 0 || cx >= m_map.m_nWidth || cy >= m_map.m_nHeight) continue;
        PenEvent(cx, cy, uMsg == WM_LBUTTONDOWN);
      }
  }
  RefreshPalette();
}

void cWorldMapWnd::PenEvent(int x, int y, int bPress) {
  const cEdEditConfig& cfg = EditConfig();
  cEdWorldEvent* placed = m_map.FindEvent(x, y);
  // A dialog opens on the press alone: moves with the button held would open it again.
  if (cfg.m_bEventEditPlaced && placed) {
    if (bPress) EditEvent(this, *placed);
    return;
  }
  if (cfg.m_bEventEditBeforePlace && !bPress) return;
  m_work = m_edit.PrepareEvent(m_map, x, y, cfg.m_bEventAutoWorld);
  // Without the dialog the event is placed at once, on the press and again in the cells a drag
  // passes.
  if (!cfg.m_bEventEditBeforePlace) {
    m_map.SetEvent(m_work, x, y);
    return;
  }
  // The dialog works on m_work, so a cancel leaves the map as it was. On OK it takes the undo
  // snapshot before it returns, and so ahead of this SetEvent.
  if (EditEvent(this, m_work)) m_map.SetEvent(m_work, x, y);
}

void cWorldMapWnd::Pick(UINT uMsg) {
  if (uMsg == WM_RBUTTONDOWN) {
    m_edit.StartPick(CursorX(), CursorY());
  } else if (uMsg == WM_RBUTTONUP && m_edit.bPicking) {
    m_edit.FinishPick(m_map, CursorX(), CursorY());
  }
}

// Continues a pick while the mouse is outside the view, and returns 1 when the caller has to
// repaint. It does nothing unless a pick has been started.
int cWorldMapWnd::FollowPickOutside(int px, int py, int bRightPressed, int bRightReleased, int bRightHeld) {
  if (!m_edit.bPicking) return 0;
  SetCursorFromView(px, py);
  if (m_edit.nDragKind == WORLDMAP_DRAG_PICK) {
    // A fresh right press out here abandons the pick and sets the current tool again.
    if (bRightPressed) {
      m_edit.bPicking = 0;
      m_edit.SetTool(m_edit.nTool);
      return 1;
    }
    if (bRightReleased) m_edit.FinishPick(m_map, CursorX(), CursorY());
  }
  // While the button is held the map scrolls, and the positions are then read back from the bars.
  if (bRightHeld) {
    AutoScroll(&m_nScrollX, &m_nScrollY);
    ReadScrollPositions();
  }
  return 1;
}

void cWorldMapWnd::PrepareContextMenu() {
  // The commands act on the event that was under the mouse when the menu opened, so it is
  // remembered here. ContextCommand clears the pointer when it is done.
  m_edit.lpCurrentEvent = m_map.FindEvent(CursorX(), CursorY());
  const UINT state = m_edit.lpCurrentEvent ? MF_ENABLED : MF_GRAYED;
  if (m_hPopup) {
    for (UINT id : {ID_WM_EDIT_EVENT, ID_WM_CUT, ID_WM_COPY, ID_WM_DELETE})
      EnableMenuItem(m_hPopup, id, MF_BYCOMMAND | state);
    EnableMenuItem(m_hPopup, ID_WM_PASTE, MF_BYCOMMAND | (m_edit.bClipValid ? MF_ENABLED : MF_GRAYED));
  }
  // The mouse keeps moving the top entry while the menu is open; the pushed entry preserves the
  // clicked cell beneath it.
  m_cursor.Push(1);
}

void cWorldMapWnd::OnFrame() {
  // Runs only while this window is the active one, so a palette or dialog in front stops both the
  // menu and the scrolling.
  if (!m_bInitialised || GetActiveWindow() != m_hWnd) return;
  POINT pt;
  if (!GetCursorPos(&pt)) return;
  ScreenToClient(m_hWnd, &pt);
  const int px = pt.x - m_nOriginX, py = pt.y - m_nOriginY;
  UpdateMouse(1, 7);
  // In chip mode the right button picks a rectangle, so the menu is limited to event mode.
  if (IsContextClick() && m_edit.nMode == WORLDMAP_MODE_EVENT) {
    PrepareContextMenu();
    if (m_hPopup) TrackPopupMenu(m_hPopup);
  }
  const bool inView = px >= 0 && py >= 0 && px < m_nViewW && py < m_nViewH;
  // Inside the view the mouse messages already do this work.
  if (!inView && FollowPickOutside(px, py, m_mouse.bRightPressed, m_mouse.bRightReleased, m_mouse.bRight)) OnPaint();
}

void cWorldMapWnd::ContextCommand(int nId) {
  const int bAuto = EditConfig().m_bEventAutoWorld;
  // The menu's cell is the entry below the top; the pop carries the top down.
  const CURSORENTRY* menu = m_cursor.Count() > 1 ? m_cursor.Below() : m_cursor.Top();
  const int x = menu->nValue[0], y = menu->nValue[1];
  cEdWorldEvent* current = m_edit.lpCurrentEvent;
  switch (nId) {
    case ID_WM_EDIT_EVENT:
      // No snapshot here, because the dialog asks for one when OK is pressed.
      if (current) EditEvent(this, *current);
      break;
    case ID_WM_NEW_EVENT:
      m_work = cEdWorldEvent();
      // The second argument is the event already in the cell, which SetEvent is about to be called
      // for as well; it is null for an empty cell.
      if (bAuto) m_map.NumberEventEntries(m_work, m_map.FindEvent(x, y));
      if (EditEvent(this, m_work)) m_map.SetEvent(m_work, x, y);
      WorldMapModified() = 1;
      break;
    case ID_WM_CUT:
    case ID_WM_COPY:
      m_edit.bClipValid = 1;
      if (current) {
        if (nId == ID_WM_CUT) PushUndo();
        // The copy is taken before the removal below, after which current no longer points to this
        // event.
        m_edit.Clipboard = *current;
        // The same copy can be pasted into the event palette's list.
        if (m_lpEventPalette) m_lpEventPalette->List().LoadClip(cCheckedVector<cEdWorldEvent>(1, *current));
        if (nId == ID_WM_CUT) {
          m_map.RemoveEvent(current);
          WorldMapModified() = 1;
        }
      }
      break;
    case ID_WM_PASTE:
      if (m_edit.bClipValid) {
        PushUndo();
        // Numbering is applied to a local copy, so the clipboard keeps its original and can be
        // pasted again.
        cEdWorldEvent ev = m_edit.Clipboard;
        if (bAuto) m_map.NumberEventEntries(ev, m_map.FindEvent(x, y));
        m_map.SetEvent(ev, x, y);
        WorldMapModified() = 1;
      }
      break;
    case ID_WM_DELETE:
      if (current) {
        PushUndo();
        m_map.RemoveEventsAt(x, y);
        WorldMapModified() = 1;
      }
      break;
  }
  // The event may have just been removed or replaced, so the pointer must not outlive the command.
  m_edit.lpCurrentEvent = nullptr;
  m_cursor.Pop(2);
  UpdateUndoStates();
}

void cWorldMapWnd::Settings() {
  // The settings dialog is run without flags that hide or disable others, so this window and its
  // palette are put away by hand and brought back after OK and cancel alike.
  HideWindows();
  EnableWindows(0);
  if (RunWorldMapSettingDlg(this)) {
    m_map.Adjust();
    // The dialog sent this message before Adjust ran; it is repeated so that the layout matches
    // the adjusted map.
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, 0);
    RefreshPalette();
    // The snapshots hold grids of the former size, and undoing to one would put a grid into the
    // map that no longer fits its width and height.
    m_edit.ClearHistory();
    UpdateUndoStates();
    WorldMapModified() = 1;
  }
  ShowWindows();
  EnableWindows(1);
}

void cWorldMapWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case ID_WM_SAVE_KEY:
    case ID_WM_SAVE:
      // A failed save leaves the flag set, so closing the window still asks.
      if (Save()) WorldMapModified() = 0;
      break;
    case ID_WM_UNDO_KEY:
    case ID_WM_UNDO:
      // Undo and Redo are given the live grid and event list and change them in place, so a
      // repaint is enough to show the result.
      m_edit.Undo(m_map.m_vnGrid, m_map.m_vEvents);
      UpdateUndoStates();
      WorldMapModified() = 1;
      break;
    case ID_WM_REDO_KEY:
    case ID_WM_REDO:
      m_edit.Redo(m_map.m_vnGrid, m_map.m_vEvents);
      UpdateUndoStates();
      WorldMapModified() = 1;
      break;
    case ID_WM_EXIT:
      // Posted, so the window closes after this handler has returned, by the same WM_CLOSE path
      // and save prompt as its close button.
      PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      break;
    case ID_WM_SETTINGS:
      Settings();
      break;
    case ID_WM_CLEAR_CHIPS:
      if (MesBox(m_hWnd, "全てのマップチップをクリアしますか？", "データクリアの確認", MB_YESNO) == IDYES) {
        PushUndo();
        m_map.ClearChips();
        WorldMapModified() = 1;
      }
      break;
    case ID_WM_CLEAR_EVENTS:
      if (MesBox(m_hWnd, "全てのイベントをクリアしますか？", "データクリアの確認", MB_YESNO) == IDYES) {
        PushUndo();
        m_map.m_vEvents.clear();
        WorldMapModified() = 1;
      }
      break;
    case ID_WM_CHIP_BUTTON:
    case ID_WM_MODE_CHIP:
      SetMode(WORLDMAP_MODE_CHIP);
      // The palette is a window of its own; the focus is put back here so that keys such as the
      // space bar still reach the map.
      SetFocus(m_hWnd);
      break;
    case ID_WM_EVENT_BUTTON:
    case ID_WM_MODE_EVENT:
      SetMode(WORLDMAP_MODE_EVENT);
      SetFocus(m_hWnd);
      break;
    case ID_WM_EDIT_EVENT:
    case ID_WM_NEW_EVENT:
    case ID_WM_CUT:
    case ID_WM_COPY:
    case ID_WM_PASTE:
    case ID_WM_DELETE:
      ContextCommand(LOWORD(wParam));
      break;
  }
}

LRESULT cWorldMapWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The default handling runs first. Below, a break leads to a repaint and a result of 1, while a
  // direct return skips the repaint.
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_CLOSE:
      // A cancelled prompt or a failed save ends here with the window still open.
      if (SavePrompt()) {
        // What was not saved is dropped: the map is the file's again.
        m_map.Load(kWorldMapPath);
        Close(0);
      }
      return 1;
    case WM_DESTROY: {
      // The window still exists during WM_DESTROY, so its position can be read now; the settings
      // are written to disk right after.
      m_placement.Store(hWnd);
      SaveSettingsOrNote(EditConfig(), kEditConfigPath);
      m_edit.ClearHistory();
      // What its opening hid and disabled comes back once, here when the window went by
      // any other way than its close; the stage window then shows its own.
      RestoreOthers();
      if (m_lpStage) m_lpStage->OnWorldMapClosed();
      return 1;
    }
    case WM_SIZE:
      OnSize();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ReadScrollPositions();
      break;
    case WM_KEYDOWN:
      if (wParam != VK_SPACE) return 0;
      m_edit.ToggleMode();
      // ToggleMode has already changed the mode; SetMode is called with the new value for the
      // check marks and the palette.
      SetMode(m_edit.nMode);
      SetFocus(m_hWnd);
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of this value internally, so they are masked off before the
      // comparison.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) return 1;
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnMouse(uMsg, wParam, lParam);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      // The second press of a double-click is a press like the first: it takes the hold,
      // and the drag it starts draws.
      OnMouse(uMsg == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, wParam, lParam);
      break;
    case WM_ACTIVATE:
      // Left with a button down: the release goes to another window.
      cMapHold::Activated(hWnd, wParam);
      if (!result) return 0;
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
  // Messages can arrive before m_hWnd is set, and those do not paint.
  if (hWnd == m_hWnd && m_hWnd) OnPaint();
  return 1;
}

void cWorldMapWnd::DrawEvents(cDibBitmap& dib, int nCols, int nRows) {
  const cDibBitmap& icons = EditorBitmaps().At(WMAP_BITMAP_EVENTS);
  const int iconRows = icons.GetHeight() / WORLDMAP_CELL;
  dib.SelectPen(PS_SOLID, 1, RGB(255, 255, 0));
  for (const cEdWorldEvent& ev : m_map.m_vEvents) {
    // The first page stands for the event on the map; an event without pages stays invisible.
    if (ev.m_vEntries.empty()) continue;
    const int vx = (ev.m_nX - m_nScrollX) * WORLDMAP_CELL, vy = (ev.m_nY - m_nScrollY) * WORLDMAP_CELL;
    if (ev.m_nX < m_nScrollX || ev.m_nY < m_nScrollY || ev.m_nX >= m_nScrollX + nCols || ev.m_nY >= m_nScrollY + nRows)
      continue;
    const cEdWorldEventEntry& page = ev.m_vEntries.front();
    // A graphic beyond the sheet draws no icon, but the frame below still marks the cell.
    if (page.m_nGraphic >= 0 && page.m_nGraphic < iconRows)
      dib.StretchBlt(vx + 15, vy + 1, 16, 16, &icons, page.m_nWorld ? 0 : 32, page.m_nGraphic * WORLDMAP_CELL,
                     WORLDMAP_CELL, WORLDMAP_CELL, 0);
    dib.Frame(vx + 15, vy + 1, 16, 16);
    if (page.m_nType == WORLD_EVENT_WORLD && page.m_nWorld) {
      // Longer numbers start further left so that they stay within the cell: 5 starts at pixel 19,
      // 12 at 15 and 150 at 7.
      const int digits = page.m_nWorld >= 100 ? 3 : page.m_nWorld >= 10 ? 2 : 1;
      DrawTextF(&dib, vx + (digits == 1 ? 19 : digits == 2 ? 15 : 7), vy + 1, "%d", page.m_nWorld);
    }
  }
  dib.ReleasePen();
}

void cWorldMapWnd::DrawCursor(cDibBitmap& dib) {
  dib.SelectPen(PS_SOLID, 2, m_edit.bPicking ? RGB(255, 0, 128) : RGB(128, 0, 255));
  if (m_edit.bPicking) {
    // The pick may be dragged in any direction, so the smaller coordinate becomes the corner. Both
    // end cells count: from (8, 3) to (5, 6) the frame starts at (5, 3) and is 4 by 4 cells.
    const int x0 = m_edit.nPickX < CursorX() ? m_edit.nPickX : CursorX();
    const int y0 = m_edit.nPickY < CursorY() ? m_edit.nPickY : CursorY();
    const int w = (m_edit.nPickX > CursorX() ? m_edit.nPickX : CursorX()) - x0 + 1;
    const int h = (m_edit.nPickY > CursorY() ? m_edit.nPickY : CursorY()) - y0 + 1;
    dib.Frame((x0 - m_nScrollX) * WORLDMAP_CELL, (y0 - m_nScrollY) * WORLDMAP_CELL, w * WORLDMAP_CELL,
              h * WORLDMAP_CELL);
  } else {
    const CURSORENTRY* top = m_cursor.Top();
    dib.Frame(top->nValue[2], top->nValue[3], m_edit.nBrushWidth * WORLDMAP_CELL, m_edit.nBrushHeight * WORLDMAP_CELL);
  }
  dib.ReleasePen();
}

// Draws from back to front: colour, picture, chips, events, grid and cursor. The order decides
// what covers what, and the canvas is presented once at the end.
void cWorldMapWnd::OnPaint() {
  cDibBitmap& dib = m_view.m_Ctrl.Canvas();
  if (!dib.GetDC()) return;
  const RGBQUAD* table = GetDibPalette();
  if (table) {
    const RGBQUAD& q = table[WorldColourIndex(m_map.m_nBackColour)];
    dib.Fill(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  } else {
    dib.Fill(RGB(0, 0, 0));
  }
  const cDibBitmap& back = EditorBitmaps().At(EBMP_WORLD_BACK);
  // The source offset is the scroll position in pixels, so the picture moves along with the map.
  if (m_map.m_bBackImage && back.GetDC())
    dib.Blt(0, 0, m_nViewW, m_nViewH, &back, m_nScrollX * WORLDMAP_CELL, m_nScrollY * WORLDMAP_CELL, 1);
  const cDibBitmap& chips = EditorBitmaps().At(WMAP_BITMAP_CHIPS);
  const int chipCells = (chips.GetWidth() / WORLDMAP_CELL) * (chips.GetHeight() / WORLDMAP_CELL);
  // One more column and row than fit whole, for the cells cut off at the right and bottom edges.
  const int nCols = m_nViewW / WORLDMAP_CELL + 1, nRows = m_nViewH / WORLDMAP_CELL + 1;
  const int nKinds = m_map.m_vChips.Size();
  for (int r = 0; r < nRows; ++r) {
    const int y = m_nScrollY + r;
    if (y >= m_map.m_nHeight) break;
    for (int c = 0; c < nCols; ++c) {
      const int x = m_nScrollX + c;
      if (x >= m_map.m_nWidth) break;
      // Kinds and graphics come from the file: out of range draws nothing.
      const int kind = m_map.Chip(x, y);
      if (kind < 0 || kind >= nKinds) continue;
      const int g = m_map.m_vChips.At(kind).m_nGraphic;
      if (g < 0 || g >= chipCells) continue;
      // The sheet is read five chips to a row: graphic 7 is column 2 of row 1.
      dib.Blt(c * WORLDMAP_CELL, r * WORLDMAP_CELL, WORLDMAP_CELL, WORLDMAP_CELL, &chips, (g % 5) * WORLDMAP_CELL,
              (g / 5) * WORLDMAP_CELL, 1);
    }
  }
  DrawEvents(dib, nCols, nRows);
  DrawMapGrid(&dib, m_nViewW, m_nViewH);
  DrawCursor(dib);
  m_view.m_Ctrl.Present();
  if (m_hStatus) {
    char text[64];
    FormatBounded(text, sizeof text, "座標 (%d,%d)", CursorX(), CursorY());
    SendMessageA(m_hStatus, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  }
}

DLG_CLASS* RunWorldMapWnd(cStageWnd& owner) {
  cEdWorldMap& map = EditorProject().WorldMap;
  // Done before the window exists, because its setup reads mode and history from this shared state
  // to choose the palette and enable undo.
  GetWorldMapEdit().Reset(map);
  cWorldMapWnd* lpWnd = new (std::nothrow) cWorldMapWnd(&owner, &EditorWindows(), map);
  if (!lpWnd) {
    OutOfMemoryExit();
    return nullptr;
  }
  nEditMode = 1;
  // The other windows are hidden and disabled here; RestoreOthers in WM_DESTROY brings them back.
  // The call does not wait for the window to close, so the caller gets a live window, or null when
  // memory ran out.
  lpWnd->Create(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS, 1);
  SetFocus(lpWnd->GetHwnd());
  return lpWnd;
}
