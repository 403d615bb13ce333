// The editor's toolbar buttons: a light face with one dark picture each.
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/sheets.h"

namespace {
const int kButton = 16;

// A button face at column i; the picture keeps a one-dot margin.
void Face(cCanvas& c, int i) { c.Fill(i * kButton, 0, kButton, 15, Shade(R_GREY, 12)); }
}  // namespace

void DrawEditorSheets(cSheetSet& set) {
  // Layer buttons: a block, a figure, a coin.
  cCanvas& layers = NewSheet(set, "e_bmp\\ToolBar_Palette.bmp");
  for (int i = 0; i < 3; ++i) Face(layers, i);
  layers.Fill(3, 3, 10, 10, Shade(R_BROWN, 8));
  layers.Frame(3, 3, 10, 10, COL_BLACK);
  layers.Line(3, 8, 12, 8, COL_BLACK);
  layers.Disc(16 + 8, 4, 3, Shade(R_PINK, 10));
  layers.Fill(16 + 5, 8, 6, 6, Shade(R_BLUE, 8));
  layers.Outline(16, 0, kButton, 15, COL_BLACK);
  layers.Disc(32 + 8, 7, 5, Shade(R_YELLOW, 12));
  layers.Ring(32 + 8, 7, 5, Shade(R_ORANGE, 6));
  // Test-play buttons: a play triangle, the same over a globe.
  cCanvas& play = NewSheet(set, "e_bmp\\ToolBar_TestPlay.bmp");
  for (int i = 0; i < 2; ++i) Face(play, i);
  play.Disc(16 + 8, 7, 6, Shade(R_SKY, 10));
  play.Ring(16 + 8, 7, 6, Shade(R_BLUE, 4));
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 5; ++k) play.Line(i * kButton + 5 + k, 2 + k, i * kButton + 5 + k, 12 - k, Shade(R_GREEN, 5));
  // Pen buttons: a dot, a slanted line, a rectangle, a filled square, a wrench-like key.
  cCanvas& pen = NewSheet(set, "e_bmp\\ToolBar_Pen.bmp");
  for (int i = 0; i < 5; ++i) Face(pen, i);
  pen.Fill(6, 6, 4, 4, COL_BLACK);
  pen.Line(16 + 3, 12, 16 + 12, 2, COL_BLACK);
  pen.Frame(32 + 3, 3, 10, 9, COL_BLACK);
  pen.Fill(48 + 3, 3, 10, 9, Shade(R_BLUE, 8));
  pen.Frame(48 + 3, 3, 10, 9, COL_BLACK);
  pen.Ring(64 + 6, 5, 3, COL_BLACK);
  pen.Line(64 + 8, 7, 64 + 12, 12, COL_BLACK);
  // Right-click buttons: a page with lines (edit the entry), a menu of three rows.
  cCanvas& edit = NewSheet(set, "e_bmp\\ToolBar_PltEdit.bmp");
  for (int i = 0; i < 2; ++i) Face(edit, i);
  edit.Fill(4, 2, 8, 11, Shade(R_GREY, 15));
  edit.Frame(4, 2, 8, 11, COL_BLACK);
  for (int y = 5; y <= 10; y += 2) edit.Line(6, y, 9, y, COL_BLACK);
  edit.Frame(16 + 2, 2, 12, 11, COL_BLACK);
  for (int y = 4; y <= 10; y += 3) edit.Fill(16 + 4, y, 8, 2, Shade(R_BLUE, 6));
  // World-map palettes: four chips in a square, a flag on its pole.
  cCanvas& world = NewSheet(set, "e_bmp\\ToolBar_WorldPalette.bmp");
  for (int i = 0; i < 2; ++i) Face(world, i);
  world.Fill(3, 2, 5, 5, Shade(R_GREEN, 8));
  world.Fill(8, 2, 5, 5, Shade(R_BLUE, 8));
  world.Fill(3, 7, 5, 5, Shade(R_BROWN, 8));
  world.Fill(8, 7, 5, 5, Shade(R_GREEN, 5));
  world.Frame(3, 2, 10, 10, COL_BLACK);
  world.Line(16 + 4, 2, 16 + 4, 13, COL_BLACK);
  world.Fill(16 + 5, 2, 7, 5, Shade(R_PINK, 10));
}
