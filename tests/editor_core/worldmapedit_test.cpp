/*
 * Checks the world map editor's working state, cWorldMapEdit, together with the map it works on,
 * cEdWorldMap. The editor is handed the map, or its grid and event list, on each call, so a test
 * keeps one pair and passes the same map through the steps. Undo and redo hold grids and event
 * lists side by side, and a step moves both. The two modes share one set of live tool and brush
 * fields, swapped through ModeState. The pen tests run from a pick on one map to a stamp on the
 * same or another, and the last tests cover mouse cells and the map's own Adjust.
 */
#include "editor/core/worldmapedit.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/core/undohistory.h"
#include "tests/support/test_support.h"

namespace {

// WorldMapFreeBytes is a plain function and can carry no state, so the number it reports has to
// live here.
unsigned long long g_wmFree = 0;
unsigned long long WorldMapFreeBytes() { return g_wmFree; }

// Makes the editor see n bytes of free memory until the end of the scope. The number is set before
// the source is installed, and the destructor puts the former source back so that later tests run
// without this limit.
class WorldMapFreeMemory {
 public:
  explicit WorldMapFreeMemory(unsigned long long n) {
    g_wmFree = n;
    m_old = SetFreeMemorySource(WorldMapFreeBytes);
  }
  ~WorldMapFreeMemory() { SetFreeMemorySource(m_old); }

 private:
  FREEMEMORYSOURCE m_old;
};

// Only the position and the number of pages are set; everything else keeps its default.
cEdWorldEvent PlacedAt(int x, int y, int nPages = 1) {
  cEdWorldEvent ev;
  ev.m_nX = x;
  ev.m_nY = y;
  ev.m_vEntries.resize(static_cast<size_t>(nPages));
  return ev;
}

// Edit n writes n into cell (n, 0) and places an event on (n, 1).
void Edit(cWorldMapEdit& e, cEdWorldMap& m, int n) {
  // The snapshot has to go in before both changes, so that one undo takes back the cell and the
  // event together.
  e.PushUndo(m.m_vnGrid, m.m_vEvents);
  m.Chip(n, 0) = n;
  cEdWorldEvent ev;
  m.SetEvent(ev, n, 1);
}

TEST(WorldMapHistory, KeepsThreeStepsAndAnEditEmptiesRedo) {
  cWorldMapEdit e;
  cEdWorldMap m;
  for (int n = 1; n <= 4; ++n) Edit(e, m, n);
  // Four pushes leave three steps: the state before edit 1 is dropped, those before edits 2, 3 and
  // 4 remain.
  EXPECT_EQ(e.m_UndoChips.Size(), 3);
  EXPECT_EQ(e.m_UndoEvents.Size(), 3);
  // Three steps back reach the state after the first edit; the fourth does nothing.
  const int expectUndo[] = {1, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e.Undo(m.m_vnGrid, m.m_vEvents), expectUndo[i]);
  }
  EXPECT_EQ(m.Chip(1, 0), 1);
  EXPECT_EQ(m.Chip(2, 0), 0);
  EXPECT_EQ(m.m_vEvents.Size(), 1);
  EXPECT_EQ(e.m_RedoChips.Size(), 3);
  // Redo goes forward from the state after edit 1, so it is edit 2 that returns, with its cell and
  // its event.
  ASSERT_EQ(e.Redo(m.m_vnGrid, m.m_vEvents), 1);
  EXPECT_EQ(m.Chip(2, 0), 2);
  EXPECT_EQ(m.m_vEvents.Size(), 2);
  EXPECT_EQ(e.m_RedoChips.Size(), 2);
  // Two redo steps still wait here; without emptying them a later redo would overwrite this edit
  // with a state that never followed from it.
  Edit(e, m, 7);
  EXPECT_TRUE(e.m_RedoChips.empty());
  EXPECT_TRUE(e.m_RedoEvents.empty());
  EXPECT_EQ(e.Redo(m.m_vnGrid, m.m_vEvents), 0);
  EXPECT_EQ(m.Chip(7, 0), 7);
}

TEST(WorldMapHistory, TooLittleFreeMemoryEmptiesTheHistoryAndKeepsTheMap) {
  cEdWorldMap m;  // 20 x 15: pitch 32, 480 cells
  // 4 bytes for each cell, 76 for the event and 16 for its page make 2012. The estimate is of the
  // map as it stands when Undo is called, not of the smaller stored state, and the free memory has
  // to exceed it.
  const unsigned long long need = 4 * 480 + 76 + 16;  // one placed event of one page after the edit
  const struct {
    const char* lpName;
    unsigned long long nFree;
    int bUndone;
  } cases[] = {
      {"one byte above the estimate", need + 1, 1},
      {"exactly the estimate", need, 0},
      {"far below", 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    cWorldMapEdit e;
    // The map is shared by the cases, so the cell and the event of the case before have to go
    // first.
    m.Init();
    Edit(e, m, 3);  // pushed with no memory limit set
    ASSERT_EQ(e.m_UndoChips.Size(), 1);
    WorldMapFreeMemory scope(c.nFree);
    EXPECT_EQ(e.Undo(m.m_vnGrid, m.m_vEvents), c.bUndone);
    EXPECT_EQ(m.Chip(3, 0), c.bUndone ? 0 : 3);
    EXPECT_EQ(m.m_vEvents.Size(), c.bUndone ? 0 : 1);
    // Both outcomes leave the undo lists empty: a done undo takes their only step, a refused one
    // throws the history away. Only the redo lists tell the two apart.
    EXPECT_EQ(e.m_UndoChips.Size() + e.m_UndoEvents.Size(), 0);
    EXPECT_EQ(e.m_RedoChips.Size(), c.bUndone ? 1 : 0);
    EXPECT_EQ(e.m_RedoEvents.Size(), c.bUndone ? 1 : 0);
  }
}

// A snapshot counts 4 bytes a cell, 76 an event and 16 a page. The last case has 153600 bytes of
// cells and 500 events of 76 + 3 * 16 = 124 bytes, 215600 in all.
TEST(WorldMapHistory, SnapshotSizeCountsCellsEventsAndPages) {
  const struct {
    int nCells;
    int nEvents, nPages;
    unsigned long long bytes;
  } cases[] = {
      {0, 0, 0, 0},
      {480, 0, 0, 1920},
      {480, 2, 1, 1920 + 2 * (76 + 16)},
      {256 * 150, 500, 3, 4ull * 256 * 150 + 500 * (76 + 48)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    cIntList grid(static_cast<size_t>(c.nCells));
    cWorldEventList events;
    for (int i = 0; i < c.nEvents; ++i) events.push_back(PlacedAt(i, 0, c.nPages));
    EXPECT_EQ(cWorldMapEdit::SnapshotSize(grid, events), c.bytes);
  }
}

TEST(WorldMapModes, SwitchingAndBackRestoresEachModeExactly) {
  const struct {
    int nFrom;
  } cases[] = {{WORLDMAP_MODE_CHIP}, {WORLDMAP_MODE_EVENT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nFrom);
    cWorldMapEdit e;
    e.nMode = c.nFrom;
    // The modes are 0 and 1, so this gives the other one.
    const int other = 1 - c.nFrom;
    // Seeds the stored state of the mode not yet active; its last four values must come out below
    // as palette index 5, row 6 and a brush of 2 x 3.
    e.ModeState[other] = {0, 0, 5, 6, 2, 3};
    e.nTool = 0;
    e.nDragKind = 1;
    e.nPaletteIndex = 7;
    e.nPaletteRow = 8;
    e.nBrushWidth = 9;
    e.nBrushHeight = 4;
    EXPECT_EQ(e.SetMode(other), 1);
    EXPECT_EQ(e.nMode, other);
    EXPECT_EQ(e.nPaletteIndex, 5);
    EXPECT_EQ(e.nPaletteRow, 6);
    EXPECT_EQ(e.nBrushWidth, 2);
    EXPECT_EQ(e.nBrushHeight, 3);
    EXPECT_EQ(e.nDragKind, 0);
    // The way back must load what SetMode put away, the drag kind included. The live values set
    // above differ from the seeded ones, so a field left out of the swap shows.
    EXPECT_EQ(e.ToggleMode(), 1);
    EXPECT_EQ(e.nMode, c.nFrom);
    EXPECT_EQ(e.nDragKind, 1);
    EXPECT_EQ(e.nPaletteIndex, 7);
    EXPECT_EQ(e.nPaletteRow, 8);
    EXPECT_EQ(e.nBrushWidth, 9);
    EXPECT_EQ(e.nBrushHeight, 4);
  }
}

TEST(WorldMapModes, SetModeIgnoresTheSameModeAndOtherValues) {
  cWorldMapEdit e;
  e.nPaletteIndex = 4;
  // 0 is the mode a new editor is already in; 2 and -1 are no modes and must be refused before
  // they serve as an index.
  for (int n : {0, 2, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(e.SetMode(n), 0);
    EXPECT_EQ(e.nMode, 0);
    EXPECT_EQ(e.nPaletteIndex, 4);
  }
}

TEST(WorldMapModes, ResetStartsTheEventModeOnlyWithPlacedEventsAndATemplate) {
  testing_support::ReportCapture report;
  const struct {
    const char* lpName;
    int nPlaced, nTemplates;
    int nIndex, nRow, nWidth, nHeight;
  } cases[] = {
      {"no placed event", 0, 1, -1, -1, 0, 0},
      {"placed events, one template", 2, 1, 0, 0, 1, 1},
      {"placed events, empty palette", 2, 0, -1, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdWorldMap m;
    for (int i = 0; i < c.nPlaced; ++i) m.m_vEvents.push_back(PlacedAt(i, 0));
    m.m_vPalette.resize(static_cast<size_t>(c.nTemplates));
    if (c.nTemplates) m.m_vPalette.At(0).m_strName.Set("tmpl");
    cWorldMapEdit e;
    // Starts from a used editor, in event mode with a wide brush and one undo step, so that each
    // value checked after Reset had to be changed by it.
    e.nMode = WORLDMAP_MODE_EVENT;
    e.nBrushWidth = 5;
    e.m_UndoChips.push_back(m.m_vnGrid);
    e.m_UndoEvents.push_back(m.m_vEvents);
    e.Reset(m);
    EXPECT_EQ(e.nMode, WORLDMAP_MODE_CHIP);
    EXPECT_EQ(e.nPaletteIndex, 0);
    EXPECT_EQ(e.nBrushWidth, 1);
    EXPECT_TRUE(e.m_UndoChips.empty());
    EXPECT_TRUE(e.m_UndoEvents.empty());
    // Reset leaves chip mode active, so what it prepared for event mode shows only after this
    // switch: template 0 as a 1 x 1 brush, or index -1 with an empty brush.
    ASSERT_EQ(e.SetMode(WORLDMAP_MODE_EVENT), 1);
    EXPECT_EQ(e.nPaletteIndex, c.nIndex);
    EXPECT_EQ(e.nPaletteRow, c.nRow);
    EXPECT_EQ(e.nBrushWidth, c.nWidth);
    EXPECT_EQ(e.nBrushHeight, c.nHeight);
    EXPECT_STREQ(e.EventBrush.m_strName.GetStr(), c.nIndex == 0 ? "tmpl" : "");
    EXPECT_FALSE(report.HasLineContaining("err"));
    EXPECT_EQ(report.CloseCalls(), 0);
  }
}

// A map whose cell (x, y) holds kind (x + y) % 3, in kinds 0..9.
void FillPattern(cEdWorldMap& m) {
  // Neighbouring cells differ, so a copy shifted by one cell along a row or column is noticed.
  for (int y = 0; y < m.m_nHeight; ++y)
    for (int x = 0; x < m.m_nWidth; ++x) m.Chip(x, y) = (x + y) % 3;
}

int CountKind(cEdWorldMap& m, int nKind) {
  int n = 0;
  for (int y = 0; y < m.m_nHeight; ++y)
    for (int x = 0; x < m.m_nWidth; ++x) n += m.Chip(x, y) == nKind;
  return n;
}

// The brush is 3 x 2 with its top-left cell at the stamp position. At (18, 5) on the 20 x 15 map
// only columns 18 and 19 are left, which gives 2 x 2 = 4 cells.
TEST(WorldMapPen, APickedRectangleStampsItsSizeAndClipsAtTheEdges) {
  const struct {
    const char* lpName;
    int x, y;     // stamp position
    int nCells;   // cells changed to the brush's kind
  } cases[] = {
      {"inside", 5, 5, 6},
      {"at the right edge", 18, 5, 4},
      {"at the bottom edge", 5, 14, 3},
      {"in the corner", 19, 14, 1},
      {"past the map", 20, 15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpName);
    cEdWorldMap m;  // 20 x 15
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) m.Chip(10 + x, 10 + y) = 7;
    cWorldMapEdit e;
    // Picked from the bottom-right corner back to the top-left.
    e.StartPick(12, 11);
    EXPECT_EQ(e.nPaletteIndex, -1);
    EXPECT_EQ(e.nDragKind, WORLDMAP_DRAG_PICK);
    e.FinishPick(m, 10, 10);
    EXPECT_EQ(e.nBrushWidth, 3);
    EXPECT_EQ(e.nBrushHeight, 2);
    EXPECT_EQ(e.bPicking, 0);
    EXPECT_EQ(e.nDragKind, WORLDMAP_DRAG_NONE);
    // Clears the picked block, so that the count of kind 7 below holds stamped cells only.
    for (int y = 10; y < 12; ++y)
      for (int x = 10; x < 13; ++x) m.Chip(x, y) = 0;
    e.StampChips(m, c.x, c.y);
    EXPECT_EQ(CountKind(m, 7), c.nCells);
    // The case past the map has no cell to read at its own position.
    if (c.nCells) {
      EXPECT_EQ(m.Chip(c.x, c.y), 7);
    }
  }
}

TEST(WorldMapPen, BrushValuesThatAreNoKindLeaveCellsAlone) {
  const struct {
    int nValue;
    int bWritten;
  } cases[] = {{-1, 0}, {10, 0}, {0x7fffffff, 0}, {9, 1}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nValue);
    cEdWorldMap m;
    FillPattern(m);
    // 5 is neither written by FillPattern nor among the brush values, so a cell left alone can be
    // told from a written one.
    m.Chip(4, 4) = 5;
    cWorldMapEdit e;
    e.Brush(0, 0) = c.nValue;
    e.StampChips(m, 4, 4);
    EXPECT_EQ(m.Chip(4, 4), c.bWritten ? c.nValue : 5);
    EXPECT_EQ(m.Chip(5, 4), (5 + 4) % 3);
  }
}

// The brush holds at most 200 columns and 150 rows; a larger pick is cut, not refused.
TEST(WorldMapPen, APickNeverExceedsTheBrushOnAMapWiderThanIt) {
  const struct {
    int w, h;
    int x0, y0, x1, y1;
    int nWidth, nHeight;
  } cases[] = {
      {300, 20, 0, 0, 299, 19, 200, 20},
      {300, 20, 299, 19, 50, 0, 200, 20},
      {40, 400, 0, 0, 39, 399, 40, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    cEdWorldMap m;
    ASSERT_EQ(m.SetSize(c.w, c.h), 1);
    FillPattern(m);
    cWorldMapEdit e;
    e.StartPick(c.x0, c.y0);
    e.FinishPick(m, c.x1, c.y1);
    EXPECT_EQ(e.nBrushWidth, c.nWidth);
    EXPECT_EQ(e.nBrushHeight, c.nHeight);
    const int left = c.x0 < c.x1 ? c.x0 : c.x1, top = c.y0 < c.y1 ? c.y0 : c.y1;
    // Brush takes row then column, Chip takes x then y. The cut keeps the left and top part
    // whichever way the drag went: from (299, 19) to (50, 0) the last brush cell is map cell (249,
    // 19), kind 268 % 3 = 1.
    EXPECT_EQ(e.Brush(c.nHeight - 1, c.nWidth - 1), (left + top + c.nWidth - 1 + c.nHeight - 1) % 3);
    cEdWorldMap to;
    ASSERT_EQ(to.SetSize(c.w, c.h), 1);
    e.StampChips(to, 0, 0);
    EXPECT_EQ(to.Chip(c.nWidth - 1, c.nHeight - 1), e.Brush(c.nHeight - 1, c.nWidth - 1));
  }
}

TEST(WorldMapPen, APickReachingPastTheMapStampsNothingThere) {
  cEdWorldMap m;  // 20 x 15
  FillPattern(m);
  cWorldMapEdit e;
  e.StartPick(18, 13);
  e.FinishPick(m, 21, 16);  // the view may reach past a scrolled map
  ASSERT_EQ(e.nBrushWidth, 4);
  ASSERT_EQ(e.nBrushHeight, 4);
  EXPECT_EQ(e.Brush(0, 0), (18 + 13) % 3);
  // Brush column 2 is map column 20 and brush row 3 is map row 16, both outside; such cells hold
  // -1, which a stamp skips.
  EXPECT_EQ(e.Brush(0, 2), -1);
  EXPECT_EQ(e.Brush(3, 0), -1);
  // This cell lies under one of the -1 cells of the brush, so the 9 must survive the stamp.
  m.Chip(2, 0) = 9;
  e.StampChips(m, 0, 0);
  EXPECT_EQ(m.Chip(0, 0), (18 + 13) % 3);
  EXPECT_EQ(m.Chip(2, 0), 9);
}

TEST(WorldMapPen, PreparedEventsTakeTheLowestFreeWorldNumberWhenAsked) {
  cEdWorldMap m;
  cEdWorldEvent placed = PlacedAt(0, 0);
  placed.m_vEntries.At(0).m_nWorld = 1;
  m.m_vEvents.push_back(placed);
  placed.m_nX = 1;
  placed.m_vEntries.At(0).m_nWorld = 3;
  m.m_vEvents.push_back(placed);
  cWorldMapEdit e;
  e.EventBrush.m_vEntries.At(0).m_nWorld = 0;
  // Numbers 1 and 3 are taken, so the lowest free one is 2. Without bAuto the brush's own 0 stays.
  const struct {
    int x, bAuto, nWorld;
  } cases[] = {{5, 1, 2}, {5, 0, 0}, {0, 1, 1}};  // on (0, 0) its own number is free again
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x * 10 + c.bAuto);
    EXPECT_EQ(e.PrepareEvent(m, c.x, 0, c.bAuto).m_vEntries.At(0).m_nWorld, c.nWorld);
  }
}

// Cells are 32 pixels wide and high. The mouse is first held inside the view, then the scroll
// position is added to the cell but not to the pixels: x 200 in a view 192 wide becomes column 5
// at pixel 160, and with column 10 scrolled to the left edge, cell 15.
TEST(WorldMapCursor, CellFromMouseClampsIntoTheView) {
  const struct {
    int px, py, w, h, col, row;
    WORLDMAPCURSOR want;
  } cases[] = {
      {0, 0, 640, 480, 0, 0, {0, 0, 0, 0}},
      {33, 95, 640, 480, 0, 0, {1, 2, 32, 64}},
      {33, 95, 640, 480, 4, 7, {5, 9, 32, 64}},
      {-40, -1, 640, 480, 2, 3, {2, 3, 0, 0}},
      {700, 480, 640, 480, 0, 0, {19, 14, 608, 448}},
      {200, 100, 192, 160, 10, 0, {15, 3, 160, 96}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    const WORLDMAPCURSOR got = CellFromMouse(c.px, c.py, c.w, c.h, c.col, c.row);
    EXPECT_EQ(got.nCellX, c.want.nCellX);
    EXPECT_EQ(got.nCellY, c.want.nCellY);
    EXPECT_EQ(got.nPixelX, c.want.nPixelX);
    EXPECT_EQ(got.nPixelY, c.want.nPixelY);
  }
}

// Adjust moves a start position outside the map to the nearest cell, but removes an event outside
// it. The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
TEST(WorldMapAdjust, NegativeStartAndEventCellsAreMended) {
  const struct {
    int sx, sy;
    int ex, ey;
    int wantSx, wantSy;
    int bKept;
  } cases[] = {
      {-3, 4, -1, 2, 0, 4, 0},
      {5, -7, 3, -2, 5, 0, 0},
      {-2147483647 - 1, -1, 0, 0, 0, 0, 1},
      {25, 20, 19, 14, 19, 14, 1},
      {3, 3, 20, 0, 3, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sx) + "," + std::to_string(c.sy));
    cEdWorldMap m;  // 20 x 15
    m.m_nStartX = c.sx;
    m.m_nStartY = c.sy;
    m.m_vEvents.push_back(PlacedAt(c.ex, c.ey));
    // This valid event stands behind the doubtful one, so removing the first must neither skip nor
    // lose it.
    m.m_vEvents.push_back(PlacedAt(1, 1));
    m.Adjust();
    EXPECT_EQ(m.m_nStartX, c.wantSx);
    EXPECT_EQ(m.m_nStartY, c.wantSy);
    ASSERT_EQ(m.m_vEvents.Size(), 1 + c.bKept);
    EXPECT_EQ(m.m_vEvents.back().m_nX, 1);
  }
}

}  // namespace
