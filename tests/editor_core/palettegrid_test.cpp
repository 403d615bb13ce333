/*
 * Checks the palette window's grid arithmetic, the turning of a picked palette entry into the pen,
 * the resizing of palettes, and the marking of group numbers in use. The grid tests are plain
 * tables of numbers. The pen and resize tests share a fixture whose common blocks have graphics
 * from 100 and stage blocks from 200, so a graphic tells which palette and entry it came from.
 * Values that a call must change, or must leave alone, are set to something recognisable
 * beforehand.
 */
#include "editor/core/palettegrid.h"

#include <gtest/gtest.h>

#include "editor/core/charagroups.h"
#include "tests/editor_core/cells.h"

namespace {

using editcells::Block;
using editcells::Chara;

// A row holds 8 cells of 32 pixels, and a started row counts whole. 9 entries need 2 rows, so 2 *
// 32 + 50 for the bars gives 114. 240 entries would need 30 * 32 + 50 = 1010, which a work height
// of 700 cuts to 700.
TEST(PaletteGrid, RowsAndTheHeightThatShowsThemAll) {
  struct {
    int nCount, nBars, nWorkHeight;
    int nRows, nMaxH;
  } const cases[] = {
      {1, 50, 1000, 1, 82},  {8, 50, 1000, 1, 82},    {9, 50, 1000, 2, 114},
      {17, 0, 1000, 3, 96},  {240, 50, 700, 30, 700}, {240, 50, 2000, 30, 1010},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaletteRows(c.nCount), c.nRows) << c.nCount;
    EXPECT_EQ(PaletteMaxClientHeight(c.nCount, c.nBars, c.nWorkHeight), c.nMaxH) << c.nCount;
  }
}

// The top row changes only if the view would reach past the full height. For top 9, 288 + 250
// passes 400, and (400 - 250) / 32 is cut down to row 4.
TEST(PaletteGrid, GrowingPastTheLastRowBringsTheTopBack) {
  struct {
    int nTop, nClientH, nMaxH, nExpected;
  } const cases[] = {
      {3, 200, 400, 3},  // 96 + 200 < 400: room below
      {7, 200, 400, 6},  // (400 - 200) / 32: the last row at the bottom
      {9, 250, 400, 4},  {2, 400, 400, 0}, {2, 500, 400, 0},  // never above row 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaletteTopAfterResize(c.nTop, c.nClientH, c.nMaxH), c.nExpected) << c.nTop << " " << c.nClientH;
}

// The index is (y / 32 + top) * 8 + x / 32: the point 33,70 with top row 2 gives (2 + 2) * 8 + 1 =
// 33. The way back yields the cell's upper left corner, here 32,64, not the point itself.
TEST(PaletteGrid, PointsAndCellsMeetWithTheTopRow) {
  struct {
    int x, y, nTop, nIndex;
  } const cases[] = {{0, 0, 0, 0}, {31, 31, 0, 0}, {32, 0, 0, 1}, {255, 0, 0, 7}, {33, 70, 0, 17}, {33, 70, 2, 33}};
  for (const auto& c : cases) {
    const int i = PaletteIndexAt(c.x, c.y, c.nTop);
    EXPECT_EQ(i, c.nIndex) << c.x << "," << c.y << " top " << c.nTop;
    // No expected corner is negative, so an output left unset fails the checks below.
    int cx = -1, cy = -1;
    PaletteCellOf(i, c.nTop, &cx, &cy);
    EXPECT_EQ(cx, c.x / 32 * 32);
    EXPECT_EQ(cy, c.y / 32 * 32);
  }
}

class PalettePick : public ::testing::Test {
 protected:
  // Clears both palettes before filling them, because one test calls this again in a loop. The
  // edit state and the template block are not reset here.
  void SetUp() override {
    common.m_vBlocks.clear();
    for (int g = 0; g < 10; ++g) common.m_vBlocks.push_back(Block(100 + g));
    stage.m_vPalBlocks.clear();
    for (int g = 0; g < 5; ++g) stage.m_vPalBlocks.push_back(Block(200 + g));
    // Each situation its own source and flags, so the one used shows.
    opt.Source(INHERIT_NEW, PLACE_BLOCK) = LINK_COMMON;
    opt.Source(INHERIT_COMMON, PLACE_BLOCK) = LINK_COMMON;
    opt.Source(INHERIT_STAGE, PLACE_BLOCK) = LINK_STAGE;
    Flags(INHERIT_NEW, 1);
    Flags(INHERIT_COMMON, 1);
    // All stage flags are cleared before the graphic flag alone is set, so these flags differ from
    // those of the other two situations.
    Flags(INHERIT_STAGE, 0);
    opt.Flags(INHERIT_STAGE, PLACE_BLOCK).At(BG_GRAPHIC) = 1;
  }
  void Flags(int nSituation, char value) { opt.Flags(nSituation, PLACE_BLOCK).SetAll(value); }
  // Looks the block up on each call, since a pick may resize the pen and leave a kept reference
  // dangling.
  const cEdBlock& Pen() { return es.vPenBlocks.At(0); }

  cEdCommonPalette common;
  cEdStage stage;
  // The scopes must stay declared after the palettes they are given: members are built in this
  // order and destroyed in reverse.
  cCommonPaletteScope commonScope{common};
  cStagePaletteScope stageScope{stage};
  cEdPrjOption opt;
  EditState es;
};

TEST_F(PalettePick, APickLinksThePenByThePlacingDefaultsOfItsPalette) {
  struct {
    int nPalette, nIndex;
    int nSource, nGraphic;
  } const cases[] = {{PALETTE_COMMON, 3, LINK_COMMON, 103}, {PALETTE_STAGE, 4, LINK_STAGE, 204}};
  for (const auto& c : cases) {
    es.Reset();
    // Starts from a 3 x 2 pen with its 6 blocks, so the shrink to a single cell shows.
    es.nPenWidth = 3;
    es.nPenHeight = 2;
    es.vPenBlocks.Reset(6);
    es.nPickedSource = c.nPalette;
    es.nPickedIndex = c.nIndex;
    cCheckedVector<cEdBlock>& entries = c.nPalette == PALETTE_COMMON ? common.m_vBlocks : stage.m_vPalBlocks;
    ApplyPalettePick(es, opt, c.nPalette, entries);
    ASSERT_EQ(es.vPenBlocks.Size(), 1) << c.nPalette;
    EXPECT_EQ(Pen().m_cInheritSrc, c.nSource) << c.nPalette;
    EXPECT_EQ(Pen().m_sInheritIdx, c.nIndex) << c.nPalette;
    EXPECT_EQ(Pen().m_sGraphic, c.nGraphic) << c.nPalette;
    const int situation = c.nPalette == PALETTE_COMMON ? INHERIT_COMMON : INHERIT_STAGE;
    EXPECT_EQ(Pen().m_bbInherit, opt.Flags(situation, PLACE_BLOCK)) << c.nPalette;
    EXPECT_EQ(es.nPenWidth, 1);
    EXPECT_EQ(es.nPenHeight, 1);
  }
}

TEST_F(PalettePick, APickPastTheEndBecomesEntryZeroAndNoPickStays) {
  // The stage defaults say LINK_STAGE, so the LINK_NONE expected below shows that falling back to
  // entry 0 makes no link to it.
  stage.m_vPalBlocks.At(0).m_cInheritSrc = LINK_NONE;
  es.nPickedSource = PALETTE_STAGE;
  es.nPickedIndex = 7;  // the palette shrank to 5 under it
  es.nPenWidth = 4;
  ApplyPalettePick(es, opt, PALETTE_STAGE, stage.m_vPalBlocks);
  EXPECT_EQ(es.nPickedIndex, 0);
  EXPECT_EQ(Pen().m_sGraphic, 200);
  EXPECT_EQ(Pen().m_cInheritSrc, LINK_NONE);
  EXPECT_EQ(es.nPenWidth, 1);

  es.vPenBlocks.At(0) = Block(55);
  // An index of -1 means no pick. Block 55 and width 4 are values that a pick would replace, so
  // they show that the pen was left alone.
  es.nPickedIndex = -1;
  es.nPenWidth = 4;
  ApplyPalettePick(es, opt, PALETTE_STAGE, stage.m_vPalBlocks);
  EXPECT_EQ(es.nPickedIndex, -1);
  EXPECT_EQ(Pen().m_sGraphic, 55);
  EXPECT_EQ(es.nPenWidth, 4);
}

TEST_F(PalettePick, AfterADataWindowThePenLinksToTheEditedEntryWhateverTheDefaultSource) {
  // The placing defaults would link nowhere: the edited entry is linked all the same.
  opt.Source(INHERIT_COMMON, PLACE_BLOCK) = LINK_NONE;
  opt.Source(INHERIT_STAGE, PLACE_BLOCK) = LINK_COMMON;
  struct {
    int nPalette, nIndex, nLayer;
    int nLinked, nSource, nGraphic;
  } const cases[] = {
      {PALETTE_COMMON, 3, LAYER_BLOCK, 1, LINK_COMMON, 103},
      {PALETTE_STAGE, 4, LAYER_BLOCK, 1, LINK_STAGE, 204},
      {PALETTE_STAGE, 3, LAYER_CHARA, 1, LINK_STAGE, 203},  // the pick waits in the block pen memory
      {PALETTE_STAGE, 5, LAYER_BLOCK, 0, LINK_NONE, 55},    // past the end: the pen stays
      {PALETTE_COMMON, -1, LAYER_BLOCK, 0, LINK_NONE, 55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nPalette << " " << c.nIndex << " layer " << c.nLayer);
    es.Reset();
    es.nLayer = c.nLayer;
    es.vPenBlocks.Reset(6);
    es.vPenBlocks.At(0) = Block(55);
    es.nPenWidth = 3;
    es.nPickedIndex = 2;
    // The remembered index 7 and width 2 differ from the live index 2 and width 3, which shows
    // which of the two sets was written.
    es.PenMemory[LAYER_BLOCK] = PENMEMORY{7, 2, 2};
    cCheckedVector<cEdBlock>& entries = c.nPalette == PALETTE_COMMON ? common.m_vBlocks : stage.m_vPalBlocks;
    // Unlike a pick, an index past the end is refused with 0 and does not fall back to entry 0.
    EXPECT_EQ(LinkPenToEntry(es, opt, c.nPalette, entries, c.nIndex), c.nLinked);
    EXPECT_EQ(Pen().m_sGraphic, c.nGraphic);
    EXPECT_EQ(Pen().m_cInheritSrc, c.nSource);
    // The pen block is replaced on either layer. The picked index and pen size go to the live
    // state only while the block layer is current, otherwise to that layer's memory.
    const bool current = c.nLinked && c.nLayer == LAYER_BLOCK;
    EXPECT_EQ(es.nPickedIndex, current ? c.nIndex : 2);
    EXPECT_EQ(es.nPenWidth, current ? 1 : 3);
    const bool remembered = c.nLinked && c.nLayer != LAYER_BLOCK;
    EXPECT_EQ(es.PenMemory[LAYER_BLOCK].nPickedIndex, remembered ? c.nIndex : 7);
    EXPECT_EQ(es.PenMemory[LAYER_BLOCK].nPenWidth, remembered ? 1 : 2);
    if (!c.nLinked) {
      EXPECT_EQ(es.vPenBlocks.Size(), 6);
      continue;
    }
    ASSERT_EQ(es.vPenBlocks.Size(), 1);
    EXPECT_EQ(Pen().m_sInheritIdx, c.nIndex);
    const int situation = c.nPalette == PALETTE_COMMON ? INHERIT_COMMON : INHERIT_STAGE;
    EXPECT_EQ(Pen().m_bbInherit, opt.Flags(situation, PLACE_BLOCK));
    if (current) {
      EXPECT_EQ(es.nPickedSource, c.nPalette);
      EXPECT_EQ(es.nPenHeight, 1);
    }
  }
}

TEST_F(PalettePick, GrowingTheStagePaletteLinksEachNewEntryToItsOwnNumber) {
  opt.m_DefBlock = Block(77);
  // A common palette of 10 has entries 5..7; one of 7 lacks entry 7.
  for (const int commonSize : {10, 7}) {
    // The pass before grew the stage palette to 8 entries; this brings it back to 5.
    SetUp();
    common.m_vBlocks.resize(static_cast<size_t>(commonSize));
    es.bStageModified = 0;
    es.bClipFull = 1;
    // The last argument is the highest entry number, not the count: 7 makes 8 entries.
    ChangePaletteCount(es, stage, common, opt, PALETTE_STAGE, stage.m_vPalBlocks, 7);
    ASSERT_EQ(stage.m_vPalBlocks.Size(), 8);
    EXPECT_EQ(stage.m_vPalBlocks.At(4).m_sGraphic, 204) << "old entries stay";
    for (int i = 5; i < 8; ++i) {
      const cEdBlock& e = stage.m_vPalBlocks.At(i);
      // With 7 common entries, 5 and 6 link and take graphics 105 and 106, while 7 has no partner
      // and keeps the template's 77.
      const bool linked = i < commonSize;
      EXPECT_EQ(e.m_cInheritSrc, linked ? LINK_COMMON : LINK_NONE) << commonSize << " entry " << i;
      EXPECT_EQ(e.m_sInheritIdx, linked ? i : 0) << commonSize << " entry " << i;
      // Linked with every flag: it took the common entry's graphic; else the template's.
      EXPECT_EQ(e.m_sGraphic, linked ? 100 + i : 77) << commonSize << " entry " << i;
    }
    EXPECT_EQ(es.bStageModified, 1);
    EXPECT_EQ(es.bCommonPaletteModified, 0);
    EXPECT_EQ(es.bClipFull, 0);
  }
}

TEST_F(PalettePick, ChangingTheCommonCountKeepsTheHeadAndMarksTheCommonPalette) {
  opt.m_DefBlock = Block(77);
  // A stage entry linked to common entry 8 keeps its values once 8 is gone.
  stage.m_vPalBlocks.At(2) = Block(208);
  // Linking with every flag set replaces graphic 208 by the common entry's 108, which the next
  // line makes sure of before entry 8 is removed.
  SetInherit(&stage.m_vPalBlocks.At(2), PALETTE_BLOCK, LINK_COMMON, 8, opt.Flags(INHERIT_NEW, PLACE_BLOCK));
  ASSERT_EQ(stage.m_vPalBlocks.At(2).m_sGraphic, 108);
  ChangePaletteCount(es, stage, common, opt, PALETTE_COMMON, common.m_vBlocks, 4);
  ASSERT_EQ(common.m_vBlocks.Size(), 5);
  EXPECT_EQ(common.m_vBlocks.At(4).m_sGraphic, 104);
  EXPECT_EQ(es.bCommonPaletteModified, 1);
  EXPECT_EQ(es.bStageModified, 0);
  EXPECT_EQ(stage.m_vPalBlocks.At(2).m_sGraphic, 108);
  EXPECT_NE(stage.m_vPalBlocks.At(2).m_cInheritSrc, LINK_COMMON);

  // Growing again does not bring the old entries back: 5 and 6 are made from the template, and
  // stay unlinked although new data defaults to LINK_COMMON.
  ChangePaletteCount(es, stage, common, opt, PALETTE_COMMON, common.m_vBlocks, 6);
  ASSERT_EQ(common.m_vBlocks.Size(), 7);
  EXPECT_EQ(common.m_vBlocks.At(5).m_sGraphic, 77);
  EXPECT_EQ(common.m_vBlocks.At(6).m_cInheritSrc, LINK_NONE);
}

TEST(CharaGroups, FlaggedCellsMarkTheirGroupsAndStrayNumbersNothing) {
  auto grouped = [](int graphic, int flag, int number) {
    cEdChara c = Chara(graphic);
    c.m_cGrouped = static_cast<int8_t>(flag);
    c.m_sGroupNo = static_cast<int16_t>(number);
    return c;
  };
  // The last chunk holds marked cells, the ones between are never built.
  cCellLayer<cEdChara> cells(3 * cCellLayer<cEdChara>::CHUNK_CELLS);
  const size_t last = 2 * cCellLayer<cEdChara>::CHUNK_CELLS;
  cells[0] = grouped(5, 1, 3);
  cells[1] = grouped(0, 1, 59);   // an emptied cell that kept its data
  cells[2] = grouped(5, 0, 7);    // not grouped
  cells[last] = grouped(5, 1, -1);   // numbers a file may hold that the window has no box for
  cells[last + 1] = grouped(5, 1, 60);
  cells[last + 2] = grouped(5, 1, 32767);
  // A valid number after the stray ones, so a scan that stopped at the first stray would miss it.
  cells[last + 3] = grouped(5, 1, 41);
  int marks[GROUP_NUMBERS];
  // Filled with 9, so the zeros must be written by the call as well as the ones.
  for (int& m : marks) m = 9;
  MarkCharaGroups(cells, marks);
  for (int g = 0; g < GROUP_NUMBERS; ++g) EXPECT_EQ(marks[g], g == 3 || g == 59 || g == 41 ? 1 : 0) << g;
  // Only the first and last chunks were written to; marking must not build the one between.
  EXPECT_EQ(cells.BuiltChunks(), 2u);
}

}  // namespace
