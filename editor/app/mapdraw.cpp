/*
 * Turns the graphic numbers of stage records into pictures, copied from the editor's sheets into a
 * bitmap. DrawBlock, DrawChara and DrawItem unpack a record for DrawObject, which picks the sheet
 * by kind, finds the source square and lays the mark on top. The layer functions walk the cells in
 * view of the current stage and hand each filled one to those three. The guide functions draw
 * lines over whatever the bitmap already holds, so they come after the layers.
 */
#include "editor/app/mapdraw.h"

#include "editor/app/editorservices.h"
#include "editor/core/currentstage.h"
#include "model/database_set.h"

namespace {
const int kMapCell = 32;
const int kCharaSheets = 8;

cDibBitmap& Sheet(int n) { return EditorBitmaps().At(n); }

// The source square at (sx, sy), size s, full size at (x, y) or half size at (x + 16, y).
void Put(cDibBitmap* lpDib, int x, int y, const cDibBitmap& src, int sx, int sy, int s, int bHalf) {
  // Half size fills the upper right quarter of the cell and leaves the rest alone. At full size a
  // source square that is not 32 pixels wide is scaled to the cell.
  if (bHalf)
    lpDib->StretchBlt(x + 16, y, 16, 16, &src, sx, sy, s, s, 0);
  else if (s == kMapCell)
    lpDib->Blt(x, y, kMapCell, kMapCell, &src, sx, sy, 0);
  else
    lpDib->StretchBlt(x, y, kMapCell, kMapCell, &src, sx, sy, s, s, 0);
}

// The frame of a chara: its parameter and the shifts of its animation set for each
// animation flag it has set.
int CharaFrame(int nParam, const cEdChara& c) {
  // The shifts add up: parameter 2 with an invincible shift of 4 and a fly shift of 8, both flags
  // set, gives frame 14. A set number outside the table leaves the parameter as it is.
  int f = nParam;
  if (c.m_sAnimeSet >= 0 && c.m_sAnimeSet < Database.m_vAnimeSet.Size()) {
    const cEdAnimeSet& a = Database.m_vAnimeSet.At(c.m_sAnimeSet);
    if (c.m_cInvincible) f += a.m_nInvincibleShift;
    if (c.m_cBlock) f += a.m_nBlockShift;
    if (c.m_cFlight) f += a.m_nFlyShift;
  }
  return f;
}
}  // namespace

void DrawMark(cDibBitmap* lpDib, int x, int y, int nMark, int bHalf) {
  // Marks are numbered down the sheet, 15 to a column: mark 17 is column 1, row 2, taken from (32,
  // 64).
  Put(lpDib, x, y, Sheet(EBMP_MARK), (nMark / 15) * kMapCell, (nMark % 15) * kMapCell, kMapCell, bHalf);
}

void DrawObject(cDibBitmap* lpDib, int x, int y, int nObject, int nKind, int d, int e, const cEdChara* lpChara,
                int bMark, int nMark, int bHalf) {
  // Graphic 0 draws nothing, not even the mark. The breaks below skip only the picture and still
  // reach the mark at the end.
  if (d == 0) return;
  switch (nKind) {
    case 0:
      Put(lpDib, x, y, Sheet(EBMP_BLOCK), (d / 15) * kMapCell, (d % 15) * kMapCell, kMapCell, bHalf);
      break;
    case 1: {
      // A chara takes its facing from the record, so without one no picture is drawn. Other
      // objects carry it in the parameter: 23 means frame 3 on the right-facing sheet.
      int f = e, s = 0;
      bool draw = true;
      if (nObject == OBJECT_CHARA) {
        draw = lpChara != nullptr;
        if (lpChara) {
          f = CharaFrame(e, *lpChara);
          s = lpChara->m_cFacingRight ? 1 : 0;
        }
      } else if (e >= 20) {
        s = 1;
        f = e - 20;
      }
      // Past the eight sheet pairs there is no picture to take.
      if (d / 15 >= kCharaSheets) draw = false;
      // Each 15 graphics share a pair of sheets, the second facing right; the graphic gives the
      // row and the frame the column. Graphic 37 facing right is sheet EBMP_CHARA + 5, row 7.
      if (draw) Put(lpDib, x, y, Sheet(EBMP_CHARA + (d / 15) * 2 + s), f * kMapCell, (d % 15) * kMapCell, kMapCell, bHalf);
      break;
    }
    case 2:
      // Item pictures do not use the parameter. The columns lie two picture widths apart, so item
      // 16 is taken from (64, 32) at full size and from (32, 16) on the mini sheet.
      if (bHalf)
        lpDib->Blt(x + 16, y, 16, 16, &Sheet(EBMP_ITEM_MINI), (d / 15) * 32, (d % 15) * 16, 0);
      else
        lpDib->Blt(x, y, kMapCell, kMapCell, &Sheet(EBMP_ITEM), (d / 15) * 64, (d % 15) * kMapCell, 0);
      break;
    case 3:
      // A shot is 16 pixels wide and stands centred in its cell; at half size it shrinks to 8 and
      // is centred in the upper right quarter.
      if (bHalf)
        lpDib->StretchBlt(x + 20, y + 4, 8, 8, &Sheet(EBMP_SHOT), (d / 30) * 32, (d % 30) * 16, 16, 16, 0);
      else
        lpDib->Blt(x + 8, y + 8, 16, 16, &Sheet(EBMP_SHOT), (d / 30) * 32, (d % 30) * 16, 0);
      break;
    case 4: {
      const cCheckedVector<cEdBmpCharaExc>& entries = Database.m_vBmpCharaExc;
      // The bitmaps follow the database only when it is loaded: an element added since has none.
      if (d >= entries.Size() || 2 * d + 1 >= CharaExcBitmaps().Size()) break;
      if (nObject == OBJECT_CHARA && !lpChara) break;
      int f = e, s = 0;
      if (nObject == OBJECT_CHARA) {
        f = CharaFrame(e, *lpChara);
        s = lpChara->m_cFacingRight ? 1 : 0;
      }
      const cEdBmpCharaExc& entry = entries.At(d);
      // These bitmaps count frames along rows 16 cells wide, and a giant frame is c cells square.
      // With c = 2 a row holds 8 frames, so frame 10 starts at (128, 64) and its 64 pixels are
      // scaled down to one cell. A size above 16 makes n zero and must stop before the division.
      const int c = entry.m_bGiant && entry.m_nGiantSize > 0 ? entry.m_nGiantSize : 1;
      const int n = 16 / c;
      if (n <= 0) break;
      const cDibBitmap& bmp = CharaExcBitmaps().At(2 * d + s);
      Put(lpDib, x, y, bmp, (f % n) * c * kMapCell, (f / n) * c * kMapCell, c * kMapCell, bHalf);
      break;
    }
    default:
      break;
  }
  // Drawn last, so that the picture does not cover it.
  if (bMark) DrawMark(lpDib, x, y, nMark, bHalf);
}

void DrawBlock(cDibBitmap* lpDib, int x, int y, const cEdBlock& b, int bHalf) {
  DrawObject(lpDib, x, y, OBJECT_BLOCK, b.m_cGraphicSrc, b.m_sGraphic, b.m_sFrame, nullptr, b.m_cMark, b.m_sMarkNo,
             bHalf);
}

void DrawChara(cDibBitmap* lpDib, int x, int y, const cEdChara& c, int bHalf) {
  DrawObject(lpDib, x, y, OBJECT_CHARA, c.m_cGraphicSrc, c.m_sGraphic, c.m_sGraphicOffset, &c, c.m_cMark, c.m_sMarkNo,
             bHalf);
}

void DrawItem(cDibBitmap* lpDib, int x, int y, const cEdItem& i, int bHalf) {
  DrawObject(lpDib, x, y, OBJECT_ITEM, i.m_cGraphicSrc, i.m_sGraphic, i.m_sFrame, nullptr, i.m_cMark, i.m_sMarkNo,
             bHalf);
}

namespace {
// The scroll position counts cells and the view size pixels. The loops run one cell past the whole
// cells in the view, so a cell cut by the right or bottom edge is drawn too; positions outside the
// stage, also negative ones, are skipped.
template <class T, class Draw>
void DrawLayer(cDibBitmap* lpDib, const cCellLayer<T>& cells, int nViewW, int nViewH, int sx, int sy, Draw draw) {
  const cEdStage& stage = GetCurrentStage();
  for (int i = 0; i <= nViewH / kMapCell; ++i) {
    const int y = sy + i;
    if (y < 0 || y >= stage.m_nHeight) continue;
    for (int j = 0; j <= nViewW / kMapCell; ++j) {
      const int x = sx + j;
      if (x < 0 || x >= stage.m_nWidth) continue;
      const int index = stage.CellIndex(x, y);
      // A layer may hold fewer cells than the stage's size asks for; the cells it lacks count as
      // empty.
      if (index >= cells.Size()) continue;
      const T& cell = cells[static_cast<size_t>(index)];
      if (cell.m_sGraphic == 0) continue;
      draw(j * kMapCell, i * kMapCell, cell);
    }
  }
}
}  // namespace

void DrawBlockLayer(cDibBitmap* lpDib, int nViewW, int nViewH, int nScrollX, int nScrollY) {
  DrawLayer(lpDib, GetCurrentStage().m_vBlocks, nViewW, nViewH, nScrollX, nScrollY,
            [lpDib](int x, int y, const cEdBlock& b) { DrawBlock(lpDib, x, y, b, 0); });
}

void DrawCharaLayer(cDibBitmap* lpDib, int nViewW, int nViewH, int nScrollX, int nScrollY) {
  DrawLayer(lpDib, GetCurrentStage().m_vCharas, nViewW, nViewH, nScrollX, nScrollY,
            [lpDib](int x, int y, const cEdChara& c) { DrawChara(lpDib, x, y, c, 0); });
}

// Items go in at half size, so a block or chara drawn earlier in the same cell stays visible
// around them.
void DrawItemLayer(cDibBitmap* lpDib, int nViewW, int nViewH, int nScrollX, int nScrollY) {
  DrawLayer(lpDib, GetCurrentStage().m_vItems, nViewW, nViewH, nScrollX, nScrollY,
            [lpDib](int x, int y, const cEdItem& i) { DrawItem(lpDib, x, y, i, 1); });
}

void DrawMapGrid(cDibBitmap* lpDib, int nViewW, int nViewH) {
  lpDib->DrawGrid(0, 0, nViewW, nViewH, kMapCell, kMapCell, 0xffffff);
}

// Frames the middle 32 pixels of a 640 x 480 area in both directions: 304 and 336 lie 16 to either
// side of 320, 224 and 256 the same around 240.
void DrawScreenGuide(cDibBitmap* lpDib) {
  lpDib->SelectPen(PS_SOLID, 1, 0x2040ff);
  lpDib->Line(304, 0, 304, 479);
  lpDib->Line(336, 0, 336, 479);
  lpDib->Line(0, 224, 639, 224);
  lpDib->Line(0, 256, 639, 256);
  lpDib->ReleasePen();
}

void DrawScrollLimits(cDibBitmap* lpDib, int nScrollX, int nScrollY) {
  const cEdStage& s = GetCurrentStage();
  lpDib->SelectPen(PS_SOLID, 1, 0x40ff20);
  if (s.m_bScrollLimit[0]) {
    // The line runs just outside the limiting cell: limit 5 at scroll 2 gives 95, one pixel before
    // the cell's left edge at 96.
    const int x = (s.m_nScrollLimit[0] - nScrollX) * kMapCell - 1;
    lpDib->Line(x, 0, x, 479);
  }
  if (s.m_bScrollLimit[1]) {
    // The far limits add one cell to get past the limiting one: limit 10 at scroll 2 gives 289,
    // while the cell ends at 287.
    const int x = (s.m_nScrollLimit[1] - nScrollX + 1) * kMapCell + 1;
    lpDib->Line(x, 0, x, 479);
  }
  if (s.m_bScrollLimit[2]) {
    const int y = (s.m_nScrollLimit[2] - nScrollY) * kMapCell - 1;
    lpDib->Line(0, y, 639, y);
  }
  if (s.m_bScrollLimit[3]) {
    const int y = (s.m_nScrollLimit[3] - nScrollY + 1) * kMapCell + 1;
    lpDib->Line(0, y, 639, y);
  }
  lpDib->ReleasePen();
}
