/*
 * Checks the story file format from both directions: Save must write exactly the bytes built by
 * hand here, and Load must take in such bytes or refuse them and leave the record unchanged.
 * kStoryFields drives the layout builder, the record filler and the version test, so its order is
 * the file's order. StoryBytes notes where each count sits, which lets the damage test overwrite
 * one count at a time. Save normalizes the record before writing, so the values chosen here fit
 * the fixture's two challenge worlds and 20 x 15 map.
 */
#include <gtest/gtest.h>

#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

// The 28 stored ints in file order, each with the first version that stores it.
struct StoredField {
  int32_t cStoryData::*member;  // null: the map event's slot
  // A file holds the field when its version is equal to or above this.
  unsigned gate;
  int absent;  // what a file without the field leaves
};
// A new stored int needs a row at its place in the file, and the 28 written out in Layout543 and
// in the version test has to follow. m_bBgmLoop is the one field whose absence leaves 1 instead of
// 0.
const StoredField kStoryFields[] = {
    {&cStoryData::m_bStock, 0, 0},         {&cStoryData::m_nMapX, 0, 0},
    {&cStoryData::m_nMapY, 0, 0},          {nullptr, 0, 0},
    {&cStoryData::m_nWorld, 0, 0},         {&cStoryData::m_nStageNo, 0, 0},
    {&cStoryData::m_nSeriesNo, 0, 0},      {&cStoryData::m_nStartLife, 0, 0},
    {&cStoryData::m_nLife, 0, 0},          {&cStoryData::m_nScore, 0, 0},
    {&cStoryData::m_nTotalScore, 0, 0},    {&cStoryData::m_nBestTotal, 0, 0},
    {&cStoryData::m_nSumRestTime, 0, 0},   {&cStoryData::m_nSumClearTime, 0, 0},
    {&cStoryData::m_nSumRestHP, 182, 0},   {&cStoryData::m_nSumRestSP, 182, 0},
    {&cStoryData::m_bSeries, 0, 0},        {&cStoryData::m_nBgm, 0, 0},
    {&cStoryData::m_bBgmLoop, 166, 1},     {&cStoryData::m_nMapDir, 194, 0},
    {&cStoryData::m_bMapStepBack, 190, 0}, {&cStoryData::m_nMapBackX, 191, 0},
    {&cStoryData::m_nMapBackY, 191, 0},    {&cStoryData::m_nOpenWorlds, 0, 0},
    {&cStoryData::m_nSlot, 0, 0},          {&cStoryData::m_bAutoSave, 169, 0},
    {&cStoryData::m_bRankView, 0, 0},      {&cStoryData::m_nRankGenre, 0, 0},
};
const int kMapEventSlot = 0x5A5A5A5A;

// A story record in the version-543 layout, from the Part's table.
StoryBytes Layout543(cStoryData& s) {
  // s must already be in normalized form, because the values are copied here as they stand while
  // Save normalizes first.
  StoryBytes b;
  b.bytes = I32(543);
  b.Count("fields", 28);
  // The map event's slot is written as 0 even when s holds an event, which keeps the 28 ints in
  // step without storing a pointer.
  for (const StoredField& f : kStoryFields) b.bytes += I32(f.member ? s.*f.member : 0);
  b.Count("strings", 2);
  // Noted by hand because no Count call comes before the key; the damage test patches the four
  // bytes found here.
  b.at["stage key"] = b.bytes.size();
  b.bytes += Str(s.m_strStage.GetStr()) + Str(s.m_strName.GetStr());
  b.Time(s.m_SaveTime);
  b.Ints("stock mask", std::vector<int>(s.m_anStockMask.begin(), s.m_anStockMask.end()));
  b.Count("stock", s.m_Stock.Size());
  for (cStockEntry& e : s.m_Stock) {
    // An entry is the number of ints, the five ints, the number of strings (none) and then the
    // character. The character's bytes come from its own Write, so this layout fixes where they
    // sit and not their inner format.
    b.bytes += I32(5) + I32(e.m_nHP) + I32(e.m_nSP) + I32(e.m_nRestTime) + I32(e.m_nLife) + I32(e.m_nBgm) + I32(0);
    cEdChara chara(e.m_Chara);
    b.bytes += RecordBytes(chara);
  }
  b.Count("best scores", s.m_BestScores.Size());
  for (cStageBestScore& e : s.m_BestScores) b.bytes += I32(1) + I32(e.m_nBest) + I32(1) + Str(e.m_strKey.GetStr());
  b.Count("worlds", s.m_Worlds.Size());
  for (cChallengeWorld& w : s.m_Worlds) b.bytes += I32(2) + I32(w.m_bCleared) + I32(w.m_nBest) + I32(0);
  b.Ints("cleared", std::vector<int>(s.m_anCleared.begin(), s.m_anCleared.end()));
  b.Ints("common", std::vector<int>(s.m_anCommonVar.begin(), s.m_anCommonVar.end()));
  return b;
}

// Sets plain values and one nested flow command, so a round trip has to carry each level of the
// record.
cEdChara Hero() {
  cEdChara c;
  c.m_strName.Set("hero");
  c.m_nHP = 30;
  c.m_sGraphic = 4;
  cEdFlow flow;
  flow.m_vCommands.resize(1);
  flow.m_vCommands[0].m_cKind = 3;
  c.m_vFlows.push_back(flow);
  return c;
}

// Every stored value set, no two alike where it matters.
void Populate(cStoryData& s, int nCleared = STAGE_NUMBERS, int nCommon = COMMON_VARS) {
  // The first field gets 2 and the map event is skipped, so m_nWorld gets 5, m_nBestTotal 12 and
  // m_nOpenWorlds 24 before the lines below adjust some of them.
  int v = 1;
  for (const StoredField& f : kStoryFields)
    if (f.member) s.*f.member = ++v;
  // These have to survive normalization, or the saved bytes would differ from Layout543. The
  // position lies on the map, and two open worlds match the fixture's two; the 24 from the loop
  // would be cut to 2.
  s.m_nMapX = 3;
  s.m_nMapY = 4;
  s.m_nOpenWorlds = 2;
  s.m_strStage.Set("data\\stg4\\Forest.");
  // Multi-byte characters, so the name's length in bytes differs from its number of characters.
  s.m_strName.Set("ＡＢ");
  s.m_SaveTime = {2030, 12, 2, 24, 23, 59, 58, 999};
  for (int i = 0; i < STOCK_GROUPS; ++i) s.m_anStockMask[i] = i % 2;
  s.m_Stock.resize(2);
  s.m_Stock[0].m_nHP = 100;
  s.m_Stock[0].m_nSP = 101;
  s.m_Stock[0].m_nRestTime = 102;
  s.m_Stock[0].m_nLife = 103;
  s.m_Stock[0].m_nBgm = 104;
  s.m_Stock[0].m_Chara = Hero();
  // Has to come after the loop, because each new key also adds to m_nBestTotal: 12 plus 300 and 50
  // gives 362.
  s.RecordStageScore("A.", 300);
  s.RecordStageScore("B.", 50);
  s.m_Worlds.resize(2);
  s.m_Worlds[0].m_bCleared = 1;
  s.m_Worlds[0].m_nBest = 700;
  s.m_anCleared.resize(static_cast<size_t>(nCleared));
  for (int i = 0; i < nCleared; i += 7) s.m_anCleared[i] = 1;
  s.m_anCommonVar.resize(static_cast<size_t>(nCommon));
  // Starts at -100 and goes up in steps of 3, so negative values are stored too.
  for (int i = 0; i < nCommon; ++i) s.m_anCommonVar[i] = i * 3 - 100;
}

using StoryFile = SavesTest;

TEST_F(StoryFile, PopulatedRecordIsWrittenAsTheLayoutAndReadBack) {
  cStoryData s;
  Populate(s);
  cEdWorldEvent event;
  s.m_lpMapEvent = &event;  // held for the run, never stored
  // Built before Save, so the expected bytes come from values that writing had no chance to
  // change.
  const std::string want = Layout543(s).bytes;
  ASSERT_TRUE(s.Save("story.dat"));
  EXPECT_EQ(ReadFile(m_dir.File("story.dat")), want);

  cStoryData r;
  ASSERT_TRUE(r.Load("story.dat"));
  // Compares all stored values in one step. A value that Write itself dropped would be missing on
  // both sides, so single values are checked as well.
  EXPECT_EQ(RecordBytes(r), RecordBytes(s));
  EXPECT_EQ(r.m_lpMapEvent, nullptr);
  EXPECT_EQ(r.m_SaveTime.wYear, 2030);
  EXPECT_EQ(r.m_SaveTime.wMilliseconds, 999);
  ASSERT_EQ(r.m_Stock.Size(), 2);
  EXPECT_EQ(r.m_Stock[0].m_Chara.m_strName, cString("hero"));
  ASSERT_EQ(r.m_Stock[0].m_Chara.m_vFlows.Size(), 1);
  EXPECT_EQ(r.m_Stock[0].m_Chara.m_vFlows[0].m_vCommands[0].m_cKind, 3);
  EXPECT_EQ(r.GetStageBestScore("A."), 300);
  EXPECT_EQ(r.m_Worlds[0].m_nBest, 700);
  EXPECT_EQ(r.m_anCommonVar[255], 255 * 3 - 100);
}

// One fixture per side of each gate: the fields a version lacks keep no stale
// value, and before 501 the stock mask holds every group.
TEST_F(StoryFile, VersionGatesOnBothSides) {
  // Each gate appears together with the version just below it; 190 is a gate and also the version
  // before 191.
  for (unsigned version : {165u, 166u, 168u, 169u, 181u, 182u, 189u, 190u, 191u, 193u, 194u, 500u, 501u}) {
    SCOPED_TRACE(version);
    StoryBytes b;
    b.bytes = I32(static_cast<int>(version));
    int stored = 0;
    // Adds 1 for each field the version has: 20 at 165, 21 at 166, 22 at 169, 24 at 182, 25 at
    // 190, 27 at 191 and all 28 from 194.
    for (const StoredField& f : kStoryFields) stored += version >= f.gate;
    b.Count("fields", stored);
    for (int k = 0; k < 28; ++k) {
      const StoredField& f = kStoryFields[k];
      // A missing field takes no room in the file, so the fields after it move up.
      if (version < f.gate) continue;
      // Map position and open worlds inside what the map and system data allow.
      const int value = !f.member ? kMapEventSlot
                        : f.member == &cStoryData::m_nMapX || f.member == &cStoryData::m_nMapY ? 2
                        : f.member == &cStoryData::m_nOpenWorlds                                 ? 1
                                                                                                  : 100 + k;
      b.bytes += I32(value);
    }
    b.bytes += I32(2) + Str("stg.") + Str("nm");
    b.Time({2001, 2, 3, 4, 5, 6, 7, 8});
    std::vector<int> mask;
    // 0 and 9 differ from the 1 that older files must give and from the 5 set beforehand, so the
    // source of each value can be told.
    for (int i = 0; i < STOCK_GROUPS; ++i) mask.push_back(i % 3 == 0 ? 0 : 9);
    if (version >= 501) b.Ints("stock mask", mask);
    b.bytes += I32(0) + I32(0) + I32(0);  // stock, best scores, worlds
    b.Ints("cleared", {1, 0, 1});
    b.Ints("common", {-4, 44});
    WriteFile(m_dir.File("old.dat"), b.bytes);

    cStoryData s;
    // Stale values: a field that Load skipped without resetting would still read 7777.
    for (const StoredField& f : kStoryFields)
      if (f.member) s.*f.member = 7777;
    s.m_anStockMask.assign(STOCK_GROUPS, 5);
    cEdWorldEvent event;
    s.m_lpMapEvent = &event;
    ASSERT_TRUE(s.Load("old.dat"));

    for (int k = 0; k < 28; ++k) {
      const StoredField& f = kStoryFields[k];
      if (!f.member) continue;
      const int stored = f.member == &cStoryData::m_nMapX || f.member == &cStoryData::m_nMapY ? 2
                         : f.member == &cStoryData::m_nOpenWorlds                                 ? 1
                                                                                                  : 100 + k;
      EXPECT_EQ(s.*f.member, version >= f.gate ? stored : f.absent) << "field " << k + 1;
    }
    EXPECT_EQ(s.m_lpMapEvent, &event);  // its slot's value is never taken
    EXPECT_EQ(s.m_strStage, cString("stg."));
    // SYSTEMTIME has the day of the week third, before the day, so swapping the two would give 4
    // here.
    EXPECT_EQ(s.m_SaveTime.wDayOfWeek, 3);
    ASSERT_EQ(s.m_anStockMask.Size(), STOCK_GROUPS);
    for (int i = 0; i < STOCK_GROUPS; ++i)
      EXPECT_EQ(s.m_anStockMask[i], version >= 501 ? mask[i] : 1) << "group " << i;
    // Short lists come back at the sizes the game indexes.
    EXPECT_EQ(s.m_anCleared.Size(), STAGE_NUMBERS);
    EXPECT_EQ(s.m_anCleared[2], 1);
    EXPECT_EQ(s.m_anCommonVar.Size(), COMMON_VARS);
    EXPECT_EQ(s.m_anCommonVar[0], -4);
    // The file lists no stock entry, yet the loaded record has the one entry a new game starts
    // with.
    EXPECT_EQ(s.m_Stock.Size(), 1);
    EXPECT_EQ(s.m_Worlds.Size(), 2);  // the system data's worlds
  }
}

TEST_F(StoryFile, EveryTruncatedPrefixIsRefusedAndChangesNothing) {
  cStoryData full;
  // Three cleared flags and two variables keep the file short, as it is cut and loaded once for
  // each byte of its length.
  Populate(full, 3, 2);
  ASSERT_TRUE(full.Save("full.dat"));
  const std::string bytes = ReadFile(m_dir.File("full.dat"));

  cStoryData live;
  live.m_nScore = 12;
  live.m_anCleared.resize(5);  // a small record keeps the many loads quick
  live.m_anCommonVar.resize(5);
  const std::string before = Fingerprint(live);
  // Runs from the empty file to one byte short of the whole. ASSERT ends the test at the first
  // failure, since later loads would start from a changed record.
  for (size_t n = 0; n < bytes.size(); ++n) {
    WriteFile(m_dir.File("cut.dat"), bytes.substr(0, n));
    ASSERT_FALSE(live.Load("cut.dat")) << n << " bytes";
    ASSERT_EQ(Fingerprint(live), before) << n << " bytes";
  }
  // The uncut file loads, so the refusals above come from the missing bytes and not from the data.
  ASSERT_TRUE(live.Load("full.dat"));
}

TEST_F(StoryFile, DamagedCountsAreRefused) {
  cStoryData full;
  Populate(full);
  const StoryBytes good = Layout543(full);
  // The rows go just past a limit, below zero, or so high that the byte size overflows: 1 << 30
  // ints take 2^32 bytes, which is 0 in 32 bits, so a size check done in 32 bits would let them
  // through.
  struct Case {
    const char* count;
    int value;
    int padding;  // zero bytes added, so that only the cap can refuse
  } cases[] = {
      {"fields", 29, 0},           {"fields", -1, 0},
      {"strings", 3, 0},           {"stage key", 0x7FFFFFF0, 0},
      {"stage key", 0, 0},         {"stock mask", -1, 0},
      {"stock mask", 1 << 30, 0},  {"stock", 1 << 30, 0},
      {"stock", -2, 0},            {"stock", STOCK_ENTRIES_MAX + 1, 40 * (STOCK_ENTRIES_MAX + 1)},
      {"best scores", 1 << 29, 0}, {"worlds", CHALLENGE_WORLDS_MAX + 1, 8 * (CHALLENGE_WORLDS_MAX + 1)},
      {"cleared", 1 << 28, 0},     {"cleared", -7, 0},
      {"common", 257, 0},          {"common", INT32_MIN, 0},
  };
  cStoryData live;
  live.m_nWorld = 3;
  const std::string before = Fingerprint(live);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " " + std::to_string(c.value));
    // A new copy for each case, so a file holds a single damaged count.
    StoryBytes b = good;
    b.Patch(c.count, c.value);
    b.bytes += Zeros(c.padding);
    WriteFile(m_dir.File("bad.dat"), b.bytes);
    EXPECT_FALSE(live.Load("bad.dat"));
    EXPECT_EQ(Fingerprint(live), before);
  }
  EXPECT_TRUE(m_report.HasLineContaining("damaged data file"));
}

// The key names files; one too long for a path would be cut into another name.
TEST_F(StoryFile, StageKeyLongerThanAPathIsDamage) {
  // Saving accepts the long key and loading refuses it. A buffer of MAX_PATH needs one place for
  // the terminating zero, so MAX_PATH - 1 characters are the most that fit, and that length must
  // still load.
  cStoryData s;
  s.m_strStage.Set(std::string(MAX_PATH, 'k').c_str());
  ASSERT_TRUE(s.Save("long.dat"));
  cStoryData live;
  EXPECT_FALSE(live.Load("long.dat"));
  s.m_strStage.Set(std::string(MAX_PATH - 1, 'k').c_str());
  ASSERT_TRUE(s.Save("long.dat"));
  EXPECT_TRUE(live.Load("long.dat"));
}

}  // namespace
}  // namespace saves_test
