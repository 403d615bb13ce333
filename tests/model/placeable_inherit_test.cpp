/*
 * Checks how a placed record takes groups of fields from the palette entry it links to, how that
 * link is set or dropped, and how palette rows are moved, copied and deleted. Each record type has
 * a table with one text function per group; CheckEachGroup sets one flag at a time and compares
 * these texts with the entry's and with the record's own. ApplyInherit is given no palette and
 * finds the entry through the registered ones, so a PaletteFixture has to stand before a record is
 * applied.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/placeable_inherit.h"
#include "tests/model/placeable_test_util.h"

using namespace placeable_test;
using testing_support::ReportCapture;

namespace {

// The values of one property group, as a text to compare.
template <class... A>
std::string Sig(const A&... values) {
  // The cast makes int8_t fields print as numbers instead of characters, and the comma after each
  // value keeps neighbours apart: 1 and 12 give "1,12,", 11 and 2 give "11,2,".
  std::ostringstream os;
  ((os << static_cast<long long>(values) << ','), ...);
  return os.str();
}
std::string NameSig(const cPlaceable& r) { return r.m_strName.GetStr(); }
std::string CondSig(const cPlaceable& r) {
  // Fill's seed 1 gives "1,1,1,10," and seed 2 "2,1,2,20,21,"; the rule is 1 in both, so the
  // count, the latch and the values tell them apart.
  std::string s = Sig(r.m_vCond.Size(), r.m_cCondRule, r.m_cLatch);
  for (const auto& c : r.m_vCond) s += Sig(c.m_nValue);
  return s;
}

// Group table of each record, written from the list of fields each group takes.
template <class T>
using GroupSigs = std::vector<std::function<std::string(const T&)>>;

// The position in the table is the flag number: CheckEachGroup sets flag g and expects the text of
// line g to change. A new group needs its line at the same place, and Fill has to give its fields
// different values for seeds 1 and 2.
const GroupSigs<cEdBlock> kBlockGroups = {
    NameSig,
    CondSig,
    [](const cEdBlock& r) { return Sig(r.m_cGraphicSrc, r.m_sGraphic, r.m_sFrame); },
    [](const cEdBlock& r) { return Sig(r.m_cFront); },
    [](const cEdBlock& r) { return Sig(r.m_cTransparent); },
    [](const cEdBlock& r) { return Sig(r.m_cMark, r.m_sMarkNo); },
    [](const cEdBlock& r) { return Sig(r.m_cBlockType); },
    [](const cEdBlock& r) { return Sig(r.m_cExemptSide); },
    [](const cEdBlock& r) { return Sig(r.m_cAction, r.m_nActionValue); },
    [](const cEdBlock& r) { return Sig(r.m_cItemSrc, r.m_sItemIdx); },
    [](const cEdBlock& r) { return Sig(r.m_cNoSummon); },
};

std::string FlowSig(const cEdChara& r) {
  // Of each flow just the id and the number of commands go in: seed 1 gives "1,1,4,", seed 2
  // "2,2,4,3,3,". Differences deeper inside a flow are left to the all-flags check at the end of
  // CheckEachGroup.
  std::string s = Sig(r.m_vFlows.Size());
  for (const auto& f : r.m_vFlows) s += Sig(f.m_cId, f.m_vCommands.Size());
  return s;
}

const GroupSigs<cEdChara> kCharaGroups = {
    NameSig,
    [](const cEdChara& r) { return Sig(r.m_cControl, r.m_cPlayerNo); },
    [](const cEdChara& r) { return Sig(r.m_cSide); },
    [](const cEdChara& r) { return Sig(r.m_cCharaId); },
    CondSig,
    [](const cEdChara& r) { return Sig(r.m_cFacingRight); },
    [](const cEdChara& r) { return Sig(r.m_cCopies); },
    [](const cEdChara& r) { return Sig(r.m_sOffsetX, r.m_sCopyStepX, r.m_cMirrorX); },
    [](const cEdChara& r) { return Sig(r.m_sOffsetY, r.m_sCopyStepY, r.m_cMirrorY); },
    [](const cEdChara& r) { return Sig(r.m_cGraphicSrc, r.m_sGraphic, r.m_sGraphicOffset); },
    [](const cEdChara& r) { return Sig(r.m_sAnimeSet); },
    [](const cEdChara& r) { return Sig(r.m_cZ); },
    [](const cEdChara& r) { return Sig(r.m_cTransparent); },
    [](const cEdChara& r) { return Sig(r.m_sStartEffect, r.m_cStartEffectMode, r.m_cStartEffectLoop); },
    [](const cEdChara& r) { return Sig(r.m_sDeathEffect, r.m_cDeathEffectMode); },
    [](const cEdChara& r) { return Sig(r.m_cMark, r.m_sMarkNo); },
    [](const cEdChara& r) { return Sig(r.m_cFixedDirection); },
    [](const cEdChara& r) { return Sig(r.m_cFlight); },
    [](const cEdChara& r) { return Sig(r.m_cInvincible, r.m_cInvincibleEffect); },
    [](const cEdChara& r) { return Sig(r.m_cBlock); },
    [](const cEdChara& r) { return Sig(r.m_cGiant); },
    [](const cEdChara& r) { return Sig(r.m_cScrollSync); },
    [](const cEdChara& r) { return Sig(r.m_cView, r.m_cViewRange); },
    [](const cEdChara& r) { return Sig(r.m_nHP); },
    [](const cEdChara& r) { return Sig(r.m_nSP); },
    [](const cEdChara& r) { return Sig(r.m_cBodyHitRange); },
    [](const cEdChara& r) { return Sig(r.m_nBodyHitPower); },
    [](const cEdChara& r) { return Sig(r.m_cBodyHitImpact); },
    [](const cEdChara& r) { return Sig(r.m_sBodyHitEffect); },
    [](const cEdChara& r) { return Sig(r.m_nDefence); },
    [](const cEdChara& r) { return Sig(r.m_cImpactResistance); },
    [](const cEdChara& r) { return Sig(r.m_sStopping); },
    [](const cEdChara& r) { return Sig(r.m_cActiveRange, r.m_cActiveRule); },
    [](const cEdChara& r) { return Sig(r.m_cGrouped, r.m_sGroupNo); },
    [](const cEdChara& r) { return Sig(r.m_nScore); },
    [](const cEdChara& r) { return Sig(r.m_cHoldItem); },
    FlowSig,
};

std::string CommandSig(const cEdItem& r) {
  std::string s = Sig(r.m_vCommands.Size());
  // -1 stands for a command without parameters, so index 0 of an empty list is not read.
  for (const auto& c : r.m_vCommands) s += Sig(c.m_cKind, c.m_vParams.Size() ? c.m_vParams[0] : -1, c.m_vFlows.Size());
  return s;
}

const GroupSigs<cEdItem> kItemGroups = {
    NameSig,
    CondSig,
    [](const cEdItem& r) { return Sig(r.m_sOffsetX); },
    [](const cEdItem& r) { return Sig(r.m_sOffsetY); },
    [](const cEdItem& r) { return Sig(r.m_cGraphicSrc, r.m_sGraphic, r.m_sFrame); },
    [](const cEdItem& r) { return Sig(r.m_cZ); },
    [](const cEdItem& r) { return Sig(r.m_cTransparent); },
    [](const cEdItem& r) { return Sig(r.m_cMark, r.m_sMarkNo); },
    [](const cEdItem& r) { return Sig(r.m_cGiant); },
    [](const cEdItem& r) { return Sig(r.m_cPickUp); },
    [](const cEdItem& r) { return Sig(r.m_cShowAbove); },
    [](const cEdItem& r) { return Sig(r.m_sSound); },
    CommandSig,
};

// For each group alone: that group comes from the entry, every other stays.
// With every flag set, every registered field but the link comes from the entry.
template <class T>
void CheckEachGroup(const GroupSigs<T>& groups, cCheckedVector<T>& palette, int nSource) {
  ASSERT_EQ(static_cast<int>(groups.size()), static_cast<int>(T::GROUPS));
  Fill(palette[2], 2);
  T own;
  Fill(own, 1);
  // The link is written after Fill, which sets one of its own: seed 1 would leave source 2 and
  // index 1, not the entry filled above.
  own.m_cInheritSrc = static_cast<int8_t>(nSource);
  own.m_sInheritIdx = 2;
  const T& entry = palette[2];
  // If both records gave the same text for a group, neither a copy that was missed nor one too
  // many would show.
  for (size_t j = 0; j < groups.size(); ++j)
    ASSERT_NE(groups[j](own), groups[j](entry)) << "fixture group " << j << " must differ";

  for (size_t g = 0; g < groups.size(); ++g) {
    T r = own;
    r.m_bbInherit.assign(T::GROUPS, 0);
    r.m_bbInherit[g] = 1;
    r.ApplyInherit();
    for (size_t j = 0; j < groups.size(); ++j)
      EXPECT_EQ(groups[j](r), groups[j](j == g ? entry : own)) << "flag " << g << ", group " << j;
    // Position and link belong to no group: a block keeps m_sX 4 though the entry has 5.
    EXPECT_EQ(r.m_sX, own.m_sX);
    EXPECT_EQ(r.m_cInheritSrc, nSource);
    EXPECT_EQ(r.m_sInheritIdx, 2);
  }

  T all = own;
  all.m_bbInherit.assign(T::GROUPS, 1);
  all.ApplyInherit();
  // The expected record is the entry with the link and flags of the applied one. Its position is
  // still the entry's, so the comparison relies on operator== leaving the position out.
  T want = entry;
  want.m_cInheritSrc = all.m_cInheritSrc;
  want.m_sInheritIdx = all.m_sInheritIdx;
  want.m_bbInherit = all.m_bbInherit;
  EXPECT_TRUE(all == want);
}

}  // namespace

TEST(Inherit, EachBlockGroupTakesItsFieldsOnly) {
  PaletteFixture pal;
  CheckEachGroup(kBlockGroups, pal.vCommonBlocks, LINK_COMMON);
}

TEST(Inherit, EachCharaGroupTakesItsFieldsOnly) {
  PaletteFixture pal;
  CheckEachGroup(kCharaGroups, pal.vStageCharas, LINK_STAGE);
}

TEST(Inherit, EachItemGroupTakesItsFieldsOnly) {
  PaletteFixture pal;
  CheckEachGroup(kItemGroups, pal.vCommonItems, LINK_COMMON);
}

TEST(Inherit, LinksThatNameNoEntry) {
  PaletteFixture pal(6);
  // The entries that a wrong lookup could reach are filled: taking common entry 0, or reading
  // source 3 as the stage palette, would set the graphic to 12.
  Fill(pal.vCommonBlocks[0], 2);
  Fill(pal.vStageBlocks[5], 2);
  struct Case {
    int source, index, wantSource;
    bool reported;
  } cases[] = {
      {1, 0, 1, false},  // index 0 is no link: the source stays
      {0, 3, 0, false},
      {3, 5, 3, false},  // a source with no palette
      {2, 9, 0, true},   // outside the stage palette of 6
      {2, -2, 0, true},
      {2, 6, 0, true},
  };
  for (const Case& k : cases) {
    ReportCapture report;
    cEdBlock b;
    b.m_cInheritSrc = static_cast<int8_t>(k.source);
    b.m_sInheritIdx = static_cast<int16_t>(k.index);
    b.m_bbInherit.assign(BLOCK_GROUPS, 1);
    b.ApplyInherit();
    // A link outside the palette loses its source but not its index: 2/9 becomes 0/9.
    EXPECT_EQ(b.m_cInheritSrc, k.wantSource) << k.source << "/" << k.index;
    EXPECT_EQ(b.m_sInheritIdx, k.index) << "the index stays";
    EXPECT_EQ(b.m_sGraphic, 0) << "nothing copied";
    EXPECT_TRUE(b.m_strName.IsEmpty());
    EXPECT_EQ(report.HasLineContaining("dropped"), k.reported) << k.source << "/" << k.index;
    // A dropped link is reported but makes no close call, unlike a bad index into a flag list.
    EXPECT_EQ(report.CloseCalls(), 0);
  }
}

TEST(Inherit, FlagsPastTheLastGroupAreIgnored) {
  PaletteFixture pal;
  Fill(pal.vCommonItems[1], 2);
  cEdItem it;
  it.m_cInheritSrc = LINK_COMMON;
  it.m_sInheritIdx = 1;
  // 40 flags for 13 groups: flags 0 to 12 are obeyed, the other 27 have no group to copy.
  it.m_bbInherit.assign(40, 1);
  it.m_bbInherit[IG_NAME] = 0;
  it.ApplyInherit();
  EXPECT_EQ(it.m_sSound, pal.vCommonItems[1].m_sSound);
  EXPECT_TRUE(it.m_strName.IsEmpty());

  // A shorter list takes only the groups it has.
  cEdItem few;
  few.m_cInheritSrc = LINK_COMMON;
  few.m_sInheritIdx = 1;
  // The single flag is the name's, so the name arrives while the sound stays 0 instead of becoming
  // 22.
  few.m_bbInherit.assign(1, 1);
  few.ApplyInherit();
  EXPECT_TRUE(few.m_strName.Equals(pal.vCommonItems[1].m_strName.GetStr()));
  EXPECT_EQ(few.m_sSound, 0);
}

TEST(Inherit, CharaFlowsFromAnEntryWithoutFlows) {
  PaletteFixture pal;
  pal.vCommonCharas[1].m_sGraphic = 5;  // no flows
  cEdChara c;
  Fill(c, 2);
  c.m_cInheritSrc = LINK_COMMON;
  c.m_sInheritIdx = 1;
  c.m_bbInherit[CG_FLOWS] = 1;
  c.ApplyInherit();
  // c came with two flows from Fill; an entry without flows replaces them with one default flow,
  // not with an empty list.
  ASSERT_EQ(c.m_vFlows.Size(), 1);
  EXPECT_TRUE(c.m_vFlows[0] == cEdFlow());

  cEdChara keep;
  Fill(keep, 2);
  keep.m_cInheritSrc = LINK_COMMON;
  keep.m_sInheritIdx = 1;
  keep.m_bbInherit[CG_NAME] = 1;
  keep.ApplyInherit();
  EXPECT_EQ(keep.m_vFlows.Size(), 2);
}

TEST(Inherit, CopiesAreTheRecordsOwn) {
  PaletteFixture pal;
  Fill(pal.vCommonItems[2], 2);
  cEdItem it;
  it.m_cInheritSrc = LINK_COMMON;
  it.m_sInheritIdx = 2;
  it.m_bbInherit[IG_COMMANDS] = 1;
  it.ApplyInherit();
  ASSERT_TRUE(it.m_vCommands == pal.vCommonItems[2].m_vCommands);
  // Command 1 is the warp that Fill adds after each flow change, with target 11. A record that
  // shared the move object with the entry would show 321 at once.
  pal.vCommonItems[2].m_vCommands[1].m_pMove->m_sTargetY = 321;
  EXPECT_NE(it.m_vCommands[1].m_pMove->m_sTargetY, 321) << "editing the entry changes nothing until applied again";
  it.ApplyInherit();
  EXPECT_EQ(it.m_vCommands[1].m_pMove->m_sTargetY, 321);
}

TEST(SetInherit, LinksAndApplies) {
  PaletteFixture pal(10);
  Fill(pal.vCommonBlocks[4], 2);
  cCheckedVector<char> defaults(BLOCK_GROUPS, 0);
  // The entry also has transparent 2; with just the name and graphic flags set it must not arrive,
  // hence the 0 below.
  defaults[BG_NAME] = defaults[BG_GRAPHIC] = 1;

  cEdBlock b;
  SetInherit(&b, PALETTE_BLOCK, LINK_COMMON, 4, defaults);
  EXPECT_EQ(b.m_cInheritSrc, 1);
  EXPECT_EQ(b.m_sInheritIdx, 4);
  EXPECT_EQ(b.m_bbInherit, defaults);
  EXPECT_TRUE(b.m_strName.Equals("ブロック2"));
  EXPECT_EQ(b.m_sGraphic, 12);
  EXPECT_EQ(b.m_cTransparent, 0);

  // Outside the palette: no link, every flag cleared, nothing copied.
  cEdBlock far;
  far.m_bbInherit.assign(BLOCK_GROUPS, 1);
  SetInherit(&far, PALETTE_BLOCK, LINK_COMMON, 40, defaults);
  EXPECT_EQ(far.m_cInheritSrc, 0);
  EXPECT_EQ(far.m_sInheritIdx, 0);
  EXPECT_EQ(far.m_bbInherit, cCheckedVector<char>(BLOCK_GROUPS, 0));
  EXPECT_EQ(far.m_sGraphic, 0);
  SetInherit(&far, PALETTE_BLOCK, LINK_STAGE, -1, defaults);
  EXPECT_EQ(far.m_cInheritSrc, 0);

  // A default list of another length is taken as it is.
  cEdChara c;
  cCheckedVector<char> shortList(5, 1);
  // Entry 0 can be linked here and the source stays 2, although ApplyInherit copies nothing for
  // index 0.
  SetInherit(&c, PALETTE_CHARA, LINK_STAGE, 0, shortList);
  EXPECT_EQ(c.m_bbInherit, shortList);
  EXPECT_EQ(c.m_cInheritSrc, 2);
}

// Only placed records that link to the edited palette take their groups again: one
// linked elsewhere, one unlinked and an empty one (graphic 0) keep their values.
TEST(SetInherit, ApplyInheritLinkedToTouchesOnlyPlacedRecordsOfThatPalette) {
  PaletteFixture pal;
  cCheckedVector<cEdChara> cells(4);
  cells[0].m_cInheritSrc = LINK_COMMON;
  cells[1].m_cInheritSrc = LINK_STAGE;
  cells[3].m_cInheritSrc = LINK_COMMON;
  for (auto& c : cells) {
    c.m_sInheritIdx = 1;
    c.m_bbInherit[CG_HP] = 1;
    c.m_sGraphic = 1;
  }
  cells[3].m_sGraphic = 0;
  // The two palettes hold different HP, so 500 or 600 tells where a value came from, and 10, a
  // fresh record's HP, shows that a cell was left alone.
  pal.vCommonCharas[1].m_nHP = 500;
  pal.vStageCharas[1].m_nHP = 600;
  ApplyInheritLinkedTo(cells, LINK_COMMON);
  EXPECT_EQ(cells[0].m_nHP, 500);
  EXPECT_EQ(cells[1].m_nHP, 10);
  EXPECT_EQ(cells[2].m_nHP, 10);
  EXPECT_EQ(cells[3].m_nHP, 10);
}

TEST(PaletteRows, MoveCopyAndDelete) {
  struct Case {
    const char* what;
    // Rows s to e, both included, go in front of row d, counted before anything is moved: rows 1-2
    // to 5 puts BC before F and gives ADEBCF. A move with d from s to e + 1 names the place the
    // rows already have and changes nothing.
    int s, e, d, mode;
    const char* want;
  } cases[] = {
      {"copy rows 1-2 before 5", 1, 2, 5, ROWS_COPY_INSERT, "ABCDEBCF"},
      {"move rows 3-4 to 1", 3, 4, 1, ROWS_MOVE, "ADEBCF"},
      {"move rows 1-2 to 5", 1, 2, 5, ROWS_MOVE, "ADEBCF"},
      {"delete rows 2-3", 2, 3, 0, ROWS_DELETE, "ABEF"},
      {"copy row 1 to the end", 1, 1, 6, ROWS_COPY_INSERT, "ABCDEFB"},
      {"copy beyond the end appends", 2, 3, 40, ROWS_COPY_INSERT, "ABCDEFCD"},
      {"move row 2 to the end", 2, 2, 6, ROWS_MOVE, "ABDEFC"},
      {"move row 2 to 2", 2, 2, 2, ROWS_MOVE, "ABCDEF"},
      {"move row 2 to 3", 2, 2, 3, ROWS_MOVE, "ABCDEF"},
      {"move rows 1-3 to 3 (inside the run)", 1, 3, 3, ROWS_MOVE, "ABCDEF"},
      {"move rows 1-3 to 4 (just after the run)", 1, 3, 4, ROWS_MOVE, "ABCDEF"},
      {"move rows 1-3 to 5", 1, 3, 5, ROWS_MOVE, "AEBCDF"},
      {"last row before first", 4, 2, 1, ROWS_MOVE, "ABCDEF"},
      {"no rows to copy", 4, 2, 1, ROWS_COPY_INSERT, "ABCDEF"},
      {"no rows to delete", 4, 3, 1, ROWS_DELETE, "ABCDEF"},
      {"unknown mode", 1, 2, 4, 3, "ABCDEF"},
  };
  for (const Case& k : cases) {
    cCheckedVector<cEdBlock> v(6);
    for (int i = 0; i < 6; ++i) v[i].m_strName.Set(std::string(1, static_cast<char>('A' + i)).c_str());
    MovePaletteRows(v, k.s, k.e, k.d, k.mode);
    std::string got;
    for (const auto& b : v) got += b.m_strName.GetStr();
    EXPECT_EQ(got, k.want) << k.what;
  }
}

TEST(PaletteRows, WholeRecordsTravelAndLinksStay) {
  PaletteFixture pal;
  cCheckedVector<cEdChara> v(4);
  Fill(v[1], 1);
  Fill(v[2], 2);
  // Copies are taken first, as the move changes what v[1] and v[2] hold: going before row 3, row 1
  // ends at index 2 and row 2 slides up to 1.
  cEdChara one = v[1], two = v[2];
  MovePaletteRows(v, 1, 1, 3, ROWS_MOVE);
  EXPECT_TRUE(v[2] == one);
  EXPECT_TRUE(v[1] == two);
  EXPECT_EQ(v[2].m_sInheritIdx, one.m_sInheritIdx) << "links are not renumbered";

  cCheckedVector<cEdItem> items(3);
  Fill(items[1], 3);
  MovePaletteRows(items, 1, 1, 1, ROWS_COPY_INSERT);
  ASSERT_EQ(items.Size(), 4);
  EXPECT_TRUE(items[1] == items[2]);
  // Fill's seed 3 sets this target to 12; a shared move object would turn the other row's 12 into
  // 1 as well.
  items[1].m_vCommands[1].m_pMove->m_sTargetY = 1;
  EXPECT_NE(items[2].m_vCommands[1].m_pMove->m_sTargetY, 1) << "a copied row owns its commands";
}
