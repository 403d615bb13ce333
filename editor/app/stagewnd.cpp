/*
 * Runs the editor's main stage window: the map view, its menu and toolbar, and the palette windows
 * around it. WndProc sorts the messages; mouse input becomes map cells in PointToCell and reaches
 * m_tools per message through ToMapTools and per tick through OnFrame. The layer, the undo history
 * and the open-stage flag live outside the window, so the Update methods copy them into the menu
 * and buttons and must run again when these change. The scroll bars hold the true scroll position,
 * which is read back after moves.
 */
#include "editor/app/stagewnd.h"

#include <commctrl.h>

#include <cstdlib>

#include "common/hooks.h"
#include "common/safedelete.h"
#include "common/safewrite.h"
#include "common/win/propsheet.h"
#include "common/win/threadpump.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/palettewnd.h"
#include "editor/app/stagewnd_hosts.h"
#include "editor/controls/refusal.h"
#include "editor/core/currentstage.h"
#include "editor/core/projectload.h"
#include "editor/core/writefailure.h"
#include "model/prjoption.h"

namespace {
// Pixels per map cell: a 640 by 480 view shows 20 by 15 cells.
const int kCell = 32;

// GetAsyncKeyState sets the top bit of its short while the key is down, so a negative value means
// held now.
int SystemShift() { return GetAsyncKeyState(VK_SHIFT) < 0 ? 1 : 0; }
SHIFTSOURCE g_lpShift = SystemShift;

const TOOLBARBUTTON kStdButtons[] = {
    {{STD_FILENEW, ID_STAGE_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "新規作成"},
    {{STD_FILEOPEN, ID_STAGE_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "開く"},
    {{STD_FILESAVE, ID_STAGE_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "上書き保存"},
    {{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0}, nullptr},
    {{STD_UNDO, ID_STAGE_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "元に戻す"},
    {{STD_REDOW, ID_STAGE_REDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "やり直し"},
    {{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0}, nullptr},
};
// TBSTYLE_CHECKGROUP keeps one of the three pressed at a time. Image numbers start at 0 again here
// and in kPlayButtons, since each table comes with its own bitmap file.
const TOOLBARBUTTON kLayerButtons[] = {
    {{0, ID_STAGE_LAYER_BLOCK_BUTTON, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "ブロックパレット"},
    {{1, ID_STAGE_LAYER_CHARA_BUTTON, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "キャラパレット"},
    {{2, ID_STAGE_LAYER_ITEM_BUTTON, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "アイテムパレット"},
};
const TOOLBARBUTTON kSeparator = {{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0}, nullptr};
const TOOLBARBUTTON kPlayButtons[] = {
    {{0, ID_STAGE_TESTPLAY_BUTTON, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "テストプレイ"},
    {{1, ID_STAGE_TESTGAME_BUTTON, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0}, "ゲーム全体のテストプレイ"},
};

// Commands that work without a stage; UpdateFileMenu enables them in either state.
const int kGroupA[] = {ID_STAGE_NEW,      ID_STAGE_OPEN,     ID_STAGE_SAVE_COMMON, ID_STAGE_DATABASE,
                       ID_STAGE_WORLDMAP, ID_STAGE_SYSTEM,   ID_STAGE_PRJOPTION,   ID_STAGE_TESTGAME,
                       ID_STAGE_TESTGAME_SPARE, ID_STAGE_BMPCONVERT};
// Commands that need an open stage. Undo and redo are among them, so UpdateFileMenu enables both
// even for an empty history until UpdateUndoMenu runs.
const int kGroupB[] = {ID_STAGE_CLOSE,        ID_STAGE_SAVE_AS,      ID_STAGE_SAVE,         ID_STAGE_UNDO,
                       ID_STAGE_REDO,         ID_STAGE_LAYER_BLOCK,  ID_STAGE_LAYER_CHARA,  ID_STAGE_LAYER_ITEM,
                       ID_STAGE_CLEAR_ALL,    ID_STAGE_CLEAR_BLOCKS, ID_STAGE_CLEAR_CHARAS, ID_STAGE_CLEAR_ITEMS,
                       ID_STAGE_SETTINGS,     ID_STAGE_LOAD_PALETTE, ID_STAGE_SAVE_PALETTE, ID_STAGE_OPTIONS,
                       ID_STAGE_TESTPLAY};

// The side windows of each layer.
bool SideOfLayer(int nSlot, int nLayer) {
  // The default takes in the item slots, so a new slot without its own case would count as an item
  // window.
  switch (nSlot) {
    case SIDEWND_COMMON_BLOCK:
    case SIDEWND_STAGE_BLOCK: return nLayer == LAYER_BLOCK;
    case SIDEWND_COMMON_CHARA:
    case SIDEWND_STAGE_CHARA:
    case SIDEWND_GROUP: return nLayer == LAYER_CHARA;
    default: return nLayer == LAYER_ITEM;
  }
}

// The placement slot of each side window, whose open flag is its visibility flag.
const int kPlacement[SIDEWND_COUNT] = {WND_COMMON_BLOCKS, WND_STAGE_BLOCKS, WND_COMMON_CHARAS, WND_STAGE_CHARAS,
                                       WND_TOOL,          WND_COMMON_ITEMS, WND_STAGE_ITEMS};

int SideFlag(int nSlot) { return EditConfig().m_WndPos[kPlacement[nSlot]].m_bOpen; }

// Changes the configuration in memory only; TogglePaletteView writes the file after setting its
// flags.
void SetSideFlag(int nSlot, int bOpen) { EditConfig().m_WndPos[kPlacement[nSlot]].m_bOpen = bOpen; }

int StageOpen() { return GetStageState().bStageLoaded; }
}  // namespace

// One shared table, all null at first. CreatePaletteWindows makes no window for a slot whose
// creator is null.
SIDEWNDCREATOR* SideWindowCreators() {
  static SIDEWNDCREATOR creators[SIDEWND_COUNT] = {};
  return creators;
}

SUBWNDCREATOR* SubWindowCreators() {
  static SUBWNDCREATOR creators[SUBWND_COUNT] = {};
  return creators;
}

int IsShiftDown() { return g_lpShift(); }

// Returns the previous source so that a caller can put it back; null selects the real keyboard
// again, so g_lpShift is never null.
SHIFTSOURCE SetShiftSource(SHIFTSOURCE fn) {
  SHIFTSOURCE old = g_lpShift;
  g_lpShift = fn ? fn : SystemShift;
  return old;
}

// m_tools binds to *m_lpToolHost, so the host must be declared before m_tools in the class:
// members are built in declaration order.
cStageWnd::cStageWnd(WORD wTemplateId, DLG_CLASS* lpParent, int nMode, cWindowList* lpList)
    : cDlgBase<cStageWnd>(wTemplateId, lpParent, nMode, lpList),
      m_lpToolHost(new cToolHost(*this)),
      m_lpFileUI(new cFileUI(*this)),
      m_lpGameHost(new cGameHost(*this)),
      m_tools(GetEditState(), GetCurrentStage(), *m_lpToolHost),
      m_placement(*this, EditConfig().m_WndPos[WND_STAGE]) {
  nEditMode = 0;
  GetEditState().lpLayerView = this;
  const cWindowPos& pos = EditConfig().m_WndPos[WND_STAGE];
  int w = 640, h = 480;
  // A saved placement counts only with a positive width and height; otherwise its position is
  // dropped too and the window opens 640 by 480 at 50, 50.
  if (pos.m_bSaved && pos.m_nWidth > 0 && pos.m_nHeight > 0) {
    w = pos.m_nWidth;
    h = pos.m_nHeight;
    SetSavedPos(pos.m_nX, pos.m_nY);
  } else {
    SetSavedPos(50, 50);
  }
  SetLayout(w, h, 384, 160, 640, 480, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, 1, 1, 1, 0,
            3);
}

// The sheet, sub windows and side windows go before the window they belong to. Destroy() is called
// here, while the class's own members still exist, because WM_DESTROY stores the placement through
// m_placement.
cStageWnd::~cStageWnd() {
  delete m_lpSettingSheet;
  m_lpSettingSheet = nullptr;
  for (DLG_CLASS*& w : m_lpSub) SafeDelete(w);
  for (DLG_CLASS*& w : m_lpSide) SafeDelete(w);
  if (GetEditState().lpLayerView == this) GetEditState().lpLayerView = nullptr;
  Destroy();
  if (pCurStageWnd == this) pCurStageWnd = nullptr;
}

// The order matters. CreateBars comes before the menu and toolbar updates, which need the bars;
// the layer and undo updates follow UpdateFileMenu and UpdateToolbar, which enable those commands
// without regard to layer or history. OnSize sets the scroll ranges before CentreOnPlayer moves
// within them.
void cStageWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_EDITOR))));
  UpdateTitle();
  CreateBars();
  UpdateFileMenu();
  UpdateToolbar();
  UpdateViewMenu();
  UpdateLayerMenu();
  UpdateLayerButtons();
  UpdateUndoMenu();
  UpdateUndoButtons();
  m_view.m_Setup.Set(IDC_STAGE_VIEW, m_nUsableW, m_nUsableH);
  AddCanvas(&m_view);
  OnSize();
  CentreOnPlayer();
  AddAccelerator(m_hWnd, 105);
  RECT rc;
  if (m_hStatus && GetWindowRect(m_hStatus, &rc)) EditConfig().m_nToolBar2Height = rc.bottom - rc.top;
  if (m_hToolbar && GetWindowRect(m_hToolbar, &rc)) EditConfig().m_nToolBar1Height = rc.bottom - rc.top;
  DataToControls();
  // Set last: ToMapTools and OnFrame ignore the mouse until the view and scroll bars are ready.
  m_bInitialised = 1;
}

void cStageWnd::CreateBars() {
  m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP, "", m_hWnd, IDC_STAGE_STATUS);
  m_hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_STAGEMENU));
  AttachMenu(m_hMenu);
  m_hToolbar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_STAGE_TOOLBAR, 0, nullptr, 0, nullptr, 0, 16, 15, 16,
                               15, sizeof(TBBUTTON));
  // The counts here must match the lengths of the button tables, separators included.
  AddStdToolbarButtons(kStdButtons, 7);
  AddToolbarButtonsFromFile(kLayerButtons, 3, "e_bmp\\ToolBar_Palette.bmp");
  AddStdToolbarButtons(&kSeparator, 1);
  AddToolbarButtonsFromFile(kPlayButtons, 2, "e_bmp\\ToolBar_TestPlay.bmp");
}

// Scrolls so that the player stands near the middle of a 20 by 15 cell view, whatever the real
// view size. With the player at x 55 in a stage 60 wide, 45 is cut to 40; in a stage 15 wide the
// limit is -5 and the result is 0. Without blocks or a player the scroll stays as it is.
void cStageWnd::CentreOnPlayer() {
  const cEdStage& stage = GetCurrentStage();
  int x = 0, y = 0;
  if (stage.m_vBlocks.empty() || !stage.FindPlayer(&x, &y)) return;
  auto clamp = [](int v, int hi) { return v > hi ? (hi < 0 ? 0 : hi) : (v < 0 ? 0 : v); };
  m_nScrollX = clamp(x - 10, stage.m_nWidth - 20);
  m_nScrollY = clamp(y - 7, stage.m_nHeight - 15);
  HScroll().SetPos(m_nScrollX);
  VScroll().SetPos(m_nScrollY);
  // A bar may settle on another position than the one asked for, as its page follows the real view
  // size, so the members take what it holds.
  ReadScrollPositions();
}

void cStageWnd::ReadScrollPositions() {
  if (HScroll().GetHwnd()) m_nScrollX = HScroll().GetPos();
  if (VScroll().GetHwnd()) m_nScrollY = VScroll().GetPos();
}

// Fits the view to the usable area and gives each bar a range in cells, not pixels. For a stage
// 100 cells wide and a view of 640 pixels, nMax is 99 and nPage 20, so the last position is 80. It
// depends on the stage size as well as the window size.
void cStageWnd::OnSize() {
  m_nViewW = m_nUsableW;
  m_nViewH = m_nUsableH;
  cBitmapCtrl& view = m_view.m_Ctrl;
  if (view.GetHwnd() && m_nViewW > 0 && m_nViewH > 0) {
    m_view.m_Setup.Set(IDC_STAGE_VIEW, m_nViewW, m_nViewH);
    view.Attach(this, &m_view.m_Setup);
    SetWindowPos(view.GetHwnd(), nullptr, m_nOriginX, m_nOriginY, m_nViewW, m_nViewH, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const cEdStage& stage = GetCurrentStage();
  for (int bar = 0; bar < 2; ++bar) {
    CTRL_SCROLL_CLASS& s = bar ? VScroll() : HScroll();
    if (!s.GetHwnd()) continue;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = (bar ? stage.m_nHeight : stage.m_nWidth) - 1;
    si.nPage = static_cast<UINT>((bar ? m_nViewH : m_nViewW) / kCell);
    SetScrollInfo(s.BarWindow(), s.BarKind(), &si, TRUE);
  }
  // SetScrollInfo can pull the position back when the range shrinks or the page grows.
  ReadScrollPositions();
}

// The default handling runs first for every message. Cases that break go on to repaint the stage
// window and return 1; those that return skip the repaint.
LRESULT cStageWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_DESTROY:
      // The placement has to be read while the window handle is still valid.
      m_placement.Store(hWnd);
      if (pCurStageWnd == this) pCurStageWnd = nullptr;
      return 1;
    case WM_SIZE:
      OnSize();
      break;
    case WM_CLOSE:
      // A close that arrives during a pumped job is handed over here and goes no further, so the
      // window is not torn down under that job.
      if (KeepCloseForPumpedJob(hWnd, uMsg, wParam, lParam)) break;
      if (ConfirmLeave()) {
        Close(0);
        DestroyWindow(hMainWnd);
      }
      break;
    case WM_KEYDOWN:
      OnKey(static_cast<int>(wParam));
      break;
    case WM_INITDIALOG:
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, so they are masked off before the
      // comparison.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        MinimizeAll();
        return 1;
      }
      return 0;
    case WM_HSCROLL:
      if (HScroll().GetHwnd()) m_nScrollX = HScroll().GetPos();
      break;
    case WM_VSCROLL:
      if (VScroll().GetHwnd()) m_nScrollY = VScroll().GetPos();
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      OnMapMessage(uMsg, wParam, lParam);
      break;
    case WM_MOUSEWHEEL:
      OnWheel(static_cast<short>(HIWORD(wParam)));
      break;
    case WM_CAPTURECHANGED:
      OnHoldLost(reinterpret_cast<HWND>(lParam));
      break;
    case WM_ACTIVATE:
      // Left with a button down (Alt+Tab, say): the release goes to another window.
      cMapHold::Activated(hWnd, wParam);
      if (!result) return 0;
      break;
    case WM_DRAWITEM: {
      // The view draws nothing of its own: it shows the last picture of the map.
      const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d->CtlID != IDC_STAGE_VIEW) return 0;
      cDibBitmap& dib = m_view.m_Ctrl.Canvas();
      if (dib.GetDC()) BitBlt(d->hDC, 0, 0, dib.GetWidth(), dib.GetHeight(), dib.GetDC(), 0, 0, SRCCOPY);
      return 1;
    }
    default:
      if (!result) return 0;
  }
  if (hWnd == m_hWnd) OnPaint();
  return 1;
}

// Asks each open sub window first and stops at the first refusal, then asks about saving the
// stage. Zero means stay.
int cStageWnd::ConfirmLeave() {
  for (DLG_CLASS* w : m_lpSub)
    if (w && w->GetHwnd() && !w->QueryEnd()) return 0;
  return ConfirmSave();
}

// Space moves to the next layer and takes the focus back to this window. F5 and F7 go through
// WM_COMMAND, so they share the command path with the menu.
void cStageWnd::OnKey(int nKey) {
  EditState& es = GetEditState();
  switch (nKey) {
    case VK_SPACE:
      es.NextLayer();
      SetFocus(m_hWnd);
      break;
    case 'D':
    case 'Q':
    case 'R':
      if (m_tools.OnRangeKey(static_cast<char>(nKey))) UpdateUndoButtons(), UpdateUndoMenu();
      break;
    case VK_F5:
      SendMessageA(m_hWnd, WM_COMMAND, ID_STAGE_TESTPLAY_KEY, 0);
      break;
    case VK_F7:
      SendMessageA(m_hWnd, WM_COMMAND, ID_STAGE_TESTGAME_KEY, 0);
      break;
  }
}

void cStageWnd::OnWheel(int nDelta) {
  // Forward is back one cell a notch; a partial notch backward still steps one.
  int steps = -nDelta / 120;
  if (steps == 0 && nDelta < 0) steps = 1;
  if (steps == 0) return;
  // The wheel follows the stage's direction: nonzero m_nDirection scrolls vertically. The division
  // truncates, so -300 gives 2 steps, -60 becomes 1, and 60 gives 0 and has already returned.
  CTRL_SCROLL_CLASS& bar = GetCurrentStage().m_nDirection ? VScroll() : HScroll();
  if (bar.GetHwnd()) bar.Scroll(steps);
  ReadScrollPositions();
}

// Moves the tools' cursor to the cell under a view point. Inside the view, a point past the
// stage's edge returns 0 and leaves the cursor where it was. Outside the view, the point is pulled
// to the nearest edge so that drags can go on: with 640 pixels and scroll 10, x 700 becomes 639,
// column 19, cell 29, then is limited to the last stage cell.
int cStageWnd::PointToCell(POINT pt) {
  const cEdStage& stage = GetCurrentStage();
  if (stage.m_nWidth <= 0 || stage.m_nHeight <= 0) return 0;
  const bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < m_nViewW && pt.y < m_nViewH;
  if (inside) {
    const int x = m_nScrollX + pt.x / kCell, y = m_nScrollY + pt.y / kCell;
    if (x >= stage.m_nWidth || y >= stage.m_nHeight) return 0;
    m_tools.SetCursorCell(x, y);
    return 1;
  }
  const int px = pt.x < 0 ? 0 : pt.x >= m_nViewW ? m_nViewW - 1 : pt.x;
  const int py = pt.y < 0 ? 0 : pt.y >= m_nViewH ? m_nViewH - 1 : pt.y;
  int x = m_nScrollX + px / kCell, y = m_nScrollY + py / kCell;
  if (x > stage.m_nWidth - 1) x = stage.m_nWidth - 1;
  if (y > stage.m_nHeight - 1) y = stage.m_nHeight - 1;
  m_tools.SetCursorCell(x, y);
  return 1;
}

// The hold is told of the message after the tools, even when ToMapTools returns early.
void cStageWnd::OnMapMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ToMapTools(uMsg, wParam, lParam);
  m_hold.AfterMessage(m_hWnd, uMsg, wParam);
}

// Ends the tools' work only when the hold reports a real loss; the undo state is refreshed because
// the tools may have changed the history.
void cStageWnd::OnHoldLost(HWND hNewHolder) {
  if (!m_hold.Lost(m_hWnd, hNewHolder)) return;
  m_tools.OnHoldLost();
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void cStageWnd::ToMapTools(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (!StageOpen() || !m_bInitialised) return;
  // The coordinates are signed: with the mouse captured, a point left of or above the window is
  // negative, and an unsigned reading would turn it into a huge one.
  POINT pt = {static_cast<short>(LOWORD(lParam)) - m_nOriginX, static_cast<short>(HIWORD(lParam)) - m_nOriginY};
  // The idle tick carries the drags that go on off the map, as without the hold.
  switch (m_hold.Take(m_hWnd, uMsg, pt, m_nViewW, m_nViewH)) {
    case cMapHold::HOLD_PRESS_OFF:
      if (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK) m_tools.EndStroke();
      return;
    case cMapHold::HOLD_MOVE_OFF:
      return;
    default:
      break;
  }
  // The result is not needed: on 0 the cursor keeps its last cell, and that cell is what the tools
  // get below.
  PointToCell(pt);
  MAPMOUSE m;
  switch (uMsg) {
    case WM_MOUSEMOVE: m.nMsg = MAP_MOUSEMOVE; break;
    case WM_LBUTTONDOWN: m.nMsg = MAP_LBUTTONDOWN; break;
    case WM_LBUTTONUP: m.nMsg = MAP_LBUTTONUP; break;
    case WM_LBUTTONDBLCLK: m.nMsg = MAP_LBUTTONDBLCLK; break;
    case WM_RBUTTONDOWN: m.nMsg = MAP_RBUTTONDOWN; break;
    case WM_RBUTTONUP: m.nMsg = MAP_RBUTTONUP; break;
    default: m.nMsg = MAP_RBUTTONDBLCLK; break;
  }
  m.nCellX = m_tools.CursorX();
  m.nCellY = m_tools.CursorY();
  m.bLeftHeld = (wParam & MK_LBUTTON) ? 1 : 0;
  m.bRightHeld = (wParam & MK_RBUTTON) ? 1 : 0;
  m_tools.OnMapMouse(m);
  UpdateUndoButtons();
  UpdateUndoMenu();
}

// The per-tick half of the mouse handling, done only while this window is active. It polls the
// cursor and buttons, so drags continue without new mouse messages, and repaints only when the
// tools ask for something.
void cStageWnd::OnFrame() {
  if (!StageOpen() || !m_bInitialised || GetActiveWindow() != m_hWnd) return;
  POINT pt;
  if (!GetCursorPos(&pt)) return;
  ScreenToClient(m_hWnd, &pt);
  pt.x -= m_nOriginX;
  pt.y -= m_nOriginY;
  FRAMEMOUSE f;
  f.bInView = pt.x >= 0 && pt.y >= 0 && pt.x < m_nViewW && pt.y < m_nViewH;
  UpdateMouse(1, 7);
  f.bLeftHeld = m_mouse.bLeft;
  f.bLeftPressed = m_mouse.bLeftPressed;
  f.bLeftReleased = m_mouse.bLeftReleased;
  f.bRightHeld = m_mouse.bRight;
  f.bRightPressed = m_mouse.bRightPressed;
  f.bRightReleased = m_mouse.bRightReleased;
  PointToCell(pt);
  f.nCellX = m_tools.CursorX();
  f.nCellY = m_tools.CursorY();
  const int todo = m_tools.OnFrame(f);
  if (todo & FRAME_AUTOSCROLL) {
    // AutoScroll works on copies; the members are then refreshed from the bars.
    int x = m_nScrollX, y = m_nScrollY;
    AutoScroll(&x, &y);
    ReadScrollPositions();
  }
  if (todo) OnPaint();
}

// Callers that go through this, ResetUndo or AllocUndo get the undo buttons and menu refreshed;
// touching the history directly leaves them stale.
void cStageWnd::PushUndo(int nFlags) {
  m_tools.PushUndo(nFlags);
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void cStageWnd::ResetUndo() {
  GetEditState().Undo.Free();
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void cStageWnd::AllocUndo() {
  GetEditState().AllocUndo(GetCurrentStage());
  UpdateUndoButtons();
  UpdateUndoMenu();
}

// ---- side windows

void cStageWnd::CreatePaletteWindows() {
  // Each old window is released before its slot is filled again, so this can be called repeatedly.
  // A window starts visible only if a stage is open, it belongs to the current layer and its saved
  // flag is on.
  const int layer = GetEditState().nLayer;
  for (int slot = 0; slot < SIDEWND_COUNT; ++slot) {
    ReleaseWindow(m_lpSide[slot]);
    SIDEWNDCREATOR make = SideWindowCreators()[slot];
    if (!make) continue;
    const int show = StageOpen() && SideOfLayer(slot, layer) && SideFlag(slot);
    m_lpSide[slot] = make(*this, slot, show);
  }
}

void cStageWnd::ShowPaletteWindows() {
  Show(1);
  const int layer = GetEditState().nLayer;
  for (int slot = 0; slot < SIDEWND_COUNT; ++slot)
    if (m_lpSide[slot]) m_lpSide[slot]->Show(StageOpen() && SideOfLayer(slot, layer) && SideFlag(slot));
}

// With no stage open this changes nothing, whereas ShowPaletteWindows then hides the side windows.
void cStageWnd::ShowPalettesOfLayer(int nLayer) {
  if (!StageOpen()) return;
  for (int slot = 0; slot < SIDEWND_COUNT; ++slot)
    if (m_lpSide[slot]) m_lpSide[slot]->Show(SideOfLayer(slot, nLayer) && SideFlag(slot));
}

// Hides the stage window too, but leaves the saved flags alone, so ShowPaletteWindows can bring
// back the same set.
void cStageWnd::HidePaletteWindows() {
  Show(0);
  for (DLG_CLASS* w : m_lpSide)
    if (w) w->Show(0);
}

void cStageWnd::MinimizeAll() {
  // Set before ShowWindow, which sends messages to the main window before it returns.
  m_bMinimized = 1;
  HidePaletteWindows();
  ShowWindow(hMainWnd, SW_MINIMIZE);
}

void cStageWnd::RepaintPalettes() {
  const int layer = GetEditState().nLayer;
  for (int slot = 0; slot < SIDEWND_COUNT; ++slot)
    if (m_lpSide[slot] && SideOfLayer(slot, layer)) m_lpSide[slot]->OnPaint();
}

// Paints in a fixed order whatever the layer, and leaves out the group window; RepaintPalettes
// covers the current layer only, group window included.
void cStageWnd::PaintPalettes() {
  static const int kOrder[] = {SIDEWND_STAGE_BLOCK, SIDEWND_COMMON_BLOCK, SIDEWND_STAGE_CHARA,
                               SIDEWND_COMMON_CHARA, SIDEWND_STAGE_ITEM, SIDEWND_COMMON_ITEM};
  for (int slot : kOrder)
    if (m_lpSide[slot]) m_lpSide[slot]->OnPaint();
}

// The edit state must already hold the new layer: the menu and button updates read it from there,
// not from nLayer.
void cStageWnd::OnLayerApplied(int nLayer, int nPenMode) {
  UpdateLayerMenu();
  UpdateLayerButtons();
  ShowPalettesOfLayer(nLayer);
  SetPaletteButtonsOfLayer(nLayer, nPenMode);
}

void cStageWnd::TogglePaletteView(int bCommon) {
  const int first = bCommon ? SIDEWND_COMMON_BLOCK : SIDEWND_STAGE_BLOCK;
  // Common and stage slots alternate for blocks and characters, hence the step of 2; the group
  // slot breaks that pattern, so the item slot is named.
  const int slots[3] = {first, first + 2, first == SIDEWND_COMMON_BLOCK ? SIDEWND_COMMON_ITEM : SIDEWND_STAGE_ITEM};
  // The block window alone decides the new state, so all three end up equal: with blocks off and
  // items on, everything turns on.
  const int on = !SideFlag(first);
  for (int s : slots) SetSideFlag(s, on);
  SaveSettingsOrTell(EditConfig(), kEditConfigPath);
  CheckMenu(bCommon ? ID_STAGE_VIEW_COMMON : ID_STAGE_VIEW_STAGE, on);
  ShowPalettesOfLayer(GetEditState().nLayer);
}

// ---- menu and toolbar state

int cStageWnd::CheckMenu(WORD wId, int bCheck) {
  return static_cast<int>(CheckMenuItem(GetMenu(m_hWnd), wId, MF_BYCOMMAND | (bCheck ? MF_CHECKED : MF_UNCHECKED)));
}

void cStageWnd::EnableMenu(int nCommand, int bEnable) {
  EnableMenuItem(GetMenu(m_hWnd), static_cast<UINT>(nCommand), MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED));
}

void cStageWnd::SetToolbarState(int nCommand, int bEnabled, int bChecked) {
  if (!m_hToolbar) return;
  // A disabled button also loses its check mark, since its state is plain 0.
  const int state = bEnabled ? (bChecked ? TBSTATE_ENABLED | TBSTATE_CHECKED : TBSTATE_ENABLED) : 0;
  SendMessageA(m_hToolbar, TB_SETSTATE, static_cast<WPARAM>(nCommand), MAKELONG(state, 0));
}

void cStageWnd::UpdateFileMenu() {
  for (int c : kGroupA) EnableMenu(c, 0);
  for (int c : kGroupB) EnableMenu(c, 0);
  for (int c : kGroupA) EnableMenu(c, 1);
  if (StageOpen())
    for (int c : kGroupB) EnableMenu(c, 1);
  DrawMenuBar(m_hWnd);
}

// Clears the check marks and enables undo and redo by the open stage alone, so UpdateLayerButtons
// and UpdateUndoButtons have to follow.
void cStageWnd::UpdateToolbar() {
  for (int c : {ID_STAGE_NEW, ID_STAGE_OPEN, ID_STAGE_TESTGAME_BUTTON}) SetToolbarState(c, 1, 0);
  for (int c : {ID_STAGE_SAVE, ID_STAGE_UNDO, ID_STAGE_REDO, ID_STAGE_LAYER_BLOCK_BUTTON, ID_STAGE_LAYER_CHARA_BUTTON,
                ID_STAGE_LAYER_ITEM_BUTTON, ID_STAGE_TESTPLAY_BUTTON})
    SetToolbarState(c, StageOpen(), 0);
}

// The block window's flag stands for its whole set, as in TogglePaletteView.
void cStageWnd::UpdateViewMenu() {
  CheckMenu(ID_STAGE_VIEW_COMMON, SideFlag(SIDEWND_COMMON_BLOCK));
  CheckMenu(ID_STAGE_VIEW_STAGE, SideFlag(SIDEWND_STAGE_BLOCK));
  CheckMenu(ID_STAGE_VIEW_GROUP, SideFlag(SIDEWND_GROUP));
}

void cStageWnd::UpdateLayerMenu() {
  const int layer = GetEditState().nLayer;
  CheckMenu(ID_STAGE_LAYER_BLOCK, layer == LAYER_BLOCK);
  CheckMenu(ID_STAGE_LAYER_CHARA, layer == LAYER_CHARA);
  CheckMenu(ID_STAGE_LAYER_ITEM, layer == LAYER_ITEM);
}

void cStageWnd::UpdateLayerButtons() {
  const int layer = GetEditState().nLayer;
  SetToolbarState(ID_STAGE_LAYER_BLOCK_BUTTON, StageOpen(), layer == LAYER_BLOCK);
  SetToolbarState(ID_STAGE_LAYER_CHARA_BUTTON, StageOpen(), layer == LAYER_CHARA);
  SetToolbarState(ID_STAGE_LAYER_ITEM_BUTTON, StageOpen(), layer == LAYER_ITEM);
}

void cStageWnd::UpdateUndoButtons() {
  const cUndoHistory& undo = GetEditState().Undo;
  SetToolbarState(ID_STAGE_UNDO, undo.UndoCount() > 0, 0);
  SetToolbarState(ID_STAGE_REDO, undo.RedoCount() > 0, 0);
}

void cStageWnd::UpdateUndoMenu() {
  const cUndoHistory& undo = GetEditState().Undo;
  EnableMenu(ID_STAGE_UNDO, undo.UndoCount() > 0);
  EnableMenu(ID_STAGE_REDO, undo.RedoCount() > 0);
}
