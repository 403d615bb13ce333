// Drawing of records' graphics and of the stage layers into the editor's bitmaps.
#pragma once

#include "common/win/dib.h"
#include "model/stage_document.h"

// Only OBJECT_CHARA changes how DrawObject works; blocks and items are drawn alike.
enum { OBJECT_BLOCK = 0, OBJECT_CHARA = 1, OBJECT_ITEM = 2 };

// lpChara is read for OBJECT_CHARA alone, where it gives facing and animation shifts; other
// objects pass null. x and y are the cell's top-left corner, also at half size.
void DrawObject(cDibBitmap* lpDib, int x, int y, int nObject, int nKind, int nGraphic, int nParam,
                const cEdChara* lpChara, int bMark, int nMark, int bHalf);
void DrawBlock(cDibBitmap* lpDib, int x, int y, const cEdBlock& block, int bHalf);
void DrawChara(cDibBitmap* lpDib, int x, int y, const cEdChara& chara, int bHalf);
void DrawItem(cDibBitmap* lpDib, int x, int y, const cEdItem& item, int bHalf);
void DrawMark(cDibBitmap* lpDib, int x, int y, int nMark, int bHalf);

// View sizes are in pixels, scroll positions in cells: at scroll 3 the bitmap's left edge shows
// column 3.
void DrawBlockLayer(cDibBitmap* lpDib, int nViewW, int nViewH, int nScrollX, int nScrollY);
void DrawCharaLayer(cDibBitmap* lpDib, int nViewW, int nViewH, int nScrollX, int nScrollY);
void DrawItemLayer(cDibBitmap* lpDib, int nViewW, int nViewH, int nScrollX, int nScrollY);
void DrawMapGrid(cDibBitmap* lpDib, int nViewW, int nViewH);
void DrawScreenGuide(cDibBitmap* lpDib);
void DrawScrollLimits(cDibBitmap* lpDib, int nScrollX, int nScrollY);
