/*
 * Checks the block record: its exact bytes, the changes made to older files, the repair of its
 * links, and what counts as equal. Input is built as a base part for a chosen version followed by
 * a hand-made tail, so each test can spoil one detail and leave the rest valid. Graphic 0 marks an
 * empty cell, which loses its collision when adjusted and equals any other empty cell. Links
 * depend on the palettes PaletteFixture provides, so it is created before the records that use
 * them.
 */
#include <gtest/gtest.h>

#include "tests/model/placeable_test_util.h"

using namespace placeable_test;
using testing_support::ReportCapture;

namespace {

// Position, flags and an empty condition list after a base part.
std::string BlockTail(int x, int y, const std::string& flags) {
  // The flag count is taken from the string passed in, so a test can store too few or too many
  // flags with a matching count.
  return I16(x) + I16(y) + I32(static_cast<int32_t>(flags.size())) + flags + I32(0);
}

}  // namespace

TEST(BlockRecord, DefaultsAndTheirBytes) {
  cEdBlock b;
  EXPECT_EQ(b.m_cBlockType, 1);
  EXPECT_EQ(b.m_cExemptSide, -1);
  EXPECT_EQ(b.m_sGraphic, 0);
  EXPECT_EQ(b.m_bbInherit, cCheckedVector<char>(11, 0));
  EXPECT_TRUE(b.m_vCond.empty());
  EXPECT_EQ(b.FieldCount(), 18);

  // An empty cell is written without collision.
  std::string fields = I8(0) + I16(0) + I8(0) + I8(0) + I16(0) + I8(0) + I16(0) + I8(0) + I8(0) + I8(0) + I16(0) +
                       I8(0) + I8(-1) + I8(0) + I32(0) + I8(0) + I16(0) + I8(0);
  ASSERT_EQ(fields.size(), 26u);
  // No field holds the default block type 1: writing an empty cell sets it to 0. The -1 is the
  // exempt side.
  EXPECT_EQ(WriteToBytes(b), I32(18) + fields + I32(1) + I32(1) + BlockTail(0, 0, Zeros(11)));
}

TEST(BlockRecord, FullRecordRoundTrip) {
  PaletteFixture pal;
  Fill(pal.vCommonBlocks[1], 3);
  cEdBlock b;
  Fill(b, 1);
  b.m_cInheritSrc = LINK_COMMON;
  for (int g : {BG_NAME, BG_ACTION, BG_NO_SUMMON}) b.m_bbInherit[g] = 1;
  // Copies the three linked groups before writing, so the bytes already hold the palette's values
  // and reading them back with the same palette changes nothing.
  b.ApplyInherit();
  std::string bytes = WriteToBytes(b);

  cEdBlock back;
  Fill(back, 2);  // a reused record: everything must be replaced
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, bytes), 1);
  EXPECT_TRUE(SameWithPosition(back, b));
  EXPECT_EQ(back.m_vCond.Size(), 1);
  // The name comes from common entry 1, filled with 3, and not from the block's own fill with 1.
  EXPECT_TRUE(back.m_strName.Equals("ブロック3"));
  EXPECT_EQ(WriteToBytes(back), bytes);
}

TEST(BlockRecord, ShotPicturesRenumberedBefore219) {
  struct Case {
    // Before version 219, numbers of source 3 below 119 move up by one, so 5 becomes 6 and 118
    // becomes 119, while 119 stays. Other sources and later versions keep their numbers.
    int version, source, number, want;
  } cases[] = {
      {218, 3, 5, 6}, {218, 3, 119, 119}, {218, 3, 118, 119}, {218, 0, 5, 5}, {219, 3, 5, 5}, {543, 3, 5, 5},
  };
  for (const Case& c : cases) {
    cEdBlock src;
    src.m_cGraphicSrc = static_cast<int8_t>(c.source);
    src.m_sGraphic = static_cast<int16_t>(c.number);
    cEdBlock b;
    ASSERT_EQ(ReadFromBytes(b, c.version, BasePart(src, c.version) + BlockTail(1, 2, Zeros(11))), 1);
    EXPECT_EQ(b.m_sGraphic, c.want) << c.version << " source " << c.source << " number " << c.number;
  }
}

TEST(BlockRecord, AdjustClearsLinksOutsideThePalettes) {
  PaletteFixture pal(5);
  struct Case {
    int source, index, wantSource, wantIndex;
  } cases[] = {
      {1, 4, 1, 4}, {1, 5, 0, 0}, {1, -1, 0, 0}, {2, 7, 0, 0}, {2, 4, 2, 4}, {0, 9, 0, 9}, {3, 9, 3, 9},
  };
  for (const Case& c : cases) {
    cEdBlock b;
    b.m_cInheritSrc = static_cast<int8_t>(c.source);
    b.m_sInheritIdx = static_cast<int16_t>(c.index);
    b.m_cItemSrc = static_cast<int8_t>(c.source);
    b.m_sItemIdx = static_cast<int16_t>(c.index);
    b.Adjust();
    EXPECT_EQ(b.m_cInheritSrc, c.wantSource) << c.source << "/" << c.index;
    EXPECT_EQ(b.m_sInheritIdx, c.wantIndex) << c.source << "/" << c.index;
    // The item link is left for the second pass.
    EXPECT_EQ(b.m_sItemIdx, c.index);
    b.AdjustPaletteRef();
    EXPECT_EQ(b.m_cItemSrc, c.wantSource) << c.source << "/" << c.index;
    EXPECT_EQ(b.m_sItemIdx, c.wantIndex) << c.source << "/" << c.index;
  }
}

TEST(BlockRecord, ReadKeepsTheIndexOfALinkThatLeftItsPalette) {
  PaletteFixture pal(5);
  ReportCapture report;
  cEdBlock src;
  src.m_cInheritSrc = 2;
  src.m_sInheritIdx = 7;
  src.m_sGraphic = 3;
  cEdBlock b;
  ASSERT_EQ(ReadFromBytes(b, DATA_VERSION, BasePart(src, DATA_VERSION) + BlockTail(0, 0, std::string(11, '\1'))), 1);
  EXPECT_EQ(b.m_cInheritSrc, 0);
  // Reading drops only the source and keeps the index, unlike Adjust, which sets both to 0. All
  // eleven flags are set in the file, so a copy from a palette would have replaced graphic 3.
  EXPECT_EQ(b.m_sInheritIdx, 7);
  EXPECT_EQ(b.m_sGraphic, 3);  // nothing copied
  EXPECT_TRUE(report.HasLineContaining("inherit link to entry 7 of the stage palette dropped"));
  EXPECT_EQ(report.CloseCalls(), 0);
}

TEST(BlockRecord, EmptyCellsLoseCollisionWhenWritten) {
  cEdBlock b;
  b.m_cBlockType = 1;
  b.m_cNoSummon = 1;
  b.m_strName.Set("x");
  cEdBlock back;
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, WriteToBytes(b)), 1);
  // The name doesn't make the cell count as placed; the graphic is still 0.
  EXPECT_EQ(back.m_cBlockType, 0);
  EXPECT_EQ(back.m_cNoSummon, 0);
  EXPECT_EQ(b.m_cBlockType, 0);  // the record written was adjusted too

  cEdBlock placed;
  placed.m_sGraphic = 1;
  placed.m_cNoSummon = 1;
  placed.Adjust();
  EXPECT_EQ(placed.m_cBlockType, 1);
  EXPECT_EQ(placed.m_cNoSummon, 1);
}

TEST(BlockRecord, Equality) {
  PaletteFixture pal;
  cEdBlock a, b;
  a.m_strName.Set("a");
  b.m_strName.Set("b");
  b.m_vCond.resize(2);
  EXPECT_TRUE(a == b) << "two empty cells";

  b.m_sGraphic = 1;
  EXPECT_TRUE(a != b) << "an empty cell and a placed block compare by fields";

  cEdBlock c, d;
  Fill(c, 2);
  // The copy takes over every field, so the two positions set next are the only differences.
  d = c;
  d.m_sX = 99;
  d.m_sY = -5;
  EXPECT_TRUE(c == d) << "position takes no part";

  struct Change {
    const char* what;
    void (*apply)(cEdBlock&);
  } changes[] = {
      {"name", [](cEdBlock& r) { r.m_strName.Set("other"); }},
      {"field", [](cEdBlock& r) { r.m_nActionValue += 1; }},
      {"flag", [](cEdBlock& r) { r.m_bbInherit[10] = 1; }},
      {"flag count", [](cEdBlock& r) { r.m_bbInherit.push_back(0); }},
      {"condition", [](cEdBlock& r) { r.m_vCond[0].m_nValue += 1; }},
      {"condition count", [](cEdBlock& r) { r.m_vCond.resize(1); }},
  };
  for (const Change& ch : changes) {
    // Each change starts from a fresh copy of c, so one difference at a time has to be noticed.
    cEdBlock e = c;
    ch.apply(e);
    EXPECT_TRUE(c != e) << ch.what;
  }
}

TEST(BlockRecord, StoredFlagCountsAreBroughtToElevenGroups) {
  PaletteFixture pal;
  cEdBlock src;
  src.m_sGraphic = 4;
  std::string base = BasePart(src, DATA_VERSION);

  cEdBlock longer;
  // Flags 0 to 9 are clear and 10 to 14 set; only flag 10 belongs to a group, so the last four are
  // cut off.
  std::string flags15 = Zeros(10) + std::string(5, '\1');  // flag 10 and four flags past the last group
  ASSERT_EQ(ReadFromBytes(longer, DATA_VERSION, base + BlockTail(0, 0, flags15)), 1);
  cCheckedVector<char> want(11, 0);
  want[10] = 1;
  EXPECT_EQ(longer.m_bbInherit, want);

  cEdBlock shorter;
  ASSERT_EQ(ReadFromBytes(shorter, DATA_VERSION, base + BlockTail(0, 0, std::string(3, '\1'))), 1);
  // Missing flags are filled with 0, so three stored ones give three set flags and eight clear
  // ones.
  want.assign(11, 0);
  want[0] = want[1] = want[2] = 1;
  EXPECT_EQ(shorter.m_bbInherit, want);

  // A count beyond the file is damage, not an allocation.
  ReportCapture report;
  cEdBlock damaged;
  // Three kinds of damage: a count far beyond the bytes present, a negative count, and a record
  // that ends after x.
  EXPECT_EQ(ReadFromBytes(damaged, DATA_VERSION, base + I16(0) + I16(0) + I32(0x7fffffff) + Zeros(4)), 0);
  EXPECT_EQ(ReadFromBytes(damaged, DATA_VERSION, base + I16(0) + I16(0) + I32(-1) + Zeros(4)), 0);
  EXPECT_EQ(ReadFromBytes(damaged, DATA_VERSION, base + I16(0)), 0);
  EXPECT_TRUE(report.HasLineContaining("inherit flag count"));
}
