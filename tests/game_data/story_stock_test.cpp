/*
 * Follows what a hero carries between stages: StoreStock copies it into an entry of m_Stock, and
 * RestoreStock and RestoreStockHpSp give it back. The values are divided into STOCK_GROUPS groups,
 * some taken from the character record and others passed as separate arguments. A group comes back
 * when the record has stock, SystemData.m_bbStock still selects the group and m_anStockMask marks
 * it as stored; ResetStockAfterDeath clears that mark. kFields turns a group's character fields
 * into text, so one loop can compare the source, a blank character and the restored one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

// Each value equals the number of its own group, so a value that turns up in the wrong place shows
// where it came from.
enum { HP = 11, SP = 12, REST_TIME = 22, LIVES = 23, MUSIC = 24 };

// The fields of one group of a chara record, as text to compare.
typedef std::string (*GroupFields)(const cEdChara& c);

// The space after each number keeps {1, 23} and {12, 3} apart.
std::string Ints(std::initializer_list<int> v) {
  std::ostringstream s;
  for (int x : v) s << x << ' ';
  return s.str();
}

// Gives each command as its kind and whether it has a move, for example "5 1;". The address is
// left out because a restored copy has a move object of its own.
std::string Flows(const cEdChara& c) {
  std::ostringstream s;
  for (const cEdFlow& f : c.m_vFlows)
    for (const cEdCommand& cmd : f.m_vCommands) s << int(cmd.m_cKind) << ' ' << (cmd.m_pMove ? 1 : 0) << ';';
  return s.str();
}

// Per group: its fields (null for the groups kept outside the record).
const GroupFields kFields[STOCK_GROUPS] = {
    [](const cEdChara& c) { return Ints({c.m_sGraphic, c.m_cGraphicSrc, c.m_sGraphicOffset}); },
    [](const cEdChara& c) { return Ints({c.m_sAnimeSet}); },
    [](const cEdChara& c) { return Ints({c.m_cZ}); },
    [](const cEdChara& c) { return Ints({c.m_cTransparent}); },
    [](const cEdChara& c) { return Ints({c.m_sStartEffect, c.m_cStartEffectMode, c.m_cStartEffectLoop}); },
    [](const cEdChara& c) { return Ints({c.m_cFixedDirection}); },
    [](const cEdChara& c) { return Ints({c.m_cFlight}); },
    [](const cEdChara& c) { return Ints({c.m_cInvincible}); },
    [](const cEdChara& c) { return Ints({c.m_cGiant}); },
    [](const cEdChara& c) { return Ints({c.m_cScrollSync}); },
    [](const cEdChara& c) { return Ints({c.m_cView, c.m_cViewRange}); },
    nullptr,
    nullptr,
    [](const cEdChara& c) { return Ints({c.m_nHP}); },
    [](const cEdChara& c) { return Ints({c.m_nSP}); },
    [](const cEdChara& c) { return Ints({c.m_cBodyHitRange}); },
    [](const cEdChara& c) { return Ints({c.m_nBodyHitPower}); },
    [](const cEdChara& c) { return Ints({c.m_cBodyHitImpact}); },
    [](const cEdChara& c) { return Ints({c.m_nDefence}); },
    [](const cEdChara& c) { return Ints({c.m_cImpactResistance}); },
    [](const cEdChara& c) { return Ints({c.m_sStopping}); },
    Flows,
    nullptr,
    nullptr,
    nullptr,
};

// Every group's fields away from their defaults.
cEdChara Source() {
  cEdChara c;
  c.m_sGraphic = 7;
  c.m_cGraphicSrc = 4;
  c.m_sGraphicOffset = 3;
  c.m_sAnimeSet = 5;
  c.m_cZ = 6;
  c.m_cTransparent = 1;
  c.m_sStartEffect = 9;  // the live character's effect is stored instead
  c.m_cStartEffectMode = 2;
  c.m_cStartEffectLoop = 0;
  c.m_cFixedDirection = 0;
  c.m_cFlight = 2;
  c.m_cInvincible = 2;
  c.m_cGiant = 3;
  c.m_cScrollSync = 1;
  c.m_cView = 1;
  c.m_cViewRange = 8;
  c.m_nHP = 40;
  c.m_nSP = 41;
  c.m_cBodyHitRange = 2;
  c.m_nBodyHitPower = 42;
  c.m_cBodyHitImpact = 4;
  c.m_nDefence = 43;
  c.m_cImpactResistance = 5;
  c.m_sStopping = 44;
  cEdFlow flow;
  // One command has a move object and the other is given none, so copying the flow covers both
  // plain values and an owned object.
  flow.m_vCommands.resize(2);
  flow.m_vCommands[0].m_cKind = 5;
  flow.m_vCommands[0].m_pMove = std::make_shared<cEdMove>();
  flow.m_vCommands[1].m_cKind = 8;
  c.m_vFlows.push_back(flow);
  c.Adjust();  // as a record read from a file is: each command with the objects its kind needs
  return c;
}

using StoryStock = SavesTest;

// Each group alone as a stock target: stored from the record or the arguments,
// given back to the record or the live stage, and no other group touched.
TEST_F(StoryStock, EveryGroupStoredAndRestored) {
  // These differ from the 9, 2 and 0 in Source, so an effect taken from the record instead of the
  // arguments would fail.
  const int16_t kEffect = 31;
  const int8_t kEffect1 = 1, kEffect2 = 2;
  for (int g = 0; g < STOCK_GROUPS; ++g) {
    SCOPED_TRACE(testing::Message() << "group " << g);
    SystemData.m_bbStock.assign(STOCK_GROUPS, 0);
    // With one target at a time, another group that is stored or given back shows as a difference.
    SystemData.m_bbStock[g] = 1;
    cStoryData s;
    cEdChara src = Source();
    s.StoreStock(0, src, HP, SP, kEffect, kEffect1, kEffect2, REST_TIME, LIVES, MUSIC);
    EXPECT_EQ(s.m_bStock, 1);
    for (int h = 0; h < STOCK_GROUPS; ++h) EXPECT_EQ(s.m_anStockMask[h], h == g ? 1 : 0) << "mask " << h;

    // The kept values survive the file.
    ASSERT_TRUE(s.Save("stock.dat"));
    // A separate record, so what comes back was read from the file and not left over in s.
    cStoryData r;
    ASSERT_TRUE(r.Load("stock.dat"));

    cEdChara dst;
    const cEdChara blank;
    // -1 marks an output that the calls did not write.
    int restTime = -1, music = -1, hp = -1, sp = -1;
    // Set after Load, which overwrites the lives. Group 23 comes back through this field, while
    // the rest time and the music use the pointers.
    r.m_nLife = 1;
    r.RestoreStock(0, dst, &restTime, &music);
    r.RestoreStockHpSp(0, &hp, &sp);

    cEdChara want = blank;
    // The expected effect comes from the three arguments, so neither src nor the blank character
    // can serve for this group.
    if (g == 4) {
      want.m_sStartEffect = kEffect;
      want.m_cStartEffectMode = kEffect1;
      want.m_cStartEffectLoop = kEffect2;
    }
    for (int h = 0; h < STOCK_GROUPS; ++h) {
      // The groups skipped here are checked one by one after the loop.
      if (!kFields[h]) continue;
      const cEdChara& from = h == g ? (g == 4 ? want : src) : blank;
      EXPECT_EQ(kFields[h](dst), kFields[h](from)) << "fields of group " << h;
    }
    EXPECT_EQ(restTime, g == 22 ? REST_TIME : -1);
    EXPECT_EQ(r.m_nLife, g == 23 ? LIVES : 1);
    EXPECT_EQ(music, g == 24 ? MUSIC : -1);
    // Current HP and SP only ever come back through RestoreStockHpSp.
    EXPECT_EQ(hp, g == 11 ? HP : -1);
    EXPECT_EQ(sp, g == 12 ? SP : -1);
  }
}

TEST_F(StoryStock, FlowsAreCopiedDeeply) {
  SystemData.m_bbStock.assign(STOCK_GROUPS, 0);
  SystemData.m_bbStock[21] = 1;
  cStoryData s;
  cEdChara src = Source();
  s.StoreStock(0, src, 0, 0, 0, 0, 0, 0, 0, 0);
  cEdChara dst;
  // Null outputs are accepted here, where the rest time and music groups are not stock targets.
  s.RestoreStock(0, dst, nullptr, nullptr);
  ASSERT_EQ(dst.m_vFlows.Size(), 1);
  const cEdCommand& kept = s.m_Stock[0].m_Chara.m_vFlows[0].m_vCommands[0];
  const cEdCommand& given = dst.m_vFlows[0].m_vCommands[0];
  ASSERT_TRUE(kept.m_pMove && given.m_pMove);
  // The source, the stock and the restored character each need their own move. Copying the
  // shared_ptr alone would give the same address on both sides.
  EXPECT_NE(kept.m_pMove.get(), src.m_vFlows[0].m_vCommands[0].m_pMove.get());
  EXPECT_NE(given.m_pMove.get(), kept.m_pMove.get());
  // A later change to the source must not reach the stock, so the entry keeps 8 while the source
  // now has 30.
  src.m_vFlows[0].m_vCommands[1].m_cKind = 30;
  EXPECT_EQ(s.m_Stock[0].m_Chara.m_vFlows[0].m_vCommands[1].m_cKind, 8);
}

TEST_F(StoryStock, GraphicZeroComesBackAsOne) {
  SystemData.m_bbStock.assign(STOCK_GROUPS, 0);
  SystemData.m_bbStock[0] = 1;
  cStoryData s;
  cEdChara src = Source();
  // The change to 1 happens on the way out: the entry keeps 0 and RestoreStock gives 1. The
  // group's other fields pass through, as the 4 from Source shows.
  src.m_sGraphic = 0;
  s.StoreStock(0, src, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(s.m_Stock[0].m_Chara.m_sGraphic, 0);  // kept as it was
  cEdChara dst;
  s.RestoreStock(0, dst, nullptr, nullptr);
  EXPECT_EQ(dst.m_sGraphic, 1);
  EXPECT_EQ(dst.m_cGraphicSrc, 4);
}

TEST_F(StoryStock, NothingComesBackWithoutStockTargetOrMask) {
  // Each case stores everything, then takes away one condition through "after": the record's stock
  // flag, the system's targets or the stored marks. Losing any one of them must be enough to give
  // nothing back.
  struct Case {
    const char* what;
    void (*after)(cStoryData& s);
  } cases[] = {
      {"no stock", [](cStoryData& s) { s.m_bStock = 0; }},
      {"target switched off", [](cStoryData&) { SystemData.m_bbStock.assign(STOCK_GROUPS, 0); }},
      {"reset after a death",
       [](cStoryData& s) {
         SystemData.m_bbResetOnDeath.assign(STOCK_GROUPS, 1);
         s.ResetStockAfterDeath();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each case, because the second one switches off all targets in the global.
    SystemData.m_bbStock.assign(STOCK_GROUPS, 1);
    cStoryData s;
    s.StoreStock(0, Source(), HP, SP, 3, 0, 0, REST_TIME, LIVES, MUSIC);
    c.after(s);
    cEdChara dst;
    int restTime = -1, music = -1, hp = -1, sp = -1;
    s.m_nLife = 1;
    s.RestoreStock(0, dst, &restTime, &music);
    s.RestoreStockHpSp(0, &hp, &sp);
    const cEdChara blank;
    for (int h = 0; h < STOCK_GROUPS; ++h) {
      if (kFields[h]) {
        EXPECT_EQ(kFields[h](dst), kFields[h](blank)) << "group " << h;
      }
    }
    // The stored values are all positive, so a single written output would lift the sum above -4.
    EXPECT_EQ(restTime + music + hp + sp, -4);
    EXPECT_EQ(s.m_nLife, 1);
  }
}

TEST_F(StoryStock, ResetAfterDeathClearsOnlyTheFlaggedGroups) {
  SystemData.m_bbStock.assign(STOCK_GROUPS, 1);
  SystemData.m_bbResetOnDeath.assign(STOCK_GROUPS, 0);
  // Groups 11 and 12 are the current HP and SP. The others must keep their marks although the same
  // call goes over the whole mask.
  SystemData.m_bbResetOnDeath[11] = SystemData.m_bbResetOnDeath[12] = 1;
  cStoryData s;
  s.StoreStock(0, Source(), HP, SP, 0, 0, 0, 0, 0, 0);
  s.ResetStockAfterDeath();
  for (int g = 0; g < STOCK_GROUPS; ++g) EXPECT_EQ(s.m_anStockMask[g], g == 11 || g == 12 ? 0 : 1) << g;
}

// The stock starts with one entry; a second hero's store must not overrun it.
TEST_F(StoryStock, StoringForAnotherPlayerGrowsTheStock) {
  SystemData.m_bbStock.assign(STOCK_GROUPS, 1);
  cStoryData s;
  ASSERT_EQ(s.m_Stock.Size(), 1);
  s.StoreStock(0, Source(), 70, 0, 0, 0, 0, 0, 0, 0);
  // Index 2 in a list of one needs two more entries, so entry 1 exists too although nothing was
  // stored for it.
  s.StoreStock(2, Source(), 72, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(s.m_Stock.Size(), 3);
  // Growing the list must keep what the first entry already held.
  EXPECT_EQ(s.m_Stock[0].m_nHP, 70);
  EXPECT_EQ(s.m_Stock[2].m_nHP, 72);
  EXPECT_EQ(m_report.CloseCalls(), 0);
  int hp = 0;
  // The SP output may be null; the HP is still given back.
  s.RestoreStockHpSp(2, &hp, nullptr);
  EXPECT_EQ(hp, 72);
}

}  // namespace
}  // namespace saves_test
