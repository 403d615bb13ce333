// The mouse tools of the stage map: the five pens on the left button, the
// range on the right button and the keys that act on a held range. The
// stage window only forwards its input here (cells under the pointer,
// buttons, Shift) and does what the host interface asks.
#pragma once

#include <functional>

#include "editor/core/editstate.h"
#include "model/stage_document.h"

// Mouse messages of the map.
enum {
  MAP_MOUSEMOVE = 0,
  MAP_LBUTTONDOWN,
  MAP_LBUTTONUP,
  MAP_LBUTTONDBLCLK,
  MAP_RBUTTONDOWN,
  MAP_RBUTTONUP,
  MAP_RBUTTONDBLCLK
};

// One mouse message: the cell under the pointer (clamped into the stage by
// the window) and the buttons held.
struct MAPMOUSE {
  int nMsg = MAP_MOUSEMOVE;
  int nCellX = 0, nCellY = 0;
  int bLeftHeld = 0, bRightHeld = 0;
};

// The mouse seen on an idle tick, also outside the window: whether the
// pointer lies in the view, the cell under it clamped into the view and the
// stage, and the buttons held, pressed and released since the last tick.
struct FRAMEMOUSE {
  int bInView = 1;
  int nCellX = 0, nCellY = 0;
  int bLeftHeld = 0, bLeftPressed = 0, bLeftReleased = 0;
  int bRightHeld = 0, bRightPressed = 0, bRightReleased = 0;
};
// What the window does after an idle tick.
enum { FRAME_AUTOSCROLL = 1, FRAME_REPAINT = 2 };

// The fill leaves cells deeper than this to shorter paths.
enum { FILL_DEPTH_LIMIT = 5000 };
// The line writes at most this many positions.
enum { LINE_MAX_STEPS = 200 };

// The walk of the line pen from cell (nStartX, nStartY) to (nToX, nToY):
// every position (which may lie outside the stage) with its pen column, at
// most LINE_MAX_STEPS of them (a line on one cell visits it twice). The commit and
// its preview both walk it.
void WalkLine(int nStartX, int nStartY, int nToX, int nToY, int nPenWidth,
              const std::function<void(int x, int y, int nPenColumn)>& visit);

class cMapToolHost {
 public:
  virtual ~cMapToolHost() = default;
  // Shift at this moment.
  virtual int IsShiftDown() = 0;
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}
  virtual void RepaintPalettes() {}
  virtual void FocusStageWindow() {}
  // The edit target and edited record are set: the data editor of the layer opens.
  virtual void OpenCellEditor(int nLayer) {}
  // The fill could not get its memory.
  virtual void OutOfMemory() {}
};

class cMapTools {
 public:
  cMapTools(EditState& es, cEdStage& stage, cMapToolHost& host) : m_es(es), m_stage(stage), m_host(host) {}

  // A mouse message of the map; the window repaints after it.
  void OnMapMouse(const MAPMOUSE& m);
  // The idle tick: continues a drag while the pointer is outside the view.
  // FRAME_* bits.
  int OnFrame(const FRAMEMOUSE& f);

  // A left press that the map did not get (beside the map in its own window): a
  // double click that ends on the map starts no stroke from it.
  void EndStroke() { m_nStroke = STROKE_NONE; }
  // The window lost its hold on the mouse with a button down (another window took it, a
  // box came up, the editor was left): the release will not come here, so what the
  // button was doing ends now as its release would, on the cursor cell. A normal-pen
  // stroke stamps no more; a line, rectangle or range is taken as at the release.
  void OnHoldLost();

  // The map cursor the tools and the range keys read.
  void SetCursorCell(int x, int y);
  int CursorX() const { return m_nCursorX; }
  int CursorY() const { return m_nCursorY; }

  // Pen record nPen into cell nCell: every layer with that record while
  // Shift is held, else the current layer; charas keep one player.
  void PutPenCell(int nCell, int nPen);

  void PenNormal(const MAPMOUSE& m);
  void PenLine(const MAPMOUSE& m);
  void PenRect(const MAPMOUSE& m);
  void PenFill(const MAPMOUSE& m);
  void PenParam(const MAPMOUSE& m);
  void OnMapRight(const MAPMOUSE& m);

  // Range operations; nothing unless a range is held (cursor mode 5).
  void CopyRangeToPens();
  void EraseRange();
  void FlipRangeCharas();
  // The keys D (cut into the pens), Q (clear) and R (flip) on a held range,
  // each after an undo snapshot. 1 when the key acted.
  int OnRangeKey(char cKey);

  // The data editor on the cursor cell; an empty cell of the current layer
  // passes to another layer that has something there.
  void EditPlacedCell();
  // The layer EditPlacedCell turns to for cell nCell from nLayer; -1 when
  // the cell is empty in every layer.
  static int FindPlacedLayer(const cEdStage& stage, int nCell, int nLayer);

  // Undo snapshots before an edit: the flagged layers; all three while Shift
  // is held, else the current layer; one layer.
  void PushUndo(int nFlags);
  void PushUndoForEdit();
  void PushUndoForLayer(int nLayer);

 private:
  void Stamp();
  // Calls fn(cell, pen) for each cell of the pen's area from (x0, y0) that lies on the
  // stage; pen is the cell's index in the pen, row by row.
  template <class Fn>
  void ForEachPenCell(int x0, int y0, Fn fn) {
    for (int i = 0; i < m_es.nPenHeight; ++i) {
      const int y = y0 + i;
      if (y >= m_stage.m_nHeight) break;
      for (int j = 0; j < m_es.nPenWidth; ++j) {
        const int x = x0 + j;
        if (x >= m_stage.m_nWidth) break;
        fn(m_stage.CellIndex(x, y), i * m_es.nPenWidth + j);
      }
    }
  }
  // The left button as the map saw it, so that the normal pen stamps only in a
  // drag begun by a press on the map: not in one begun on a palette (that stamp
  // would have no undo step and no modified flag).
  enum { STROKE_NONE, STROKE_HELD, STROKE_CLICKED };
  void TrackStroke(const MAPMOUSE& m);
  void CommitLine();
  void CommitRect();
  void RangeOrigin(int* lpX0, int* lpY0) const;
  template <class T>
  void FillLayer(cCellLayer<T>& layer, const cCheckedVector<T>& pens);

  EditState& m_es;
  cEdStage& m_stage;
  cMapToolHost& m_host;
  int m_nCursorX = 0, m_nCursorY = 0;
  int m_nStroke = STROKE_NONE;
};
