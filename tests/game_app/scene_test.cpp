// Scenes live exactly as long as their kind runs; a scene that cannot be made or
// started closes the game.
#include "tests/game_app/app_fixture.h"
#include "tests/support/boxroute.h"

namespace app_test {
namespace {

using Log = std::vector<std::string>;

// The whole life of a scene in the order the log must show: made once, started once, then run once
// per frame. Three frames therefore give five entries, not three sets of "new", "init" and "run".
TEST_F(AppTest, RunningKindKeepsItsScene) {
  UseTestScenes({SCENE_TITLE});
  EXPECT_EQ(3, Frames(3));
  EXPECT_EQ(Log({"new 0", "init 0", "run 0 state 1", "run 0 state 1", "run 0 state 1"}), SceneLog);
  cScene* lpTitle = SceneManager.Scene(SCENE_TITLE);
  // Writing the kind that already runs is no switch, so the next frame must keep the same object
  // instead of making it again.
  SceneManager.m_nRunning = SCENE_TITLE;
  Frames(1);
  EXPECT_EQ(lpTitle, SceneManager.Scene(SCENE_TITLE));
}

// One frame does the whole switch: the old scene is deleted before the new one is made, then the
// new one is started and run. "delete 1" ahead of "new 2" shows that the two scenes never overlap.
// Going back to the map gives "new 1" and "init 1" again, so nothing held in the first map scene
// survives the menu.
TEST_F(AppTest, MapToMenuAndBackMakesANewMapScene) {
  UseTestScenes({SCENE_WORLDMAP, SCENE_MAPMENU});
  SceneManager.m_nRunning = SCENE_WORLDMAP;
  Frames(1);
  SceneManager.m_nRunning = SCENE_MAPMENU;
  Frames(1);
  SceneManager.m_nRunning = SCENE_WORLDMAP;
  Frames(1);
  EXPECT_EQ(Log({"new 1", "init 1", "run 1 state 1", "delete 1", "new 2", "init 2", "run 2 state 1", "delete 2",
                 "new 1", "init 1", "run 1 state 1"}),
            SceneLog);
}

TEST_F(AppTest, LeavingTakesOverTheNextKindAfterTheExitState) {
  UseTestScenes({SCENE_TITLE, SCENE_OPTIONS});
  Scripts[SCENE_TITLE].nLeaveTo = SCENE_OPTIONS;
  Frames(3);  // fade in, leave, exit
  EXPECT_EQ(SCENE_OPTIONS, SceneManager.m_nRunning);
  EXPECT_EQ(SCENE_TITLE, SceneManager.m_nPrevious);
  EXPECT_NE(nullptr, SceneManager.Scene(SCENE_TITLE));  // destroyed by the next frame's switch
  Frames(1);
  EXPECT_EQ(nullptr, SceneManager.Scene(SCENE_TITLE));
  EXPECT_NE(nullptr, SceneManager.Scene(SCENE_OPTIONS));
  // Only the last four entries belong to the fourth frame; the title's own entries from the first
  // three frames stand before them in the log.
  EXPECT_EQ(Log({"delete 0", "new 5", "init 5", "run 5 state 1"}), Log(SceneLog.end() - 4, SceneLog.end()));
}

// The cases are a kind left out of the test scenes, the first number past the last kind, a
// negative number and one far out of range. Each has to be a quiet no-op, not an index outside the
// scene table.
TEST_F(AppTest, KindsWithoutASceneRunNothing) {
  UseTestScenes({SCENE_TITLE});
  Frames(1);
  struct Case {
    int nKind;
  } cases[] = {{SCENE_STAGESELECT}, {SCENE_KINDS}, {-1}, {100}};
  for (const auto& c : cases) {
    // Each case first goes back to the title, so that there is a scene to delete, and clears the
    // log only after that frame.
    SceneManager.m_nRunning = SCENE_TITLE;
    Frames(1);
    SceneLog.clear();
    SceneManager.m_nRunning = c.nKind;
    // The second frame shows that the title is deleted once and that the frame count goes on
    // without a scene.
    EXPECT_EQ(2, Frames(2));
    EXPECT_EQ(Log({"delete 0"}), SceneLog) << c.nKind;
    for (int k = 0; k < SCENE_KINDS; ++k) EXPECT_EQ(nullptr, SceneManager.Scene(k)) << c.nKind;
  }
}

// The throw must not leave the frame: Frames still counts 1, the slot stays empty, and the close
// is posted with the thrown text in the report.
TEST_F(AppTest, ThrownTextWhileMakingASceneClosesTheGame) {
  UseTestScenes({SCENE_TITLE});
  Scripts[SCENE_TITLE].bThrowOnCreate = true;
  EXPECT_EQ(1, Frames(1));
  EXPECT_EQ(nullptr, SceneManager.Scene(SCENE_TITLE));
  EXPECT_EQ(1, m_report.CloseCalls());
  EXPECT_EQ(CLOSE_POST, m_report.LastCloseWay());
  EXPECT_TRUE(m_report.HasLineContaining("test scene cannot be made"));
}

// Here the object already exists when the throw comes, so it is kept and run. The second frame
// adds a "run" but no second "init": a failed start is not tried again, and the close is asked for
// once.
TEST_F(AppTest, ThrownTextWhileStartingASceneClosesTheGameAndTheSceneGoesOn) {
  UseTestScenes({SCENE_OPTIONS});
  SceneManager.m_nRunning = SCENE_OPTIONS;
  Scripts[SCENE_OPTIONS].bThrowInInit = true;
  Frames(2);
  EXPECT_EQ(1, m_report.CloseCalls());
  EXPECT_TRUE(m_report.HasLineContaining("test scene cannot start"));
  EXPECT_EQ(Log({"new 5", "init 5", "run 5 state 1", "run 5 state 1"}), SceneLog);
}

// A null scene, unlike a throw, brings up a message box as well. The capture notes it as caption,
// bar, text.
TEST_F(AppTest, SceneThatCannotBeAllocatedClosesTheGame) {
  UseTestScenes({SCENE_TITLE});
  Scripts[SCENE_TITLE].bNullOnCreate = true;
  Frames(1);
  ASSERT_EQ(1u, m_report.Boxes().size());
  EXPECT_EQ(std::string("エラー|メモリが不足しています！"), m_report.Boxes()[0]);
  EXPECT_EQ(1, m_report.CloseCalls());
}

// The box is the error box, owned by the active window; over a full-screen display it
// takes the display's route, where the player sees it.
TEST_F(AppTest, SceneThatCannotBeAllocatedShowsTheErrorBoxOverAFullScreenDisplayToo) {
  UseTestScenes({SCENE_TITLE});
  Scripts[SCENE_TITLE].bNullOnCreate = true;
  {
    testing_support::BoxRouteCapture route;
    Frames(1);
    EXPECT_EQ(std::vector<std::string>{"エラー|メモリが不足しています！"}, route.Boxes());
  }
  {
    testing_support::ErrorBoxCapture errors;
    // The slot is still empty after the first failure, so this frame tries to make the scene
    // again. That gives the second box and the second of the two closes counted below.
    Frames(1);
    EXPECT_EQ(std::vector<std::string>{"メモリが不足しています！"}, errors.Boxes());
  }
  EXPECT_TRUE(m_report.Boxes().empty());
  EXPECT_EQ(2, m_report.CloseCalls());
}

// The delete comes from the call itself, with no frame run after it.
TEST_F(AppTest, DestroyAllEndsEveryScene) {
  UseTestScenes({SCENE_TITLE});
  Frames(1);
  SceneLog.clear();
  SceneManager.DestroyAll();
  EXPECT_EQ(Log({"delete 0"}), SceneLog);
  EXPECT_EQ(nullptr, SceneManager.Scene(SCENE_TITLE));
}

TEST_F(AppTest, SceneSeesThisFramesInputRepeatedAndLatched) {
  UseTestScenes({SCENE_TITLE});
  Input.At(0).SetRepeat(18, 6);
  // The keys stay down for both frames, so the second one tests holding, not a new press.
  nullplatform::Recorder().KeysDown = {KEY_DOWN, 'Z'};
  Frames(1);
  EXPECT_EQ(DIR_DOWN, Input.At(0).m_wDirs);
  EXPECT_EQ(1, Input.At(0).m_wButtons);
  Frames(1);  // held: repeat and latch hold both back
  EXPECT_EQ(0, Input.At(0).m_wDirs);
  EXPECT_EQ(0, Input.At(0).m_wButtons);
}

TEST_F(AppTest, ReadInputUsesTheAssignmentsWhenTheConfigurationSaysSo) {
  SetDefaultKeyConfig(&KeyConfig);
  KeyConfig.bUseAssign = 1;
  nullplatform::Recorder().KeysDown = {KEY_LEFT, KEY_RIGHT};
  SceneManager.ReadInput(Input);
  EXPECT_EQ(DIR_LEFT, Input.At(0).m_wDirs);  // the mapped reader: left wins
  KeyConfig.bUseAssign = 0;
  SceneManager.ReadInput(Input);
  EXPECT_EQ(DIR_LEFT | DIR_RIGHT, Input.At(0).m_wDirs);
  // The count covers both reads, so just one of them polled joystick 0.
  EXPECT_EQ(1, nullplatform::Recorder().JoystickPolls[0]);  // the fixed layout's joystick 0
}

}  // namespace
}  // namespace app_test
