/*
 * Checks the common palette, the stage palette and the links by which entries and cells take over
 * chosen groups of fields. The common palette file is tidied on its way through save and load:
 * entry 0 is emptied, links are cleared and short vectors grow to two entries. A stage palette
 * file keeps entry 0 and its lengths as stored, and growth waits for Adjust. Links are followed
 * through the palettes that the scope objects put in place, so those must exist before a refresh.
 * Tests that install new-palette data put the previous data back, since theirs points to local
 * variables.
 */
#include "model/palette_common.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/palette_defaults.h"
#include "model/stage_document.h"
#include "tests/support/bytes.h"
#include "tests/support/test_support.h"

using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::I32;

namespace {


cEdChara Named(int graphic, const char* name) {
  cEdChara c;
  c.m_sGraphic = static_cast<int16_t>(graphic);
  c.m_strName.Set(name);
  return c;
}

void Link(cPlaceable& r, int src, int idx, int group) {
  r.m_cInheritSrc = static_cast<int8_t>(src);
  r.m_sInheritIdx = static_cast<int16_t>(idx);
  // Clearing the flags first leaves exactly one group linked, so a test can tell an inherited
  // field from one of the record's own.
  r.m_bbInherit.SetAll(0);
  r.m_bbInherit[group] = 1;
}

TEST(CommonPalette, FileLayoutAndShortVectors) {
  TempDir dir;
  ReportCapture rc;
  cEdBlock tmpl;
  tmpl.m_sGraphic = 17;
  tmpl.m_strName.Set("テンプレート");
  NEWPALETTEDATA data;
  data.lpDefBlock = &tmpl;
  // The call returns the data it replaces, which is kept for putting back at the end of the test.
  NEWPALETTEDATA old = SetNewPaletteData(data);

  cEdCommonPalette pal;
  pal.m_vBlocks.Reset(1);  // Write grows it to two
  ASSERT_TRUE(pal.Save(dir.File("CommonPalette.cplt4").c_str()));
  std::string bytes = ReadFile(dir.File("CommonPalette.cplt4"));
  // Version, no registered fields, no strings, then the block count, which is 2 although the
  // vector was reset to 1.
  EXPECT_EQ(bytes.substr(0, 16), I32(543) + I32(0) + I32(0) + I32(2));

  // A file whose block vector holds one entry reads as two.
  cEdCommonPalette one;
  one.m_vBlocks.Reset(1);
  {
    FILE* fp = OpenSaveFile(dir.File("one.cplt4").c_str());
    // Writing the parts one by one goes round the palette's own Write, which would have grown the
    // block vector to two.
    ASSERT_TRUE(one.cFieldRecord::Write(fp) && WriteRecordVector(fp, one.m_vBlocks) &&
                WriteRecordVector(fp, one.m_vCharas) && WriteRecordVector(fp, one.m_vItems));
    CloseDataFile(fp);
  }
  cEdCommonPalette r;
  ASSERT_TRUE(r.Load(dir.File("one.cplt4").c_str()));
  ASSERT_EQ(r.m_vBlocks.Size(), 2);
  // Entry 0 stays empty, and the added entry 1 is made from the template, with graphic 17 and no
  // link.
  EXPECT_EQ(r.m_vBlocks[0].m_sGraphic, 0);
  EXPECT_EQ(r.m_vBlocks[1].m_sGraphic, 17);
  EXPECT_STREQ(r.m_vBlocks[1].m_strName.GetStr(), "テンプレート");
  EXPECT_EQ(r.m_vBlocks[1].m_cInheritSrc, 0);
  EXPECT_EQ(r.m_vCharas.Size(), 2);
  SetNewPaletteData(old);
}

TEST(CommonPalette, EntriesNeverInheritAndEntryZeroIsEmpty) {
  TempDir dir;
  ReportCapture rc;
  cEdCommonPalette pal;
  pal.m_vCharas.resize(3);
  pal.m_vCharas[0] = Named(5, "stored in slot 0");
  pal.m_vCharas[2] = Named(6, "two");
  // Sets every flag in an entry of the common palette, which has nothing to inherit from; all must
  // be clear after the load, while the name stays.
  pal.m_vCharas[2].m_bbInherit.SetAll(1);
  ASSERT_TRUE(pal.Save(dir.File("p.cplt4").c_str()));
  cEdCommonPalette r;
  ASSERT_TRUE(r.Load(dir.File("p.cplt4").c_str()));
  ASSERT_EQ(r.m_vCharas.Size(), 3);
  EXPECT_EQ(r.m_vCharas[0].m_sGraphic, 0);
  EXPECT_STREQ(r.m_vCharas[0].m_strName.GetStr(), "");
  EXPECT_STREQ(r.m_vCharas[2].m_strName.GetStr(), "two");
  for (char f : r.m_vCharas[2].m_bbInherit) EXPECT_EQ(f, 0);
}

TEST(CommonPalette, DamagedCountIsRefused) {
  TempDir dir;
  ReportCapture rc;
  // A registered field count where the palette registers none.
  WriteFile(dir.File("bad.cplt4"), I32(543) + I32(3) + I32(0));
  cEdCommonPalette r;
  EXPECT_FALSE(r.Load(dir.File("bad.cplt4").c_str()));
  // The header is valid this time, but 50000 blocks are announced and none follow.
  WriteFile(dir.File("bad.cplt4"), I32(543) + I32(0) + I32(0) + I32(50000));
  EXPECT_FALSE(r.Load(dir.File("bad.cplt4").c_str()));
}

// Common entry 3 changes: the stage entry linked to it, a cell linked to it and
// a cell linked to that stage entry all follow.
TEST(PaletteRelink, CommonEditReachesStageEntriesAndCells) {
  ReportCapture rc;
  cEdCommonPalette common;
  cCommonPaletteScope cs(common);
  common.m_vCharas.resize(5);
  common.m_vCharas[3] = Named(9, "old");
  cEdStage st;
  cStagePaletteScope ss(st);
  st.m_vPalCharas.resize(3);
  st.m_vPalCharas[2] = Named(4, "stage");
  Link(st.m_vPalCharas[2], LINK_COMMON, 3, CG_NAME);
  cEdChara& direct = st.m_vCharas[st.CellIndex(1, 1)];
  // The assignment replaces the whole cell, link included, so Link has to come after it. The
  // reference stays valid because the cell vector isn't resized afterwards.
  direct = Named(2, "cell");
  Link(direct, LINK_COMMON, 3, CG_NAME);
  cEdChara& viaStage = st.m_vCharas[st.CellIndex(2, 2)];
  viaStage = Named(2, "cell");
  Link(viaStage, LINK_STAGE, 2, CG_NAME);
  cEdChara& unlinked = st.m_vCharas[st.CellIndex(3, 3)];
  unlinked = Named(2, "mine");

  common.m_vCharas[3].m_strName.Set("new");
  // Stage entries must be refreshed before the cells linked to them: viaStage can get "new" only
  // through stage entry 2, which first takes it from common entry 3.
  st.RefreshCommonCharaLinks();
  EXPECT_STREQ(st.m_vPalCharas[2].m_strName.GetStr(), "new");
  EXPECT_STREQ(direct.m_strName.GetStr(), "new");
  EXPECT_STREQ(viaStage.m_strName.GetStr(), "new");
  EXPECT_STREQ(unlinked.m_strName.GetStr(), "mine");

  // A stage entry edit reaches only the cells linked to the stage palette.
  st.m_vPalCharas[2].m_strName.Set("stage edit");
  // Stage entry 2 is still linked to the common name, yet keeps "stage edit": this refresh passes
  // values on from the stage palette and doesn't fetch the common ones again.
  st.RefreshStageCharaLinks();
  EXPECT_STREQ(viaStage.m_strName.GetStr(), "stage edit");
  EXPECT_STREQ(direct.m_strName.GetStr(), "new");
}

TEST(StagePaletteFile, ReplacesThePaletteAndKeepsEntryZero) {
  TempDir dir;
  ReportCapture rc;
  cEdStage st;
  st.m_vPalBlocks.resize(3);
  st.m_vPalBlocks[0].m_strName.Set("zero as stored");
  st.m_vPalBlocks[2].m_sGraphic = 8;
  st.m_vPalItems.Reset(1);
  ASSERT_TRUE(st.WritePaletteFile(dir.File("p.plt4").c_str()));
  // The block count follows the version directly, without the field and string counts a common
  // palette file has there.
  EXPECT_EQ(ReadFile(dir.File("p.plt4")).substr(0, 8), I32(543) + I32(3));

  cEdStage other;
  cEdBlock placed;
  placed.m_sGraphic = 1;
  // The cell points at entry 2 before that entry has been loaded; reading the file must carry its
  // graphic 8 over the cell's own 1.
  Link(placed, LINK_STAGE, 2, BG_GRAPHIC);
  other.m_vBlocks[4] = placed;
  ASSERT_TRUE(other.ReadPaletteFile(dir.File("p.plt4").c_str()));
  ASSERT_EQ(other.m_vPalBlocks.Size(), 3);
  EXPECT_STREQ(other.m_vPalBlocks[0].m_strName.GetStr(), "zero as stored");
  EXPECT_EQ(other.m_vPalItems.Size(), 1);
  EXPECT_EQ(other.m_vBlocks[4].m_sGraphic, 8);  // relinked to the new entry 2
  other.Adjust();
  EXPECT_EQ(other.m_vPalItems.Size(), 2);

  // Missing or damaged files leave the palette as it is.
  EXPECT_FALSE(other.ReadPaletteFile(dir.File("none.plt4").c_str()));
  // Announces two blocks but ends inside the first, so the read fails partway and the three blocks
  // loaded before must survive.
  WriteFile(dir.File("bad.plt4"), I32(543) + I32(2) + I32(18));
  EXPECT_FALSE(other.ReadPaletteFile(dir.File("bad.plt4").c_str()));
  EXPECT_EQ(other.m_vPalBlocks.Size(), 3);
  EXPECT_STREQ(other.m_vPalBlocks[0].m_strName.GetStr(), "zero as stored");
}

TEST(StagePaletteDefaults, EntryOneLinksToTheCommonPalette) {
  ReportCapture rc;
  cEdCommonPalette common;
  cCommonPaletteScope cs(common);
  common.m_vItems.resize(2);
  common.m_vItems[1].m_sGraphic = 4;
  common.m_vItems[1].m_strName.Set("common one");
  cEdItem tmpl;
  tmpl.m_sGraphic = 2;
  tmpl.m_strName.Set("template");
  int src = LINK_COMMON;
  cCheckedVector<char> flags(ITEM_GROUPS, 0);
  // Only the name group is linked, so the new entry should mix two sources: the name from the
  // common palette, the graphic from the template.
  flags[0] = 1;  // the name
  NEWPALETTEDATA data;
  data.lpDefItem = &tmpl;
  data.lpSrcNewItem = &src;
  data.lpNewItemFlags = &flags;
  NEWPALETTEDATA old = SetNewPaletteData(data);
  cEdStage st;
  st.m_vPalItems.Reset(1);
  st.Adjust();
  // Put back before the first ASSERT, so that a failure can't leave pointers to this test's locals
  // installed.
  SetNewPaletteData(old);
  ASSERT_EQ(st.m_vPalItems.Size(), 2);
  const cEdItem& one = st.m_vPalItems[1];
  EXPECT_EQ(one.m_cInheritSrc, LINK_COMMON);
  EXPECT_EQ(one.m_sInheritIdx, 1);
  EXPECT_STREQ(one.m_strName.GetStr(), "common one");
  EXPECT_EQ(one.m_sGraphic, 2);  // not inherited: the template's own
}

}  // namespace
