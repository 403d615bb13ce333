/*
 * Keeps the working state of world-map editing and changes a map's chip grid through it. A mode's
 * tool, palette choice and brush size live in plain fields; SetMode parks them in the slot of the
 * mode being left and loads the other slot. The history holds whole copies: PushUndo must be
 * called before an edit, and Undo and Redo swap the caller's grid and events with the newest copy.
 * Chip and event snapshots sit in parallel lists, so they must be pushed, dropped and taken in
 * pairs.
 */
#include "editor/core/worldmapedit.h"

#include <cstdlib>

#include "editor/core/undohistory.h"

namespace {
// Fixed parts of a snapshot estimate: an event's own record and each page.
const unsigned long long kEventBytes = 76, kEventPageBytes = 16;

template <class T>
void DropOldest(cCheckedList<T>& list) {
  if (!list.empty()) list.pop_front();
}

template <class T>
T TakeNewest(cCheckedList<T>& list) {
  // The value is copied out first, because pop_back destroys the element that back() refers to.
  T v = list.back();
  list.pop_back();
  return v;
}
}  // namespace

// The brush gets its full 200 x 150 = 30000 cells once, so Brush(r, c) stays in range for any
// clipped width and height.
cWorldMapEdit::cWorldMapEdit() : m_vnBrush(WORLDMAP_BRUSH_COLUMNS * WORLDMAP_BRUSH_ROWS) { ResetFrom(nullptr); }

void cWorldMapEdit::Reset(const cEdWorldMap& map) { ResetFrom(&map); }

// A null lpMap takes the branch without a template. The chip slot needs no values here, since
// SetMode fills it from the live fields when chip mode is left. The clipboard and the brush's
// cells are not touched.
void cWorldMapEdit::ResetFrom(const cEdWorldMap* lpMap) {
  nMode = WORLDMAP_MODE_CHIP;
  nTool = WORLDMAP_TOOL_PEN;
  nDragKind = WORLDMAP_DRAG_NONE;
  nPaletteIndex = 0;
  nPaletteRow = 0;
  bPicking = 0;
  nPickX = nPickY = 0;
  nBrushWidth = nBrushHeight = 1;
  lpCurrentEvent = nullptr;
  WORLDMAPMODESTATE& ev = ModeState[WORLDMAP_MODE_EVENT];
  // Placing needs a template to copy: an empty palette leaves the event mode without one.
  if (lpMap && !lpMap->m_vEvents.empty() && !lpMap->m_vPalette.empty()) {
    ev.nPaletteIndex = 0;
    ev.nPaletteRow = 0;
    ev.nBrushWidth = ev.nBrushHeight = 1;
    EventBrush = lpMap->m_vPalette.At(0);
  } else {
    // Index -1 with a 0 x 0 brush means that no template is chosen.
    ev.nPaletteIndex = -1;
    ev.nPaletteRow = -1;
    ev.nBrushWidth = ev.nBrushHeight = 0;
  }
  ClearHistory();
}

int cWorldMapEdit::SetMode(int nNewMode) {
  if (nNewMode != WORLDMAP_MODE_CHIP && nNewMode != WORLDMAP_MODE_EVENT) return 0;
  if (nNewMode == nMode) return 0;
  // Saving comes before restoring, which overwrites the same live fields; nMode changes last
  // because it names the slot to save into.
  SaveModeState(nMode);
  RestoreModeState(nNewMode);
  nMode = nNewMode;
  return 1;
}

int cWorldMapEdit::ToggleMode() { return SetMode((nMode + 1) % WORLDMAP_MODES); }

void cWorldMapEdit::SetTool(int nNewTool) {
  nTool = nNewTool;
  if (nNewTool == WORLDMAP_TOOL_PEN) nDragKind = WORLDMAP_DRAG_NONE;
}

void cWorldMapEdit::SaveModeState(int nSlot) {
  if (nSlot < 0 || nSlot >= WORLDMAP_MODES) return;
  WORLDMAPMODESTATE& s = ModeState[nSlot];
  s.nTool = nTool;
  s.nDragKind = nDragKind;
  s.nPaletteIndex = nPaletteIndex;
  s.nPaletteRow = nPaletteRow;
  s.nBrushWidth = nBrushWidth;
  s.nBrushHeight = nBrushHeight;
}

void cWorldMapEdit::RestoreModeState(int nSlot) {
  if (nSlot < 0 || nSlot >= WORLDMAP_MODES) return;
  const WORLDMAPMODESTATE& s = ModeState[nSlot];
  nTool = s.nTool;
  nDragKind = s.nDragKind;
  nPaletteIndex = s.nPaletteIndex;
  nPaletteRow = s.nPaletteRow;
  nBrushWidth = s.nBrushWidth;
  nBrushHeight = s.nBrushHeight;
}

unsigned long long cWorldMapEdit::SnapshotSize(const cIntList& grid, const cWorldEventList& events) {
  // Four bytes per grid cell plus the events: 100 cells and one event with two entries give 400 +
  // 76 + 2 * 16 = 508.
  unsigned long long n = 4ull * grid.size();
  for (const cEdWorldEvent& ev : events) n += kEventBytes + kEventPageBytes * ev.m_vEntries.size();
  return n;
}

int cWorldMapEdit::PushSnapshot(cChipSnapshots& chips, cEventSnapshots& events, const cIntList& grid,
                                const cWorldEventList& placed) {
  // ClearHistory empties all four lists, including the two passed in, so after a 0 the caller has
  // nothing left to take from them.
  if (SnapshotSize(grid, placed) >= GetUndoFreeMemory()) {
    ClearHistory();
    return 0;
  }
  if (chips.Size() >= WORLDMAP_HISTORY_STEPS) {
    DropOldest(chips);
    DropOldest(events);
  }
  chips.push_back(grid);
  events.push_back(placed);
  return 1;
}

int cWorldMapEdit::PushUndo(const cIntList& grid, const cWorldEventList& placed) {
  const int bStored = PushSnapshot(m_UndoChips, m_UndoEvents, grid, placed);
  // The redo copies follow from the state before this edit and would bring back a map without it.
  m_RedoChips.clear();
  m_RedoEvents.clear();
  return bStored;
}

int cWorldMapEdit::Undo(cIntList& grid, cWorldEventList& placed) {
  if (m_UndoChips.empty() || m_UndoEvents.empty()) return 0;
  // The current state is stored before it is overwritten. On failure the undo lists are already
  // empty, so returning here leaves grid and placed unchanged.
  if (!PushSnapshot(m_RedoChips, m_RedoEvents, grid, placed)) return 0;
  grid = TakeNewest(m_UndoChips);
  placed = TakeNewest(m_UndoEvents);
  // The event list was replaced as a whole, so a pointer to one of its former elements must not be
  // kept.
  lpCurrentEvent = nullptr;
  return 1;
}

int cWorldMapEdit::Redo(cIntList& grid, cWorldEventList& placed) {
  if (m_RedoChips.empty() || m_RedoEvents.empty()) return 0;
  if (!PushSnapshot(m_UndoChips, m_UndoEvents, grid, placed)) return 0;
  grid = TakeNewest(m_RedoChips);
  placed = TakeNewest(m_RedoEvents);
  lpCurrentEvent = nullptr;
  return 1;
}

void cWorldMapEdit::ClearHistory() {
  m_UndoChips.clear();
  m_UndoEvents.clear();
  m_RedoChips.clear();
  m_RedoEvents.clear();
}

void cWorldMapEdit::StampChips(cEdWorldMap& map, int x, int y) {
  const unsigned nKinds = static_cast<unsigned>(map.m_vChips.Size());
  const int nRows = nBrushHeight < WORLDMAP_BRUSH_ROWS ? nBrushHeight : WORLDMAP_BRUSH_ROWS;
  const int nColumns = nBrushWidth < WORLDMAP_BRUSH_COLUMNS ? nBrushWidth : WORLDMAP_BRUSH_COLUMNS;
  for (int r = 0; r < nRows; ++r) {
    const int cy = y + r;
    if (cy < 0 || cy >= map.m_nHeight) continue;
    for (int c = 0; c < nColumns; ++c) {
      const int cx = x + c;
      if (cx < 0 || cx >= map.m_nWidth) continue;
      const int v = Brush(r, c);
      // As unsigned, -1 becomes a huge number, so one comparison rejects both negative values and
      // those past the last kind.
      if (static_cast<unsigned>(v) < nKinds) map.Chip(cx, cy) = v;
    }
  }
}

void cWorldMapEdit::StartPick(int x, int y) {
  nPickX = x;
  nPickY = y;
  nDragKind = WORLDMAP_DRAG_PICK;
  // The brush will come from the map, so no palette entry counts as chosen.
  nPaletteIndex = -1;
  bPicking = 1;
}

void cWorldMapEdit::FinishPick(const cEdWorldMap& map, int x, int y) {
  // The drag may run in any direction: from (5, 3) to (2, 4) gives left 2, top 3, width 4 and
  // height 2. An oversized rectangle keeps its top-left part.
  const int left = x < nPickX ? x : nPickX, top = y < nPickY ? y : nPickY;
  int w = std::abs(x - nPickX) + 1, h = std::abs(y - nPickY) + 1;
  // A map read from a file may be wider or taller than the brush.
  if (w > WORLDMAP_BRUSH_COLUMNS) w = WORLDMAP_BRUSH_COLUMNS;
  if (h > WORLDMAP_BRUSH_ROWS) h = WORLDMAP_BRUSH_ROWS;
  nBrushWidth = w;
  nBrushHeight = h;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const int cx = left + c, cy = top + r;
      const bool inside = cx >= 0 && cy >= 0 && cx < map.m_nWidth && cy < map.m_nHeight;
      // A cell past the map picks nothing, so stamping leaves that cell alone.
      Brush(r, c) = inside ? map.m_vnGrid.At((cy << map.m_nPitchShift) + cx) : -1;
    }
  // Setting the same tool again ends the pick drag when that tool is the pen.
  SetTool(nTool);
  bPicking = 0;
}

cEdWorldEvent cWorldMapEdit::PrepareEvent(cEdWorldMap& map, int x, int y, int bAutoNumber) const {
  // Numbering works on a copy, so the template stays as it was for the next placement.
  cEdWorldEvent ev = EventBrush;
  if (bAutoNumber) map.NumberEventEntries(ev, map.FindEvent(x, y));
  return ev;
}

cWorldMapEdit& GetWorldMapEdit() {
  static cWorldMapEdit edit;
  return edit;
}

WORLDMAPCURSOR CellFromMouse(int px, int py, int nViewWidth, int nViewHeight, int nFirstColumn, int nFirstRow) {
  if (px < 0) px = 0;
  if (py < 0) py = 0;
  // A view size of 0 or less skips the upper limit. With width 640, px 700 becomes 639, which
  // gives column 19 and pixel 608 when the first column is 0.
  if (nViewWidth > 0 && px >= nViewWidth) px = nViewWidth - 1;
  if (nViewHeight > 0 && py >= nViewHeight) py = nViewHeight - 1;
  WORLDMAPCURSOR c;
  c.nCellX = nFirstColumn + px / WORLDMAP_CELL;
  c.nCellY = nFirstRow + py / WORLDMAP_CELL;
  c.nPixelX = (px / WORLDMAP_CELL) * WORLDMAP_CELL;
  c.nPixelY = (py / WORLDMAP_CELL) * WORLDMAP_CELL;
  return c;
}
