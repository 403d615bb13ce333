#include "editor/core/maptools.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/core/currentstage.h"
#include "tests/editor_core/cells.h"
#include "tests/support/test_support.h"

namespace {

using editcells::Block;
using editcells::Chara;
using editcells::Item;

class ToolHost : public cMapToolHost {
 public:
  int IsShiftDown() override { return shift; }
  void BeginWaitCursor() override { ++waits; }
  void EndWaitCursor() override { --waits; }
  void OpenCellEditor(int nLayer) override { opened.push_back(nLayer); }
  int shift = 0;
  int waits = 0;
  std::vector<int> opened;
};

class MapTools : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNewStage();
    MakeStage(20, 15);
  }
  void TearDown() override { SetNoStage(); }
  void MakeStage(int w, int h) {
    st.Init();
    ASSERT_TRUE(st.SetSize(w, h, 0, 0));
    es.Undo.Alloc(4, st.m_nPitch, st.m_nHeight);
  }
  void Mouse(int msg, int x, int y, int left = 0, int right = 0) { tools.OnMapMouse(MAPMOUSE{msg, x, y, left, right}); }
  void BlockPens(std::initializer_list<int> gs, int w, int h) {
    es.vPenBlocks.clear();
    for (int g : gs) es.vPenBlocks.push_back(Block(g));
    es.nPenWidth = w;
    es.nPenHeight = h;
  }
  int B(int x, int y) { return st.m_vBlocks.At(st.CellIndex(x, y)).m_sGraphic; }
  int C(int x, int y) { return st.m_vCharas.At(st.CellIndex(x, y)).m_sGraphic; }
  int I(int x, int y) { return st.m_vItems.At(st.CellIndex(x, y)).m_sGraphic; }
  // The cells of the block layer that are not empty.
  int Placed() {
    int n = 0;
    for (int y = 0; y < st.m_nHeight; ++y)
      for (int x = 0; x < st.m_nWidth; ++x) n += B(x, y) != 0;
    return n;
  }

  cEdStage st;
  EditState es;
  ToolHost host;
  cMapTools tools{es, st, host};
  testing_support::ReportCapture rc;
};

TEST_F(MapTools, ALineOnOneCellWritesThatCellOnly) {
  es.SetPenMode(PEN_LINE);
  BlockPens({5}, 1, 1);
  Mouse(MAP_LBUTTONDOWN, 4, 6, 1);
  EXPECT_EQ(es.bDrag, 1);
  EXPECT_EQ(es.bStageModified, 1);
  Mouse(MAP_LBUTTONUP, 4, 6);
  EXPECT_EQ(B(4, 6), 5);
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(es.bDrag, 0);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  EXPECT_EQ(host.waits, 0);
  int visits = 0;
  WalkLine(4, 6, 4, 6, 1, [&](int x, int y, int) { visits += x == 4 && y == 6; });
  EXPECT_EQ(visits, 2);
}

TEST_F(MapTools, ALineCyclesThePenColumnsAndStopsAfterTwoHundredPositions) {
  es.SetPenMode(PEN_LINE);
  BlockPens({1, 2, 3}, 3, 1);
  Mouse(MAP_LBUTTONDOWN, 0, 2, 1);
  Mouse(MAP_LBUTTONUP, 6, 2);
  for (int x = 0; x <= 6; ++x) EXPECT_EQ(B(x, 2), 1 + x % 3) << x;
  EXPECT_EQ(Placed(), 7);
  int n = 0;
  WalkLine(0, 0, 400, 0, 1, [&](int, int, int) { ++n; });
  EXPECT_EQ(n, LINE_MAX_STEPS);
}

TEST_F(MapTools, ARectangleDraggedEitherWayTilesThePenFromItsTopLeft) {
  struct {
    int x0, y0, x1, y1;
  } drags[] = {{2, 3, 6, 5}, {6, 5, 2, 3}, {6, 3, 2, 5}};
  std::vector<int> first;
  for (const auto& d : drags) {
    MakeStage(20, 15);
    es.SetPenMode(PEN_RECT);
    BlockPens({1, 2, 3, 4}, 2, 2);
    Mouse(MAP_LBUTTONDOWN, d.x0, d.y0, 1);
    Mouse(MAP_MOUSEMOVE, d.x1, d.y1, 1);
    EXPECT_EQ(es.nRectWidth, 5);
    EXPECT_EQ(es.nRectHeight, 3);
    Mouse(MAP_LBUTTONUP, d.x1, d.y1);
    std::vector<int> cells;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x) cells.push_back(B(x, y));
    if (first.empty()) first = cells;
    EXPECT_EQ(cells, first);
    EXPECT_EQ(B(2, 3), 1);
    EXPECT_EQ(B(3, 3), 2);
    EXPECT_EQ(B(2, 4), 3);
    EXPECT_EQ(B(6, 5), 1);
    EXPECT_EQ(Placed(), 15);
  }
}

TEST_F(MapTools, AFillOfARegionThatEqualsThePenLeavesItAsItWas) {
  es.SetPenMode(PEN_FILL);
  BlockPens({4}, 1, 1);
  for (auto& b : st.m_vBlocks) b = Block(4);
  Mouse(MAP_LBUTTONDOWN, 3, 3, 1);
  EXPECT_EQ(Placed(), 20 * 15);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  EXPECT_EQ(es.Undo.UndoFlags(0), LAYER_FLAG_BLOCK);
  // A region bounded by other cells is all that changes.
  for (int x = 0; x < 20; ++x) st.m_vBlocks[st.CellIndex(x, 7)] = Block(9);
  BlockPens({6}, 1, 1);
  Mouse(MAP_LBUTTONDOWN, 0, 0, 1);
  EXPECT_EQ(B(19, 6), 6);
  EXPECT_EQ(B(0, 7), 9);
  EXPECT_EQ(B(0, 8), 4);
}

// The fill stops at a cell that differs from the seed in any element of an
// array field: a shot's third formation parameter as much as its first.
TEST_F(MapTools, AFillStopsAtACellThatDiffersOnlyDeepInsideAFlow) {
  cEdChara shooter = Chara(3);
  cEdFlow f;
  cEdCommand shot;
  shot.m_cKind = CMD_SHOT;
  shot.Adjust();
  ASSERT_TRUE(shot.m_pShot);
  f.m_vCommands.push_back(shot);
  shooter.m_vFlows.push_back(f);
  cEdChara other = shooter;
  other.m_vFlows[0].m_vCommands[0].m_pShot->m_sFormationParam[2] = 5;
  MakeStage(5, 1);
  for (int x = 0; x < 5; ++x) st.m_vCharas[st.CellIndex(x, 0)] = x == 2 ? other : shooter;
  es.SetLayer(LAYER_CHARA);
  es.SetPenMode(PEN_FILL);
  es.vPenCharas.assign(1, Chara(8));
  Mouse(MAP_LBUTTONDOWN, 0, 0, 1);
  EXPECT_EQ(C(0, 0), 8);
  EXPECT_EQ(C(1, 0), 8);
  EXPECT_EQ(C(2, 0), 3);
  EXPECT_EQ(C(3, 0), 3);
}

TEST_F(MapTools, ACharaFillKeepsTheLastPlayerOnly) {
  es.SetLayer(LAYER_CHARA);
  es.SetPenMode(PEN_FILL);
  es.vPenCharas.assign(1, Chara(3, 0));
  MakeStage(4, 3);
  Mouse(MAP_LBUTTONDOWN, 1, 1, 1);
  int players = 0;
  for (const auto& c : st.m_vCharas) players += IsPlacedPlayer(c);
  EXPECT_EQ(players, 1);
  EXPECT_EQ(C(3, 2), 3);
}

TEST_F(MapTools, AStampAtTheEdgeWritesThePartInsideTheStage) {
  BlockPens({1, 2, 3, 4}, 2, 2);
  Mouse(MAP_LBUTTONDOWN, 19, 14, 1);
  EXPECT_EQ(B(19, 14), 1);
  EXPECT_EQ(Placed(), 1);
  EXPECT_EQ(es.Undo.UndoFlags(0), LAYER_FLAG_ALL);
  Mouse(MAP_MOUSEMOVE, 0, 0, 1);
  EXPECT_EQ(Placed(), 5);
  EXPECT_EQ(es.Undo.UndoCount(), 1);  // moves take no snapshot
}

// The normal pen stamps only in a drag its own press on the map began: one begun on a
// palette and dragged onto the map would change cells with no undo step and no
// modified flag, so closing would not ask and the cells would be lost.
TEST_F(MapTools, TheNormalPenStampsOnlyInADragBegunOnTheMap) {
  struct Step {
    int msg, x, y, left;
  };
  enum {
    END_STROKE = -1,  // a left press beside the map, in its window
    HOLD_LOST = -2    // the window lost the mouse with the button down
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int placed, modified, undo;
  } cases[] = {
      {"pressed on a palette, dragged onto the map", {{MAP_MOUSEMOVE, 2, 2, 1}, {MAP_MOUSEMOVE, 3, 2, 1}}, 0, 0, 0},
      {"pressed on the map", {{MAP_LBUTTONDOWN, 2, 2, 1}, {MAP_MOUSEMOVE, 3, 2, 1}}, 2, 1, 1},
      {"a later drag begun elsewhere",
       {{MAP_LBUTTONDOWN, 2, 2, 1}, {MAP_LBUTTONUP, 2, 2, 0}, {MAP_MOUSEMOVE, 5, 5, 1}, {MAP_MOUSEMOVE, 6, 5, 1}},
       1, 1, 1},
      {"the release not seen",
       {{MAP_LBUTTONDOWN, 2, 2, 1}, {MAP_MOUSEMOVE, 4, 4, 0}, {MAP_MOUSEMOVE, 5, 5, 1}}, 1, 1, 1},
      {"a double click dragged on: under its first press's step",
       {{MAP_LBUTTONDOWN, 2, 2, 1}, {MAP_LBUTTONUP, 2, 2, 0}, {MAP_LBUTTONDBLCLK, 2, 2, 1}, {MAP_MOUSEMOVE, 3, 2, 1}},
       2, 1, 1},
      {"a double click whose first press missed the map",
       {{MAP_LBUTTONDOWN, 2, 2, 1}, {MAP_LBUTTONUP, 2, 2, 0}, {END_STROKE, 0, 0, 0}, {MAP_LBUTTONDBLCLK, 3, 3, 1},
        {MAP_MOUSEMOVE, 4, 3, 1}},
       1, 1, 1},
      {"the hold lost, then a press on a palette dragged onto the map",
       {{MAP_LBUTTONDOWN, 2, 2, 1}, {HOLD_LOST, 0, 0, 0}, {MAP_MOUSEMOVE, 5, 5, 1}, {MAP_MOUSEMOVE, 6, 5, 1}}, 1, 1,
       1},
  };
  for (const Case& c : cases) {
    MakeStage(20, 15);
    es.bStageModified = 0;
    tools.EndStroke();
    BlockPens({5}, 1, 1);
    for (const Step& s : c.steps) {
      if (s.msg == END_STROKE)
        tools.EndStroke();
      else if (s.msg == HOLD_LOST)
        tools.OnHoldLost();
      else
        Mouse(s.msg, s.x, s.y, s.left);
    }
    EXPECT_EQ(Placed(), c.placed) << c.name;
    EXPECT_EQ(es.bStageModified, c.modified) << c.name;
    EXPECT_EQ(es.Undo.UndoCount(), c.undo) << c.name;
  }
}

// A drag whose window lost the mouse ends as its release would, on the cell the map saw
// last: a line or a rectangle is written under one undo step, a range becomes the pens.
// Nothing is left held, so a release that a drag begun elsewhere brings onto the map
// writes nothing more.
TEST_F(MapTools, ALostHoldEndsTheDragAsItsReleaseWould) {
  struct Case {
    const char* name;
    int nPenMode;
    bool bRight;
    std::vector<int> cells;  // block graphics of row 2, x 0 to 7, after the hold is lost
    int undo;
  } cases[] = {
      {"line", PEN_LINE, false, {0, 0, 5, 5, 5, 5, 0, 0}, 1},
      {"rectangle", PEN_RECT, false, {0, 0, 5, 5, 5, 5, 0, 0}, 1},
      {"range", PEN_NORMAL, true, {0, 0, 7, 8, 9, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeStage(20, 15);
    es.SetPenMode(c.nPenMode);
    BlockPens({5}, 1, 1);
    for (int x = 2; x <= 4 && c.bRight; ++x) st.m_vBlocks.At(st.CellIndex(x, 2)) = Block(5 + x);
    Mouse(c.bRight ? MAP_RBUTTONDOWN : MAP_LBUTTONDOWN, 2, 2, !c.bRight, c.bRight);
    Mouse(MAP_MOUSEMOVE, c.bRight ? 4 : 5, 2, !c.bRight, c.bRight);
    tools.OnHoldLost();
    std::vector<int> row;
    for (int x = 0; x < 8; ++x) row.push_back(B(x, 2));
    EXPECT_EQ(row, c.cells);
    EXPECT_EQ(es.Undo.UndoCount(), c.undo);
    EXPECT_EQ(es.bDrag, 0);
    EXPECT_EQ(es.nCursorMode, c.nPenMode == PEN_LINE ? CURSOR_LINE : c.nPenMode == PEN_RECT ? CURSOR_RECT : CURSOR_PEN);
    if (c.bRight) {
      ASSERT_EQ(es.vPenBlocks.size(), 3u);
      EXPECT_EQ(es.vPenBlocks[2].m_sGraphic, 9);
      EXPECT_EQ(es.nPenWidth, 3);
    }
    // A press on a palette, let go over the map: nothing more is written.
    Mouse(MAP_MOUSEMOVE, 9, 9, !c.bRight, c.bRight);
    Mouse(c.bRight ? MAP_RBUTTONUP : MAP_LBUTTONUP, 9, 9);
    EXPECT_EQ(B(9, 9), 0);
    EXPECT_EQ(es.Undo.UndoCount(), c.undo);
    // Lost again with nothing held: nothing happens.
    tools.OnHoldLost();
    EXPECT_EQ(es.Undo.UndoCount(), c.undo);
  }
}

// A save while the button is held clears the modified flag the press set; what the pen
// then writes (a stamp further on, the line or rectangle at its release, also one its
// window's lost hold ends) marks the stage again, so a close asks about it.
TEST_F(MapTools, WhatThePenWritesAfterASaveInTheDragMarksTheStage) {
  struct Case {
    const char* name;
    int nPenMode;
    bool bLoseHold;  // ended by a lost hold instead of the release
  } cases[] = {
      {"normal pen, a move", PEN_NORMAL, false},
      {"line at its release", PEN_LINE, false},
      {"rectangle at its release", PEN_RECT, false},
      {"line ended by a lost hold", PEN_LINE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeStage(20, 15);
    es.SetPenMode(c.nPenMode);
    BlockPens({5}, 1, 1);
    Mouse(MAP_LBUTTONDOWN, 2, 2, 1);
    ASSERT_EQ(es.bStageModified, 1);
    es.bStageModified = 0;  // Ctrl+S with the button held
    Mouse(MAP_MOUSEMOVE, 4, 3, 1);
    if (c.bLoseHold)
      tools.OnHoldLost();
    else
      Mouse(MAP_LBUTTONUP, 4, 3);
    EXPECT_EQ(B(4, 3), 5);
    EXPECT_EQ(es.bStageModified, 1);
  }
}

TEST_F(MapTools, ShiftWritesEveryLayerThatHasThePenRecord) {
  BlockPens({1, 2}, 2, 1);
  es.vPenCharas.assign(1, Chara(5));
  es.vPenItems.assign(2, Item(7));
  host.shift = 1;
  Mouse(MAP_LBUTTONDOWN, 3, 3, 1);
  EXPECT_EQ(B(4, 3), 2);
  EXPECT_EQ(C(3, 3), 5);
  EXPECT_EQ(C(4, 3), 0);  // the chara pen has one record only
  EXPECT_EQ(I(4, 3), 7);
  host.shift = 0;
  Mouse(MAP_LBUTTONDOWN, 3, 5, 1);
  EXPECT_EQ(B(3, 5), 1);
  EXPECT_EQ(I(3, 5), 0);
}

TEST_F(MapTools, QOnARangeThenTheReleaseGivesEmptyPens) {
  for (int x = 1; x <= 2; ++x)
    for (int y = 1; y <= 2; ++y) st.m_vBlocks[st.CellIndex(x, y)] = Block(8);
  Mouse(MAP_RBUTTONDOWN, 1, 1, 0, 1);
  EXPECT_EQ(es.nCursorMode, CURSOR_RANGE);
  EXPECT_EQ(es.nPickedIndex, -1);
  Mouse(MAP_MOUSEMOVE, 2, 2, 0, 1);
  Mouse(MAP_LBUTTONDOWN, 2, 2, 1, 1);  // the pens are silent while a range is held
  EXPECT_EQ(B(2, 2), 8);
  EXPECT_TRUE(tools.OnRangeKey('Q'));
  EXPECT_EQ(B(1, 1), 0);
  EXPECT_EQ(es.nCursorMode, CURSOR_RANGE);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  Mouse(MAP_RBUTTONUP, 2, 2);
  EXPECT_EQ(es.nCursorMode, CURSOR_PEN);
  ASSERT_EQ(es.vPenBlocks.Size(), 4);
  for (const auto& p : es.vPenBlocks) EXPECT_EQ(p.m_sGraphic, 0);
  EXPECT_EQ(es.nPenWidth, 2);
  EXPECT_FALSE(tools.OnRangeKey('Q'));  // no range held
}

TEST_F(MapTools, DCutsTheRangeIntoThePensAndEndsIt) {
  st.m_vItems[st.CellIndex(5, 5)] = Item(3);
  es.SetLayer(LAYER_ITEM);
  es.vPenBlocks.assign(3, Block(1));
  Mouse(MAP_RBUTTONDOWN, 5, 5, 0, 1);
  Mouse(MAP_MOUSEMOVE, 6, 5, 0, 1);
  EXPECT_TRUE(tools.OnRangeKey('D'));
  EXPECT_EQ(es.nCursorMode, CURSOR_PEN);
  EXPECT_EQ(I(5, 5), 0);
  ASSERT_EQ(es.vPenItems.Size(), 2);
  EXPECT_EQ(es.vPenItems[0].m_sGraphic, 3);
  EXPECT_EQ(es.vPenBlocks.Size(), 3);  // other layers' pens stay without Shift
  EXPECT_EQ(es.Undo.UndoFlags(0), LAYER_FLAG_ITEM);
}

TEST_F(MapTools, RFlipsOnlyTheFacingsThatAreNotInherited) {
  es.SetLayer(LAYER_CHARA);
  cEdChara own = Chara(2), inherited = Chara(2);
  inherited.m_bbInherit.assign(CHARA_GROUPS, 0);
  inherited.m_bbInherit[CG_FACING] = 1;
  st.m_vCharas[st.CellIndex(0, 0)] = own;
  st.m_vCharas[st.CellIndex(1, 0)] = inherited;
  Mouse(MAP_RBUTTONDOWN, 0, 0, 0, 1);
  Mouse(MAP_MOUSEMOVE, 2, 0, 0, 1);
  EXPECT_TRUE(tools.OnRangeKey('R'));
  EXPECT_EQ(st.m_vCharas[st.CellIndex(0, 0)].m_cFacingRight, 1);
  EXPECT_EQ(st.m_vCharas[st.CellIndex(1, 0)].m_cFacingRight, 0);
  EXPECT_EQ(st.m_vCharas[st.CellIndex(2, 0)].m_cFacingRight, 1);  // empty cells are not skipped
  EXPECT_TRUE(tools.OnRangeKey('R'));
  EXPECT_EQ(st.m_vCharas[st.CellIndex(0, 0)].m_cFacingRight, 0);
  es.SetLayer(LAYER_BLOCK);
  Mouse(MAP_RBUTTONDOWN, 0, 0, 0, 1);
  EXPECT_TRUE(tools.OnRangeKey('R'));  // not the chara layer, no Shift: nothing flips
  EXPECT_EQ(st.m_vCharas[st.CellIndex(0, 0)].m_cFacingRight, 0);
}

// The fill as a plain recursion: the order of the neighbours and the depth
// limit decide which cells of a large region stay unfilled.
void ReferenceFill(std::vector<int>& cells, std::vector<char>& seen, int w, int h, int x, int y, int depth) {
  const int i = y * w + x;
  if (seen[i] || depth >= FILL_DEPTH_LIMIT || cells[i] != 0) return;
  cells[i] = 1;
  seen[i] = 1;
  if (x - 1 >= 0) ReferenceFill(cells, seen, w, h, x - 1, y, depth + 1);
  if (x + 1 < w) ReferenceFill(cells, seen, w, h, x + 1, y, depth + 1);
  if (y - 1 >= 0) ReferenceFill(cells, seen, w, h, x, y - 1, depth + 1);
  if (y + 1 < h) ReferenceFill(cells, seen, w, h, x, y + 1, depth + 1);
}

TEST_F(MapTools, AFillOfA512By512StageStopsWhereTheDepthLimitSays) {
  MakeStage(512, 512);
  es.SetPenMode(PEN_FILL);
  BlockPens({2}, 1, 1);
  Mouse(MAP_LBUTTONDOWN, 300, 200, 1);
  std::vector<int> ref(512 * 512, 0);
  std::vector<char> seen(512 * 512, 0);
  ReferenceFill(ref, seen, 512, 512, 300, 200, 0);
  int filled = 0, differ = 0;
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      filled += B(x, y) != 0;
      differ += (B(x, y) != 0) != (ref[y * 512 + x] != 0);
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(filled, FILL_DEPTH_LIMIT);
  EXPECT_LT(filled, 512 * 512);
}

TEST(MapToolsLayerSearch, AnEmptyCellTurnsToTheLayerThatHasSomething) {
  // Placed layers as bits: 1 block, 2 chara, 4 item.
  struct {
    int layer, placed, found;
  } cases[] = {
      {LAYER_BLOCK, 1 | 2 | 4, LAYER_BLOCK}, {LAYER_BLOCK, 2 | 4, LAYER_CHARA}, {LAYER_BLOCK, 4, LAYER_ITEM},
      {LAYER_CHARA, 1 | 4, LAYER_ITEM},      {LAYER_CHARA, 1, LAYER_BLOCK},     {LAYER_ITEM, 1 | 2, LAYER_CHARA},
      {LAYER_ITEM, 1, LAYER_BLOCK},          {LAYER_ITEM, 0, -1},               {LAYER_CHARA, 2, LAYER_CHARA},
  };
  for (const auto& c : cases) {
    cEdStage st;
    st.Init();
    const int cell = st.CellIndex(2, 2);
    if (c.placed & 1) st.m_vBlocks[cell] = Block(1);
    if (c.placed & 2) st.m_vCharas[cell] = Chara(1);
    if (c.placed & 4) st.m_vItems[cell] = Item(1);
    EXPECT_EQ(cMapTools::FindPlacedLayer(st, cell, c.layer), c.found) << c.layer << " " << c.placed;
  }
}

TEST_F(MapTools, ADoubleRightClickEditsThePlacedCellAndRemembersTheLayer) {
  st.m_vItems[st.CellIndex(4, 4)] = Item(6);
  Mouse(MAP_RBUTTONDBLCLK, 1, 1);  // empty everywhere
  EXPECT_TRUE(host.opened.empty());
  Mouse(MAP_RBUTTONDBLCLK, 4, 4);
  ASSERT_EQ(host.opened, std::vector<int>{LAYER_ITEM});
  EXPECT_EQ(es.nLayer, LAYER_ITEM);
  EXPECT_EQ(es.nReturnLayer, LAYER_BLOCK);
  EXPECT_EQ(es.nEditTarget, EDIT_TARGET_CELL);
  EXPECT_EQ(es.lpEditItem, &st.m_vItems[st.CellIndex(4, 4)]);
}

TEST_F(MapTools, TheIdleTickFinishesOrDropsADragOutsideTheView) {
  es.SetPenMode(PEN_RECT);
  BlockPens({1}, 1, 1);
  Mouse(MAP_LBUTTONDOWN, 2, 2, 1);
  FRAMEMOUSE f;
  f.bInView = 0;
  f.nCellX = 5;
  f.nCellY = 2;
  f.bLeftHeld = 1;
  EXPECT_EQ(tools.OnFrame(f), FRAME_AUTOSCROLL | FRAME_REPAINT);
  EXPECT_EQ(es.nRectWidth, 4);
  f.bLeftHeld = 0;
  f.bLeftReleased = 1;
  EXPECT_EQ(tools.OnFrame(f), FRAME_REPAINT);
  EXPECT_EQ(B(5, 2), 1);
  EXPECT_EQ(es.bDrag, 0);
  EXPECT_EQ(tools.OnFrame(f), 0);  // no drag: nothing

  Mouse(MAP_LBUTTONDOWN, 8, 8, 1);
  f = FRAMEMOUSE();
  f.bInView = 0;
  f.nCellX = 10;
  f.nCellY = 8;
  f.bLeftPressed = f.bLeftHeld = 1;  // a new press outside the view drops the drag
  tools.OnFrame(f);
  EXPECT_EQ(es.bDrag, 0);
  EXPECT_EQ(B(10, 8), 0);
  EXPECT_EQ(es.Undo.UndoCount(), 1);
  f.bInView = 1;
  EXPECT_EQ(tools.OnFrame(f), 0);
}

TEST_F(MapTools, NothingActsWithoutAStage) {
  SetNoStage();
  BlockPens({1}, 1, 1);
  Mouse(MAP_LBUTTONDOWN, 1, 1, 1);
  EXPECT_EQ(Placed(), 0);
  EXPECT_EQ(es.bStageModified, 0);
}

}  // namespace
