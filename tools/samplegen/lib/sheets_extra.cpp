// Swords, effect strips, the character-specific bitmap and the picture.
#include <cmath>

#include "tools/samplegen/lib/artids.h"
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/pixelfont.h"
#include "tools/samplegen/lib/sheetrects.h"
#include "tools/samplegen/lib/sheets.h"

namespace {

// The index must be the frame's place in SwordFrames: every branch uses offsets made for that
// frame's box, 16 x 32, 32 x 32 or 32 x 16.
void DrawBlade(cCanvas& c, const SWORDFRAME& f, int index) {
  const int x = f.nSrcX, y = f.nSrcY;
  const uint8_t steel = Shade(R_GREY, 13), edge = Shade(R_SKY, 14), hilt = Shade(R_BROWN, 6);
  if (index == 0) {  // upright
    c.Fill(x + 6, y + 2, 4, 22, steel);
    c.Fill(x + 7, y + 2, 1, 22, edge);
    c.Fill(x + 2, y + 24, 12, 2, hilt);
    c.Fill(x + 6, y + 26, 4, 5, hilt);
  } else if (index == 1) {  // diagonal, point to the upper left
    for (int k = 0; k < 22; ++k) {
      c.Fill(x + 3 + k, y + 3 + k, 3, 3, steel);
      // Only the upper-left dot of each square gets the edge colour; the next square starts one
      // dot further down and right and leaves it showing.
      c.Set(x + 3 + k, y + 3 + k, edge);
    }
    c.Line(x + 22, y + 28, x + 28, y + 22, hilt);
    c.Fill(x + 26, y + 26, 4, 4, hilt);
  } else {  // level, point to the left
    c.Fill(x + 2, y + 6, 22, 4, steel);
    c.Fill(x + 2, y + 7, 22, 1, edge);
    c.Fill(x + 24, y + 2, 2, 12, hilt);
    c.Fill(x + 26, y + 6, 5, 4, hilt);
  }
  c.Outline(x, y, f.nW, f.nH, COL_BLACK);
}

}  // namespace

void DrawExtraSheets(cSheetSet& set) {
  cCanvas& left = NewSheet(set, SHEET_SWORD_L);
  for (int i = 0; i < 3; ++i) DrawBlade(left, SwordFrames[i], i);
  cCanvas& right = NewSheet(set, SHEET_SWORD_R);
  // The copy replaces the blank canvas. Mirroring each frame in its own box, not the whole strip,
  // keeps the source rectangles equal for both sheets.
  right = left;
  for (const SWORDFRAME& f : SwordFrames) right.MirrorRect(f.nSrcX, f.nSrcY, f.nW, f.nH);

  cCanvas& boom = NewSheet(set, SHEET_EXPLOSION);
  cCanvas& sparkle = NewSheet(set, SHEET_SPARKLE);
  for (int f = 0; f < EFFECT_FRAMES; ++f) {
    int x = f * EFFECT_SIZE;
    // For f = 0 to 3 the radius is 4, 8, 12 and 16 and the yellow core, by whole-number division,
    // 2, 5, 8 and 10.
    int r = 4 + 4 * f;
    boom.Disc(x + 16, 16, r, Shade(R_ORANGE, 9 - f));
    boom.Disc(x + 16, 16, r * 2 / 3, Shade(R_YELLOW, 12 - f));
    if (f == 3) boom.Disc(x + 16, 16, 6, 0);  // the ring opens up as it fades
    for (int k = 0; k < 4; ++k) {
      // Four sparks a quarter turn apart, turned 22 degrees further and moved 3 dots outwards per
      // frame. At f = 1, k = 0 the distance is 6 and the rounded offset (6, 2).
      double a = (k * 90 + f * 22) * 3.14159265358979 / 180.0;
      int d = 3 + 3 * f;
      int px = x + 16 + static_cast<int>(std::lround(std::cos(a) * d));
      int py = 16 + static_cast<int>(std::lround(std::sin(a) * d));
      sparkle.Fill(px - 1, py - 3, 2, 7, Cycle(3, f));
      sparkle.Fill(px - 3, py - 1, 7, 2, Cycle(3, f));
    }
    boom.Outline(x, 0, EFFECT_SIZE, EFFECT_SIZE, Shade(R_RED, 3));
    sparkle.Outline(x, 0, EFFECT_SIZE, EFFECT_SIZE, Shade(R_ORANGE, 4));
  }

  // The guide: a round sage with a staff, the poses as in the character sheets.
  cCanvas& guide = NewSheet(set, SHEET_GUIDE);
  for (int p = 0; p < EXC_POSES; ++p) {
    int x = 32 * p, bob = p % 2;
    // The body loses in height what bob adds to its top, so it ends at the same row: 10 + 21 and
    // 11 + 20 are both 31.
    guide.Oval(x + 6, 10 + bob, 20, 21 - bob, Shade(R_GREEN, 7 + (p >= 8 ? 3 : 0)));
    guide.Oval(x + 9, 3 + bob, 14, 12, Shade(R_SAND, 10));
    guide.Fill(x + 9, 3 + bob, 14, 3, Shade(R_GREY, 14));
    guide.Fill(x + 12, 8 + bob, 2, 3, COL_BLACK);
    guide.Fill(x + 4, 6, 2, 25, Shade(R_BROWN, 6));
    guide.Disc(x + 5, 5, 2, Cycle(0, p));
    guide.Outline(x, 0, 32, 32, COL_BLACK);
  }

  cCanvas& sign = NewSheet(set, SHEET_SIGN);
  sign.Fill(2, 2, 188, 70, Shade(R_BROWN, 9));
  sign.Frame(2, 2, 188, 70, Shade(R_BROWN, 3));
  sign.Frame(5, 5, 182, 64, Shade(R_BROWN, 6));
  // The post covers x = 88 to 103, centred on 96 like the board and the texts.
  sign.Fill(88, 72, 16, 22, Shade(R_BROWN, 5));
  DrawTextCentred(sign, 96, 14, "WELCOME!", 3, Shade(R_YELLOW, 13), Shade(R_BROWN, 3));
  DrawTextCentred(sign, 96, 44, "GO RIGHT -", 2, COL_WHITE, Shade(R_BROWN, 3));
  sign.Outline(0, 0, 192, 96, COL_BLACK);
}
