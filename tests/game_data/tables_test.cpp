/*
 * Checks the tables the game derives from its database: animation and effect sequences, the
 * reverse copies of the effects, and the forward and reverse runners. Each test puts a few small
 * records into the global Database, runs a builder and compares the result with values worked out
 * by hand. Several target tables are given a wrong size first, so a builder that only appended or
 * overwrote would fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/effecttables.h"
#include "game/data/sequences.h"
#include "game/data/startup.h"
#include "model/database_set.h"
#include "tests/game_data/fixture.h"

using gamedata_test::GameDataTest;

namespace {

// Flattens a sequence to {value, duration, lock} triples, so a whole sequence, its closing entry
// included, is compared at once.
std::vector<std::vector<int>> Entries(const cAnimSeqEntries& seq) {
  std::vector<std::vector<int>> out;
  for (const ANIMSEQENTRY& e : seq) out.push_back({e.nValue, e.nDuration, e.nLock});
  return out;
}

// Each inner list is {m_nFrame, m_nTime, m_bCommand} and must have all three numbers. An empty
// outer list leaves the anime with no frames.
void SetFrames(cEdAnime& a, std::vector<std::vector<int>> frames) {
  a.m_vFrame.Reset(static_cast<int>(frames.size()));
  for (size_t j = 0; j < frames.size(); ++j) {
    a.m_vFrame[j].m_nFrame = frames[j][0];
    a.m_vFrame[j].m_nTime = frames[j][1];
    a.m_vFrame[j].m_bCommand = frames[j][2];
  }
}

// Records every Init it is given, in order, for all runners of one kind.
struct cRecordingRunner {
  // Static, so calls on runners in two separate vectors land in one log and their interleaving can
  // be checked. It outlives the runners and must be cleared before each run.
  static std::vector<std::string> s_calls;
  int nIndex = -1;
  void Init(int i, int nDirection) {
    nIndex = i;
    s_calls.push_back(std::to_string(i) + (nDirection ? " rev" : " fwd"));
  }
};
std::vector<std::string> cRecordingRunner::s_calls;

}  // namespace

TEST_F(GameDataTest, AnimationSequencesFromTheAnimeDatabase) {
  Database.m_vAnime.Reset(4);
  SetFrames(Database.m_vAnime[0], {{1, 5, 0}, {2, 5, 1}});
  SetFrames(Database.m_vAnime[1], {});
  SetFrames(Database.m_vAnime[2], {{5, 5, 0}, {6, 3, 1}, {7, 1, 0}});
  SetFrames(Database.m_vAnime[3], {{9, 2, 0}, {8, 4, 0}});
  AnimeSequenceTable.Reset(9);
  BuildAnimeSequenceTable(AnimeSequenceTable);
  ASSERT_EQ(AnimeSequenceTable.Size(), 4);
  typedef std::vector<std::vector<int>> Seq;
  // Entry 0 is a special case: its frame times are ignored, each duration is 0, each frame is
  // locked even without a command, and it closes with -2 instead of -4.
  EXPECT_EQ(Entries(AnimeSequenceTable[0]), (Seq{{1, 0, 1}, {2, 0, 1}, {-2, 0, 1}}));
  EXPECT_EQ(Entries(AnimeSequenceTable[1]), (Seq{{-4, 0, 0}}));
  // Durations are six times the frame time: 5, 3 and 1 become 30, 18 and 6. The lock starts at the
  // first frame with a command and stays on, so the third frame is locked although its own flag is
  // 0; the closing entry is not.
  EXPECT_EQ(Entries(AnimeSequenceTable[2]), (Seq{{5, 30, 0}, {6, 18, 1}, {7, 6, 1}, {-4, 0, 0}}));
  EXPECT_EQ(Entries(AnimeSequenceTable[3]), (Seq{{9, 12, 0}, {8, 24, 0}, {-4, 0, 0}}));

  SetFrames(Database.m_vAnime[0], {});
  Database.m_vAnime.resize(1);
  BuildAnimeSequenceTable(AnimeSequenceTable);
  ASSERT_EQ(AnimeSequenceTable.Size(), 1);
  // Without frames entry 0 still gets its own closing entry, so the special case depends on the
  // index and not on the contents.
  EXPECT_EQ(Entries(AnimeSequenceTable[0]), (Seq{{-2, 0, 1}}));
  Database.m_vAnime.clear();
  BuildAnimeSequenceTable(AnimeSequenceTable);
  EXPECT_TRUE(AnimeSequenceTable.empty());
}

TEST_F(GameDataTest, EffectSequencesNeverLockButElementZero) {
  Database.m_vEffect.Reset(4);
  // Entries 0 and 3 get identical frames, so any difference between their sequences comes from the
  // index alone.
  for (int i : {0, 3}) {
    Database.m_vEffect[i].m_vFrame.Reset(2);
    Database.m_vEffect[i].m_vFrame[0].m_nFrame = 4;
    Database.m_vEffect[i].m_vFrame[0].m_nTime = 2;
    Database.m_vEffect[i].m_vFrame[1].m_nFrame = 5;
    Database.m_vEffect[i].m_vFrame[1].m_nTime = 4;
  }
  BuildEffectSequenceTable(EffectSequenceTable);
  ASSERT_EQ(EffectSequenceTable.Size(), 4);
  typedef std::vector<std::vector<int>> Seq;
  EXPECT_EQ(Entries(EffectSequenceTable[3]), (Seq{{4, 12, 0}, {5, 24, 0}, {-4, 0, 0}}));
  EXPECT_EQ(Entries(EffectSequenceTable[0]), (Seq{{4, 0, 1}, {5, 0, 1}, {-2, 0, 1}}));
  EXPECT_EQ(Entries(EffectSequenceTable[1]), (Seq{{-4, 0, 0}}));
}

TEST_F(GameDataTest, ReverseCopiesHoldTheEffectDatabases) {
  Database.m_vCharaEffect.Reset(3);
  Database.m_vCharaEffect[2].m_nKind = 7;
  Database.m_vCharaEffect[2].m_nParam[1] = 42;
  Database.m_vScrEffect.Reset(1);
  CharaEffectRev.Reset(5);
  // This one call sizes and fills both reverse copies and both sequence tables.
  BuildDatabaseTables();
  ASSERT_EQ(CharaEffectRev.Size(), 3);
  EXPECT_EQ(CharaEffectRev[2].m_nKind, 7);
  EXPECT_EQ(CharaEffectRev[2].m_nParam[1], 42);
  EXPECT_EQ(ScrEffectRev.Size(), 1);
  // A copy: a runner rewriting it leaves the database alone.
  CharaEffectRev[2].m_nParam[1] = 1;
  EXPECT_EQ(Database.m_vCharaEffect[2].m_nParam[1], 42);
  EXPECT_EQ(AnimeSequenceTable.Size(), Database.m_vAnime.Size());
  EXPECT_EQ(EffectSequenceTable.Size(), Database.m_vEffect.Size());
}

TEST_F(GameDataTest, EveryEffectEntryGetsAForwardAndAReverseRunner) {
  // The count of 0 matters too: both vectors start with elements, 2 and 9, and must end up empty
  // with no Init made.
  for (int n : {5, 0}) {
    cRecordingRunner::s_calls.clear();
    cCheckedVector<cRecordingRunner> fwd(2), rev(9);
    InitEffectRunners(fwd, rev, n);
    ASSERT_EQ(fwd.Size(), n);
    ASSERT_EQ(rev.Size(), n);
    // Forward and reverse alternate per entry: 0 fwd, 0 rev, 1 fwd, 1 rev and so on, not all
    // forward runners first.
    std::vector<std::string> want;
    for (int i = 0; i < n; ++i) {
      want.push_back(std::to_string(i) + " fwd");
      want.push_back(std::to_string(i) + " rev");
      EXPECT_EQ(fwd[i].nIndex, i);
      EXPECT_EQ(rev[i].nIndex, i);
    }
    EXPECT_EQ(cRecordingRunner::s_calls, want);
  }
}
