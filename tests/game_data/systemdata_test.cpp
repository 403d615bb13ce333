#include "game/data/systemdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/seam/null/recorder.h"
#include "model/placeable_chara.h"
#include "tests/game_data/fixture.h"

using gamedata_test::GameDataTest;
using testing_support::TempDir;

TEST_F(GameDataTest, RankGenresCountedPerGameMode) {
  EXPECT_EQ(CountRankGenres(MODE_STORY), 5);
  EXPECT_EQ(CountRankGenres(MODE_CHALLENGE), 5);
  EXPECT_EQ(CountRankGenres(MODE_FREE), 5);
  EXPECT_EQ(CountRankGenres(MODE_TEST), 0);  // stage test play keeps no ranking
  cEdRankingSetting& r = SystemData.m_vRankings[MODE_TEST];
  r.m_bRanking = 1;
  EXPECT_EQ(CountRankGenres(MODE_TEST), 0);
  r.m_bbColumn[1] = 1;
  r.m_bbColumn[4] = 2;
  EXPECT_EQ(CountRankGenres(MODE_TEST), 2);
  SystemData.m_vRankings[MODE_STORY].m_bRanking = 0;
  EXPECT_EQ(CountRankGenres(MODE_STORY), 0);
}

TEST_F(GameDataTest, MenuWindowsAreCentredOnTheirWidestText) {
  struct Case {
    int x, first, count, cursor, left;
  } cases[] = {
      {320, 12, 2, 1, 256},  // "セーブする", "やっぱりやめる": 7 characters and the cursor
      {320, 12, 2, 0, 264},
      {100, 0, 1, 0, 68},    // "ワールド"
      {100, 16, 1, 0, 100 - 23 * 8},  // "保存先が不明です！一度は「セーブ」して下さい！"
      {50, 3, 0, 1, 42},     // no text: the cursor column alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetMenuWindowLeft(c.x, c.first, c.count, c.cursor), c.left) << c.first << " " << c.count;
}

TEST_F(GameDataTest, MenuWindowsAreDrawnAsOneWindowOfTheirTexts) {
  DDSURFACEDATA* back = nullplatform::MakeSurface(640, 480, "back");
  DrawMenuWindow(back, 10, 20, 12, 0, 1);
  EXPECT_TRUE(nullplatform::Recorder().vCalls.empty());

  SystemData.m_vstrTerms[13].Set("100%の%dやめる");  // 10 characters, wider than "セーブする"
  DrawMenuWindow(back, 256, 100, 12, 2, 1);
  DrawMenuWindow(back, 0, 0, 0, 1, 0);
  EXPECT_EQ(nullplatform::Recorder().vCalls,
            (std::vector<std::string>{"FontDrawWindowF(1,back,256,100,176,32, セーブする\n 100%の%dやめる\n)",
                                      "FontDrawWindowF(1,back,0,0,64,16,ワールド\n)"}));
}

namespace {
// A chara whose flows are, in order: normal (id 1), test only (id 2), normal
// (id 3); flow 1's command nests a test-only flow (id 4) and a normal one (id 5).
std::string SaveTestFlowChara(const TempDir& dir) {
  cEdChara c;
  c.m_sGraphic = 1;
  c.m_vFlows.resize(3);
  for (int i = 0; i < 3; ++i) {
    c.m_vFlows[i].m_cId = static_cast<int8_t>(i + 1);
    c.m_vFlows[i].m_vConds.resize(1);
  }
  c.m_vFlows[1].m_bTestPlayOnly = 1;
  c.m_vFlows[0].m_vCommands.resize(1);
  cCheckedVector<cEdFlow>& nested = c.m_vFlows[0].m_vCommands[0].m_vFlows;
  nested.resize(2);
  nested[0].m_cId = 4;
  nested[0].m_bTestPlayOnly = 1;
  nested[1].m_cId = 5;
  const std::string path = dir.File("chara.dat");
  EXPECT_EQ(c.Save(path.c_str()), 1);
  return path;
}

std::string Ids(const cCheckedVector<cEdFlow>& flows) {
  std::string s;
  for (const cEdFlow& f : flows) s += std::to_string(f.m_cId);
  return s;
}
}  // namespace

// Started by the editor x the system data's switch, for a chara's flows and
// for the flows nested in a command.
TEST_F(GameDataTest, TestPlayFlowsAreReadOnlyInTestPlayOrWhenKept) {
  TempDir dir;
  const std::string path = SaveTestFlowChara(dir);
  struct Case {
    int editor, keep;
    const char* flows;
    const char* nested;
  } cases[] = {{0, 0, "13", "5"}, {1, 0, "123", "45"}, {0, 1, "123", "45"}, {1, 1, "123", "45"}};
  for (const Case& c : cases) {
    SystemData.m_bTestFlowsAlways = c.keep;
    SetTestFlowReading(c.editor);
    cEdChara back;
    ASSERT_EQ(back.Load(path.c_str()), 1);
    EXPECT_EQ(Ids(back.m_vFlows), c.flows) << c.editor << c.keep;
    ASSERT_GE(back.m_vFlows.Size(), 1);
    ASSERT_EQ(back.m_vFlows[0].m_vCommands.Size(), 1);
    EXPECT_EQ(Ids(back.m_vFlows[0].m_vCommands[0].m_vFlows), c.nested) << c.editor << c.keep;
  }
}
