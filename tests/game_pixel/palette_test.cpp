// Colour tables: blends toward a colour and rotations of a range.
#include "game/pixel/palette.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks BlendPaletteEntries and RotatePaletteEntries on tables of 256 entries, both into a
// separate table and in place. The struct lets a table be returned and copied by value, which a
// bare array does not allow. Most tests start from a numbered table whose red byte is the entry's
// own index, so after a rotation the reds, printed as text, tell where each entry came from. Flags
// tell blended entries (1) from untouched ones (2).
struct Table {
  PALETTEENTRY e[256];
};

Table Numbered() {
  Table t;
  for (int i = 0; i < 256; ++i)
    t.e[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 2};
  return t;
}

// The red bytes of entries first..last, as text.
std::string Reds(const Table& t, int first, int last) {
  std::string s;
  for (int i = first; i <= last; ++i) s += std::to_string(t.e[i].peRed) + (i < last ? " " : "");
  return s;
}

TEST(PaletteBlend, MixesTheRangeTowardTheColour) {
  Table src;
  for (auto& e : src.e) e = PALETTEENTRY{255, 255, 255, 2};
  struct Case {
    int w;
    BYTE want;
  } cases[] = {{128, 127}, {256, 255}, {0, 0}, {64, 63}};
  // The weight counts the source in 256ths, and here the rest is black: 255 x 64 >> 8 = 63, while
  // 256 keeps 255 unchanged. Entries 10 and 20 show that both ends of the range are included.
  for (const Case& c : cases) {
    Table dest = Numbered();
    BlendPaletteEntries(dest.e, 10, 20, c.w, 0, 0, 0, src.e);
    EXPECT_EQ(c.want, dest.e[10].peRed) << c.w;
    EXPECT_EQ(c.want, dest.e[20].peBlue) << c.w;
    EXPECT_EQ(1, dest.e[15].peFlags) << c.w;
    EXPECT_EQ(9, dest.e[9].peRed) << c.w;  // outside the range: as it was
    EXPECT_EQ(2, dest.e[21].peFlags) << c.w;
  }
  Table in = Numbered();
  BlendPaletteEntries(in.e, 0, 255, 128, 200, 100, 0, in.e);  // in place
  EXPECT_EQ((0 * 128 + 200 * 128) >> 8, in.e[0].peRed);
  EXPECT_EQ((255 * 128 + 100 * 128) >> 8, in.e[0].peGreen);
  EXPECT_EQ((7 * 10 * 128) >> 8, in.e[10].peBlue);
}

TEST(PaletteRotate, TurnsTheRangeEitherWay) {
  struct Case {
    int first, last, n, dir;
    std::string want;  // red bytes of entries 206..213
  } cases[] = {
      {208, 211, 1, 1, "206 207 209 210 211 208 212 213"},
      {208, 211, 1, 0, "206 207 211 208 209 210 212 213"},
      {208, 211, 0, 0, "206 207 208 209 210 211 212 213"},
      {208, 211, 4, 1, "206 207 208 209 210 211 212 213"},
      {208, 211, 1, 2, "206 207 208 209 210 211 212 213"},   // another direction only copies
      {208, 211, 5, 1, "206 207 209 210 211 208 212 213"},   // beyond the range: modulo its length
      {207, 212, 2, 0, "206 211 212 207 208 209 210 213"},
  };
  // Direction 1 takes entry i from i + n, direction 0 from i - n, wrapping inside the range. In
  // 207..212 by 2 with direction 0, entry 207 takes 211.
  for (const Case& c : cases) {
    const Table src = Numbered();
    Table dest = {};
    RotatePaletteEntries(dest.e, c.first, c.last, c.n, c.dir, src.e);
    EXPECT_EQ(c.want, Reds(dest, 206, 213)) << c.first << ".." << c.last << " by " << c.n << " dir " << c.dir;
    EXPECT_EQ(0, dest.e[0].peRed);
    EXPECT_EQ(255, dest.e[255].peRed) << "the whole table is copied";
    EXPECT_EQ(2, dest.e[100].peFlags);
  }
}

TEST(PaletteRotate, InPlaceByWholeBlocks) {
  Table t = Numbered();
  // Entry 160 needs the old entry 16, which already holds 64 if the table is filled upward, so the
  // source values must be kept apart from the writes.
  RotatePaletteEntries(t.e, 16, 207, 48, 1, t.e);
  EXPECT_EQ("64 65 66", Reds(t, 16, 18));
  EXPECT_EQ("207 16 17", Reds(t, 159, 161));
  EXPECT_EQ("63", Reds(t, 207, 207));
  EXPECT_EQ("15 64", Reds(t, 15, 16));
  EXPECT_EQ("63 208", Reds(t, 207, 208));
}

TEST(PaletteRanges, AreKeptInsideTheTable) {
  Table t = Numbered();
  // The range is cut to 250..255 before it wraps, so entry 255 takes 250. Below, -5..2 becomes
  // 0..2 and entry 0 takes 2.
  RotatePaletteEntries(t.e, 250, 300, 1, 1, t.e);
  EXPECT_EQ("249 251 252 253 254 255 250", Reds(t, 249, 255));
  Table u = Numbered();
  RotatePaletteEntries(u.e, -5, 2, 1, 0, u.e);
  EXPECT_EQ("2 0 1 3", Reds(u, 0, 3));
  Table v = Numbered();
  BlendPaletteEntries(v.e, -10, 1, 0, 9, 9, 9, v.e);
  BlendPaletteEntries(v.e, 254, 1000, 0, 9, 9, 9, v.e);
  EXPECT_EQ("9 9 2", Reds(v, 0, 2));
  EXPECT_EQ("253 9 9", Reds(v, 253, 255));
  Table w = Numbered();
  RotatePaletteEntries(w.e, 20, 10, 1, 0, w.e);  // an empty range
  EXPECT_EQ(Reds(Numbered(), 0, 255), Reds(w, 0, 255));
}

}  // namespace
