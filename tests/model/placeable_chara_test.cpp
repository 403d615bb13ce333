/*
 * Checks the character record, above all how files of older versions are brought up to the current
 * 53 fields and 37 inherit flags. Test records are written as a base part for the version at hand
 * plus a tail with position, held item and flags, and the flag count has to suit that version.
 * Cases come in pairs around each version where the layout changed, so a step applied one version
 * early or late fails. Further tests cover references into the databases, empty flows, equality
 * and the placing of copies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/model/placeable_test_util.h"

using namespace placeable_test;

namespace {

// Position, held item, flags, no conditions and no flows after a base part.
std::string CharaTail(const std::string& flags) {
  return I16(1) + I16(2) + I32(-1) + I32(static_cast<int32_t>(flags.size())) + flags + I32(0) + I32(0);
}

std::string FlagBytes(const std::vector<int>& flags) {
  std::string s;
  // Each flag takes one byte in the file, whatever the width of the int here.
  for (int f : flags) s += static_cast<char>(f);
  return s;
}

}  // namespace

TEST(CharaRecord, DefaultsAndTheirBytes) {
  cEdChara c;
  EXPECT_EQ(c.m_nHeldItem, 0);
  EXPECT_EQ(c.m_cControl, 1);
  EXPECT_EQ(c.m_cSide, 1);
  EXPECT_EQ(c.m_cZ, 3);
  EXPECT_EQ(c.m_cStartEffectLoop, 1);
  EXPECT_EQ(c.m_nHP, 10);
  EXPECT_EQ(c.m_cGraphicSrc, 1);
  EXPECT_EQ(c.m_cGiant, 1);
  EXPECT_EQ(c.m_sStopping, 10);
  EXPECT_EQ(c.m_cFixedDirection, 1);
  EXPECT_EQ(c.m_cHoldItem, 1);
  EXPECT_EQ(c.m_cInvincibleEffect, 0);
  EXPECT_EQ(c.m_bbInherit, cCheckedVector<char>(37, 0));

  std::string bytes = WriteToBytes(c);
  // The base part ends at 94: 4 bytes of field count, 82 of fields and 8 for the string. The
  // length is checked first because substr throws when its start lies past the end.
  ASSERT_GE(bytes.size(), 4u + 82 + 8);
  EXPECT_EQ(bytes.substr(0, 4), I32(53));
  EXPECT_EQ(bytes.substr(86, 8), I32(1) + I32(1));
  EXPECT_EQ(bytes.substr(94), I16(0) + I16(0) + I32(0) + I32(37) + Zeros(37) + I32(0) + I32(0));
}

TEST(CharaRecord, FieldsRegisteredByVersion) {
  struct Case {
    int version, fields;
  } cases[] = {{0, 47},   {167, 47}, {168, 48}, {195, 48}, {196, 50}, {200, 50},
               {201, 51}, {209, 51}, {210, 52}, {284, 52}, {285, 53}, {543, 53}};
  cEdChara c;
  for (const Case& k : cases) {
    c.DefineFields(k.version);
    EXPECT_EQ(c.FieldCount(), k.fields) << k.version;
    EXPECT_EQ(c.StringCount(), 1);
  }
  // Registers the current layout again after the loop.
  c.DefineFields(DATA_VERSION);
}

TEST(CharaRecord, FullRecordRoundTrip) {
  PaletteFixture pal;
  Fill(pal.vStageCharas[2], 3);
  cEdChara c;
  Fill(c, 2);
  c.m_cInheritSrc = LINK_STAGE;
  // Fill(c, 2) has to leave the link at entry 2, the one filled with 3 above; otherwise the
  // inherited values checked below would come from elsewhere.
  ASSERT_EQ(c.m_sInheritIdx, 2);
  for (int g : {CG_SIDE, CG_HP, CG_ACTIVE}) c.m_bbInherit[g] = 1;
  c.ApplyInherit();
  std::string bytes = WriteToBytes(c);

  cEdChara back;
  Fill(back, 1);
  ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, bytes), 1);
  EXPECT_TRUE(SameWithPosition(back, c));
  EXPECT_EQ(back.m_nHeldItem, c.m_nHeldItem);
  // The HP group is linked, so this is the value of the stage entry and not of the record's own
  // fill.
  EXPECT_EQ(back.m_nHP, 123459);
  ASSERT_EQ(back.m_vFlows.Size(), 2);
  ASSERT_EQ(back.m_vFlows[0].m_vCommands.Size(), 4);
  EXPECT_EQ(back.m_vFlows[0].m_vCommands[3].m_vFlows.Size(), 1);
  EXPECT_EQ(WriteToBytes(back), bytes);
}

TEST(CharaRecord, UpgradeInsertsTheFlagsOfNewGroups) {
  // Where each stored flag ends up: old 0-20 stay, 21-23 +1, 24-26 +2, 27-33 +3.
  auto place167 = [](int i) { return i <= 20 ? i : i <= 23 ? i + 1 : i <= 26 ? i + 2 : i + 3; };
  std::vector<int> pattern(34);
  // Sets every third flag, so a flag moved by one place too few or too many is noticed, which all
  // zeros or all ones can't show.
  for (int i = 0; i < 34; ++i) pattern[i] = (i * 7) % 3 == 0;
  std::vector<int> want167(37, 0);
  for (int i = 0; i < 34; ++i) want167[place167(i)] = pattern[i];
  // The inserted flags are set, not clear.
  want167[21] = want167[25] = want167[29] = 1;

  std::vector<int> want200(37, 1);  // 35 ones: 21 and 25 inserted, all set
  std::vector<int> want209(36, 0);
  want209.resize(37, 0);
  // Version 209 lacks only the group at 21; the 36 stored zeros fill the other places.
  want209[21] = 1;

  struct Case {
    int version;
    std::vector<int> stored, want;
  } cases[] = {
      {167, std::vector<int>(34, 0), [] { std::vector<int> w(37, 0); w[21] = w[25] = w[29] = 1; return w; }()},
      {167, std::vector<int>(34, 1), std::vector<int>(37, 1)},
      {167, pattern, want167},
      {200, std::vector<int>(35, 1), want200},
      {209, std::vector<int>(36, 0), want209},
      {210, std::vector<int>(37, 0), std::vector<int>(37, 0)},
  };
  for (const Case& k : cases) {
    cEdChara src;
    src.m_sGraphic = 1;
    cEdChara c;
    ASSERT_EQ(ReadFromBytes(c, k.version, BasePart(src, k.version) + CharaTail(FlagBytes(k.stored))), 1) << k.version;
    ASSERT_EQ(c.m_bbInherit.Size(), 37) << k.version;
    for (int i = 0; i < 37; ++i) EXPECT_EQ(c.m_bbInherit[i], k.want[i]) << "version " << k.version << " flag " << i;
  }
}

TEST(CharaRecord, UpgradeStepsSetFieldsOfOlderFiles) {
  struct Case {
    int version, storedRange;
    int defence, startMode, deathMode, range, scroll, invincibleEffect;
  } cases[] = {
      // What the file holds: defence 55, modes 2 and 1, scroll sync 1, invincible effect 4.
      {167, 2, 0, 0, 0, 0, 0, 1},   {168, 2, 55, 0, 0, 0, 0, 1},  {195, 2, 55, 0, 0, 0, 0, 1},
      {196, 2, 55, 2, 1, 0, 0, 1},  {200, 2, 55, 2, 1, 0, 0, 1},  {201, 2, 55, 2, 1, 3, 0, 1},
      {205, 1, 55, 2, 1, 1, 0, 1},  {205, 3, 55, 2, 1, 4, 0, 1},  {206, 2, 55, 2, 1, 2, 0, 1},
      {209, 2, 55, 2, 1, 2, 0, 1},  {210, 2, 55, 2, 1, 2, 1, 1},  {284, 2, 55, 2, 1, 2, 1, 1},
      {285, 2, 55, 2, 1, 2, 1, 4},  {543, 2, 55, 2, 1, 2, 1, 4},
  };
  for (const Case& k : cases) {
    cEdChara src;
    src.m_sGraphic = 1;
    src.m_nDefence = 55;
    src.m_cStartEffectMode = 2;
    src.m_cDeathEffectMode = 1;
    src.m_cBodyHitRange = static_cast<int8_t>(k.storedRange);
    src.m_cScrollSync = 1;
    src.m_cInvincibleEffect = 4;
    // The number of flags a file of this version holds; a different number would put the fields
    // after them out of step with the layout being tested.
    int flags = k.version < 168 ? 34 : k.version < 201 ? 35 : k.version < 210 ? 36 : 37;
    // A record reused by a vector: fields the file lacks must not keep these.
    PaletteFixture pal;
    cEdChara c;
    Fill(c, 3);
    ASSERT_EQ(ReadFromBytes(c, k.version, BasePart(src, k.version) + CharaTail(Zeros(flags))), 1) << k.version;
    EXPECT_EQ(c.m_nDefence, k.defence) << k.version;
    EXPECT_EQ(c.m_cStartEffectMode, k.startMode) << k.version;
    EXPECT_EQ(c.m_cDeathEffectMode, k.deathMode) << k.version;
    EXPECT_EQ(c.m_cBodyHitRange, k.range) << k.version << " stored " << k.storedRange;
    EXPECT_EQ(c.m_cScrollSync, k.scroll) << k.version;
    // Files before version 285 get 1 here, although a new record starts with 0.
    EXPECT_EQ(c.m_cInvincibleEffect, k.invincibleEffect) << k.version;
  }
}

TEST(CharaRecord, ShotPicturesRenumberedBefore219) {
  struct Case {
    int version, source, number, want;
  } cases[] = {{218, 3, 5, 6}, {218, 3, 119, 119}, {218, 1, 5, 5}, {219, 3, 5, 5}};
  for (const Case& k : cases) {
    cEdChara src;
    src.m_cGraphicSrc = static_cast<int8_t>(k.source);
    src.m_sGraphic = static_cast<int16_t>(k.number);
    cEdChara c;
    ASSERT_EQ(ReadFromBytes(c, k.version, BasePart(src, k.version) + CharaTail(Zeros(37))), 1);
    EXPECT_EQ(c.m_sGraphic, k.want) << k.version << " source " << k.source;
  }
}

TEST(CharaRecord, AdjustClampsDatabaseReferences) {
  cDatabaseCounts db;
  db.nSize[DB_BMPCHARAEXC] = 5;
  db.nSize[DB_ANIMESET] = 3;
  db.nSize[DB_CHARAEFFECT] = 4;
  db.nSize[DB_EFFECT] = 6;
  // The limits point at db, which is declared first and so outlives them.
  ScopedDatabaseLimits install(&db);
  struct Case {
    int source, graphic, anime, start, death, hit, giant;
    // A reference must be below its database's size: with three anime sets 2 stays and 3 becomes
    // 0. A chara bitmap out of range becomes 1 instead of 0, and only source 4 is checked against
    // that database. Giant values below 1 become 1.
    int wantGraphic, wantAnime, wantStart, wantDeath, wantHit, wantGiant;
  } cases[] = {
      {4, 12, 2, 3, 3, 5, 2, 1, 2, 3, 3, 5, 2},     // only the chara bitmap is too large
      {1, 12, 3, 4, 4, 6, 0, 12, 0, 0, 0, 0, 1},    // the number of another source is left
      {4, 4, -1, -2, -3, -4, -3, 4, 0, 0, 0, 0, 1}, // negative references count as too large
      {4, -1, 0, 0, 0, 0, 10, 1, 0, 0, 0, 0, 10},
  };
  for (const Case& k : cases) {
    cEdChara c;
    c.m_cGraphicSrc = static_cast<int8_t>(k.source);
    c.m_sGraphic = static_cast<int16_t>(k.graphic);
    c.m_sAnimeSet = static_cast<int16_t>(k.anime);
    c.m_sStartEffect = static_cast<int16_t>(k.start);
    c.m_sDeathEffect = static_cast<int16_t>(k.death);
    c.m_sBodyHitEffect = static_cast<int16_t>(k.hit);
    c.m_cGiant = static_cast<int8_t>(k.giant);
    cEdChara back;
    ASSERT_EQ(ReadFromBytes(back, DATA_VERSION, WriteToBytes(c)), 1);
    EXPECT_EQ(back.m_sGraphic, k.wantGraphic);
    EXPECT_EQ(back.m_sAnimeSet, k.wantAnime);
    EXPECT_EQ(back.m_sStartEffect, k.wantStart);
    EXPECT_EQ(back.m_sDeathEffect, k.wantDeath);
    EXPECT_EQ(back.m_sBodyHitEffect, k.wantHit);
    EXPECT_EQ(back.m_cGiant, k.wantGiant);
  }
  // Without databases to check against, the references stay.
  ScopedDatabaseLimits none(nullptr);
  cEdChara c;
  c.m_sAnimeSet = 40;
  c.m_cGiant = -1;
  c.Adjust();
  EXPECT_EQ(c.m_sAnimeSet, 40);
  // The giant value is repaired even now, since that needs no database.
  EXPECT_EQ(c.m_cGiant, 1);
}

TEST(CharaRecord, AdjustRemovesEmptyFlows) {
  cEdChara c;
  // Flows 0, 1 and 3 stay empty and must go. The others hold one key condition, one condition or
  // one command, and any of these is enough to keep a flow; the ids show that the order is kept.
  c.m_vFlows.resize(6);
  c.m_vFlows[2].m_vKeyConds.resize(1);
  c.m_vFlows[2].m_cId = 3;
  c.m_vFlows[4].m_vConds.resize(1);
  c.m_vFlows[4].m_cId = 5;
  c.m_vFlows[5].m_vCommands.resize(1);
  c.m_vFlows[5].m_cId = 6;
  c.Adjust();
  ASSERT_EQ(c.m_vFlows.Size(), 3);
  EXPECT_EQ(c.m_vFlows[0].m_cId, 3);
  EXPECT_EQ(c.m_vFlows[1].m_cId, 5);
  EXPECT_EQ(c.m_vFlows[2].m_cId, 6);
}

TEST(CharaRecord, Equality) {
  PaletteFixture pal;
  cEdChara a, b;
  // Differing HP and flow counts don't matter while both cells are empty.
  b.m_nHP = 99;
  b.m_vFlows.resize(3);
  EXPECT_TRUE(a == b) << "two empty cells";

  cEdChara c;
  Fill(c, 2);
  cEdChara d = c;
  d.m_sX = 1;
  d.m_sY = 1;
  d.m_nHeldItem = 55;
  EXPECT_TRUE(c == d) << "position and held item take no part";

  d = c;
  // Comparison has to reach through flow and command down to a single parameter.
  d.m_vFlows[1].m_vCommands[0].m_vParams[2] += 1;
  EXPECT_TRUE(c != d) << "a parameter deep inside a flow";
  d = c;
  d.m_vFlows.resize(1);
  EXPECT_TRUE(c != d) << "flow count";
  d = c;
  d.m_nDefence += 1;
  EXPECT_TRUE(c != d) << "a field";
  d = c;
  d.m_bbInherit[36] = 1;
  EXPECT_TRUE(c != d) << "a flag";
}

TEST(CharaRecord, SpawnOffsetsOfCopies) {
  struct {
    int copy, direction, mirror;
    double want;
  } cases[] = {{2, 1, 1, -40}, {2, 0, 1, 40}, {2, 1, 0, 40}, {0, 1, 1, -8}, {0, 0, 0, 8}, {3, 2, 1, 56}};
  for (auto& c : cases) {
    cEdChara ch;
    ch.m_sOffsetX = 8;
    ch.m_sCopyStepX = 16;
    ch.m_cMirrorX = static_cast<int8_t>(c.mirror);
    // The y axis with its own values and the mirror flag left the other way.
    ch.m_sOffsetY = -4;
    ch.m_sCopyStepY = 10;
    // With the flags opposed, an axis that read the other's flag would get the wrong sign.
    ch.m_cMirrorY = static_cast<int8_t>(!c.mirror);
    EXPECT_DOUBLE_EQ(ch.GetSpawnOffsetX(c.copy, c.direction), c.want) << c.copy << " " << c.direction;
    const double y = c.copy * 10.0 - 4;
    // For copy 2, direction 1 and mirror 0, y is 16 and its own flag is set, so -16 is expected
    // while x stays at 40.
    EXPECT_DOUBLE_EQ(ch.GetSpawnOffsetY(c.copy, c.direction), (c.direction == 1 && !c.mirror) ? -y : y);
  }
}
