/*
 * Turns mouse messages and idle ticks into changes of the stage's cell layers. OnMapMouse moves
 * the cursor cell first, then tracks the stroke, then runs the pen and the right-button range
 * code, which read that cursor instead of the message's own cell. Drawing, copying and erasing
 * share the pen records and pen size in EditState, so a dragged range also sets the size that the
 * next stamp uses. Undo snapshots are pushed before the cells change.
 */
#include "editor/core/maptools.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "common/frametimer.h"
#include "editor/core/currentstage.h"

namespace {

// Wraps a single step past either end and is no modulo: with size 3, 3 gives 0 and -1 gives 2, but
// 5 also gives 0. An empty pen gives 0.
int Wrap(int n, int nSize) {
  if (nSize <= 0) return 0;
  if (n < 0) return nSize - 1;
  return n >= nSize ? 0 : n;
}

void Put(cEdStage&, cCellLayer<cEdBlock>& layer, int nCell, const cEdBlock& pen) { layer.At(nCell) = pen; }
void Put(cEdStage&, cCellLayer<cEdItem>& layer, int nCell, const cEdItem& pen) { layer.At(nCell) = pen; }
// Characters go through the stage instead of straight into the layer, because placing one can
// affect other cells: one player is kept.
void Put(cEdStage& stage, cCellLayer<cEdChara>&, int nCell, const cEdChara& pen) { stage.PlaceChara(nCell, pen); }

template <class T>
void PutIfThere(cEdStage& stage, cCellLayer<T>& layer, const cCheckedVector<T>& pens, int nCell, int nPen) {
  // The pens of the three layers can differ in length, as a copy without Shift refills just one of
  // them. An index that a pen lacks leaves the cell as it is.
  if (nPen >= 0 && nPen < pens.Size()) Put(stage, layer, nCell, pens[static_cast<size_t>(nPen)]);
}

// One pending neighbour visit of the fill: the cell and its pen column and
// row, and which neighbour it tries next.
struct FILLFRAME {
  int x, y, k, r, next;
};

}  // namespace

void WalkLine(int nStartX, int nStartY, int nToX, int nToY, int nPenWidth,
              const std::function<void(int x, int y, int nPenColumn)>& visit) {
  // Starting from the cell's centre lets the casts below cut the position back to a cell number.
  double fx = nStartX + 0.5, fy = nStartY + 0.5;
  int k = 0;
  bool done = false;
  for (int step = 0; step < LINE_MAX_STEPS; ++step) {
    visit(static_cast<int>(fx), static_cast<int>(fy), k);
    // The test comes after the visit, so the position reached by the final step is still drawn
    // before the walk ends.
    if (done) break;
    if (StepToward(fx, fy, nToX, nToY, 1.0)) done = true;
    k = Wrap(k + 1, nPenWidth);
  }
}

void cMapTools::SetCursorCell(int x, int y) {
  // The window hands cells inside the stage; this keeps every index valid.
  m_nCursorX = x < 0 ? 0 : (x >= m_stage.m_nWidth ? m_stage.m_nWidth - 1 : x);
  m_nCursorY = y < 0 ? 0 : (y >= m_stage.m_nHeight ? m_stage.m_nHeight - 1 : y);
  if (m_nCursorX < 0) m_nCursorX = 0;
  if (m_nCursorY < 0) m_nCursorY = 0;
}

void cMapTools::OnMapMouse(const MAPMOUSE& m) {
  if (!GetStageState().bStageLoaded) return;
  // This must come before the handlers below, which take their position from the cursor cell.
  SetCursorCell(m.nCellX, m.nCellY);
  if (m.nMsg == MAP_LBUTTONDOWN) m_es.bStageModified = 1;
  // PenNormal asks for the stroke state, so the state has to include this message already.
  TrackStroke(m);
  // While a range is held the left button draws nothing; the right-button code below still runs.
  if (m_es.nCursorMode != CURSOR_RANGE) {
    switch (m_es.nPenMode) {
      case PEN_NORMAL:
        PenNormal(m);
        break;
      case PEN_LINE:
        PenLine(m);
        break;
      case PEN_RECT:
        PenRect(m);
        break;
      case PEN_FILL:
        PenFill(m);
        break;
      case PEN_PARAM:
        PenParam(m);
        break;
      default:
        break;
    }
  }
  if (m.nMsg == MAP_RBUTTONDBLCLK)
    EditPlacedCell();
  else
    OnMapRight(m);
  if (m.nMsg == MAP_LBUTTONDOWN || m.nMsg == MAP_RBUTTONDOWN) m_host.FocusStageWindow();
}

void cMapTools::TrackStroke(const MAPMOUSE& m) {
  switch (m.nMsg) {
    case MAP_LBUTTONDOWN:
      m_nStroke = STROKE_HELD;
      break;
    case MAP_LBUTTONUP:
      m_nStroke = m_nStroke == STROKE_HELD ? STROKE_CLICKED : STROKE_NONE;
      break;
    case MAP_LBUTTONDBLCLK:
      // The second press of a double click whose first press the map had: its
      // stroke lies under that press's undo step.
      m_nStroke = m_nStroke == STROKE_CLICKED ? STROKE_HELD : STROKE_NONE;
      break;
    case MAP_MOUSEMOVE:
      // The release was not seen: the stroke ended with it.
      if (!m.bLeftHeld && m_nStroke == STROKE_HELD) m_nStroke = STROKE_NONE;
      break;
    default:
      break;
  }
}

// Feeds the release straight to the handler and not through OnMapMouse, so neither the stroke
// tracking nor the window focus is touched. The message carries the last cursor cell, and the
// handlers commit as for a real release.
void cMapTools::OnHoldLost() {
  m_nStroke = STROKE_NONE;
  if (!m_es.bDrag) return;
  MAPMOUSE m;
  m.nCellX = m_nCursorX;
  m.nCellY = m_nCursorY;
  if (m_es.nCursorMode == CURSOR_RANGE) {
    m.nMsg = MAP_RBUTTONUP;
    OnMapRight(m);
  } else if (m_es.nPenMode == PEN_LINE) {
    m.nMsg = MAP_LBUTTONUP;
    PenLine(m);
  } else if (m_es.nPenMode == PEN_RECT) {
    m.nMsg = MAP_LBUTTONUP;
    PenRect(m);
  }
  // The commits clear this themselves; here it also ends a drag that none of the branches took.
  m_es.bDrag = 0;
}

int cMapTools::OnFrame(const FRAMEMOUSE& f) {
  // Inside the view the ordinary mouse messages drive the drag, so the tick acts just when the
  // pointer has left it.
  if (f.bInView || !m_es.bDrag) return 0;
  SetCursorCell(f.nCellX, f.nCellY);
  MAPMOUSE m;
  m.nCellX = m_nCursorX;
  m.nCellY = m_nCursorY;
  m.bLeftHeld = f.bLeftHeld;
  m.bRightHeld = f.bRightHeld;
  if (m_es.nCursorMode == CURSOR_RANGE) {
    // A fresh press outside the view drops the drag without copying the range. It is tested before
    // the held state, since a button just pressed may also read as held.
    if (f.bRightPressed) {
      m_es.bDrag = 0;
      return 0;
    }
    if (f.bRightHeld) {
      m.nMsg = MAP_MOUSEMOVE;
      OnMapRight(m);
    } else if (f.bRightReleased) {
      m.nMsg = MAP_RBUTTONUP;
      OnMapRight(m);
    }
  } else if (m_es.nPenMode == PEN_LINE || m_es.nPenMode == PEN_RECT) {
    // As with the range, a new press gives the shape up uncommitted and leaves the cells as they
    // were.
    if (f.bLeftPressed) {
      m_es.bDrag = 0;
      return 0;
    }
    if (f.bLeftHeld)
      m.nMsg = MAP_MOUSEMOVE;
    else if (f.bLeftReleased)
      m.nMsg = MAP_LBUTTONUP;
    else
      m.nMsg = -1;
    // The value -1 stands for neither held nor released, and then no pen is called. A move changes
    // the rectangle's size, while the line needs nothing beyond the cursor cell set above.
    if (m.nMsg == MAP_MOUSEMOVE || m.nMsg == MAP_LBUTTONUP) (m_es.nPenMode == PEN_LINE ? PenLine(m) : PenRect(m));
  }
  return (f.bLeftHeld || f.bRightHeld ? FRAME_AUTOSCROLL : 0) | FRAME_REPAINT;
}

void cMapTools::PutPenCell(int nCell, int nPen) {
  // Also a shape committed at the release, after a save while the button was held.
  m_es.bStageModified = 1;
  // Read again for each cell, so pressing or releasing Shift during a drag changes which layers
  // the following cells reach.
  const bool shift = m_host.IsShiftDown() != 0;
  if (shift || m_es.nLayer == LAYER_BLOCK) PutIfThere(m_stage, m_stage.m_vBlocks, m_es.vPenBlocks, nCell, nPen);
  if (shift || m_es.nLayer == LAYER_CHARA) PutIfThere(m_stage, m_stage.m_vCharas, m_es.vPenCharas, nCell, nPen);
  if (shift || m_es.nLayer == LAYER_ITEM) PutIfThere(m_stage, m_stage.m_vItems, m_es.vPenItems, nCell, nPen);
}

void cMapTools::PushUndo(int nFlags) {
  // The snapshot takes the stage as it is now, so callers push before they write. A new edit also
  // makes the redo steps stale, which is why they go.
  m_es.Undo.Push(nFlags, m_stage);
  m_es.Undo.ClearRedo();
}

void cMapTools::PushUndoForEdit() { PushUndo(m_host.IsShiftDown() ? LAYER_FLAG_ALL : LayerFlag(m_es.nLayer)); }

void cMapTools::PushUndoForLayer(int nLayer) { PushUndo(LayerFlag(nLayer)); }

void cMapTools::Stamp() {
  // The pen's top left record lands on the cursor cell; records that would fall beyond the right
  // or bottom edge are left out.
  ForEachPenCell(m_nCursorX, m_nCursorY, [this](int cell, int pen) { PutPenCell(cell, pen); });
  m_host.RepaintPalettes();
}

void cMapTools::PenNormal(const MAPMOUSE& m) {
  if (m.nMsg == MAP_LBUTTONDOWN) {
    // One step covers the whole stroke, as the moves below push none. It holds all three layers
    // because Shift may go down later in the drag and widen the stamps beyond the current layer.
    PushUndo(LAYER_FLAG_ALL);
    Stamp();
  } else if (m.nMsg == MAP_MOUSEMOVE && m.bLeftHeld && m_nStroke == STROKE_HELD) {
    Stamp();
  }
}

void cMapTools::PenLine(const MAPMOUSE& m) {
  if (m.nMsg == MAP_LBUTTONDOWN) {
    m_es.nLineX = m_nCursorX;
    m_es.nLineY = m_nCursorY;
    m_es.bDrag = 1;
  } else if (m.nMsg == MAP_LBUTTONUP && m_es.bDrag) {
    CommitLine();
  }
}

void cMapTools::CommitLine() {
  m_host.BeginWaitCursor();
  // Pushed at the release and not at the press, so a drag that is dropped adds no undo step.
  PushUndoForEdit();
  // The walk's column serves directly as the record index, so a line uses the pen's first row
  // alone. With a pen 3 wide the cells take records 0, 1, 2, 0 and so on. Positions off the stage
  // are skipped but still advance the column.
  WalkLine(m_es.nLineX, m_es.nLineY, m_nCursorX, m_nCursorY, m_es.nPenWidth, [this](int x, int y, int k) {
    if (x >= 0 && x < m_stage.m_nWidth && y >= 0 && y < m_stage.m_nHeight) PutPenCell(m_stage.CellIndex(x, y), k);
  });
  m_host.RepaintPalettes();
  m_es.bDrag = 0;
  m_host.EndWaitCursor();
}

void cMapTools::PenRect(const MAPMOUSE& m) {
  if (m.nMsg == MAP_LBUTTONDOWN) {
    m_es.nRectX = m_nCursorX;
    m_es.nRectY = m_nCursorY;
    m_es.bDrag = 1;
  }
  // A press passes here too, straight after setting the anchor, so the shape starts as one cell.
  // It is accepted by its message alone, whatever the held flag says.
  if ((m.nMsg == MAP_LBUTTONDOWN || m.nMsg == MAP_MOUSEMOVE) && (m.bLeftHeld || m.nMsg == MAP_LBUTTONDOWN) &&
      m_es.bDrag) {
    m_es.nRectWidth = std::abs(m_nCursorX - m_es.nRectX) + 1;
    m_es.nRectHeight = std::abs(m_nCursorY - m_es.nRectY) + 1;
  } else if (m.nMsg == MAP_LBUTTONUP && m_es.bDrag) {
    CommitRect();
  }
}

void cMapTools::CommitRect() {
  m_host.BeginWaitCursor();
  PushUndoForEdit();
  int cx = m_nCursorX, cy = m_nCursorY;
  // Orders the corners, so that a drag to the left or upwards works the same. An anchor at 7 with
  // the cursor at 3 becomes left edge 3 and right edge 7, which makes a width of 5.
  if (m_es.nRectX > cx) std::swap(m_es.nRectX, cx);
  if (m_es.nRectY > cy) std::swap(m_es.nRectY, cy);
  m_es.nRectWidth = cx - m_es.nRectX + 1;
  m_es.nRectHeight = cy - m_es.nRectY + 1;
  int r = 0;
  for (int i = 0; i < m_es.nRectHeight; ++i) {
    const int y = m_es.nRectY + i;
    if (y >= m_stage.m_nHeight) break;
    int k = 0;
    for (int j = 0; j < m_es.nRectWidth; ++j) {
      const int x = m_es.nRectX + j;
      if (x >= m_stage.m_nWidth) break;
      // The pen repeats from the rectangle's top left corner. With a pen 2 by 2, the cell at
      // column 3 and row 1 has k 1 and r 1, so it takes record 1 * 2 + 1 = 3.
      PutPenCell(m_stage.CellIndex(x, y), r * m_es.nPenWidth + k);
      k = Wrap(k + 1, m_es.nPenWidth);
    }
    r = Wrap(r + 1, m_es.nPenHeight);
  }
  m_host.RepaintPalettes();
  m_es.bDrag = 0;
  m_host.EndWaitCursor();
}

template <class T>
void cMapTools::FillLayer(cCellLayer<T>& layer, const cCheckedVector<T>& pens) {
  // A copy is needed, since the cell under the cursor is the first one to be overwritten.
  const T seed = std::as_const(layer).At(m_stage.CellIndex(m_nCursorX, m_nCursorY));
  std::vector<char> visited;
  try {
    // The marks are what stops the fill: a pen record may equal the seed, and then a painted cell
    // still looks like one to be filled.
    visited.assign(static_cast<size_t>(m_stage.CellCount()), 0);
  } catch (const std::bad_alloc&) {
    m_host.OutOfMemory();
    return;
  }
  const int pw = m_es.nPenWidth, ph = m_es.nPenHeight;
  const int w = m_stage.m_nWidth, h = m_stage.m_nHeight;
  // The recursion of the fill kept on a stack of its own: the same visits in
  // the same order, the frame count standing for the depth.
  std::vector<FILLFRAME> stack;
  // Paints a cell and queues its neighbours if it is unvisited, within the depth limit and equal
  // to the seed. A cell refused for its depth stays unmarked, so a shorter path can still take it.
  // Callers pass coordinates that lie inside the stage.
  auto enter = [&](int x, int y, int k, int r) {
    const int depth = static_cast<int>(stack.size());
    const int i = m_stage.CellIndex(x, y);
    if (visited[static_cast<size_t>(i)]) return;
    if (depth >= FILL_DEPTH_LIMIT) return;
    if (std::as_const(layer).At(i) != seed) return;
    layer.At(i) = pens.At(r * pw + k);
    visited[static_cast<size_t>(i)] = 1;
    stack.push_back(FILLFRAME{x, y, k, r, 0});
  };
  enter(m_nCursorX, m_nCursorY, 0, 0);
  while (!stack.empty()) {
    // A copy, because enter may push a frame and move the stack's storage. The stored counter is
    // raised before that push, so the frame goes on with its next neighbour once the new one is
    // done.
    FILLFRAME f = stack.back();
    stack.back().next++;
    switch (f.next) {
      case 0:
        // The pen position moves along with the cell, so the pattern tiles outwards from the start
        // cell, which gets record 0. With a pen 3 wide, the cell to its left takes column 2.
        if (f.x - 1 >= 0) enter(f.x - 1, f.y, f.k == 0 ? pw - 1 : f.k - 1, f.r);
        break;
      case 1:
        if (f.x + 1 < w) enter(f.x + 1, f.y, f.k + 1 >= pw ? 0 : f.k + 1, f.r);
        break;
      case 2:
        if (f.y - 1 >= 0) enter(f.x, f.y - 1, f.k, f.r == 0 ? ph - 1 : f.r - 1);
        break;
      case 3:
        if (f.y + 1 < h) enter(f.x, f.y + 1, f.k, f.r + 1 >= ph ? 0 : f.r + 1);
        break;
      default:
        stack.pop_back();
        break;
    }
  }
}

void cMapTools::PenFill(const MAPMOUSE& m) {
  if (m.nMsg != MAP_LBUTTONDOWN) return;
  m_host.BeginWaitCursor();
  // Shift plays no part in a fill: the current layer alone is saved and changed.
  PushUndoForLayer(m_es.nLayer);
  switch (m_es.nLayer) {
    case LAYER_BLOCK:
      FillLayer(m_stage.m_vBlocks, m_es.vPenBlocks);
      break;
    case LAYER_CHARA:
      FillLayer(m_stage.m_vCharas, m_es.vPenCharas);
      // FillLayer writes the cells directly and so passes by PlaceChara; surplus players are taken
      // out afterwards.
      m_stage.RemoveExtraPlayers();
      break;
    case LAYER_ITEM:
      FillLayer(m_stage.m_vItems, m_es.vPenItems);
      break;
    default:
      break;
  }
  m_host.RepaintPalettes();
  m_host.EndWaitCursor();
}

void cMapTools::PenParam(const MAPMOUSE& m) {
  if (m.nMsg == MAP_LBUTTONDOWN) EditPlacedCell();
}

// Drags out a range. The press sets the anchor and a size of one cell, moves resize it, and the
// release copies the range into the pens.
void cMapTools::OnMapRight(const MAPMOUSE& m) {
  if (m.nMsg == MAP_RBUTTONDOWN) {
    m_es.nRangeX = m_nCursorX;
    m_es.nRangeY = m_nCursorY;
    m_es.nCursorMode = CURSOR_RANGE;
    // A pen taken from the map belongs to no palette entry, so no entry stays picked.
    m_es.nPickedIndex = -1;
    m_es.bDrag = 1;
  }
  if ((m.nMsg == MAP_RBUTTONDOWN || m.nMsg == MAP_MOUSEMOVE) && m_es.nCursorMode == CURSOR_RANGE && m_es.bDrag) {
    m_es.nPenWidth = std::abs(m_nCursorX - m_es.nRangeX) + 1;
    m_es.nPenHeight = std::abs(m_nCursorY - m_es.nRangeY) + 1;
  } else if (m.nMsg == MAP_RBUTTONUP && m_es.bDrag && m_es.nCursorMode == CURSOR_RANGE) {
    // Comes before the pen mode is set again, because the copy does nothing outside the range
    // cursor mode.
    CopyRangeToPens();
    m_es.SetPenMode(m_es.nPenMode);
    m_host.RepaintPalettes();
    m_es.bDrag = 0;
  }
}

// Finds the top left corner whichever way the range was dragged. Anchor (7, 2) and cursor (3, 5)
// give (3, 2), with a size of 5 by 4.
void cMapTools::RangeOrigin(int* lpX0, int* lpY0) const {
  *lpX0 = m_es.nRangeX < m_nCursorX ? m_es.nRangeX : m_nCursorX;
  *lpY0 = m_es.nRangeY < m_nCursorY ? m_es.nRangeY : m_nCursorY;
}

void cMapTools::CopyRangeToPens() {
  if (m_es.nCursorMode != CURSOR_RANGE) return;
  m_host.BeginWaitCursor();
  int x0, y0;
  RangeOrigin(&x0, &y0);
  // Worked out again because the release may come on another cell than the last move, and
  // OnMapRight does not resize on a release.
  m_es.nPenWidth = std::abs(m_nCursorX - m_es.nRangeX) + 1;
  m_es.nPenHeight = std::abs(m_nCursorY - m_es.nRangeY) + 1;
  const int pw = m_es.nPenWidth, n = pw * m_es.nPenHeight;
  const bool shift = m_host.IsShiftDown() != 0;
  const bool b = shift || m_es.nLayer == LAYER_BLOCK, c = shift || m_es.nLayer == LAYER_CHARA,
             it = shift || m_es.nLayer == LAYER_ITEM;
  // The chosen pens get exactly one slot for each range cell before they are filled. A pen that is
  // not chosen keeps its records, although the shared width and height now follow this range.
  if (b) m_es.vPenBlocks.Reset(n);
  if (c) m_es.vPenCharas.Reset(n);
  if (it) m_es.vPenItems.Reset(n);
  ForEachPenCell(x0, y0, [&](int cell, int pen) {
    if (b) m_es.vPenBlocks.At(pen) = m_stage.m_vBlocks.At(cell);
    if (c) m_es.vPenCharas.At(pen) = m_stage.m_vCharas.At(cell);
    if (it) m_es.vPenItems.At(pen) = m_stage.m_vItems.At(cell);
  });
  m_host.EndWaitCursor();
}

void cMapTools::EraseRange() {
  if (m_es.nCursorMode != CURSOR_RANGE) return;
  m_host.BeginWaitCursor();
  int x0, y0;
  RangeOrigin(&x0, &y0);
  const bool shift = m_host.IsShiftDown() != 0;
  // The area is the pen's width and height, which stand for the range here because OnMapRight and
  // CopyRangeToPens set them from it. No undo step is pushed at this level; OnRangeKey does that
  // first.
  ForEachPenCell(x0, y0, [&](int cell, int) {
    if (shift || m_es.nLayer == LAYER_BLOCK) m_stage.m_vBlocks.At(cell).Init();
    if (shift || m_es.nLayer == LAYER_CHARA) m_stage.m_vCharas.At(cell) = cEdChara();
    if (shift || m_es.nLayer == LAYER_ITEM) m_stage.m_vItems.At(cell).Init();
  });
  m_host.EndWaitCursor();
}

void cMapTools::FlipRangeCharas() {
  if (m_es.nCursorMode != CURSOR_RANGE) return;
  m_host.BeginWaitCursor();
  if (m_host.IsShiftDown() || m_es.nLayer == LAYER_CHARA) {
    int x0, y0;
    RangeOrigin(&x0, &y0);
    ForEachPenCell(x0, y0, [&](int cell, int) {
      cEdChara& c = m_stage.m_vCharas.At(cell);
      // A facing taken over from the palette entry is left alone. Flags too short to hold
      // CG_FACING count as not inherited.
      const bool inherited = c.m_bbInherit.Size() > CG_FACING && c.m_bbInherit[CG_FACING];
      if (!inherited) c.m_cFacingRight = static_cast<int8_t>(c.m_cFacingRight ^ 1);
    });
  }
  m_host.EndWaitCursor();
}

int cMapTools::OnRangeKey(char cKey) {
  if (m_es.nCursorMode != CURSOR_RANGE) return 0;
  switch (cKey) {
    case 'D':
      // Snapshot, copy, erase, in that order: an undo step after the erase would save emptied
      // cells, and a copy after it would fill the pens with them.
      PushUndoForEdit();
      CopyRangeToPens();
      EraseRange();
      m_es.SetPenMode(m_es.nPenMode);
      break;
    case 'Q':
      PushUndoForEdit();
      EraseRange();
      break;
    case 'R':
      PushUndoForEdit();
      FlipRangeCharas();
      break;
    default:
      // An unknown key leaves before the modified flag is set and without having pushed an undo
      // step.
      return 0;
  }
  m_es.bStageModified = 1;
  return 1;
}

int cMapTools::FindPlacedLayer(const cEdStage& stage, int nCell, int nLayer) {
  // A cell counts as occupied in a layer when its graphic number is not 0.
  auto placed = [&](int l) {
    switch (l) {
      case LAYER_BLOCK:
        return stage.m_vBlocks.At(nCell).m_sGraphic != 0;
      case LAYER_CHARA:
        return stage.m_vCharas.At(nCell).m_sGraphic != 0;
      case LAYER_ITEM:
        return stage.m_vItems.At(nCell).m_sGraphic != 0;
      default:
        return false;
    }
  };
  if (placed(nLayer)) return nLayer;
  // One row for each current layer, so the rows rely on block, character and item being numbered
  // 0, 1 and 2. From the character layer, a cell with both a block and an item gives the item.
  static const int kOrder[3][2] = {{LAYER_CHARA, LAYER_ITEM}, {LAYER_ITEM, LAYER_BLOCK}, {LAYER_CHARA, LAYER_BLOCK}};
  // Keeps the table index in range; the test above has already answered no for an unknown layer.
  if (nLayer < 0 || nLayer > 2) return -1;
  for (int l : kOrder[nLayer])
    if (placed(l)) return l;
  return -1;
}

void cMapTools::EditPlacedCell() {
  const int cell = m_stage.CellIndex(m_nCursorX, m_nCursorY);
  const int layer = FindPlacedLayer(m_stage, cell, m_es.nLayer);
  if (layer < 0) return;
  if (layer != m_es.nLayer) m_es.SwitchLayerTemporarily(layer);
  // Target and record are both set before the host is called, as the editor it opens works from
  // them. The record is the stage's own cell and not a copy.
  m_es.nEditTarget = EDIT_TARGET_CELL;
  switch (layer) {
    case LAYER_BLOCK:
      m_es.lpEditBlock = &m_stage.m_vBlocks.At(cell);
      break;
    case LAYER_CHARA:
      m_es.lpEditChara = &m_stage.m_vCharas.At(cell);
      break;
    default:
      m_es.lpEditItem = &m_stage.m_vItems.At(cell);
      break;
  }
  m_host.OpenCellEditor(layer);
}
