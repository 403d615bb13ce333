// Palette images, the word image, the accessory sheet, windows, the title
// screen and the symbol glyphs.
#include "tools/samplegen/lib/colours.h"
#include "tools/samplegen/lib/pixelfont.h"
#include "tools/samplegen/lib/sheetrects.h"
#include "tools/samplegen/lib/sheets.h"

namespace {

// A caption in the largest scale that fits the box, centred in it.
void Caption(cCanvas& c, int x, int y, int w, int h, const std::string& text, uint8_t col, uint8_t shadow) {
  // Tries 4 first. The extra scale in both tests leaves room for the shadow: 7 * 4 + 4 = 32 just
  // fits a box 32 high. Scale 1 is taken even when the text is too large for the box.
  int scale = 4;
  while (scale > 1 && (TextWidth(text, scale) + scale > w || GLYPH_H * scale + scale > h)) --scale;
  int tx = x + (w - TextWidth(text, scale)) / 2, ty = y + (h - GLYPH_H * scale) / 2;
  DrawText(c, tx, ty, text, scale, col, shadow);
}

// Entry 35 goes to (3, 10). Rows 0 to 7 keep the fill of the new canvas, 0, which is what makes
// the top-left pixel the transparent colour.
void DrawPaletteImage(cCanvas& c) {
  // Top-left pixel: the transparent colour; rows 8 to 23 every entry in order.
  for (int k = 0; k < 256; ++k) c.Set(k % 16, 8 + k / 16, static_cast<uint8_t>(k));
}

// Points right: every column is 2 dots shorter than the one before, so size 24 gives 12 columns,
// from 24 dots high down to 2.
void Arrow(cCanvas& c, int x, int y, int size, uint8_t col) {
  for (int i = 0; i < size / 2; ++i) c.Fill(x + i, y + i, 1, size - 2 * i, col);
}

void Figure(cCanvas& c, int x, int y, int facing, int step) {
  // The map marker: a small hero seen from above; facing 0 down, 1 up, 2 left, 3 right.
  c.Disc(x + 16, y + 12, 7, Shade(R_SAND, 10));
  c.Fill(x + 9, y + 5, 15, 5, Shade(R_BROWN, 5));
  if (facing == 0) {
    c.Fill(x + 12, y + 12, 2, 2, kInk);
    c.Fill(x + 18, y + 12, 2, 2, kInk);
  } else if (facing == 2) {
    c.Fill(x + 11, y + 12, 2, 2, kInk);
  } else if (facing == 3) {
    c.Fill(x + 19, y + 12, 2, 2, kInk);
  }
  c.Fill(x + 10, y + 19, 12, 7, Shade(R_BLUE, 8));
  // One foot is always 2 rows higher than the other, and step swaps them: rows 26 and 24, then 24
  // and 26.
  int l = step ? 2 : 0;
  c.Fill(x + 10, y + 26 - l, 4, 4, Shade(R_BROWN, 4));
  c.Fill(x + 18, y + 26 - (2 - l), 4, 4, Shade(R_BROWN, 4));
  c.Outline(x, y, 32, 32, kInk);
}

// The positions are plain numbers that SheetRects repeats for the same sheet, so change both
// together.
void DrawAccessory(cCanvas& c) {
  Arrow(c, 8, 4, 24, Shade(R_YELLOW, 12));
  c.Outline(0, 0, 32, 32, kInk);
  Arrow(c, 68, 2, 12, Shade(R_YELLOW, 12));
  c.Outline(64, 0, 16, 16, kInk);
  Arrow(c, 84, 2, 12, Shade(R_GREY, 10));
  c.Outline(80, 0, 16, 16, kInk);
  // Cleared mark: a star.
  for (int j = 0; j < 12; ++j) c.Fill(112 - j / 2, 4 + j, j + 1, 1, Shade(R_YELLOW, 11));
  c.Fill(100, 14, 25, 5, Shade(R_YELLOW, 11));
  for (int j = 0; j < 9; ++j) {
    c.Fill(104 + j / 3, 19 + j, 6 - j / 2, 1, Shade(R_YELLOW, 11));
    c.Fill(114 + j / 2, 19 + j, 6 - j / 2, 1, Shade(R_YELLOW, 11));
  }
  c.Outline(96, 0, 32, 32, kInk);
  // Status icons: total score, stage score, HP, SP, lives.
  c.Disc(8, 40, 5, Shade(R_YELLOW, 9));
  c.Disc(24, 40, 5, Shade(R_ORANGE, 10));
  c.Disc(37, 39, 3, Shade(R_PINK, 8));
  c.Disc(43, 39, 3, Shade(R_PINK, 8));
  for (int j = 0; j < 6; ++j) c.Fill(35 + j, 41 + j, 11 - 2 * j, 1, Shade(R_PINK, 8));
  c.Disc(56, 42, 4, Shade(R_SKY, 10));
  for (int j = 0; j < 5; ++j) c.Fill(56 - j / 2, 34 + j, 1 + j, 1, Shade(R_SKY, 10));
  c.Disc(72, 40, 5, Shade(R_SAND, 10));
  c.Fill(67, 35, 11, 3, Shade(R_BROWN, 5));
  // Lives icon and ranking marker.
  c.Disc(8, 56, 5, Shade(R_SAND, 10));
  c.Fill(3, 51, 11, 3, Shade(R_BROWN, 5));
  Arrow(c, 20, 50, 12, Shade(R_PINK, 11));
  // One call covers both icon rows, y = 32 to 63, so it comes after the last of their icons.
  c.Outline(0, 32, 128, 32, kInk);
  // Map markers, two steps each.
  const int pos[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
  // f is both the row of pos and the facing passed to Figure, so left, 2, lands at (64, 96) and
  // right, 3, at (0, 96).
  for (int f = 0; f < 4; ++f)
    for (int s = 0; s < 2; ++s) Figure(c, pos[f][0] + 32 * s, pos[f][1], f, s);
  // Gauges: frames, fills, short fills, and the 2-dot rows of the characters' gauges.
  for (int g = 0; g < 2; ++g) {
    int x = 64 * g;
    eRamp fill = g ? R_BLUE : R_GREEN;
    c.Fill(x, 128, 50, 16, Shade(R_GREY, 3));
    c.Frame(x, 128, 50, 16, Shade(R_GREY, 13));
    c.Fill(x, 144, 50, 16, Shade(fill, 9));
    c.Fill(x, 144, 50, 4, Shade(fill, 12));
    c.Fill(x, 160, 50, 16, Shade(R_RED, 9));
    c.Fill(x, 160, 50, 4, Shade(R_RED, 12));
    // Five rows of 2 dots, from 208 to 217, in the order of k in SheetRects, with no gap between
    // them.
    c.Fill(x, 208, 50, 2, Shade(R_GREY, 3));
    c.Fill(x, 210, 50, 2, Shade(fill, 10));
    c.Fill(x, 212, 50, 2, Shade(R_RED, 9));
    c.Fill(x, 214, 50, 2, Shade(R_GREY, 14));
    c.Fill(x, 216, 50, 2, Shade(R_YELLOW, 11));
  }
}

void DrawWindowSkin(cCanvas& c) {
  // Bands of 8 rows alternate between two shades; the dots below stand 16 apart, and every second
  // line of them is shifted by 8.
  for (int y = 0; y < c.Height(); ++y) c.Fill(0, y, c.Width(), 1, Shade(R_BLUE, 3 + (y / 8) % 2));
  for (int y = 0; y < c.Height(); y += 16)
    for (int x = (y / 16) % 2 * 8; x < c.Width(); x += 16) c.Set(x, y, Shade(R_BLUE, 6));
}

void DrawTitle(cCanvas& c) {
  // Whole-number division splits the sky into ten bands of 48 rows, from shade 4 at the top to 13
  // at the bottom.
  for (int y = 0; y < 480; ++y) c.Fill(0, y, 640, 1, Shade(R_SKY, 4 + y * 10 / 480));
  // The multipliers scatter the dots without a random generator, so each run gives the same
  // picture; k = 7 lands at (39, 151).
  for (int k = 0; k < 40; ++k) c.Set((k * 97) % 640, (k * 53) % 220, Cycle(k % 2 ? 0 : 7, k));
  // Both hills reach past the edges of the canvas, so Oval has to cope with a box that lies partly
  // outside.
  c.Oval(-60, 360, 420, 200, Shade(R_GREEN, 6));
  c.Oval(260, 380, 460, 180, Shade(R_GREEN, 8));
  c.Fill(0, 440, 640, 40, Shade(R_GREEN, 5));
  // A large star in the upper right corner.
  const int sx = 560, sy = 24;
  for (int j = 0; j < 48; ++j) c.Fill(sx - j / 2, sy + j, j + 1, 1, Shade(R_YELLOW, 11));
  c.Fill(sx - 48, sy + 40, 97, 18, Shade(R_YELLOW, 11));
  for (int j = 0; j < 36; ++j) {
    c.Fill(sx - 32 + j / 3, sy + 58 + j, 22 - j / 2, 1, Shade(R_YELLOW, 11));
    c.Fill(sx + 10 + j / 2, sy + 58 + j, 22 - j / 2, 1, Shade(R_YELLOW, 11));
  }
  c.Outline(sx - 80, sy - 10, 160, 120, Shade(R_ORANGE, 5));
  DrawTextCentred(c, 320, 96, "HOSHI NO", 6, COL_WHITE, Shade(R_BLUE, 2));
  DrawTextCentred(c, 320, 160, "KAKERA", 8, Shade(R_YELLOW, 13), Shade(R_BLUE, 2));
  DrawTextCentred(c, 320, 24, "A KORVANE SAMPLE GAME", 2, COL_WHITE, Shade(R_GREEN, 2));
}

}  // namespace

void DrawScreenSheets(cSheetSet& set) {
  DrawPaletteImage(NewSheet(set, SHEET_PALETTE));
  DrawPaletteImage(NewSheet(set, SHEET_PALETTE2));

  cCanvas& debug = NewSheet(set, "bmp\\Debug.bmp");
  DrawText(debug, 2, 2, "0123456789", 2, COL_WHITE, kInk);
  DrawText(debug, 2, 18, "DEBUG", 2, Shade(R_RED, 11), kInk);

  cCanvas& word = NewSheet(set, "bmp\\Word.bmp");
  const uint8_t cap = Shade(R_YELLOW, 12), sh = Shade(R_RED, 4);
  Caption(word, 0, 0, 128, 32, "STAGE", cap, sh);
  Caption(word, 0, 32, 128, 32, "REPLAY", cap, sh);
  Caption(word, 0, 64, 128, 32, "CLEAR!", cap, sh);
  Caption(word, 160, 0, 80, 32, "READY", cap, sh);
  Caption(word, 0, 96, 144, 32, "GAME OVER", Shade(R_RED, 10), Shade(R_GREY, 2));
  // Every digit is centred in a 32-dot cell of its own, so digit d can be taken at x = 32 * d.
  for (int d = 0; d < 10; ++d) {
    Caption(word, 32 * d, 128, 32, 32, std::string(1, char('0' + d)), cap, sh);
    Caption(word, 32 * d, 160, 32, 32, std::string(1, char('0' + d)), COL_WHITE, Shade(R_BLUE, 3));
  }

  DrawAccessory(NewSheet(set, "bmp\\Accessory.bmp"));
  DrawWindowSkin(NewSheet(set, "bmp\\Window.bmp"));
  cCanvas& status = NewSheet(set, "bmp\\StatusWindow.bmp");
  status.Fill(0, 0, 640, 20, Shade(R_BLUE, 2));
  status.Fill(0, 19, 640, 1, Shade(R_SKY, 9));
  DrawTitle(NewSheet(set, "bmp\\Title.bmp"));

  cCanvas& modes = NewSheet(set, "bmp\\GameMode.bmp");
  const char* const names[7] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTIONS", "QUIT"};
  // The order of names gives the choice number in SheetRects. Lettering 21 dots high, starting 6
  // down, fits the 32-dot row.
  for (int i = 0; i < 7; ++i) DrawText(modes, 4, 32 * i + 6, names[i], 3, COL_WHITE, Shade(R_BLUE, 2));

  cCanvas& symbols = NewSheet(set, "bmp\\Symbol.bmp");
  // The font has capitals only, so cell i, listed under a small letter in SheetRects, shows the
  // capital. Starting at +6, +5, the 5 x 7 glyph is centred on the disc at +8, +8.
  for (int i = 0; i < 26; ++i) {
    symbols.Disc(16 * i + 8, 8, 7, Shade(R_BLUE, 7));
    DrawText(symbols, 16 * i + 6, 5, std::string(1, char('A' + i)), 1, COL_WHITE);
  }
}
