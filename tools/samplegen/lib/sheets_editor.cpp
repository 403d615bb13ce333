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
}
