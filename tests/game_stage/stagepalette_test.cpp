// What the stage set-up and the game's stage scene hand to the stage drawing: the sight
// mask of a hero with a sight shape, the game's colour tables and its colour cycling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/app/palette.h"
#include "game/app/scenemanager.h"
#include "game/app/stageplayscene.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/seam/null/recorder.h"
#include "tests/game_stage/stage_fixture.h"

namespace stage_test {
namespace {

using nullplatform::CallsStartingWith;
using nullplatform::Recorder;

class StagePaletteTest : public StageTest {};

// The mask is built for a hero with a sight shape, whatever its radius (radius 0 is a
// fully dark mask), and not for one without.
TEST_F(StagePaletteTest, TheSetUpBuildsTheSightMaskOfAHeroWithASightShape) {
  const struct Case {
    int nShape, nRange;
    size_t masks;
  } cases[] = {{1, 0, 1}, {3, 2, 1}, {0, 3, 0}};
  for (const Case& c : cases) {
    NewStage();
    cEdChara hero = Hero();
    hero.m_cView = static_cast<int8_t>(c.nShape);
    hero.m_cViewRange = static_cast<int8_t>(c.nRange);
    Place(2, 12, hero);
    Load();
    Enter();
    nullplatform::ResetRecorder();
    Scene().SetStage(1, 0);
    const std::string size = std::to_string(c.nRange * 32 + 1280) + "," + std::to_string(c.nRange * 32 + 960);
    EXPECT_EQ(CallsStartingWith("DDCreateSurface(table65,").size(), c.masks) << c.nShape << " " << c.nRange;
    EXPECT_EQ(CallsStartingWith("DDCreateSurface(table65," + size + ",").size(), c.masks) << c.nShape;
  }
}

class GameStageSceneTest : public StageTest {
 protected:
  void TearDown() override {
    ResetSceneManager();
    SystemData.m_bColourAnimation = 0;
    StageTest::TearDown();
  }
};

// The scene the game makes fades the game's own colour tables and cycles their colours
// in every drawn frame of the 8-bit display.
TEST_F(GameStageSceneTest, TheGamesStageFadesAndCyclesTheGamesColourTables) {
  Place(4, 13, Hero());
  ASSERT_EQ(1, m_Stage.Save("data\\stg4\\t.stg4"));
  ASSERT_TRUE(LoadStageFile("data\\stg4\\t.stg4", 0, &StageStart));
  Recorder().Display = DDDISPLAYINFO{0, 8, 1, 0};
  SystemData.m_bColourAnimation = 1;
  for (int i = 0; i < 256; ++i) LoadedPalette[i] = PALETTEENTRY{static_cast<BYTE>(i), 40, 80, 0};
  std::memcpy(CurrentPalette, LoadedPalette, sizeof CurrentPalette);

  SceneManager.m_nGameMode = GAME_FREE;
  SceneManager.m_nTitleChoice = TITLE_CHALLENGE;
  SceneManager.m_nPrevious = SCENE_TITLE;
  SceneManager.SwitchScene(SCENE_STAGE);
  auto* lpScene = dynamic_cast<cStagePlayScene*>(SceneManager.Scene(SCENE_STAGE));
  ASSERT_NE(nullptr, lpScene);
  for (int i = 0; i < 400 && lpScene->State() != STAGE_PLAYFRAME; ++i) lpScene->Run();
  ASSERT_EQ(STAGE_PLAYFRAME, lpScene->State());

  // Every sixth drawn frame the cycled entries turn.
  nullplatform::ResetRecorder();
  Recorder().Display = DDDISPLAYINFO{0, 8, 1, 0};
  for (int i = 0; i < 12; ++i) lpScene->Run();
  EXPECT_EQ(CallsStartingWith("DDSetPaletteEntries(208,32)").size(), 2u);

  // A screen colour fades the shown table from the loaded one.
  const int towards[8] = {0, 0, 255, 100, 0, 1, 0, 0};
  SetScreenColour(lpScene->Stage().m_ScreenColour, towards);
  for (int i = 0; i < 7; ++i) lpScene->Run();
  EXPECT_EQ(CurrentPalette[100].peRed, 0);
  EXPECT_EQ(CurrentPalette[100].peBlue, 255);
  EXPECT_EQ(LoadedPalette[100].peRed, 100);  // the loaded colours stay as they were
}

}  // namespace
}  // namespace stage_test
