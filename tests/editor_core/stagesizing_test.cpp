/*
 * Checks the arithmetic behind resizing a stage: the memory figures and undo note for a new size,
 * the cells that scroll limits hide, and whether a resize fits. Free memory is passed in as a
 * plain number, so cases can sit exactly on a limit and one byte below it. The value ~0ULL means
 * there is no memory source and has to count as unlimited.
 */
#include "editor/core/stagesizing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const unsigned long long kGiB = 1ULL << 30;

// One snapshot of a 20 x 15 stage (pitch 32) is 1091040 bytes, of 512 x 512 595853312.
TEST(StageMemoryTexts, FiguresAndUndoNote) {
  // The first figure is two snapshots of the new size, the second the free bytes plus one snapshot
  // of the current stage, in whole KB: 2 * 1091040 / 1024 = 2130. The undo steps are the snapshots
  // that second sum holds, less two: (8 GiB + 1091040) / 595853312 = 14, so 12.
  struct Case {
    const char* name;
    int w, h, stageW, stageH;
    unsigned long long free;
    int undo;
    const char* figures;
    const char* note;
  } cases[] = {
      {"two snapshots beyond the limit read 0 steps, not a wrapped count", 20, 15, 20, 15, 0, 10,
       "     2130 KB\r\n     1065 KB\r\n", "※元に戻せる回数 10 → 0"},
      {"free memory past 4 GiB counts in full", 512, 512, 20, 15, 8 * kGiB, 30,
       "  1163776 KB\r\n  8389673 KB\r\n", "※元に戻せる回数 30 → 12"},
      {"enough for the undo count: no note", 20, 15, 20, 15, 8 * kGiB, 30, "     2130 KB\r\n  8389673 KB\r\n", ""},
      {"exactly the undo count: no note", 20, 15, 20, 15, 4 * 1091040ULL, 3, "     2130 KB\r\n     5327 KB\r\n", ""},
      {"one short of it", 20, 15, 20, 15, 4 * 1091040ULL - 1, 3, "     2130 KB\r\n     5327 KB\r\n",
       "※元に戻せる回数 3 → 2"},
  };
  for (const Case& c : cases) {
    STAGEMEMORYTEXTS t;
    StageMemoryTexts(&t, c.w, c.h, c.stageW, c.stageH, c.free, c.undo);
    EXPECT_STREQ(t.strFigures.GetStr(), c.figures) << c.name;
    EXPECT_STREQ(t.strNote.GetStr(), c.note) << c.name;
  }
}

TEST(StageMemoryTexts, NoFreeMemorySourceDoesNotOverflow) {
  // Adding the current snapshot to ~0ULL would wrap to a small number; the count stops at the
  // largest int instead.
  EXPECT_EQ(StageUndoStepsThatFit(20, 15, 20, 15, ~0ULL), 0x7FFFFFFFLL);
  STAGEMEMORYTEXTS t;
  StageMemoryTexts(&t, 20, 15, 20, 15, ~0ULL, 1000);
  EXPECT_STREQ(t.strNote.GetStr(), "");
}

TEST(StageHiddenWidths, SidesOutsideTheScrollRange) {
  struct Case {
    const char* name;
    // The left limit is held to w - 20 and the top to h - 15: in 30 x 20, 25 becomes 10 and 10
    // becomes 5. A width of 5 gives 5 - 20 = -15.
    int w, h, l, r, t, b;
    int want[4];
  } cases[] = {
      {"limits at the edges hide nothing", 20, 15, 0, 19, 0, 14, {0, 0, 0, 0}},
      {"limits inside", 100, 30, 10, 79, 5, 20, {10, 20, 5, 9}},
      {"limits past the stage are held to a screen inside it", 30, 20, 25, 40, 10, 30, {10, 0, 5, 0}},
      {"a raw width below a screen is used as typed", 5, 15, 0, 19, 0, 14, {-15, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int out[4] = {7, 7, 7, 7};
    StageHiddenWidths(out, c.w, c.h, c.l, c.r, c.t, c.b);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.want[i]) << c.name << " side " << i;
  }
}

TEST(StageResize, RaisedToAScreenAndGrowthNeedsTwoSnapshots) {
  int w = 5, h = 1;
  RaiseToScreenSize(&w, &h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 15);
  w = 21, h = 16;
  RaiseToScreenSize(&w, &h);
  EXPECT_EQ(w, 21);
  EXPECT_EQ(h, 16);

  // Two snapshots of 2182080 bytes. Unlike the texts, this check does not add the current stage's
  // snapshot to the free bytes.
  const unsigned long long twoAt40x15 = 4364160;  // pitch 64
  struct Case {
    const char* name;
    int w, h, stageW, stageH;
    unsigned long long free;
    int fits;
  } cases[] = {
      {"shrinking needs no memory", 30, 15, 40, 20, 0, 1},
      {"the same size", 40, 20, 40, 20, 0, 1},
      {"growing with exactly two snapshots free", 40, 15, 20, 15, twoAt40x15, 1},
      {"one byte short", 40, 15, 20, 15, twoAt40x15 - 1, 0},
      {"wider but lower still grows", 40, 10, 20, 15, 0, 0},
      {"no memory source", 512, 512, 20, 15, ~0ULL, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(StageResizeFits(c.w, c.h, c.stageW, c.stageH, c.free), c.fits) << c.name;
}

}  // namespace
