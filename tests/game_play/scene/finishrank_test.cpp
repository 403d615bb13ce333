// The finish of a stage prepares its ranking: the values from the run's totals and, where
// the play, the game mode and the stage keep a kind, the place each value would take.
#include <gtest/gtest.h>

#include <array>

#include "game/data/globals.h"
#include "game/play/contact/contact.h"
#include "game/play/scene/stageend.h"
#include "model/stage_settings.h"
#include "model/system_record.h"
#include "tests/game_play/stageend_fixture.h"

namespace play_test {
namespace {

using PLACES = std::array<int, RANK_TABLES>;
const PLACES kNone = {-1, -1, -1, -1, -1};
const PLACES kUntouched = {-7, -7, -7, -7, -7};

class FinishRankTest : public StageEndTest {
 protected:
  void TearDown() override {
    StageTestPlay = 0;
    StageEndTest::TearDown();
  }
  // Totals before the finish; the stage adds a score of 300 and a clock of 1200.
  void Totals() {
    StoryData.m_nTotalScore = 500;
    StoryData.m_nScore = 300;
    StoryData.m_nSumRestTime = 40;
    StoryData.m_nSumClearTime = 0;
    StoryData.m_nSumRestHP = 9;
    StoryData.m_nSumRestSP = 0;
    m_lpScene->m_Clocks.SetNoTimeLimit(true);
    m_lpScene->m_Clocks.SetPlayClock(m_lpScene->m_Clocks.FrameCount(), 1200);
  }
  // Score table full of better scores; clear-time table with three faster times.
  void Tables() {
    RankingSet.Reset();
    for (int i = 0; i < RANK_PLACES; ++i) RankingSet.m_vTables[0].Insert("top", 10000 + i);
    for (int t : {100, 200, 300, 5000}) RankingSet.m_vTables[2].Insert("fast", t);
  }
  PLACES Places() const {
    PLACES p;
    std::copy_n(m_lpScene->m_End.RankPlaces(), RANK_TABLES, p.begin());
    return p;
  }
  PLACES Values() const {
    PLACES p;
    std::copy_n(m_lpScene->m_End.RankValues(), RANK_TABLES, p.begin());
    return p;
  }
};

TEST_F(FinishRankTest, ValuesAndPlacesByHowThePlayKeepsRankings) {
  const PLACES kValues = {800, 40, 1200, 9, 0};
  const PLACES kPlaced = {-1, 0, 3, 0, 0};
  const struct {
    const char* what;
    int nMode, bCommandLine, bEditor, bModeRanking;
    int nColumnOff, nStageOff;  // a kind the mode, or the stage, switches off (-1 none)
    PLACES values, places;
    int bRanked;
  } cases[] = {
      {"free play ranks what places", 2, 0, 0, 1, -1, -1, kValues, kPlaced, 1},
      {"story mode alike", 0, 0, 0, 1, -1, -1, kValues, kPlaced, 1},
      {"a kind off for the mode", 2, 0, 0, 1, 1, -1, kValues, {-1, -1, 3, 0, 0}, 1},
      {"a kind the stage does not keep", 1, 0, 0, 1, -1, 3, kValues, {-1, 0, 3, -1, 0}, 1},
      {"the editor's test play: values only", 2, 1, 1, 1, -1, -1, kValues, kNone, 0},
      {"the editor's whole game: values only", 2, 0, 1, 1, -1, -1, kValues, kNone, 0},
      {"a mode without rankings", 2, 0, 0, 0, -1, -1, kUntouched, kNone, 0},
      {"a stage file at start takes the values", 2, 1, 0, 0, -1, -1, kValues, kNone, 0},
      {"a stage file at start ranks with the mode's rankings on", 2, 1, 0, 1, -1, -1, kValues, kPlaced, 1},
      {"a replay ranks nothing", 3, 0, 0, 1, -1, -1, kUntouched, kNone, 0},
      {"a replay after a stage file at start", 3, 1, 0, 1, -1, -1, kValues, kNone, 0},
  };
  for (const auto& c : cases) {
    SystemData.SetDefault();
    if (c.nMode < GAME_MODES) {
      cEdRankingSetting& r = SystemData.m_vRankings.At(c.nMode);
      r.m_bRanking = c.bModeRanking;
      if (c.nColumnOff >= 0) r.m_bbColumn.At(c.nColumnOff) = 0;
    }
    m_lpScene->m_Settings.m_vRanking.SetAll(1);
    if (c.nStageOff >= 0) m_lpScene->m_Settings.m_vRanking.At(c.nStageOff) = 0;
    m_lpScene->m_Context.nGameMode = c.nMode;
    m_lpScene->m_Context.bTestPlay = StageTestPlay = c.bCommandLine;
    m_lpScene->m_Context.bStartedByEditor = c.bEditor;
    StoryData.m_strStage.Set("Forest.");
    Totals();
    Tables();
    cStageEndData& e = m_lpScene->m_End;
    for (int i = 0; i < RANK_TABLES; ++i) {
      e.SetRankValue(i, -7);
      e.SetRankPlace(i, 5);
    }
    e.SetRegistered(true);

    FinishStage(*m_lpScene);
    EXPECT_EQ(c.values, Values()) << c.what;
    EXPECT_EQ(c.places, Places()) << c.what;
    EXPECT_EQ(c.bRanked != 0, e.Ranked()) << c.what;
    EXPECT_FALSE(e.Registered()) << c.what;
    EXPECT_EQ(800, StoryData.m_nTotalScore) << c.what;
  }
}

// What the finish prepares is what the stage end registers: the clear time enters its
// table at the place found.
TEST_F(FinishRankTest, ThePlacesFoundAreTheOnesRegistered) {
  m_lpScene->m_Context.nGameMode = 2;
  m_lpScene->m_Context.bStartedByEditor = 0;
  StoryData.m_strStage.Set("Forest.");
  OptionData.m_nEntryKind = 3;
  OptionData.m_strName.Set("me");
  m_loop.Buttons = [](int f) -> uint16_t { return f % 2 == 0 ? BUTTON_DECIDE : 0; };
  Totals();
  Tables();
  FinishStage(*m_lpScene);
  ASSERT_TRUE(m_lpScene->m_End.Ranked());
  RegisterRanking(*StageScene);
  EXPECT_TRUE(m_lpScene->m_End.Registered());
  const cRankEntry& third = RankingSet.m_vTables[2].m_vEntries[3];
  EXPECT_STREQ("me", third.m_strName.GetStr());
  EXPECT_EQ(1200, third.m_nScore);
  // The full score table took nothing.
  for (const cRankEntry& r : RankingSet.m_vTables[0].m_vEntries) EXPECT_STREQ("top", r.m_strName.GetStr());
}

}  // namespace
}  // namespace play_test
