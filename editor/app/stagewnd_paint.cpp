// The map view of the stage window: layers, grid, guides, scroll limits and the tool's
// cursor or preview; the coordinates in the status bar; the window title.
#include <cstdlib>

#include "common/report.h"
#include "editor/app/mapdraw.h"
#include "editor/app/stagewnd.h"
#include "editor/core/currentstage.h"

namespace {
// Pixels along one side of a cell. Turning a stage cell into a view position takes the scroll
// position off first, then multiplies by this.
const int kPaintCell = 32;
}

// The whole picture is composed on the canvas and shown by Present in one go, so half-drawn states
// are never seen. Later calls cover earlier ones: blocks, characters, items, then grid and guides,
// with the cursor on top.
void cStageWnd::OnPaint() {
  if (!m_bInitialised) return;
  cBitmapCtrl& view = m_view.m_Ctrl;
  cDibBitmap& dib = view.Canvas();
  if (!dib.GetDC()) return;
  dib.Fill(0);
  // Without a stage the cleared canvas is still presented, or the closed stage would stay on the
  // screen. The status bar keeps its text.
  if (!GetStageState().bStageLoaded) {
    view.Present();
    return;
  }
  DrawBlockLayer(&dib, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
  DrawCharaLayer(&dib, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
  DrawItemLayer(&dib, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY);
  DrawMapGrid(&dib, m_nViewW, m_nViewH);
  DrawScreenGuide(&dib);
  DrawScrollLimits(&dib, m_nScrollX, m_nScrollY);
  DrawCursorFrame(dib);
  view.Present();
  if (m_hStatus) {
    char text[64];
    FormatBounded(text, sizeof text, "座標 (%d,%d)", m_tools.CursorX(), m_tools.CursorY());
    // The text lies in a local buffer, so the message is sent and not posted: it has been dealt
    // with before the buffer goes.
    SendMessageA(m_hStatus, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text));
  }
}

void cStageWnd::DrawCursorFrame(cDibBitmap& dib) {
  const EditState& es = GetEditState();
  dib.SelectPen(PS_SOLID, 2, es.nCursorMode == CURSOR_RANGE ? 0x8000ff : 0xff0080);
  // With the cursor on column 12 and the view scrolled to column 10, vx is (12 - 10) * 32 = 64.
  const int vx = (m_tools.CursorX() - m_nScrollX) * kPaintCell, vy = (m_tools.CursorY() - m_nScrollY) * kPaintCell;
  // The button itself is asked as well as the flag, so that no line or rectangle preview stays
  // behind when the button went up unnoticed. The range frame goes by the flag alone.
  const bool dragging = es.bDrag && IsMouseButtonDown(VK_LBUTTON);
  switch (es.nCursorMode) {
    case CURSOR_PEN:
      dib.Frame(vx, vy, es.nPenWidth * kPaintCell, es.nPenHeight * kPaintCell);
      break;
    case CURSOR_LINE:
      if (dragging)
        DrawLinePreview(dib);
      else
        dib.Frame(vx, vy, kPaintCell, kPaintCell);
      break;
    case CURSOR_RECT:
      if (dragging)
        DrawRectPreview(dib);
      else
        dib.Frame(vx, vy, kPaintCell, kPaintCell);
      break;
    case CURSOR_CELL:
      dib.Frame(vx, vy, kPaintCell, kPaintCell);
      break;
    case CURSOR_RANGE:
      if (es.bDrag) DrawRangeFrame(dib);
      break;
  }
  // Every case ends with break and none returns, so the pen selected above is released on all
  // paths.
  dib.ReleasePen();
}

void cStageWnd::DrawLinePreview(cDibBitmap& dib) {
  const EditState& es = GetEditState();
  const cEdStage& stage = GetCurrentStage();
  WalkLine(es.nLineX, es.nLineY, m_tools.CursorX(), m_tools.CursorY(), es.nPenWidth,
           [&](int x, int y, int nColumn) {
             // The walk can step over the edge, for instance with a wide pen at the border. Such
             // cells are skipped, not clamped, which would pile them up on the edge.
             if (x < 0 || y < 0 || x >= stage.m_nWidth || y >= stage.m_nHeight) return;
             const int vx = (x - m_nScrollX) * kPaintCell, vy = (y - m_nScrollY) * kPaintCell;
             // A line uses the column as the pen index, so it draws from the top row of the pen
             // only.
             DrawPenCell(dib, vx, vy, nColumn);
             dib.Frame(vx, vy, kPaintCell, kPaintCell);
           });
}

void cStageWnd::DrawRectPreview(cDibBitmap& dib) {
  const EditState& es = GetEditState();
  const cEdStage& stage = GetCurrentStage();
  const int cx = m_tools.CursorX(), cy = m_tools.CursorY();
  // The smaller coordinate becomes the corner, so a drag works in any direction. From column 5
  // back to column 2, x0 is 2 and w is 3 + 1 = 4, covering columns 2 to 5.
  const int x0 = es.nRectX < cx ? es.nRectX : cx, y0 = es.nRectY < cy ? es.nRectY : cy;
  const int w = std::abs(cx - es.nRectX) + 1, h = std::abs(cy - es.nRectY) + 1;
  // An empty pen counts as one cell, as the remainders below would otherwise divide by zero.
  const int penW = es.nPenWidth > 0 ? es.nPenWidth : 1, penH = es.nPenHeight > 0 ? es.nPenHeight : 1;
  // The pen is repeated like a tile from the top left corner. With a pen of 2 by 2, row 3 and
  // column 1 take entry (3 % 2) * 2 + 1 = 3.
  for (int i = 0; i < h && y0 + i < stage.m_nHeight; ++i)
    for (int j = 0; j < w && x0 + j < stage.m_nWidth; ++j)
      DrawPenCell(dib, (x0 + j - m_nScrollX) * kPaintCell, (y0 + i - m_nScrollY) * kPaintCell, (i % penH) * penW + j % penW);
  dib.Frame((x0 - m_nScrollX) * kPaintCell, (y0 - m_nScrollY) * kPaintCell, w * kPaintCell, h * kPaintCell);
}

// Both end cells belong to the range, hence the + 1: a range that starts and ends on one cell is
// one cell wide.
void cStageWnd::DrawRangeFrame(cDibBitmap& dib) {
  const EditState& es = GetEditState();
  const int cx = m_tools.CursorX(), cy = m_tools.CursorY();
  const int x0 = es.nRangeX < cx ? es.nRangeX : cx, y0 = es.nRangeY < cy ? es.nRangeY : cy;
  dib.Frame((x0 - m_nScrollX) * kPaintCell, (y0 - m_nScrollY) * kPaintCell, (std::abs(cx - es.nRangeX) + 1) * kPaintCell,
            (std::abs(cy - es.nRangeY) + 1) * kPaintCell);
}

// n counts through the pen row by row. The current layer is drawn, or all three while Shift is
// down; a layer whose pen list is too short for n is passed over.
void cStageWnd::DrawPenCell(cDibBitmap& dib, int vx, int vy, int n) {
  const EditState& es = GetEditState();
  const bool all = IsShiftDown() != 0;
  if ((all || es.nLayer == LAYER_BLOCK) && es.vPenBlocks.Size() > n) DrawBlock(&dib, vx, vy, es.vPenBlocks.At(n), 0);
  if ((all || es.nLayer == LAYER_CHARA) && es.vPenCharas.Size() > n) DrawChara(&dib, vx, vy, es.vPenCharas.At(n), 0);
  if ((all || es.nLayer == LAYER_ITEM) && es.vPenItems.Size() > n) DrawItem(&dib, vx, vy, es.vPenItems.At(n), 1);
}

void cStageWnd::UpdateTitle() {
  const cString& path = GetStageState().strStagePath;
  char title[MAX_PATH + 32];
  // A stage that was never saved has no path, and the title is then the program name alone.
  if (path.IsNotEmpty())
    FormatBounded(title, sizeof title, "%s  %s", "Korvane", path.GetStr());
  else
    FormatBounded(title, sizeof title, "%s", "Korvane");
  SetWindowTextA(m_hWnd, title);
}
