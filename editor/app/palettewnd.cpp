/*
 * Shows palette entries as grids beside the stage window and turns clicks and commands in them
 * into changes of the edit state, the current stage and the common palette. MakePaletteWindow
 * builds a window on one vector of one palette, and the constructor enters it in s_lpSlots,
 * through which the two windows of a kind find each other. WndProc lets the base dispatch a
 * message first, then sees to the popup menu, scrolling and repainting. Pick, clipboard mark and
 * modes live in EditState, so OnPaint reads them afresh. After a change of length Relayout has to
 * run, as height and scroll range follow GetCount.
 */
#include "editor/app/palettewnd.h"

#include <commctrl.h>

#include <cstdio>
#include <new>

#include "common/report.h"
#include "common/safewrite.h"
#include "common/win/mesbox.h"
#include "common/win/propsheet.h"
#include "common/win/windowlist.h"
#include "editor/app/appresid.h"
#include "editor/app/editorglobals.h"
#include "editor/app/editormain.h"
#include "editor/app/entryeditor.h"
#include "editor/app/groupwnd.h"
#include "editor/app/inputdlg.h"
#include "editor/app/mapdraw.h"
#include "editor/app/rowopdlg.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"
#include "editor/core/palettegrid.h"
#include "editor/core/projectload.h"
#include "editor/core/writefailure.h"
#include "model/editconfig.h"

namespace {

// Indexed by palette, then kind, like kPlacementOf and s_lpSlots. The same two numbers pick the
// entry in all three, so a new order has to be made in each.
const char* const kPaletteCaptions[2][3] = {
    {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
    {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"},
};
const int kPlacementOf[2][3] = {{WND_COMMON_BLOCKS, WND_COMMON_CHARAS, WND_COMMON_ITEMS},
                                {WND_STAGE_BLOCKS, WND_STAGE_CHARAS, WND_STAGE_ITEMS}};

// The position of a command is its pen mode: OnCommand stores the index it finds here, and
// OnInitDialog uses the stored mode to pick the button. ID_PALETTE_PEN_RECT at index 2 thus sets
// mode 2. The length 5 is written out in the loops and calls and has to change with the table.
const int kPenCommands[] = {ID_PALETTE_PEN_NORMAL, ID_PALETTE_PEN_LINE, ID_PALETTE_PEN_RECT, ID_PALETTE_PEN_FILL,
                            ID_PALETTE_PEN_PARAM};
const int kRightClickCommands[] = {ID_PALETTE_RCLICK_EDIT, ID_PALETTE_RCLICK_MENU};

const TOOLBARBUTTON kPenButtons[] = {
    {{0, ID_PALETTE_PEN_NORMAL, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "普通"},
    {{1, ID_PALETTE_PEN_LINE, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "直線"},
    {{2, ID_PALETTE_PEN_RECT, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "矩形"},
    {{3, ID_PALETTE_PEN_FILL, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "塗り潰し"},
    {{4, ID_PALETTE_PEN_PARAM, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "パラメーターの編集"},
};
// Splits the check buttons into two groups. Without a separator between them, choosing a
// right-click mode would release the pressed pen button.
const TOOLBARBUTTON kPaletteSeparator = {{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0}, ""};
const TOOLBARBUTTON kRightClickButtons[] = {
    {{0, ID_PALETTE_RCLICK_EDIT, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "右クリックでパレットデータの編集"},
    {{1, ID_PALETTE_RCLICK_MENU, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {}, 0, 0}, "右クリックでメニュー"},
};

// Commands of accelerator table 105 that belong to the stage window.
bool IsStageShortcut(int nCommand) {
  switch (nCommand) {
    case ID_STAGE_NEW_KEY:
    case ID_STAGE_OPEN_KEY:
    case ID_STAGE_SAVE_KEY:
    case ID_STAGE_TESTPLAY_KEY:
    case ID_STAGE_REDO_KEY:
    case ID_STAGE_UNDO_KEY:
    case ID_STAGE_TESTGAME_KEY:
      return true;
  }
  return false;
}

int BarsHeight() { return BASE_WINDOW_CLASS::s_nToolbarRowHeight + BASE_WINDOW_CLASS::s_nStatusBarHeight; }

// One creator serves six slots, as the slot number alone decides palette and kind. The window gets
// pointers to the palette's vectors, not copies of the entries, so an edit made elsewhere shows at
// the next repaint.
DLG_CLASS* MakePaletteWindow(cStageWnd& owner, int nSlot, int bShow) {
  int palette = 0, kind = 0;
  PaletteOfSideSlot(nSlot, &palette, &kind);
  const PALETTEVECTORS pv =
      palette == PALETTE_COMMON ? GetCommonPalette().PaletteVectors() : GetCurrentStage().PaletteVectors();
  cPaletteWnd* w = new cPaletteWnd(IDD_PALETTE, &owner, 1, &EditorWindows(), pv, palette, kind);
  w->Create(0, bShow);
  return w;
}

}  // namespace

cPaletteWnd* cPaletteWnd::s_lpSlots[2][3] = {};

// Out-of-range numbers give null, so a caller may pass a layer number unchecked and test only the
// result.
cPaletteWnd* cPaletteWnd::Slot(int nPalette, int nKind) {
  if (nPalette < 0 || nPalette > 1 || nKind < 0 || nKind > 2) return nullptr;
  return s_lpSlots[nPalette][nKind];
}

int cPaletteWnd::OpenDataEditor() { return OpenDataWindow(m_nEntryKind, *this, m_lpWindowList, &m_lpDataWnd); }

// The cast gives null both when no data window is open and when the open one does not edit a
// placed cell, so the editor of a palette entry is left alone.
int cPaletteWnd::CloseEditorOfGoneCell() {
  cCellEditor* cell = dynamic_cast<cCellEditor*>(m_lpDataWnd);
  if (!cell || !cell->CellGone()) return 0;
  ReleaseWindow(m_lpDataWnd);
  return 1;
}

// A slot that no case names counts as the stage's item palette, so callers have to pass one of the
// six palette slots.
void PaletteOfSideSlot(int nSlot, int* lpPalette, int* lpKind) {
  switch (nSlot) {
    case SIDEWND_COMMON_BLOCK: *lpPalette = PALETTE_COMMON, *lpKind = PALETTE_BLOCK; break;
    case SIDEWND_STAGE_BLOCK: *lpPalette = PALETTE_STAGE, *lpKind = PALETTE_BLOCK; break;
    case SIDEWND_COMMON_CHARA: *lpPalette = PALETTE_COMMON, *lpKind = PALETTE_CHARA; break;
    case SIDEWND_STAGE_CHARA: *lpPalette = PALETTE_STAGE, *lpKind = PALETTE_CHARA; break;
    case SIDEWND_COMMON_ITEM: *lpPalette = PALETTE_COMMON, *lpKind = PALETTE_ITEM; break;
    default: *lpPalette = PALETTE_STAGE, *lpKind = PALETTE_ITEM; break;
  }
}

void RegisterSideWindows() {
  SIDEWNDCREATOR* table = SideWindowCreators();
  for (int slot : {SIDEWND_COMMON_BLOCK, SIDEWND_STAGE_BLOCK, SIDEWND_COMMON_CHARA, SIDEWND_STAGE_CHARA,
                   SIDEWND_COMMON_ITEM, SIDEWND_STAGE_ITEM})
    table[slot] = MakePaletteWindow;
  table[SIDEWND_GROUP] = MakeGroupWindow;
}

// SetPenButtons works on the toolbar of the other window of the pair, so the two passes together
// reach both windows.
void SetPaletteButtonsOfLayer(int nLayer, int nPenMode) {
  for (int palette = 0; palette < 2; ++palette)
    if (cPaletteWnd* w = cPaletteWnd::Slot(palette, nLayer)) w->SetPenButtons(nPenMode);
}

cPaletteWnd::cPaletteWnd(WORD wTemplateId, cStageWnd* lpStage, int nMode, cWindowList* lpList,
                         const PALETTEVECTORS& entries, int nPalette, int nKind)
    : cDlgBase<cPaletteWnd>(wTemplateId, lpStage, nMode, lpList),
      cPaletteEntries(GetEditState(), GetCurrentStage(), GetCommonPalette(), nKind, nPalette),
      m_lpStage(lpStage),
      m_nPalette(nPalette),
      m_nEntryKind(nKind),
      m_lpPos(&EditConfig().m_WndPos[kPlacementOf[nPalette][nKind]]),
      m_placement(*this, *m_lpPos) {
  // Only the vector of this window's kind is taken over. GetCount, the drawing and the edits tell
  // the kind by which pointer is set, so this has to come before UpdateMaxHeight below, which
  // counts the entries.
  if (nKind == PALETTE_BLOCK) m_entries.lpBlocks = entries.lpBlocks;
  if (nKind == PALETTE_CHARA) m_entries.lpCharas = entries.lpCharas;
  if (nKind == PALETTE_ITEM) m_entries.lpItems = entries.lpItems;
  s_lpSlots[nPalette][nKind] = this;
  // Whichever window of the pair is made second finds the first in its slot and sets the link both
  // ways.
  if (cPaletteWnd* twin = Slot(1 - nPalette, nKind)) {
    SetTwin(twin);
    twin->SetTwin(this);
  }
  const int w = m_lpPos->m_bSaved ? m_lpPos->m_nWidth : 256;
  const int h = m_lpPos->m_bSaved ? m_lpPos->m_nHeight : 960;
  SetLayout(w, h, 256, 32, 256, 960, 0, 1, 1, 1, 0, 2);
  if (m_lpPos->m_bSaved) {
    SetSavedPos(m_lpPos->m_nX, m_lpPos->m_nY);
  } else if (lpStage) {
    const POINT at = lpStage->GetWindowPos();
    RECT client = {0, 0, 0, 0};
    lpStage->GetClientRect(&client);
    int y = at.y + 8;
    // Places the stage palette under the common one of its kind. With the stage window at y 100
    // and a common window 400 high, y becomes 100 + 400 + 8 = 508; with no common window it stays
    // at 108.
    if (nPalette == PALETTE_STAGE) {
      UpdateMaxHeight();
      if (cPaletteWnd* common = Slot(PALETTE_COMMON, nKind)) y = at.y + common->GetOuterRect().Height() + 8;
    }
    SetSavedPos(at.x + client.right + 8, y);
  }
  m_canvas.m_Setup.Set(IDC_PALETTE_CANVAS, 256, 960);
}

// The slot is cleared only if it still names this window, so one registered later under the same
// palette and kind keeps its place. Destroy is called in the body because the members, m_placement
// among them, are still alive here, and the WM_DESTROY handling needs them.
cPaletteWnd::~cPaletteWnd() {
  delete m_lpDataWnd;
  if (s_lpSlots[m_nPalette][m_nEntryKind] == this) s_lpSlots[m_nPalette][m_nEntryKind] = nullptr;
  if (cPaletteWnd* twin = Slot(1 - m_nPalette, m_nEntryKind)) twin->SetTwin(nullptr);
  if (m_hPopupRoot) DestroyMenu(m_hPopupRoot);
  Destroy();
}

int cPaletteWnd::GetCount() const {
  if (m_entries.lpBlocks) return m_entries.lpBlocks->Size();
  if (m_entries.lpCharas) return m_entries.lpCharas->Size();
  if (m_entries.lpItems) return m_entries.lpItems->Size();
  return 0;
}

// The toolbar starts without buttons and gets them in three steps, whose order is the order on
// screen. The status bar is put in simple mode, which OnPaint relies on when it sets the text.
void cPaletteWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, kPaletteCaptions[m_nPalette][m_nEntryKind]);
  m_hStatus = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, "DLG_PLT", m_hWnd,
                                  IDC_PALETTE_STATUS);
  if (m_hStatus) SendMessageA(m_hStatus, SB_SIMPLE, TRUE, 0);
  m_hMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PALETTEMENU));
  AttachMenu(m_hMenu);
  m_hToolbar =
      CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_PALETTE_TOOLBAR, 0, nullptr, 0, nullptr, 0, 16, 15, 16, 15,
                      sizeof(TBBUTTON));
  AddToolbarButtonsFromFile(kPenButtons, 5, "e_bmp\\ToolBar_Pen.bmp");
  AddStdToolbarButtons(&kPaletteSeparator, 1);
  AddToolbarButtonsFromFile(kRightClickButtons, 2, "e_bmp\\ToolBar_PltEdit.bmp");
  const EditState& es = GetEditState();
  if (m_hToolbar) {
    // The stored mode is tested before it indexes the command table; with a mode outside it no
    // button starts pressed.
    if (es.nPenMode >= 0 && es.nPenMode < 5)
      SendMessageA(m_hToolbar, TB_SETSTATE, kPenCommands[es.nPenMode], MAKELONG(TBSTATE_ENABLED | TBSTATE_CHECKED, 0));
    if (es.nRightClickMode >= 0 && es.nRightClickMode < 2)
      SendMessageA(m_hToolbar, TB_SETSTATE, kRightClickCommands[es.nRightClickMode],
                   MAKELONG(TBSTATE_ENABLED | TBSTATE_CHECKED, 0));
  }
  Relayout();
  AddCanvas(&m_canvas);
  if (HWND hCanvas = m_canvas.m_Ctrl.GetHwnd())
    SetWindowPos(hCanvas, nullptr, m_nOriginX, m_nOriginY, m_nUsableW, m_nUsableH, SWP_NOZORDER | SWP_NOACTIVATE);
  AddAccelerator(m_hWnd, IDA_STAGE_KEYS);
  DataToControls();
  // A menu resource loads as a bar, while a popup has to be one of its submenus. The submenu
  // belongs to the root, so destroying m_hPopupRoot frees both.
  m_hPopupRoot = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PALETTEPOPUP));
  m_hPopup = m_hPopupRoot ? GetSubMenu(m_hPopupRoot, 0) : nullptr;
  m_bInitialised = 1;
  // Set last: OnPaint returns at once until then, so messages that arrive during the setup draw
  // nothing.
  m_bCreated = 1;
}

// A saved corner counts only when neither coordinate is -1000. With no window, no saved corner and
// no stage window the result is all zeros.
RECT cPaletteWnd::PlacedRect() const {
  RECT rc = {0, 0, 0, 0};
  if (m_hWnd && ::GetWindowRect(m_hWnd, &rc)) return rc;
  // Not made yet: where it is to stand, else beside the stage window.
  if (m_nSavedX != -1000 && m_nSavedY != -1000)
    return RECT{m_nSavedX, m_nSavedY, m_nSavedX + m_rcWindow.Width(), m_nSavedY + m_rcWindow.Height()};
  if (m_lpStage && m_lpStage->GetHwnd()) ::GetWindowRect(m_lpStage->GetHwnd(), &rc);
  return rc;
}

// Works out the tallest client area from the entry count and the monitor's work area, then the
// part left for the grid. A client height of 500 with bars of 45 leaves 455; the grid height never
// falls below 1. It also runs from the constructor, before there is a window.
void cPaletteWnd::UpdateMaxHeight() {
  const int bars = BarsHeight();
  // The monitor the window stands on, which need not be the primary one.
  const RECT rc = PlacedRect();
  const RECT work = WorkAreaNear(rc);
  m_nMaxClientH = PaletteMaxClientHeight(GetCount(), bars, work.bottom - work.top);
  // The base keeps the usable height apart from the bars.
  m_nMaxH = m_nMaxClientH - bars > 1 ? m_nMaxClientH - bars : 1;
  m_rcMaxTrack.bottom = m_nMaxClientH;
  // A window whose top edge lies above the work area is brought down to 8 pixels below that edge,
  // so its caption can be reached.
  if (m_hWnd && rc.top < work.top) BASE_WINDOW_CLASS::MoveTo(rc.left, work.top + 8);
}

// The height limit comes first because it may move the window, and the position is read after
// that. Then the layout is renewed and the scroll bar is fitted to the new number of rows.
void cPaletteWnd::Relayout() {
  UpdateMaxHeight();
  if (!m_hWnd) return;
  const POINT at = GetWindowPos();
  MoveTo(at.x, at.y);
  RefreshLayout();
  CTRL_SCROLL_CLASS& bar = VScroll();
  if (!bar.GetHwnd()) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE;
  si.nMin = 0;
  // The range includes both ends, so 40 rows give 0 to 39. With a page of 30 rows the system then
  // lets the top row go no further than 39 - 30 + 1 = 10.
  si.nMax = PaletteRows(GetCount()) - 1;
  SetScrollInfo(bar.BarWindow(), bar.BarKind(), &si, TRUE);
  bar.SetPage(m_nUsableH / PALETTE_CELL);
  // Read back because a shorter range or a larger page can have pushed the scroll position up.
  m_nTop = bar.GetPos();
}

// The canvas is stretched over the usable area, then the top row is worked out again for the new
// height. The bar is moved only when that row changes, while m_nTop is kept in step even without a
// bar.
void cPaletteWnd::OnSize() {
  if (HWND hCanvas = m_canvas.m_Ctrl.GetHwnd())
    SetWindowPos(hCanvas, nullptr, m_nOriginX, m_nOriginY, m_nUsableW, m_nUsableH, SWP_NOZORDER | SWP_NOACTIVATE);
  const int top = PaletteTopAfterResize(m_nTop, m_rcClient.bottom, m_nMaxClientH);
  CTRL_SCROLL_CLASS& bar = VScroll();
  if (bar.GetHwnd()) {
    bar.SetPage(m_nUsableH / PALETTE_CELL);
    if (top != m_nTop) bar.SetPos(top);
  }
  m_nTop = top;
}

int cPaletteWnd::IndexAt(int x, int y) const { return PaletteIndexAt(x, y, m_nTop); }

// A point past the last entry leaves the present pick as it was. ApplyPick runs after both fields
// are set, since it works from the edit state.
void cPaletteWnd::PickAt(int x, int y) {
  const int i = IndexAt(x, y);
  if (i < 0 || i >= GetCount()) return;
  EditState& es = GetEditState();
  es.nPickedSource = m_nPalette;
  es.nPickedIndex = i;
  ApplyPick();
}

void cPaletteWnd::ApplyPick() {
  EditState& es = GetEditState();
  cEdPrjOption& opt = EditorProject().PrjOption;
  if (m_entries.lpBlocks) ApplyPalettePick(es, opt, m_nPalette, *m_entries.lpBlocks);
  if (m_entries.lpCharas) ApplyPalettePick(es, opt, m_nPalette, *m_entries.lpCharas);
  if (m_entries.lpItems) ApplyPalettePick(es, opt, m_nPalette, *m_entries.lpItems);
}

// The vector changes first, as Relayout takes the rows from its new size. The pick is applied
// again at the end, once the palette has its new length.
void cPaletteWnd::ApplyCount(int nShown) {
  EditState& es = GetEditState();
  cEdPrjOption& opt = EditorProject().PrjOption;
  cEdStage& stage = GetCurrentStage();
  cEdCommonPalette& common = GetCommonPalette();
  if (m_entries.lpBlocks) ChangePaletteCount(es, stage, common, opt, m_nPalette, *m_entries.lpBlocks, nShown);
  if (m_entries.lpCharas) ChangePaletteCount(es, stage, common, opt, m_nPalette, *m_entries.lpCharas, nShown);
  if (m_entries.lpItems) ChangePaletteCount(es, stage, common, opt, m_nPalette, *m_entries.lpItems, nShown);
  Relayout();
  RepaintStage();
  ApplyPick();
}

// Entry 0 is left out of the number shown: a palette of 21 entries offers 20, and an answer of 30
// is handed to ApplyCount to make 31. The other windows are disabled during the dialog and enabled
// again whether or not it was confirmed.
void cPaletteWnd::ChangeCount() {
  int n = GetCount() - 1;
  if (m_lpWindowList) m_lpWindowList->EnableAll(0);
  const POINT at = GetWindowPos();
  const int ok = ShowValueInputDlgAt(this, m_lpWindowList, &n, 1, 999, "データ数", at.x, at.y);
  if (m_lpWindowList) m_lpWindowList->EnableAll(1);
  if (ok) ApplyCount(n);
}

void cPaletteWnd::RepaintStage() {
  if (m_lpStage) m_lpStage->OnPaint();
}

// Only the twin's toolbar is touched, because a clicked check group already shows its own new
// state. The button at nChecked is pressed and the rest of the list released, so mode 2 of the
// pens presses the rectangle and releases the other four.
void cPaletteWnd::SetButtons(const int* lpCommands, int nCount, int nChecked) {
  cPaletteWnd* twin = Slot(1 - m_nPalette, m_nEntryKind);
  if (!twin || !twin->m_hToolbar) return;
  for (int i = 0; i < nCount; ++i)
    SendMessageA(twin->m_hToolbar, TB_SETSTATE, lpCommands[i],
                 MAKELONG(i == nChecked ? TBSTATE_ENABLED | TBSTATE_CHECKED : TBSTATE_ENABLED, 0));
}

void cPaletteWnd::SetPenButtons(int nMode) { SetButtons(kPenCommands, 5, nMode); }

void cPaletteWnd::SetRightClickButtons(int nMode) { SetButtons(kRightClickCommands, 2, nMode); }

// Stage shortcuts are passed on first and go no further here. Mode commands change the edit state
// before the twin's buttons, and the remaining ones act on this palette.
void cPaletteWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  AcceptCommand();
  DLG_CLASS::OnCommand(wParam, lParam);
  const int command = LOWORD(wParam);
  EditState& es = GetEditState();
  if (IsStageShortcut(command)) {
    if (m_lpStage && m_lpStage->GetHwnd()) SendMessageA(m_lpStage->GetHwnd(), WM_COMMAND, command, 0);
    return;
  }
  for (int mode = 0; mode < 5; ++mode)
    if (command == kPenCommands[mode]) {
      es.SetPenMode(mode);
      SetPenButtons(mode);
      return;
    }
  for (int mode = 0; mode < 2; ++mode)
    if (command == kRightClickCommands[mode]) {
      es.SetRightClickMode(mode);
      SetRightClickButtons(mode);
      return;
    }
  switch (command) {
    case ID_PALETTE_COUNT:
      ChangeCount();
      break;
    case ID_PALETTE_MOVE:
      MovePaletteEntries();
      break;
    case ID_PALETTE_EDIT:
    case ID_PALETTE_CUT:
    case ID_PALETTE_COPY:
    case ID_PALETTE_PASTE:
    case ID_PALETTE_DELETE:
    case ID_PALETTE_INSERT_NEW:
    case ID_PALETTE_INSERT_COPIED:
    case ID_PALETTE_APPEND_COPIED:
    case ID_PALETTE_APPEND_NEW:
      RunEntryCommand(command);
      break;
  }
}

// The dialog changes the palettes itself, so the steps after it run even when it was cancelled.
// Both documents are adjusted before Relayout and the repaint, which read their entries.
void cPaletteWnd::MovePaletteEntries() {
  const POINT at = GetWindowPos();
  cRowOpDlg* dlg = new (std::nothrow) cRowOpDlg(this, 0, m_lpWindowList, GetEditState(), GetCurrentStage(),
                                                GetCommonPalette(), m_nPalette, m_nEntryKind, at.x, at.y);
  if (!dlg) {
    OutOfMemoryExit();
    return;
  }
  dlg->DoModal(DLG_DISABLE_OTHERS);
  ReleaseWindow(dlg);
  GetCurrentStage().AdjustAll(1);
  GetCommonPalette().AdjustAll(1);
  Relayout();
  RepaintStage();
  ApplyPick();
}

// Called after every message, so it returns at once unless the mode is 1 and a context click has
// just come. The entry under the mouse is picked and painted before the menu opens, so the user
// sees which entry was hit. Past the last entry no menu appears.
void cPaletteWnd::ShowPopupMenu() {
  EditState& es = GetEditState();
  if (!m_hPopup || es.nRightClickMode != 1 || !IsContextClick()) return;
  PickAtMouse();
  OnPaint();
  const int i = IndexAtMouse();
  if (i < 0 || i >= GetCount()) return;
  for (const PALETTEPOPUPITEM& item : PalettePopupStates(es, i))
    EnableMenuItem(m_hPopup, static_cast<UINT>(item.nCommand),
                   MF_BYCOMMAND | (item.bEnabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  TrackPopupMenu(m_hPopup);
}

void cPaletteWnd::OnLButtonDown(WPARAM, LPARAM) {
  PickAtMouse();
  OnPaint();
}

void cPaletteWnd::OnRButtonDown(WPARAM, LPARAM) {
  EditState& es = GetEditState();
  if (es.nRightClickMode == 0) {
    const int i = IndexAtMouse();
    // Entry 0 is reserved and has no editor.
    if (i != 0) {
      OpenEntryEditor(i);
      es.bStageModified = 1;
    }
  } else if (es.nRightClickMode == 1) {
    // The popup menu that follows on the release edits this window's palette.
    if (m_nPalette == PALETTE_COMMON)
      es.bCommonPaletteModified = 1;
    else
      es.bStageModified = 1;
  }
  OnPaint();
}

// The index counts from the top row: with m_nTop 2, row 1 and column 3 show entry (2 + 1) * 8 + 3
// = 27. The break leaves only the current row, but the rows below start past the end too and stop
// at their first cell.
void cPaletteWnd::DrawEntries(cDibBitmap& dib) {
  const int count = GetCount();
  for (int r = 0; r < PALETTE_MAX_ROWS; ++r)
    for (int c = 0; c < PALETTE_COLUMNS; ++c) {
      const int i = (m_nTop + r) * PALETTE_COLUMNS + c;
      if (i >= count) break;
      const int x = c * PALETTE_CELL, y = r * PALETTE_CELL;
      if (m_entries.lpBlocks) DrawBlock(&dib, x, y, m_entries.lpBlocks->At(i), 0);
      if (m_entries.lpCharas) DrawChara(&dib, x, y, m_entries.lpCharas->At(i), 0);
      if (m_entries.lpItems) DrawItem(&dib, x, y, m_entries.lpItems->At(i), 0);
    }
}

void cPaletteWnd::DrawFrameAt(cDibBitmap& dib, int nIndex) {
  int x = 0, y = 0;
  PaletteCellOf(nIndex, m_nTop, &x, &y);
  dib.Frame(x, y, PALETTE_CELL, PALETTE_CELL);
}

// Draws into the canvas bitmap and copies it to the window in one go, which avoids flicker. The
// frames come after the entries so that they lie on top: solid for the pick, dotted for the
// clipboard entry, and only where that entry belongs to this palette.
void cPaletteWnd::OnPaint() {
  if (!m_bCreated) return;
  const EditState& es = GetEditState();
  cBitmapCtrl& canvas = m_canvas.m_Ctrl;
  cDibBitmap& dib = canvas.Canvas();
  if (dib.GetDC()) {
    dib.Fill(0);
    DrawEntries(dib);
    if (es.nPickedSource == m_nPalette && es.nPickedIndex != -1) {
      dib.SelectPen(PS_SOLID, 2, 0xffffff);
      DrawFrameAt(dib, es.nPickedIndex);
      dib.ReleasePen();
    }
    if (es.bClipFull && es.nClipPalette == m_nPalette) {
      dib.SelectPen(PS_DOT, 1, 0xffffff);
      DrawFrameAt(dib, es.nClipIndex);
      dib.ReleasePen();
    }
    if (HDC hdc = canvas.GetWindowDC()) BitBlt(hdc, 0, 0, dib.GetWidth(), dib.GetHeight(), dib.GetDC(), 0, 0, SRCCOPY);
  }
  if (m_hStatus) {
    char text[300] = "";
    // The index is checked against the current length, as the pick may lie past the end. When the
    // pick is in the other palette the text stays empty, which clears the bar.
    if (es.nPickedSource == m_nPalette && es.nPickedIndex >= 0 && es.nPickedIndex < GetCount()) {
      const char* name = "";
      if (m_entries.lpBlocks) name = m_entries.lpBlocks->At(es.nPickedIndex).m_strName.GetStr();
      if (m_entries.lpCharas) name = m_entries.lpCharas->At(es.nPickedIndex).m_strName.GetStr();
      if (m_entries.lpItems) name = m_entries.lpItems->At(es.nPickedIndex).m_strName.GetStr();
      FormatBounded(text, sizeof text, "%d : %s", es.nPickedIndex, name);
    }
    // Part 255 is the one a status bar shows in simple mode.
    SendMessageA(m_hStatus, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text));
  }
}

// The base runs first and calls the handlers, so the code here sees their results. Cases that
// break end in a repaint; those that return skip it. An unlisted message repaints only if the base
// gave a nonzero result.
LRESULT cPaletteWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultProc(hWnd, uMsg, wParam, lParam);
  ShowPopupMenu();
  switch (uMsg) {
    case WM_INITDIALOG:
      break;
    case WM_DESTROY: {
      // The place is stored before the configuration is saved, so the file gets the last position.
      m_placement.Store(hWnd);
      SaveSettingsOrNote(EditConfig(), kEditConfigPath);
      return 1;
    }
    case WM_CLOSE:
      return 1;
    case WM_SIZE:
      OnSize();
      break;
    case WM_VSCROLL:
      if (VScroll().GetHwnd()) m_nTop = VScroll().GetPos();
      break;
    case WM_KEYDOWN:
      // Space, F5 and F7 are handed to the stage window, so they work while a palette has the
      // focus.
      if (m_lpStage && m_lpStage->GetHwnd()) {
        if (wParam == VK_SPACE) SendMessageA(m_lpStage->GetHwnd(), WM_KEYDOWN, VK_SPACE, 0);
        if (wParam == VK_F5) SendMessageA(m_lpStage->GetHwnd(), WM_COMMAND, ID_STAGE_TESTPLAY_KEY, 0);
        if (wParam == VK_F7) SendMessageA(m_lpStage->GetHwnd(), WM_COMMAND, ID_STAGE_TESTGAME_KEY, 0);
      }
      break;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d->CtlID != IDC_PALETTE_CANVAS) return 0;
      cDibBitmap& dib = m_canvas.m_Ctrl.Canvas();
      // The kept bitmap is only copied here, so uncovering the canvas needs no new drawing of the
      // entries.
      if (dib.GetDC()) BitBlt(d->hDC, 0, 0, dib.GetWidth(), dib.GetHeight(), dib.GetDC(), 0, 0, SRCCOPY);
      return 1;
    }
    default:
      if (!result) return 0;
  }
  if (m_hWnd) OnPaint();
  return 1;
}
