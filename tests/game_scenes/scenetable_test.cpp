// The constructor table the game starts from makes each menu scene of its kind.
#include "game/app/scenes/mapmenu.h"
#include "game/app/scenes/options.h"
#include "game/app/scenes/stageselect.h"
#include "game/app/scenes/title.h"
#include "game/app/scenes/worldmap.h"
#include "tests/game_scenes/scenes_fixture.h"

namespace scenes_test {
namespace {

// Kind() is a number the scene reports itself, so the dynamic_cast checks the class as well.
TEST_F(ScenesTest, TheTableMakesEachMenuSceneOfItsKind) {
  struct Case {
    int nKind;
    bool (*IsIt)(cScene*);
    const char* lpMusic;
  } cases[] = {
      {SCENE_TITLE, [](cScene* s) { return dynamic_cast<cTitleScene*>(s) != nullptr; }, "RequestMusic(0,0)"},
      {SCENE_WORLDMAP, [](cScene* s) { return dynamic_cast<cWorldMapScene*>(s) != nullptr; }, "RequestMusic(1,0)"},
      {SCENE_MAPMENU, [](cScene* s) { return dynamic_cast<cWorldMapMenuScene*>(s) != nullptr; }, "RequestMusic(1,0)"},
      {SCENE_STAGESELECT, [](cScene* s) { return dynamic_cast<cStageSelectScene*>(s) != nullptr; },
       "RequestMusic(2,0)"},
      {SCENE_OPTIONS, [](cScene* s) { return dynamic_cast<cOptionScene*>(s) != nullptr; }, "RequestMusic(3,0)"},
  };
  for (const auto& c : cases) {
    // The world map and its menu request the same music, so a call left from the round before
    // would make the count 2.
    ClearCalls();
    // Setting the running kind directly skips the fade of a normal switch; the one frame that
    // follows has to build the scene and request its music.
    SceneManager.m_nRunning = c.nKind;
    Frame();
    cScene* lpScene = SceneManager.Scene(c.nKind);
    ASSERT_NE(nullptr, lpScene) << c.nKind;
    EXPECT_TRUE(c.IsIt(lpScene)) << c.nKind;
    EXPECT_EQ(c.nKind, lpScene->Kind());
    EXPECT_EQ(1, Count(c.lpMusic)) << c.nKind;
  }
  // m_report lives for the whole test, so this covers all five kinds at once.
  EXPECT_EQ(0, m_report.CloseCalls());
}

}  // namespace
}  // namespace scenes_test
