/*
 * Exercises the rules a story record follows during play: starting anew, fitting itself to the map
 * and the challenge worlds, keying stages, tallying scores, stepping through ranking genres, and
 * restoring or clearing its state. Where a rule depends on SystemData, the test sets the global
 * before the call, because the method reads it at that moment. The fixture puts the globals back
 * after each test but not between the rows of a table, so a row has to set each switch it depends
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "tests/game_data/story_fixture.h"

namespace saves_test {
namespace {

using StoryRules = SavesTest;

TEST_F(StoryRules, InitStartsANewGameWhateverWasThere) {
  cStoryData s;
  // The lists below get wrong sizes and the scalars wrong values, so a member that Init passed
  // over would show.
  s.m_nScore = 9;
  s.m_nSlot = 4;
  s.m_strStage.Set("x.");
  s.m_anStockMask.assign(3, 1);
  s.m_Stock.resize(3);
  s.m_Stock[0].m_nHP = 8;
  s.m_anCleared.assign(5, 1);
  s.m_anCommonVar.assign(2, 7);
  // Also moves m_nBestTotal to 5, which gives its zero check something to catch.
  s.RecordStageScore("k.", 5);
  s.m_Worlds.resize(4);
  cEdWorldEvent event;
  s.m_lpMapEvent = &event;
  s.Init();
  EXPECT_EQ(s.m_nScore, 0);
  EXPECT_EQ(s.m_nBestTotal, 0);
  EXPECT_EQ(s.m_nSlot, -1);
  EXPECT_EQ(s.m_nOpenWorlds, 1);
  EXPECT_EQ(s.m_strName, cString("aaa"));
  EXPECT_TRUE(s.m_strStage.IsEmpty());
  EXPECT_EQ(s.m_lpMapEvent, nullptr);
  EXPECT_EQ(s.m_anStockMask, (cCheckedVector<int32_t, CLOSE_POST>(STOCK_GROUPS, 0)));
  ASSERT_EQ(s.m_Stock.Size(), 1);
  EXPECT_EQ(s.m_Stock[0].m_nHP, 0);
  ASSERT_EQ(s.m_anCleared.Size(), STAGE_NUMBERS);
  EXPECT_EQ(s.m_anCleared[0], 1);
  // With element 0 at 1, this count means that every other element is 0.
  EXPECT_EQ(std::count(s.m_anCleared.begin(), s.m_anCleared.end(), 0), STAGE_NUMBERS - 1);
  EXPECT_EQ(s.m_anCommonVar, (cCheckedVector<int32_t, CLOSE_POST>(COMMON_VARS, 0)));
  EXPECT_TRUE(s.m_BestScores.empty());
  // Init leaves the worlds empty; Normalize is what brings the list to the system's number.
  EXPECT_TRUE(s.m_Worlds.empty());
}

TEST_F(StoryRules, NormalizeFitsTheMapAndTheChallengeWorlds) {
  // Each coordinate is judged alone against the start (9, 7): columns run from 0 to 19, so (20,
  // 14) becomes (9, 14) and keeps its row. Open worlds are capped at the system's number, down to
  // 0 when there are none, but a smaller number such as 1 of 2 is not raised.
  struct Case {
    int x, y, worlds, open, systemWorlds;
    int wantX, wantY, wantWorlds, wantOpen;
  } cases[] = {
      {19, 14, 2, 2, 2, 19, 14, 2, 2},  // inside the 20 x 15 map
      {20, 14, 2, 2, 2, 9, 14, 2, 2},   // a column past the map: the start column
      {3, 15, 2, 2, 2, 3, 7, 2, 2},     // a row past it: the start row
      {-1, -5, 2, 2, 2, -1, -5, 2, 2},  // negative positions are left
      {0, 0, 3, 7, 5, 0, 0, 5, 5},      // two new worlds; open worlds capped
      {0, 0, 4, 1, 2, 0, 0, 2, 1},      // surplus worlds dropped
      {0, 0, 2, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " worlds " << c.worlds << "/" << c.systemWorlds);
    SystemData.m_nChallengeWorlds = c.systemWorlds;
    cStoryData s;
    s.m_nMapX = c.x;
    s.m_nMapY = c.y;
    s.m_Worlds.resize(static_cast<size_t>(c.worlds));
    for (cChallengeWorld& w : s.m_Worlds) w.m_nBest = 50;
    s.m_nOpenWorlds = c.open;
    s.Normalize();
    EXPECT_EQ(s.m_nMapX, c.wantX);
    EXPECT_EQ(s.m_nMapY, c.wantY);
    ASSERT_EQ(s.m_Worlds.Size(), c.wantWorlds);
    // Worlds that were there keep their 50 and added ones have 0, so the list has to grow and
    // shrink at its end.
    for (int i = 0; i < c.wantWorlds; ++i) EXPECT_EQ(s.m_Worlds[i].m_nBest, i < c.worlds ? 50 : 0) << i;
    EXPECT_EQ(s.m_nOpenWorlds, c.wantOpen);
  }
}

TEST_F(StoryRules, WritingNormalizesFirst) {
  SystemData.m_nChallengeWorlds = 5;
  cStoryData s;
  s.m_Worlds.resize(3);
  s.m_nOpenWorlds = 7;
  ASSERT_TRUE(s.Save("w.dat"));
  cStoryData r;
  SystemData.m_nChallengeWorlds = 99;  // not what the file was written against
  r.m_Worlds.clear();
  ASSERT_TRUE(r.Load("w.dat"));
  // The 5 must come from the save: with 99 worlds in the system, the loader's own cap would have
  // let a stored 7 stand.
  EXPECT_EQ(r.m_nOpenWorlds, 5);
  // Five stored; reading pads to the current 99 again.
  const std::string bytes = ReadFile(m_dir.File("w.dat"));
  // The bytes searched for are the count of 5 and the first world: two ints, not cleared, best
  // score 0, no strings.
  EXPECT_NE(bytes.find(I32(5) + I32(2) + I32(0) + I32(0) + I32(0)), std::string::npos);
  EXPECT_EQ(r.m_Worlds.Size(), 99);
}

TEST_F(StoryRules, SetStageFileKeysAndSeries) {
  // A name containing "-1" is cut at the last one and given a dot, so Cave-1 becomes Cave. without
  // having an extension. Otherwise the extension goes and its dot stays, and a name with neither
  // gives an empty key.
  struct Case {
    const char* name;
    const char* key;
    int series;
  } cases[] = {
      {"data\\stg4\\Forest-1.stg4_543", "data\\stg4\\Forest.", 1},
      {"Forest-2.stg4_543", "Forest-2.", 0},
      {"Boss", "", 0},
      {"Forest.stg4_543", "Forest.", 0},
      {"Forest-10.stg4_543", "Forest.", 1},  // any "-1" starts a series: kept as the files expect
      {"A-1-1.stg4", "A-1.", 1},             // the last "-1" counts
      {"Cave-1", "Cave.", 1},
      {"", "", 0},
      {nullptr, "", 0},
      {"森-1.stg4", "森.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    cStoryData s;
    // An old key and the opposite series flag are set first, so a call that leaves either one
    // alone fails. This matters most for the empty and null names.
    s.m_strStage.Set("old.");
    s.m_bSeries = 1 - c.series;
    s.SetStageFile(c.name);
    // EXPECT_STREQ tells a null pointer from an empty string, so even an empty key has to give a
    // real string.
    EXPECT_STREQ(s.m_strStage.GetStr(), c.key);
    EXPECT_EQ(s.m_bSeries, c.series);
  }
}

TEST_F(StoryRules, BestScoreTallyKeepsTheBestAndItsSum) {
  cStoryData s;
  // One record goes through the rows in order, so each total builds on the row before: raising
  // Forest. from 300 to 500 adds 200, then 50 gives 550 and -20 gives 530. The -20 is kept
  // although an unknown key reads as 0, so a new key is told by its absence and not by comparing
  // scores.
  struct Step {
    const char* key;
    int score;
    int best, total;
  } steps[] = {
      {"Forest.", 300, 300, 300},  // a new key adds its score
      {"Forest.", 200, 300, 300},  // lower: nothing changes
      {"Forest.", 300, 300, 300},  // equal: nothing changes
      {"Forest.", 500, 500, 500},  // higher: the difference
      {"forest.", 50, 50, 550},    // keys compare byte for byte
      {"Cave.", -20, -20, 530},
  };
  for (const Step& st : steps) {
    s.RecordStageScore(st.key, st.score);
    EXPECT_EQ(s.GetStageBestScore(st.key), st.best) << st.key << " " << st.score;
    EXPECT_EQ(s.m_nBestTotal, st.total) << st.key << " " << st.score;
  }
  EXPECT_EQ(s.m_BestScores.Size(), 3);
  EXPECT_EQ(s.GetStageBestScore("Lake."), 0);
}

TEST_F(StoryRules, StepRankGenreWalksTheEnabledGenres) {
  // A positive count steps forward through the enabled genres and wraps after 4, and a negative
  // one steps back. From 0 with 0, 2 and 4 enabled, a count of 3 passes 2 and 4 and returns to 0.
  // A count of 0 stays put unless the current genre is off; then the next enabled one is taken, as
  // from 3 to 4.
  struct Case {
    std::vector<uint8_t> flags;
    int start, count, end;
  } cases[] = {
      {{0, 0, 1, 0, 0}, 2, 1, 2},  // 3, 4, 0, 1 and back to 2
      {{0, 0, 1, 0, 0}, 2, -1, 2},
      {{0, 0, 1, 0, 0}, 0, 0, 2},
      {{1, 0, 1, 0, 1}, 0, 1, 2},
      {{1, 0, 1, 0, 1}, 0, 2, 4},
      {{1, 0, 1, 0, 1}, 0, 3, 0},
      {{1, 0, 1, 0, 1}, 0, -1, 4},
      {{1, 0, 1, 0, 1}, 4, -2, 0},
      {{1, 0, 1, 0, 1}, 3, 0, 4},
      {{1, 0, 1, 0, 1}, 2, 0, 2},
      {{0, 0, 0, 0, 0}, 3, 1, 3},     // nothing enabled: left alone
      {{}, 3, 1, 3},                  // an empty list likewise
      {{0, 0, 0, 0, 0, 0, 1}, 1, 1, 1},  // a flag past the five genres enables nothing
      {{1, 0, 0}, 1, 0, 0},           // a short list: the rest count as off
      {{1, 0, 0, 0, 0}, 1000, 0, 0},  // a genre from a damaged file
      {{1, 0, 0, 0, 0}, INT_MIN, -1, 0},
      {{0, 1, 0, 0, 0}, INT_MAX, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " count " << c.count);
    SystemData.m_vRankings.At(MODE_CHALLENGE).m_bbColumn.assign(c.flags.begin(), c.flags.end());
    cStoryData s;
    // INT_MIN with -1 and INT_MAX with 1 would overflow if simply added, so the start has to be
    // brought into range first. Those rows enable a single genre, so the expected end doesn't
    // depend on how that is done.
    s.m_nRankGenre = c.start;
    s.StepRankGenre(MODE_CHALLENGE, c.count);
    EXPECT_EQ(s.m_nRankGenre, c.end);
  }
}

// Retry (flag 1) restores everything; a death (flag 0) restores the common variables
// only when the mode's switch says so, the total score always and the lives never.
TEST_F(StoryRules, RestoreStageStatePerMode) {
  // For each of the four switches, one row turns it on alone and another turns on the other three,
  // so reading the wrong switch gives the opposite result. The retry rows have all switches off
  // and still restore everything.
  struct Case {
    int flag, mode, stageTest;
    int storySw, challengeSw, freeSw, testSw;
    bool commonBack, livesBack;
  } cases[] = {
      {1, GAME_STORY, 0, 0, 0, 0, 0, true, true},
      {1, GAME_REPLAY, 0, 0, 0, 0, 0, true, true},
      {0, GAME_STORY, 0, 1, 0, 0, 0, true, false},
      {0, GAME_STORY, 0, 0, 1, 1, 1, false, false},
      {0, GAME_CHALLENGE, 0, 0, 1, 0, 0, true, false},
      {0, GAME_CHALLENGE, 0, 1, 0, 1, 1, false, false},
      {0, GAME_FREE, 0, 0, 0, 1, 0, true, false},
      {0, GAME_FREE, 0, 1, 1, 0, 1, false, false},
      {0, GAME_FREE, 1, 0, 0, 0, 1, true, false},  // stage test play: its own slot
      {0, GAME_FREE, 1, 1, 1, 1, 0, false, false},
      {0, GAME_REPLAY, 0, 0, 0, 0, 0, true, false},  // replays count as on
      {0, 7, 0, 0, 0, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << " mode " << c.mode << " test " << c.stageTest);
    SystemData.m_bStoryResetCommon = c.storySw;
    SystemData.m_bChallengeResetCommon = c.challengeSw;
    SystemData.m_bFreeResetCommon = c.freeSw;
    SystemData.m_bTestResetCommon = c.testSw;
    cStoryData s;
    // Elements 0 and 255 are far apart in the list, so a copy of just its first part is noticed.
    s.m_anCommonVar[0] = 1;
    s.m_anCommonVar[255] = 11;
    s.m_nLife = 5;
    s.m_nTotalScore = 100;
    // Keeps the total of 100, the 5 lives and the variables 1 and 11. The values set next are what
    // the restore must replace or leave.
    s.SnapshotStageStart();
    s.m_anCommonVar[0] = 2;
    s.m_anCommonVar[255] = 22;
    s.m_nLife = 3;
    s.m_nTotalScore = 250;
    EXPECT_EQ(s.RestoreStageState(c.flag, c.mode, c.stageTest), 100);
    EXPECT_EQ(s.m_nTotalScore, 100);
    EXPECT_EQ(s.m_anCommonVar[0], c.commonBack ? 1 : 2);
    EXPECT_EQ(s.m_anCommonVar[255], c.commonBack ? 11 : 22);
    EXPECT_EQ(s.m_nLife, c.livesBack ? 5 : 3);
  }
}

TEST_F(StoryRules, LivesRuleAfterALoad) {
  // Once lives are no longer infinite, a stored INFINITE_LIVES is replaced by the system's number
  // for the mode and not by m_nStartLife: the second row gives 5 and leaves the start at 4. With
  // infinite lives on, both fields change, even from 0.
  struct Case {
    int mode, infinite, life, start;
    int wantLife, wantStart;
  } cases[] = {
      {MODE_STORY, 1, 3, 4, INFINITE_LIVES, INFINITE_LIVES},
      {MODE_STORY, 0, INFINITE_LIVES, 4, 5, 4},  // infinite no more: the mode's initial lives
      {MODE_STORY, 0, 3, 4, 3, 4},
      {MODE_CHALLENGE, 0, INFINITE_LIVES, 9, 8, 9},
      {MODE_CHALLENGE, 1, 0, 0, INFINITE_LIVES, INFINITE_LIVES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " infinite " << c.infinite << " life " << c.life);
    // The story slot holds 5 and the challenge slot 8, so a wrong index gives another number.
    SystemData.m_vnLives.assign({5, 8, 2, 99});
    // Only the mode's own slot differs from the others.
    SystemData.m_vnInfiniteLives.assign(GAME_MODES, 1 - c.infinite);
    SystemData.m_vnInfiniteLives.At(c.mode) = c.infinite;
    cStoryData s;
    s.m_nLife = c.life;
    s.m_nStartLife = c.start;
    s.ApplyLivesRule(c.mode);
    EXPECT_EQ(s.m_nLife, c.wantLife);
    EXPECT_EQ(s.m_nStartLife, c.wantStart);
  }
}

TEST_F(StoryRules, ClearRunTotalsTouchesOnlyTheFiveTotals) {
  cStoryData s;
  s.m_nTotalScore = 1;
  s.m_nSumRestTime = 2;
  s.m_nSumClearTime = 3;
  s.m_nSumRestHP = 4;
  s.m_nSumRestSP = 5;
  s.m_nScore = 6;
  s.m_nBestTotal = 7;
  s.m_nLife = 8;
  // Copied before the call and cleared by hand, so the byte comparison also covers the stored
  // values that have no check of their own.
  cStoryData want(s);
  want.m_nTotalScore = want.m_nSumRestTime = want.m_nSumClearTime = want.m_nSumRestHP = want.m_nSumRestSP = 0;
  s.ClearRunTotals();
  EXPECT_EQ(RecordBytes(s), RecordBytes(want));
  EXPECT_EQ(s.m_nScore, 6);
}

TEST_F(StoryRules, NextWorldClearsEveryStageAndGoesToTheStart) {
  cStoryData s;
  s.m_nWorld = 2;
  s.m_anCleared[5] = 1;
  s.m_nMapX = 1;
  s.m_nMapY = 2;
  s.NextWorld();
  EXPECT_EQ(s.m_nWorld, 3);
  // Init leaves element 0 at 1, while this call clears it along with the rest.
  EXPECT_EQ(std::count(s.m_anCleared.begin(), s.m_anCleared.end(), 0), STAGE_NUMBERS);  // element 0 too
  // The start position of the fixture's map, not (0, 0).
  EXPECT_EQ(s.m_nMapX, 9);
  EXPECT_EQ(s.m_nMapY, 7);
}

}  // namespace
}  // namespace saves_test
