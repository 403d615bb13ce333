// World-map chips, event icons, the world-map background and the stage backgrounds.
#include "tools/samplegen/lib/artids.h"
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/sheetrects.h"
#include "tools/samplegen/lib/sheets.h"

namespace {

// (x, y) is the chip's top left corner in the sheet. Each case first fills the whole 32 x 32
// square and then paints over it, so the order of the calls matters. An id without a case draws
// nothing.
void DrawChip(cCanvas& c, int p, int x, int y) {
  const uint8_t grass = Shade(R_GREEN, 9);
  switch (p) {
    case CHIP_WATER:
      c.Fill(x, y, 32, 32, Shade(R_SKY, 7));
      c.Fill(x + 4, y + 8, 8, 2, Shade(R_SKY, 11));
      c.Fill(x + 18, y + 20, 8, 2, Shade(R_SKY, 11));
      break;
    case CHIP_TREE:
      c.Fill(x, y, 32, 32, grass);
      c.Fill(x + 14, y + 20, 4, 10, Shade(R_BROWN, 5));
      c.Disc(x + 16, y + 13, 10, Shade(R_GREEN, 5));
      c.Outline(x, y, 32, 32, COL_BLACK);
      break;
    case CHIP_MOUNTAIN:
      c.Fill(x, y, 32, 32, grass);
      // Rows widen by one pixel going down: 4 wide from x + 14 at j = 0, 29 wide from x + 2 at j =
      // 25, which still fits the chip.
      for (int j = 0; j < 26; ++j) c.Fill(x + 16 - j / 2 - 2, y + 4 + j, j + 4, 1, Shade(R_BROWN, 8));
      // j / 2 * 2 drops the odd pixel, so the white cap stays centred on x + 16. At j = 7 it is 8
      // wide from x + 12, within the 11 brown pixels from x + 11.
      for (int j = 0; j < 8; ++j) c.Fill(x + 16 - j / 2 - 1, y + 4 + j, j / 2 * 2 + 2, 1, COL_WHITE);
      break;
    case CHIP_ROCK:
      c.Fill(x, y, 32, 32, Shade(R_SAND, 9));
      c.Oval(x + 4, y + 8, 24, 18, Shade(R_GREY, 8));
      break;
    case CHIP_WALL:
      c.Fill(x, y, 32, 32, Shade(R_GREY, 9));
      for (int r = 0; r < 4; ++r) c.Fill(x, y + 8 * r + 7, 32, 1, Shade(R_GREY, 5));
      break;
    case CHIP_GRASS:
      c.Fill(x, y, 32, 32, grass);
      c.Set(x + 6, y + 7, Shade(R_GREEN, 6));
      c.Set(x + 22, y + 19, Shade(R_GREEN, 6));
      break;
    case CHIP_ROAD:
      c.Fill(x, y, 32, 32, grass);
      c.Fill(x + 8, y, 16, 32, Shade(R_SAND, 11));
      c.Fill(x, y + 8, 32, 16, Shade(R_SAND, 11));
      break;
    case CHIP_SAND:
      c.Fill(x, y, 32, 32, Shade(R_SAND, 12));
      break;
    case CHIP_BRIDGE:
      c.Fill(x, y, 32, 32, Shade(R_SKY, 7));
      // Covers the same rows, y + 8 to y + 23, as the sideways arm of the road chip, so the two
      // join without a step.
      c.Fill(x, y + 8, 32, 16, Shade(R_BROWN, 9));
      for (int k = 0; k < 32; k += 6) c.Fill(x + k, y + 8, 1, 16, Shade(R_BROWN, 5));
      break;
    case CHIP_FLOWERS:
      c.Fill(x, y, 32, 32, grass);
      for (int k = 0; k < 4; ++k) c.Disc(x + 6 + 7 * k, y + 8 + (k % 2) * 14, 2, Shade(k % 2 ? R_PINK : R_YELLOW, 11));
      break;
  }
}

// The cell follows from the arguments: row e, column 0 or 1 for cleared. Events other than
// EV_STAGE share one drawing, and cleared changes only its colours.
void DrawEvent(cCanvas& c, int e, int cleared) {
  int x = 32 * cleared, y = 32 * e;
  if (e == EV_STAGE) {
    c.Disc(x + 16, y + 16, 10, cleared ? Shade(R_BLUE, 9) : Shade(R_RED, 9));
    c.Disc(x + 16, y + 16, 5, cleared ? Shade(R_SKY, 13) : Shade(R_YELLOW, 12));
  } else {
    c.Fill(x + 6, y + 10, 20, 20, Shade(R_GREY, cleared ? 13 : 10));
    c.Fill(x + 4, y + 4, 6, 8, Shade(R_GREY, cleared ? 13 : 10));
    c.Fill(x + 22, y + 4, 6, 8, Shade(R_GREY, cleared ? 13 : 10));
    c.Fill(x + 13, y + 20, 6, 10, COL_BLACK);
    c.Fill(x + 15, y + 0, 2, 10, Shade(R_GREY, 4));
    c.Fill(x + 17, y + 0, 8, 5, cleared ? Shade(R_BLUE, 9) : Shade(R_RED, 9));
  }
  c.Outline(x, y, 32, 32, COL_BLACK);
}

// Two overlapping ovals in one colour, sized from w by whole-number division. For w = 80 the lower
// is 80 x 26 at y + 13 and the upper 40 x 26 at x + 16.
void Cloud(cCanvas& c, int x, int y, int w, uint8_t col) {
  c.Oval(x, y + w / 6, w, w / 3, col);
  c.Oval(x + w / 5, y, w / 2, w / 3, col);
}

}  // namespace

// Each sheet is finished before the next NewSheet call, so no canvas reference is used after the
// set has grown.
void DrawWorldSheets(cSheetSet& set) {
  cCanvas& chips = NewSheet(set, "bmp\\WorldMapChip.bmp");
  // Five chips to a row, in id order: p = 7 goes to (64, 32).
  for (int p = 0; p < CHIP_COUNT; ++p) DrawChip(chips, p, p % 5 * 32, p / 5 * 32);
  cCanvas& events = NewSheet(set, "bmp\\WorldEvent.bmp");
  for (int e = 0; e < EV_COUNT; ++e)
    for (int k = 0; k < 2; ++k) DrawEvent(events, e, k);

  cCanvas& world = NewSheet(set, SHEET_WORLD_BACK);
  for (int y = 0; y < 480; ++y) world.Fill(0, y, 640, 1, Shade(R_SKY, 5 + (y / 40) % 2));
  for (int k = 0; k < 6; ++k) Cloud(world, 40 + 100 * k, 30 + (k % 3) * 140, 80, Shade(R_GREY, 15));

  cCanvas& sky = NewSheet(set, kStageBacks[0]);
  // Multiplying before dividing gives six bands of 80 rows, from shade 13 at the top to 8 at the
  // bottom.
  for (int y = 0; y < 480; ++y) sky.Fill(0, y, 640, 1, Shade(R_SKY, 13 - y * 6 / 480));
  for (int k = 0; k < 5; ++k) Cloud(sky, 30 + 128 * k, 40 + (k % 2) * 70, 96, COL_WHITE);

  // In front of the sky and keyed: hills along the bottom, sky left transparent.
  cCanvas& hills = NewSheet(set, kStageBacks[1]);
  hills.Oval(-80, 300, 400, 240, Shade(R_GREEN, 7));
  hills.Oval(220, 320, 360, 220, Shade(R_GREEN, 6));
  hills.Oval(500, 290, 300, 260, Shade(R_GREEN, 7));
  hills.Fill(0, 420, 640, 60, Shade(R_GREEN, 6));

  cCanvas& cave = NewSheet(set, kStageBacks[2]);
  cave.Fill(0, 0, 640, 480, Shade(R_BROWN, 2));
  // The multipliers scatter the ovals but give the same picture on each run: k = 5 lands at (115,
  // 445), 29 x 17, shade 4.
  for (int k = 0; k < 60; ++k) cave.Oval((k * 151) % 640, (k * 89) % 480, 24 + k % 20, 12 + k % 9, Shade(R_BROWN, 3 + k % 2));
}
