// The world-map editor's state kept between its windows: mode, tool, the two
// brushes, the event clipboard, the palette choice of each mode and the undo
// history of the chip grid and the placed events. The map is edited in place.
#pragma once

#include <cstdint>

#include "common/checked.h"
#include "model/worldmap.h"

enum { WORLDMAP_MODE_CHIP = 0, WORLDMAP_MODE_EVENT = 1, WORLDMAP_MODES = 2 };
enum { WORLDMAP_TOOL_PEN = 0 };
enum { WORLDMAP_DRAG_NONE = 0, WORLDMAP_DRAG_PICK = 1 };
// The chip brush holds the largest map the settings allow.
enum { WORLDMAP_BRUSH_COLUMNS = 200, WORLDMAP_BRUSH_ROWS = 150 };
enum { WORLDMAP_CELL = 32 };
// Steps kept each way.
enum { WORLDMAP_HISTORY_STEPS = 3 };

typedef cCheckedVector<cEdWorldEvent> cWorldEventList;
typedef cCheckedList<cIntList> cChipSnapshots;
typedef cCheckedList<cWorldEventList> cEventSnapshots;

// What each mode keeps of the other's while it is away.
struct WORLDMAPMODESTATE {
  int nTool = 0;
  int nDragKind = 0;
  int nPaletteIndex = 0;
  int nPaletteRow = 0;
  int nBrushWidth = 1;
  int nBrushHeight = 1;
};

class cWorldMapEdit {
 public:
  cWorldMapEdit();
  cWorldMapEdit(const cWorldMapEdit&) = delete;
  cWorldMapEdit& operator=(const cWorldMapEdit&) = delete;

  // Before the window opens: map-chip mode with a 1 x 1 brush; the event mode
  // starts on template 0 when events are placed and the palette has one.
  void Reset(const cEdWorldMap& map);
  // 1 when the mode changed (the window then switches its palette).
  int SetMode(int nMode);
  int ToggleMode();
  void SetTool(int nTool);
  void SaveModeState(int nMode);
  void RestoreModeState(int nMode);

  // The planning figure of one snapshot in bytes.
  static unsigned long long SnapshotSize(const cIntList& grid, const cWorldEventList& events);
  // A copy of both onto the lists (the oldest falls off past three). With
  // too little free memory the whole history goes and 0 is returned.
  int PushSnapshot(cChipSnapshots& chips, cEventSnapshots& events, const cIntList& grid,
                   const cWorldEventList& placed);
  // The snapshot before an edit: onto the undo lists, and the redo lists go.
  int PushUndo(const cIntList& grid, const cWorldEventList& placed);
  // 1 when a step was made.
  int Undo(cIntList& grid, cWorldEventList& placed);
  int Redo(cIntList& grid, cWorldEventList& placed);
  void ClearHistory();
  int CanUndo() const { return !m_UndoChips.empty(); }
  int CanRedo() const { return !m_RedoChips.empty(); }

  int& Brush(int nRow, int nColumn) { return m_vnBrush.At(nRow * WORLDMAP_BRUSH_COLUMNS + nColumn); }

  // Map-chip mode: the brush stamped with its top-left corner on the cell;
  // cells past the map and brush values that are no kind are left alone.
  void StampChips(cEdWorldMap& map, int x, int y);
  // The end of a right-button pick at the cell: the rectangle from the pick
  // start becomes the brush, clipped to the map and to the brush's size.
  void FinishPick(const cEdWorldMap& map, int x, int y);
  void StartPick(int x, int y);
  // The event brush prepared for the cell: numbered when bAutoNumber.
  cEdWorldEvent PrepareEvent(cEdWorldMap& map, int x, int y, int bAutoNumber) const;

  int nMode = WORLDMAP_MODE_CHIP;
  int nTool = WORLDMAP_TOOL_PEN;
  int nDragKind = WORLDMAP_DRAG_NONE;
  cEdWorldEvent EventBrush;
  cEdWorldEvent* lpCurrentEvent = nullptr;
  int bClipValid = 0;
  cEdWorldEvent Clipboard;
  int nPaletteIndex = 0;
  int nPaletteRow = 0;
  int nPickX = 0, nPickY = 0;
  int nBrushWidth = 1, nBrushHeight = 1;
  int bPicking = 0;
  WORLDMAPMODESTATE ModeState[WORLDMAP_MODES];

  cChipSnapshots m_UndoChips, m_RedoChips;
  cEventSnapshots m_UndoEvents, m_RedoEvents;

 private:
  void ResetFrom(const cEdWorldMap* lpMap);

  cIntList m_vnBrush;
};

// The editor's one world-map state.
cWorldMapEdit& GetWorldMapEdit();

// The cell under a view pixel and that cell's pixel in the view; a pixel
// outside the view is first pulled to its edge.
struct WORLDMAPCURSOR {
  int nCellX, nCellY;
  int nPixelX, nPixelY;
};
WORLDMAPCURSOR CellFromMouse(int px, int py, int nViewWidth, int nViewHeight, int nFirstColumn, int nFirstRow);
