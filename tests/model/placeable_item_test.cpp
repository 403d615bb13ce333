/*
 * Checks the item record: its default bytes, reading back what was written, the repairs made on
 * reading, comparison, and the lookup of palette entries. Some tests compare whole byte strings;
 * one joins a base part written at an older version with a tail built by hand. Reading clamps
 * references against the PaletteFixture, so the sizes set there decide which values survive.
 */
#include <gtest/gtest.h>

#include "tests/model/placeable_test_util.h"

using namespace placeable_test;

namespace {

std::string ItemTail(const std::string& flags) {
  // The bytes after the base part of an item that is otherwise at its defaults: with 13 flags they
  // are 2 + 2 + 4 + 13 + 4 + 4 = 29.
  return I16(0) + I16(0) + I32(static_cast<int32_t>(flags.size())) + flags + I32(0) + I32(0);
}

}  // namespace

TEST(ItemRecord, DefaultsAndTheirBytes) {
  cEdItem it;
  EXPECT_EQ(it.m_cGraphicSrc, 2);
  EXPECT_EQ(it.m_sGraphic, 0);
  EXPECT_EQ(it.m_cShowAbove, 1);
  EXPECT_EQ(it.m_cGiant, 1);
  EXPECT_EQ(it.m_cZ, 6);
  EXPECT_EQ(it.m_bbInherit, cCheckedVector<char>(13, 0));
  // Show above is stored before the pick-up kind.
  std::string fields = I8(0) + I16(0) + I8(0) + I8(0) + I16(0) + I16(0) + I16(0) + I8(2) + I16(0) + I8(6) + I8(0) +
                       I8(0) + I16(0) + I8(1) + I8(0) + I8(1) + I16(0);
  ASSERT_EQ(fields.size(), 24u);
  // The leading 17 equals the number of values in fields, which take 24 bytes: ten of one byte and
  // seven of two.
  EXPECT_EQ(WriteToBytes(it), I32(17) + fields + I32(1) + I32(1) + ItemTail(Zeros(13)));
}

TEST(ItemRecord, FullRecordRoundTrip) {
  PaletteFixture pal;
  Fill(pal.vCommonItems[3], 2);
  cEdItem it;
  Fill(it, 3);
  it.m_cInheritSrc = LINK_COMMON;
  for (int g : {IG_OFFSET_Y, IG_MARK, IG_SOUND}) it.m_bbInherit[g] = 1;
  it.ApplyInherit();
  std::string bytes = WriteToBytes(it);

  cEdItem back;
  // Other values are put in first, so anything the read leaves untouched shows in the comparison.
  Fill(back, 1);
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, bytes), 1);
  EXPECT_TRUE(SameWithPosition(back, it));
  EXPECT_EQ(back.m_sSound, 22);
  ASSERT_EQ(back.m_vCommands.Size(), 6);
  EXPECT_EQ(back.m_vCommands[0].m_vFlows.Size(), 1);
  EXPECT_EQ(back.m_vCommands[1].m_pMove->m_sTargetY, 12);
  EXPECT_EQ(WriteToBytes(back), bytes);
}

TEST(ItemRecord, ShotPicturesRenumberedBefore219) {
  // The one case that changes is source 3 with number 7 at version 218, which becomes 8; 119
  // stays, and so does 7 at version 219.
  struct Case {
    int version, source, number, want;
  } cases[] = {{218, 3, 119, 119}, {218, 3, 7, 8}, {218, 2, 7, 7}, {219, 3, 7, 7}};
  for (const Case& k : cases) {
    cEdItem src;
    src.m_cGraphicSrc = static_cast<int8_t>(k.source);
    src.m_sGraphic = static_cast<int16_t>(k.number);
    cEdItem it;
    ASSERT_EQ(ReadFromBytes(it, k.version, BasePart(src, k.version) + ItemTail(Zeros(13))), 1);
    EXPECT_EQ(it.m_sGraphic, k.want) << k.version << " source " << k.source;
  }
}

TEST(ItemRecord, AdjustClampsSoundGiantAndLink) {
  PaletteFixture pal(4);
  // With 12 sounds, 11 is the last valid one, and 12, 40 and -1 become 0. With 4 entries, index 4
  // drops both parts of the link, whereas an unlinked record keeps its index 7.
  pal.db.nSize[DB_SOUND] = 12;
  struct Case {
    int sound, giant, source, index;
    int wantSound, wantGiant, wantSource, wantIndex;
  } cases[] = {
      {40, 0, 1, 3, 0, 1, 1, 3}, {11, -2, 2, 4, 11, 1, 0, 0}, {12, 5, 1, -1, 0, 5, 0, 0}, {-1, 1, 0, 7, 0, 1, 0, 7},
  };
  for (const Case& k : cases) {
    cEdItem it;
    it.m_sSound = static_cast<int16_t>(k.sound);
    it.m_cGiant = static_cast<int8_t>(k.giant);
    it.m_cInheritSrc = static_cast<int8_t>(k.source);
    it.m_sInheritIdx = static_cast<int16_t>(k.index);
    cEdItem back;
    ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, WriteToBytes(it)), 1);
    EXPECT_EQ(back.m_sSound, k.wantSound) << k.sound;
    EXPECT_EQ(back.m_cGiant, k.wantGiant) << k.giant;
    EXPECT_EQ(back.m_cInheritSrc, k.wantSource) << k.source << "/" << k.index;
    EXPECT_EQ(back.m_sInheritIdx, k.wantIndex) << k.source << "/" << k.index;
  }
}

TEST(ItemRecord, AdjustPaletteRefReachesTheCommands) {
  PaletteFixture pal(3);
  cEdItem it;
  it.m_vCommands.resize(1);
  cEdCommand& get = it.m_vCommands[0];
  get.m_cNumbering = CMD_NUMBERING_ITEM;
  get.m_cKind = static_cast<int8_t>(CMD_GET_ITEM - ITEM_CMD_OFFSET);
  get.Adjust();
  get.m_vParams[0] = 1;  // the stage palette, 3 items
  // The last of 3 entries has index 2, so 3 is out of range and is expected to become 1.
  get.m_vParams[1] = 3;
  it.AdjustPaletteRef();
  EXPECT_EQ(it.m_vCommands[0].m_vParams[1], 1);
}

TEST(ItemRecord, Equality) {
  PaletteFixture pal;
  cEdItem a, b;
  Fill(b, 2);
  b.m_sGraphic = 0;
  EXPECT_TRUE(a == b) << "two empty cells, whatever their commands";

  cEdItem c;
  Fill(c, 2);
  cEdItem d = c;
  d.m_sX = 0;
  d.m_sY = 0;
  EXPECT_TRUE(c == d) << "position takes no part";
  // The copy has a move object of its own, so equality has to compare what m_pMove points to, not
  // the pointer.
  d.m_vCommands[3].m_pMove->m_sTargetY += 1;
  EXPECT_TRUE(c != d) << "a move object inside a command";
  d = c;
  EXPECT_EQ(d.m_vCommands[3].m_pMove.get() == c.m_vCommands[3].m_pMove.get(), false) << "copies own their objects";
  d.m_vCommands.resize(3);
  EXPECT_TRUE(c != d) << "command count";
  d = c;
  d.m_cShowAbove = 1;
  EXPECT_TRUE(c != d) << "a field";
}

TEST(ItemRecord, GetPaletteItem) {
  PaletteFixture pal(2);
  EXPECT_EQ(GetPaletteItem(1, -1), nullptr);
  EXPECT_EQ(GetPaletteItem(3, 1), nullptr);
  EXPECT_EQ(GetPaletteItem(0, 1), nullptr);
  EXPECT_EQ(GetPaletteItem(2, 1), &pal.vStageItems[1]);
  // The lookup does return entry 0; it is ApplyInherit that treats index 0 as no link.
  EXPECT_EQ(GetPaletteItem(2, 0), &pal.vStageItems[0]);
  EXPECT_EQ(GetPaletteItem(1, 1), &pal.vCommonItems[1]);
  EXPECT_EQ(GetPaletteItem(1, 2), nullptr);
  // A palette that no document registered is empty.
  PALETTEVECTORS none;
  PALETTEVECTORS old = SetStagePalette(none);
  EXPECT_EQ(GetPaletteItem(2, 0), nullptr);
  SetStagePalette(old);
}
