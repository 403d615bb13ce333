// Blocks, marks, characters, items and shots.
#include "tools/samplegen/lib/artids.h"
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/sheets.h"

namespace {

// Draws block n into the 32 x 32 cell at (x, y). Nothing is cleared first, so the cell must still
// be blank, and a number without a case leaves it so. Shapes that fill their box end with Frame;
// those with gaps, except the grass, end with Outline.
void DrawBlock(cCanvas& c, int n, int x, int y) {
  switch (n) {
    case BLK_GROUND:
      c.Fill(x, y, 32, 32, Shade(R_BROWN, 7));
      c.Fill(x, y, 32, 8, Shade(R_GREEN, 8));
      for (int i = 0; i < 32; i += 8) c.Fill(x + i + 2, y + 8, 4, 3, Shade(R_GREEN, 6));
      c.Fill(x + 6, y + 16, 4, 3, Shade(R_BROWN, 5));
      c.Fill(x + 20, y + 24, 5, 3, Shade(R_BROWN, 5));
      c.Frame(x, y, 32, 32, Shade(R_BROWN, 2));
      break;
    case BLK_BRICK:
      c.Fill(x, y, 32, 32, Shade(R_ORANGE, 6));
      for (int r = 0; r < 4; ++r) {
        c.Fill(x, y + 8 * r + 7, 32, 1, Shade(R_ORANGE, 2));
        // Odd courses shift the upright joints by half a brick: x = 0 and 16 in one course, 8 and
        // 24 in the next. Each course is 7 dots of brick over 1 of mortar.
        int off = r % 2 ? 8 : 0;
        for (int k = off; k < 32; k += 16) c.Fill(x + k, y + 8 * r, 1, 7, Shade(R_ORANGE, 2));
      }
      c.Frame(x, y, 32, 32, Shade(R_ORANGE, 2));
      break;
    case BLK_SPIKES:
      c.Fill(x, y + 26, 32, 6, Shade(R_GREY, 6));
      for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 20; ++j) {
          int half = j / 3;
          c.Fill(x + 8 * k + 4 - half, y + 6 + j, 2 * half + 1, 1, Shade(R_GREY, 12));
        }
      c.Outline(x, y, 32, 32, kInk);
      break;
    case BLK_SPRING:
      c.Fill(x + 2, y + 26, 28, 6, Shade(R_GREY, 5));
      for (int k = 0; k < 4; ++k) c.Line(x + 6, y + 24 - 4 * k, x + 26, y + 22 - 4 * k, Shade(R_GREY, 11));
      c.Fill(x + 2, y + 4, 28, 5, Shade(R_RED, 8));
      c.Outline(x, y, 32, 32, kInk);
      break;
    case BLK_CONVEYOR:
      c.Fill(x, y + 4, 32, 24, Shade(R_GREY, 7));
      for (int k = 0; k < 4; ++k) {
        c.Line(x + 8 * k + 2, y + 10, x + 8 * k + 6, y + 16, Shade(R_YELLOW, 10));
        c.Line(x + 8 * k + 6, y + 16, x + 8 * k + 2, y + 22, Shade(R_YELLOW, 10));
      }
      c.Frame(x, y + 4, 32, 24, kInk);
      break;
    case BLK_ITEMBOX:  // a crate holding a star shard
      c.Fill(x, y, 32, 32, Shade(R_SKY, 8));
      c.Frame(x + 2, y + 2, 28, 28, Shade(R_BLUE, 5));
      c.Fill(x + 14, y + 7, 4, 18, Shade(R_YELLOW, 12));
      c.Fill(x + 7, y + 14, 18, 4, Shade(R_YELLOW, 12));
      c.Fill(x + 11, y + 11, 10, 10, Shade(R_YELLOW, 12));
      c.Frame(x, y, 32, 32, Shade(R_BLUE, 3));
      break;
    case BLK_GRASS:
      // Even blades lean 2 dots right and odd ones 2 left, with tips at row 20, 22 or 24: k = 1
      // runs from x + 8 to x + 6, its tip at row 22.
      for (int k = 0; k < 6; ++k) c.Line(x + 3 + 5 * k, y + 31, x + 5 + 5 * k - (k % 2) * 4, y + 20 + (k % 3) * 2, Shade(R_GREEN, 9));
      break;
    case BLK_SWITCH:
      c.Fill(x, y, 32, 32, Shade(R_TEAL, 8));
      c.Disc(x + 16, y + 16, 8, Shade(R_TEAL, 13));
      c.Frame(x, y, 32, 32, Shade(R_TEAL, 2));
      break;
    case BLK_BRIDGE:
      c.Fill(x, y, 32, 10, Shade(R_BROWN, 9));
      for (int k = 0; k < 32; k += 8) c.Fill(x + k, y, 1, 10, Shade(R_BROWN, 4));
      c.Fill(x + 2, y + 10, 3, 8, Shade(R_BROWN, 6));
      c.Fill(x + 27, y + 10, 3, 8, Shade(R_BROWN, 6));
      c.Outline(x, y, 32, 32, kInk);
      break;
    case BLK_FLAG:
      c.Fill(x + 14, y, 3, 32, Shade(R_GREY, 12));
      c.Fill(x + 17, y + 2, 12, 9, Shade(R_RED, 9));
      c.Outline(x, y, 32, 32, kInk);
      break;
    case BLK_CLOUD:
      c.Oval(x + 2, y + 10, 28, 14, Shade(R_GREY, 15));
      c.Oval(x + 8, y + 4, 14, 12, Shade(R_GREY, 15));
      c.Outline(x, y, 32, 32, Shade(R_SKY, 8));
      break;
  }
}

// MARK_ARROW_UP has a shape of its own; every other number gets the arrow to the right. That one's
// head starts 16 dots high at i = 0 and shrinks by 2 per column to 2 at i = 7.
void DrawMark(cCanvas& c, int n, int x, int y) {
  uint8_t col = Shade(R_YELLOW, 12);
  if (n == MARK_ARROW_UP) {
    for (int j = 0; j < 8; ++j) c.Fill(x + 16 - j, y + 8 + j, 2 * j + 1, 1, col);
    c.Fill(x + 13, y + 16, 7, 8, col);
  } else {
    for (int i = 0; i < 8; ++i) c.Fill(x + 16 + i, y + 8 + i, 1, 16 - 2 * i, col);
    c.Fill(x + 8, y + 13, 8, 7, col);
  }
  c.Outline(x, y, 32, 32, kInk);
}

// Lighter shades for the invincible poses.
int Lit(int shade, bool bright) { return bright ? shade + 4 : shade; }

// Draws one pose of one character. The poses from POSE_BRIGHT to just before POSE_HURT repeat the
// ordinary ones in lighter shades, so the number is first brought back to its ordinary pose in
// base: POSE_BRIGHT + 1 is drawn like pose 1, with each shade passed through Lit raised by 4. The
// flags taken from base then place the parts. The figures face left, with attacks on that side.
void DrawCreature(cCanvas& c, int kind, int pose, int x, int y) {
  bool bright = pose >= POSE_BRIGHT && pose < POSE_HURT;
  int base = bright ? pose - POSE_BRIGHT : pose;
  bool hurt = pose == POSE_HURT, down = pose == POSE_DOWN;
  int bob = (base == 1 || base == 3 || base == 5) ? 1 : 0;
  // Counts from 0 inside the walking poses and is 0 elsewhere; only its parity is used, to move
  // the feet. It needs POSE_FLY to follow the last walking pose.
  int step = base >= POSE_WALK && base < POSE_FLY ? base - POSE_WALK : 0;
  bool flying = base == POSE_FLY || base == POSE_FLY + 1;
  bool attack = base == POSE_ATTACK || base == POSE_ATTACK + 1;
  int wing = base % 2;
  uint8_t eye = hurt ? Shade(R_RED, 6) : kInk;
  // (ex, ey) is the centre of the cross for the down pose but the top-left corner of the 2 x 3
  // open eye.
  auto eyes = [&](int ex, int ey) {
    if (down) {
      c.Line(ex - 1, ey - 1, ex + 1, ey + 1, eye);
      c.Line(ex - 1, ey + 1, ex + 1, ey - 1, eye);
    } else {
      c.Fill(ex, ey, 2, 3, eye);
    }
  };
  switch (kind) {
    case CH_HERO: {
      // Head, trunk and arm hang from top, while the feet are fixed at row 27, so bob moves the
      // body alone. In the down pose the trunk shrinks to 3 dots and ends at 12 + 16 + 3 = 31,
      // inside the cell.
      int top = down ? 12 : 4 + bob;
      c.Oval(x + 8, y + top, 16, 14, Shade(R_SAND, Lit(9, bright)));
      c.Fill(x + 8, y + top, 16, 4, Shade(R_BROWN, Lit(5, bright)));
      eyes(x + 11, y + top + 6);
      c.Fill(x + 9, y + top + 13, 14, 3, Shade(R_RED, Lit(8, bright)));
      if (!down) c.Fill(x + 22, y + top + 13, 6 + (flying ? 2 : 0), 2, Shade(R_RED, Lit(8, bright)));
      c.Fill(x + 10, y + top + 16, 12, 7 - (down ? 4 : 0), Shade(R_BLUE, Lit(8, bright)));
      if (!down) {
        int l = step % 2 ? 3 : 0;
        c.Fill(x + 10 - l, y + 27, 5, 4, Shade(R_BROWN, Lit(4, bright)));
        c.Fill(x + 17 + l, y + 27, 5, 4, Shade(R_BROWN, Lit(4, bright)));
      }
      if (attack) c.Fill(x + 2, y + top + 17, 8, 3, Shade(R_SAND, Lit(9, bright)));
      if (flying) c.Fill(x + 24, y + 18, 4, 8, Shade(R_SKY, Lit(10, bright)));
      break;
    }
    case CH_WALKER: {
      int h = down ? 10 : 20;
      // The height is taken off the top: the body ends at 6 + 20 or 16 + 10, both 26, plus bob.
      c.Oval(x + 5, y + 30 - h - 4 + bob, 22, h, Shade(R_GREEN, Lit(5, bright)));
      if (!down) {
        eyes(x + 10, y + 15 + bob);
        eyes(x + 16, y + 15 + bob);
        c.Line(x + 9, y + 13 + bob, x + 12, y + 14 + bob, kInk);
        int l = step % 2 ? 2 : 0;
        c.Fill(x + 7 + l, y + 27, 7, 4, Shade(R_GREEN, Lit(2, bright)));
        c.Fill(x + 18 - l, y + 27, 7, 4, Shade(R_GREEN, Lit(2, bright)));
      }
      if (attack) c.Fill(x + 2, y + 20, 6, 4, Shade(R_RED, 8));
      break;
    }
    case CH_FLYER: {
      int cy = down ? 24 : 14 + bob;
      c.Disc(x + 16, y + cy, 7, Shade(R_PURPLE, Lit(7, bright)));
      int wy = wing ? -6 : 4;
      if (!down) {
        c.Line(x + 9, y + cy, x + 1, y + cy + wy, Shade(R_PURPLE, Lit(5, bright)));
        c.Line(x + 9, y + cy + 1, x + 3, y + cy + wy + 2, Shade(R_PURPLE, Lit(5, bright)));
        c.Line(x + 23, y + cy, x + 31, y + cy + wy, Shade(R_PURPLE, Lit(5, bright)));
        c.Line(x + 23, y + cy + 1, x + 29, y + cy + wy + 2, Shade(R_PURPLE, Lit(5, bright)));
      }
      eyes(x + 12, y + cy - 2);
      c.Fill(x + 11, y + cy + 3, 4, 2, Shade(R_YELLOW, 12));
      break;
    }
    case CH_TURRET: {
      c.Fill(x + 8, y + 12, 18, 20, Shade(R_GREY, Lit(8, bright)));
      c.Fill(x + 8, y + 12, 18, 3, Shade(R_GREY, Lit(11, bright)));
      // An attack pushes the barrel 3 dots to the left; at 8 dots long it still overlaps the body,
      // which starts at x + 8.
      int barrel = attack ? 0 : 3;
      c.Fill(x + 1 + barrel, y + 17, 8, 6, Shade(R_GREY, Lit(5, bright)));
      c.Fill(x + 14, y + 18, 6, 4, down ? kInk : Shade(R_RED, Lit(9, bright)));
      break;
    }
    case CH_BOSS: {
      int top = down ? 14 : 6 + bob;
      // The height makes up for top, so the body ends at 31 in every pose: 6 + 25, 7 + 24 or 14 +
      // 17.
      c.Oval(x + 2, y + top, 28, 32 - top - 1, Shade(R_RED, Lit(7, bright)));
      c.Fill(x + 8, y + top - 4, 16, 4, Shade(R_YELLOW, Lit(10, bright)));
      c.Fill(x + 8, y + top - 7, 3, 3, Shade(R_YELLOW, Lit(10, bright)));
      c.Fill(x + 15, y + top - 7, 3, 3, Shade(R_YELLOW, Lit(10, bright)));
      c.Fill(x + 21, y + top - 7, 3, 3, Shade(R_YELLOW, Lit(10, bright)));
      eyes(x + 9, y + top + 8);
      eyes(x + 16, y + top + 8);
      if (attack) c.Fill(x + 6, y + top + 16, 12, 4, kInk);
      break;
    }
  }
  c.Outline(x, y, 32, 32, kInk);
}

void DrawItem(cCanvas& c, int n, int frame, int x, int y) {
  switch (n) {
    case IT_COIN: {
      int w = frame ? 8 : 16;
      c.Oval(x + 16 - w / 2, y + 8, w, 16, Shade(R_YELLOW, 9));
      c.Fill(x + 15, y + 12, 2, 8, Shade(R_ORANGE, 6));
      break;
    }
    case IT_HEART: {
      int s = frame ? 0 : 1;
      c.Disc(x + 11, y + 13, 5 + s, Shade(R_PINK, 8));
      c.Disc(x + 21, y + 13, 5 + s, Shade(R_PINK, 8));
      // Each row is 2 dots narrower, and both sizes end in one dot at x + 16: 21 - 20 for s = 0,
      // and 21 - 22 + 2 for s = 1.
      for (int j = 0; j < 11 + s; ++j) c.Fill(x + 6 + j - s, y + 15 + j, 21 - 2 * j + 2 * s, 1, Shade(R_PINK, 8));
      c.Fill(x + 9, y + 11, 2, 2, Shade(R_PINK, 14));
      break;
    }
    case IT_GOAL: {
      c.Fill(x + 15, y + 4, 2, 26, Shade(R_GREY, 13));
      int wave = frame ? 1 : 0;
      c.Fill(x + 4, y + 5 + wave, 11, 8, Shade(R_GREEN, 9));
      c.Disc(x + 16, y + 4, 2, Shade(R_YELLOW, 11));
      break;
    }
    case IT_GEM: {
      for (int j = 0; j < 8; ++j) c.Fill(x + 16 - j - 1, y + 8 + j, 2 * j + 2, 1, Shade(R_SKY, 10 + frame));
      for (int j = 0; j < 10; ++j) c.Fill(x + 8 + j, y + 16 + j, 16 - 2 * j, 1, Shade(R_BLUE, 8 + frame));
      break;
    }
  }
  c.Outline(x, y, 32, 32, kInk);
}

}  // namespace

// Cells are placed with the same arithmetic as in SheetRects. Blocks, marks and items are numbered
// from 1, so their cell 0 stays blank.
void DrawPlaySheets(cSheetSet& set) {
  cCanvas& blocks = NewSheet(set, "bmp\\Block.bmp");
  for (int n = 1; n <= BLK_LAST; ++n) DrawBlock(blocks, n, n / 15 * 32, n % 15 * 32);
  cCanvas& marks = NewSheet(set, "bmp\\Mark.bmp");
  for (int n = 1; n <= MARK_LAST; ++n) DrawMark(marks, n, n / 15 * 32, n % 15 * 32);

  cCanvas& sheet1 = NewSheet(set, "bmp\\Character1.bmp");
  cCanvas& sheet2 = NewSheet(set, "bmp\\Character2.bmp");
  for (int n : {int(CH_HERO), int(CH_WALKER), int(CH_FLYER), int(CH_TURRET), int(CH_BOSS)}) {
    // Numbers below 15 go to the first sheet and the rest to the second, which has rows up to
    // number 29; one from 30 on would need a third.
    cCanvas& s = n / 15 ? sheet2 : sheet1;
    for (int p = 0; p < CHARA_POSES; ++p) DrawCreature(s, n, p, 32 * p, n % 15 * 32);
  }

  cCanvas& items = NewSheet(set, "bmp\\Item.bmp");
  cCanvas& mini = NewSheet(set, "bmp\\Item_Mini.bmp");
  for (int n = 1; n <= IT_LAST; ++n) {
    for (int f = 0; f < 2; ++f) DrawItem(items, n, f, n / 15 * 64 + 32 * f, n % 15 * 32);
    // The small icon is the first frame at half size.
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) {
        // Takes every second dot. If that one is transparent, its lower-right neighbour stands in,
        // so thin parts at odd positions are less easily lost. Item 1 with i = 3, j = 5 reads (6,
        // 42), then if need be (7, 43), and writes (3, 21).
        uint8_t v = items.Get(n / 15 * 64 + 2 * i, n % 15 * 32 + 2 * j);
        if (v == 0) v = items.Get(n / 15 * 64 + 2 * i + 1, n % 15 * 32 + 2 * j + 1);
        mini.Set(n / 15 * 32 + i, n % 15 * 16 + j, v);
      }
  }

  cCanvas& shots = NewSheet(set, "bmp\\Shot.bmp");
  for (int n = 1; n <= SH_LAST; ++n) {
    int x = 32 * (n / 30), y = 16 * (n % 30);
    if (n == SH_HERO) {
      // Facing left: a bright bolt with its tail to the right.
      shots.Oval(x + 2, y + 4, 12, 8, Shade(R_YELLOW, 12));
      shots.Fill(x + 12, y + 6, 14, 4, Shade(R_ORANGE, 9));
      shots.Oval(x + 4, y + 6, 6, 4, COL_WHITE);
    } else {
      // The right half repeats the left one 16 dots further on; the light spot sits one dot up and
      // left of the centre.
      shots.Disc(x + 8, y + 8, 5, Shade(R_PINK, 7));
      shots.Disc(x + 7, y + 7, 2, Shade(R_PINK, 14));
      shots.Disc(x + 24, y + 8, 5, Shade(R_PINK, 7));
      shots.Disc(x + 23, y + 7, 2, Shade(R_PINK, 14));
    }
    shots.Outline(x, y, 16, 16, kInk);
    shots.Outline(x + 16, y, 16, 16, kInk);
  }
}
