/*
 * Tests the ranking files: their byte layout, the tables a new record starts with, the conversion
 * of old versions and the refusal of damaged files. RankBytes builds a file by hand and TableText
 * prints a loaded record, so each case compares one string. Two ways of loading are told apart:
 * the record's own Load leaves it unchanged on failure, while LoadRankFile resets it.
 */
#include <gtest/gtest.h>

#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

// Each table prints as its flag, its used entries and its number of places: "1:aaa=500,20 " is
// flag 1, one entry and 20 places. Unused places are skipped, so the text does not show which
// place an entry holds.
std::string TableText(const cRankFile& f) {
  std::string s;
  for (const cRankTable& t : f.m_vTables) {
    s += std::to_string(t.m_bHigherFirst) + ":";
    for (const cRankEntry& e : t.m_vEntries)
      if (e.m_bUsed) s += std::string(e.m_strName.GetStr()) + "=" + std::to_string(e.m_nScore) + ",";
    s += std::to_string(t.m_vEntries.Size()) + " ";
  }
  return s;
}

// A ranking file from the layout: tables of (flag, entries of (used, score, name)).
struct Entry {
  int used, score;
  std::string name;
};
// Each level starts with a count of numbers and a count of strings, each followed by its values.
// The file head has none of either, a table has one number (the flag), and an entry has two
// numbers and one string. The table count therefore sits at offset 12.
std::string RankBytes(int version, const std::vector<std::pair<int, std::vector<Entry>>>& tables, int places = 20) {
  std::string b = I32(version) + I32(0) + I32(0) + I32(static_cast<int>(tables.size()));
  for (const auto& t : tables) {
    b += I32(1) + I32(t.first) + I32(0) + I32(places);
    // Places beyond the given entries are filled with unused ones, so a case lists only what
    // matters to it.
    for (int i = 0; i < places; ++i) {
      const Entry e = i < static_cast<int>(t.second.size()) ? t.second[i] : Entry{0, 0, ""};
      b += I32(2) + I32(e.used) + I32(e.score) + I32(1) + Str(e.name);
    }
  }
  return b;
}

using RankFile = SavesTest;

TEST_F(RankFile, NewAndResetFilesHoldFiveEmptyTables) {
  // A lone table has flag 0, so the 1s in the text below come from the ranking file's own setup.
  EXPECT_EQ(cRankTable().m_bHigherFirst, 0);
  cRankFile f;
  EXPECT_EQ(TableText(f), "1:20 1:20 0:20 1:20 1:20 ");
  f.m_vTables[2].m_vEntries[0].m_bUsed = 1;
  // Reset has to restore the number of tables as well as clear the entries and flags.
  f.m_vTables.resize(2);
  f.Reset();
  EXPECT_EQ(TableText(f), "1:20 1:20 0:20 1:20 1:20 ");
  EXPECT_EQ(TableText(RankingSet), "1:20 1:20 0:20 1:20 1:20 ");
}

TEST_F(RankFile, WrittenAsTheLayoutAndReadBack) {
  cRankFile f;
  f.m_vTables[0].m_vEntries[0] = cRankEntry();
  f.m_vTables[0].m_vEntries[0].m_bUsed = 1;
  f.m_vTables[0].m_vEntries[0].m_nScore = 500;
  f.m_vTables[0].m_vEntries[0].m_strName.Set("aaa");
  // The second place is used while the first stays empty, and the name is empty too. Only the byte
  // comparison below proves that the entry keeps its place.
  f.m_vTables[2].m_vEntries[1].m_bUsed = 1;
  f.m_vTables[2].m_vEntries[1].m_nScore = 9500;
  f.m_vTables[2].m_vEntries[1].m_strName.Set("");
  ASSERT_TRUE(f.Save("r.rkg"));
  const std::string want = RankBytes(543, {{1, {{1, 500, "aaa"}}}, {1, {}}, {0, {{0, 0, ""}, {1, 9500, ""}}}, {1, {}},
                                           {1, {}}});
  EXPECT_EQ(ReadFile(m_dir.File("r.rkg")), want);
  cRankFile r;
  ASSERT_TRUE(LoadRankFile(r, "r.rkg"));
  EXPECT_EQ(TableText(r), "1:aaa=500,20 1:20 0:=9500,20 1:20 1:20 ");
}

TEST_F(RankFile, OldFilesAreMadeFiveTables) {
  WriteFile(m_dir.File("old.rkg"), RankBytes(180, {{1, {{1, 7, "x"}}}, {0, {}}, {0, {}}}));
  cRankFile f;
  ASSERT_TRUE(LoadRankFile(f, "old.rkg"));
  // Tables 3 and 4 rank higher values first; the stored flags stay.
  EXPECT_EQ(TableText(f), "1:x=7,20 0:20 0:20 1:20 1:20 ");
  // Seven tables are cut to five. All stored flags are 0, yet tables 3 and 4 come out as 1: only
  // the first three keep what the file says.
  WriteFile(m_dir.File("old.rkg"), RankBytes(170, {{0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}, {0, {}}}));
  ASSERT_TRUE(LoadRankFile(f, "old.rkg"));
  EXPECT_EQ(TableText(f), "0:20 0:20 0:20 1:20 1:20 ");
}

TEST_F(RankFile, AnythingButFiveTablesOfTwentyIsReset) {
  const std::vector<std::pair<int, std::vector<Entry>>> five = {{1, {{1, 3, "b"}}}, {1, {}}, {0, {}}, {1, {}}, {1, {}}};
  // The damaged files below are cut or patched from this one, which is loaded whole at the end to
  // show that it is valid by itself.
  const std::string good = RankBytes(543, five);
  std::vector<std::string> files = {
      RankBytes(543, {{1, {}}, {1, {}}, {0, {}}, {1, {}}}),
      RankBytes(543, {{1, {}}, {1, {}}, {0, {}}, {1, {}}, {1, {}}, {1, {}}}),
      RankBytes(543, five, 19),
      RankBytes(543, five, 21),
      RankBytes(181, {{1, {}}, {1, {}}, {0, {}}}),  // the old rule ends at 180
      good.substr(0, 12) + I32(0x40000000) + good.substr(16),
      good.substr(0, 12) + I32(-1) + good.substr(16),
  };
  // Every cut through the head and the first table, then cuts spread over the rest.
  for (size_t n = 0; n < good.size(); n += n < 120 ? 1 : 97) files.push_back(good.substr(0, n));
  for (const std::string& bytes : files) {
    SCOPED_TRACE(bytes.size());
    WriteFile(m_dir.File("bad.rkg"), bytes);
    cRankFile f;
    // The marked entry tells the two loaders apart: it must survive Load and be gone after
    // LoadRankFile.
    f.m_vTables[1].m_vEntries[0].m_bUsed = 1;
    f.m_vTables[1].m_vEntries[0].m_strName.Set("kept");
    // The record alone is left as it was; loading a stage's rankings starts empty.
    EXPECT_FALSE(f.Load("bad.rkg"));
    EXPECT_EQ(TableText(f), "1:20 1:kept=0,20 0:20 1:20 1:20 ");
    EXPECT_EQ(LoadRankFile(f, "bad.rkg"), 0);
    EXPECT_EQ(TableText(f), "1:20 1:20 0:20 1:20 1:20 ");
  }
  WriteFile(m_dir.File("bad.rkg"), good);
  cRankFile f;
  EXPECT_EQ(LoadRankFile(f, "bad.rkg"), 1);
}

}  // namespace
}  // namespace saves_test
