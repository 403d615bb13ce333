// The stage's own rankings are the ones in play from its set-up: the places found when
// it is finished are places in its tables.
#include <gtest/gtest.h>

#include "common/files.h"
#include "game/data/globals.h"
#include "game/data/ranking.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

class StageRankingTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    Place(4, 13, Hero());
    StoryData.m_strStage.Set("t.");
    MakeFolder("user_data");
    MakeFolder("user_data\\free");
    cRankFile saved;
    saved.Reset();
    saved.m_vTables[0].Insert("own", 4321);
    ASSERT_EQ(1, SaveRanking(saved, 2, "t."));
  }
  void TearDown() override {
    RankingSet.Reset();
    StageTest::TearDown();
  }
};

TEST_F(StageRankingTest, TheSetUpReadsTheStagesRankingsForModesThatKeepThem) {
  const struct {
    int nMode;
    const char* top;  // the first score table entry after the set-up
  } cases[] = {{2, "own"}, {0, ""}, {3, "other"}};
  for (const auto& c : cases) {
    RankingSet.Reset();
    RankingSet.m_vTables[0].Insert("other", 1);
    Load();
    Scene().m_Context.nGameMode = c.nMode;
    Enter();
    EXPECT_STREQ(c.top, RankingSet.m_vTables[0].m_vEntries[0].m_strName.GetStr()) << c.nMode;
    m_lpScene.reset();
  }
}

}  // namespace
}  // namespace stage_test
