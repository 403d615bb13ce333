/*
 * Checks the project options record: its defaults, its round trip through a file, and the loading
 * of older layouts. Old files are put together as byte strings in the order base block, templates,
 * window placements, flag lists, with the parts a version lacks left out. Flag values are picked
 * so that groups added during a load stand out from those read. Templates changes the global data
 * version while it writes and sets it back before returning, so the loads that follow run at the
 * current version.
 */
#include "model/prjoption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/system_fixture.h"
#include "tests/support/test_support.h"

using namespace fixture;
using testing_support::ReadFile;
using testing_support::ReportCapture;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A stored flag list: the count as a 32-bit number, then one byte per flag. Flags(9, 1) is the
// count 9 and nine bytes of 1.
std::string Flags(int n, uint8_t value) { return I32(n) + std::string(size_t(n), char(value)); }
// The three templates as a writer of version v stored them, graphic numbers 4, 5, 6.
std::string Templates(int v) {
  TempDir dir;
  cEdBlock b;
  b.Init();
  b.m_sGraphic = 4;
  cEdChara c;
  c.m_sGraphic = 5;
  // Flags of 1 go into the file so that the zeros expected after a load prove they were cleared.
  c.m_bbInherit.SetAll(1);
  cEdItem i;
  i.Init();
  i.m_sGraphic = 6;
  // The version is set after the records are built and just before they are written, so that Write
  // uses the layout of version v.
  SetDataVersion(v, 0);
  FILE* fp = std::fopen(dir.File("t").c_str(), "wb");
  b.Write(fp) && c.Write(fp) && i.Write(fp);
  std::fclose(fp);
  // The version is global: left at v, it would change the layout of whatever is saved next.
  SetDataVersion(DATA_VERSION, 0);
  return ReadFile(dir.File("t"));
}

// Lists the positions of the 0 flags, so that an expectation can name the exceptions in a list
// that is otherwise 1.
std::vector<int> ZeroSlots(const cFlagList& v) {
  std::vector<int> z;
  for (int i = 0; i < v.Size(); ++i)
    if (v[i] == 0) z.push_back(i);
  return z;
}

}  // namespace

TEST(PrjOption, DefaultsOfANewRecord) {
  cEdPrjOption o;
  EXPECT_EQ(o.FieldCount(), 11);
  EXPECT_EQ(o.StringCount(), 1);
  EXPECT_EQ(o.m_bAutoGamePath, 1);
  for (int k = 0; k < PLACE_KINDS; ++k) {
    EXPECT_EQ(o.Source(INHERIT_NEW, k), 0);
    EXPECT_EQ(o.Source(INHERIT_COMMON, k), 1);
    EXPECT_EQ(o.Source(INHERIT_STAGE, k), 2);
    for (int s = 0; s < INHERIT_SITUATIONS; ++s) EXPECT_EQ(o.Flags(s, k).Size(), cEdPrjOption::GroupCount(k));
    // As many zeros as groups means that no flag is 1 for new data.
    EXPECT_TRUE(ZeroSlots(o.Flags(INHERIT_NEW, k)).size() == size_t(cEdPrjOption::GroupCount(k)));
    EXPECT_EQ(o.Flags(INHERIT_STAGE, k), o.Flags(INHERIT_COMMON, k));
  }
  EXPECT_EQ(ZeroSlots(o.m_bbCommonBlock), std::vector<int>({1}));
  EXPECT_EQ(ZeroSlots(o.m_bbCommonChara), std::vector<int>({4, 5, 33, 35}));
  EXPECT_EQ(ZeroSlots(o.m_bbCommonItem), std::vector<int>({1}));
  EXPECT_EQ(o.m_DefBlock.m_sGraphic, 1);
  EXPECT_EQ(o.m_DefChara.m_sGraphic, 1);
  EXPECT_EQ(o.m_DefItem.m_sGraphic, 1);
  EXPECT_EQ(o.m_DefBlock.m_cBlockType, 1);  // the block's own defaults first
}

TEST(PrjOption, RoundTripAndTemplatesNeverInherit) {
  ReportCapture report;
  TempDir dir;
  cEdPrjOption a;
  a.m_strGamePath.Set("Game.exe");
  a.m_nOldStageFiles = 2;
  // Flag 30 is 1 by default, as the stage list starts equal to the common one, so a 0 can only
  // come back from the file.
  a.m_bbStageChara[30] = 0;
  a.m_nSrcStageItem = 0;
  a.m_DefChara.m_bbInherit.SetAll(1);
  a.m_DefItem.m_sGraphic = 9;
  ASSERT_EQ(a.Save(dir.File("PrjOption.dat").c_str()), 1);

  cEdPrjOption b;
  ASSERT_EQ(b.Load(dir.File("PrjOption.dat").c_str()), 1);
  EXPECT_STREQ(b.m_strGamePath.GetStr(), "Game.exe");
  EXPECT_EQ(b.m_nOldStageFiles, 2);
  EXPECT_EQ(b.m_bbStageChara[30], 0);
  EXPECT_EQ(b.m_nSrcStageItem, 0);
  EXPECT_EQ(b.m_DefItem.m_sGraphic, 9);
  // The list keeps its full length; the flags are set to 0, not dropped.
  EXPECT_EQ(b.m_DefChara.m_bbInherit.Size(), CHARA_GROUPS);
  for (char f : b.m_DefChara.m_bbInherit) EXPECT_EQ(f, 0);

  // A copy must own its templates: the change made to b below may not show in c.
  cEdPrjOption c(b);
  b.m_DefItem.m_sGraphic = 3;
  EXPECT_EQ(c.m_DefItem.m_sGraphic, 9);
  c = a;
  EXPECT_EQ(c.m_nOldStageFiles, 2);
  ASSERT_EQ(c.Save(dir.File("again.dat").c_str()), 1);
  // Equal files show that assignment carries over whatever a save writes, beyond the members
  // checked one by one.
  EXPECT_TRUE(ReadFile(dir.File("PrjOption.dat")) == ReadFile(dir.File("again.dat")));
}

// New-situation flags from the file are 1 and stage ones 0, so the groups
// the upgrades insert (0 for new data, 1 for placed data) show where they land.
TEST(PrjOption, OldFilesGainTheirGroups) {
  ReportCapture report;
  TempDir dir;
  const struct {
    int v;
    std::string bytes;
    std::vector<int> newChara;  // groups 0 in the new-data chara list
  } cases[] = {
      // Version 60: no common sources, no common lists, no window placements.
      {60,
       I32(60) + Block(7, I32(0) + I32(0) + I32(0) + I32(0) + I32(2) + I32(2) + I32(2), 4,
                       Str("a") + Str("b") + Str("c") + Str("path")) +
           Flags(9, 1) + Flags(30, 1) + Flags(12, 1) + Flags(9, 0) + Flags(30, 0) + Flags(12, 0),
       {3, 15, 21, 25, 29, 35, 36}},
      // Version 100: eleven window placements before the lists, no old-stage field.
      {100,
       I32(100) + Block(11, I32(0) + I32(0) + I32(0) + I32(0) + I32(1) + I32(1) + I32(1) + I32(2) + I32(2) + I32(2) + I32(0), 4,
                        Str("a") + Str("b") + Str("c") + Str("path")),
       {3, 21, 25, 29}},
      // Version 125: the templates, then the window placements.
      {125,
       I32(125) + Block(11, I32(0) + I32(0) + I32(0) + I32(0) + I32(1) + I32(1) + I32(1) + I32(2) + I32(2) + I32(2) + I32(0), 4,
                        Str("a") + Str("b") + Str("c") + Str("path")) +
           Templates(125),
       {21, 25, 29}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    std::string bytes = c.bytes;
    // The version 60 case already holds its six lists. The later ones get eleven window placements
    // here, of six fields from version 122 and five before, and then nine lists: new, common and
    // stage, each for block, chara and item.
    if (c.v >= 71) {
      for (int i = 0; i < 11; ++i)
        bytes += c.v >= 122 ? Block(6, I32(1) + I32(i) + I32(i) + I32(9) + I32(9) + I32(1), 0, "")
                            : Block(5, I32(1) + I32(i) + I32(i) + I32(9) + I32(9), 0, "");
      bytes += Flags(11, 1) + Flags(34, 1) + Flags(13, 1) + Flags(11, 1) + Flags(34, 1) + Flags(13, 1) + Flags(11, 0) +
               Flags(34, 0) + Flags(13, 0);
    }
    WriteFile(dir.File("PrjOption.dat"), bytes);
    cEdPrjOption o;
    // Set to 2 so that the 0 expected below must come from the load, not from the new record.
    o.m_nOldStageFiles = 2;
    ASSERT_EQ(o.Load(dir.File("PrjOption.dat").c_str()), 1);
    EXPECT_STREQ(o.m_strGamePath.GetStr(), "path");
    EXPECT_EQ(o.m_nOldStageFiles, 0);
    // The file holds only 1 in this list, so each 0 found is a group that the load added.
    EXPECT_EQ(ZeroSlots(o.m_bbNewChara), c.newChara);
    if (c.v == 60) {
      EXPECT_EQ(o.m_nSrcCommonBlock, 1);  // not in the file: keeps the record's value
      // Nine stored flags and the zeros at 5 and 10 make eleven groups.
      EXPECT_EQ(ZeroSlots(o.m_bbNewBlock), std::vector<int>({5, 10}));
      EXPECT_EQ(ZeroSlots(o.m_bbNewItem), std::vector<int>({7}));
      std::vector<int> stageOnes;
      for (int i = 0; i < CHARA_GROUPS; ++i)
        if (o.m_bbStageChara[i]) stageOnes.push_back(i);
      // Here the stored flags are 0 and the inserted groups 1. Thirty stored and five inserted
      // make 35, so slots 35 and 36 are filled up at the end with 0, in this list as in the
      // new-data one.
      EXPECT_EQ(stageOnes, std::vector<int>({3, 15, 21, 25, 29}));
    } else {
      EXPECT_EQ(o.m_nSrcCommonBlock, 1);
      EXPECT_EQ(o.m_bbNewBlock.Size(), BLOCK_GROUPS);
    }
    if (c.v == 125) {
      EXPECT_EQ(o.m_DefBlock.m_sGraphic, 4);
      EXPECT_EQ(o.m_DefChara.m_sGraphic, 5);
      EXPECT_EQ(o.m_DefItem.m_sGraphic, 6);
      for (char f : o.m_DefChara.m_bbInherit) EXPECT_EQ(f, 0);
    } else {
      // Without templates in the file, the default graphic number stays.
      EXPECT_EQ(o.m_DefChara.m_sGraphic, 1);
    }
  }
}

TEST(PrjOption, FlagListsOfOtherLengthsAreFitted) {
  ReportCapture report;
  TempDir dir;
  // Forty zero bytes are ten 32-bit fields, and I32(1) is the eleventh. The first list is too long
  // with 20 flags, the second too short with 5, and the fourth is empty.
  std::string bytes = I32(543) + Block(11, std::string(40, '\0') + I32(1), 1, Str("")) + Templates(543) + Flags(20, 1) + Flags(5, 1) +
                      Flags(13, 1) + Flags(0, 1) + Flags(37, 1) + Flags(13, 1) + Flags(11, 1) + Flags(37, 1) +
                      Flags(13, 1);
  WriteFile(dir.File("PrjOption.dat"), bytes);
  cEdPrjOption o;
  ASSERT_EQ(o.Load(dir.File("PrjOption.dat").c_str()), 1);
  EXPECT_EQ(o.m_bbNewBlock.Size(), BLOCK_GROUPS);
  EXPECT_EQ(o.m_bbNewChara.Size(), CHARA_GROUPS);
  // The last group lies far beyond the five stored flags, so it shows that the missing ones are
  // filled with 0.
  EXPECT_EQ(o.m_bbNewChara[36], 0);
  EXPECT_EQ(o.m_bbCommonBlock.Size(), BLOCK_GROUPS);
}
