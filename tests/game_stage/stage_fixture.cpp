/*
 * Builds the characters and blocks the stage tests place, and carries a stage from the test's
 * model to a live scene. SetUp resets the shared game data and lays out an empty stage; a test
 * then places its objects, calls Load to pass the stage through a saved file, and Enter or Frame
 * to run it. Input travels through the global Input, which the scene reads as it runs. RunHeadless
 * makes a scene of its own from a stage file, apart from the fixture's.
 */
#include "game/seam/program.h"
#include "tests/game_stage/stage_fixture.h"

#include "game/app/scenemanager.h"
#include "game/data/globals.h"
#include "game/data/stageload.h"
#include "game/play/input/input.h"
#include "game/play/scene/liveobjects.h"
#include "game/play/scene/random.h"
#include "game/play/scene/stagecheck.h"
#include "game/seam/null/recorder.h"
#include "model/behaviour_vocab.h"
#include "tests/game_play/play_fixture.h"

namespace stage_test {

cEdBlock SolidBlock(int nType) {
  cEdBlock b;
  b.m_sGraphic = 1;
  b.m_cBlockType = static_cast<int8_t>(nType);
  return b;
}

cEdChara Hero() {
  cEdChara c = play_test::MakeChara();
  c.m_cControl = 0;
  c.m_cSide = 0;
  return c;
}

cEdChara Enemy() {
  cEdChara c = play_test::MakeChara();
  c.m_cControl = 1;
  c.m_cSide = 1;
  return c;
}

cEdChara WalkingHero() {
  using namespace play_test;
  cEdChara c = Hero();
  // Each pair is a key and the direction its flow walks in: K_LEFT gives 2, K_RIGHT gives 3.
  const int dirs[2][2] = {{K_LEFT, 2}, {K_RIGHT, 3}};
  for (const auto& d : dirs) {
    cEdCommand walk = MakeCommand(CMD_MOVE_STRAIGHT, 1);
    walk.m_pMove->m_sSpeed = 20;
    walk.m_pMove->m_cDirection = static_cast<int8_t>(d[1]);
    cEdFlow f = MakeFlow(0, {walk});
    f.m_bHoldRepeat = 1;
    f.m_vKeyConds.push_back(MakeKey({{d[0], 1}}));
    c.m_vFlows.push_back(f);
  }
  cEdCommand jump = MakeCommand(CMD_JUMP, 0, true);
  jump.m_vParams = {0, 100, 4, 0, 4};
  cEdFlow f = MakeFlow(0, {jump});
  f.m_bHoldRepeat = 1;
  f.m_vKeyConds.push_back(MakeKey({{K_BUTTON_Z, 1}}));
  c.m_vFlows.push_back(f);
  return c;
}

cEdChara HeroClearingOnUp() {
  using namespace play_test;
  cEdChara hero = WalkingHero();
  // Goes in as flow 3, behind the two walks and the jump.
  cEdFlow goal = MakeFlow(0, {MakeCommand(CMD_STAGE_CLEAR)});
  goal.m_vKeyConds.push_back(MakeKey({{K_UP, 1}}));
  hero.m_vFlows.push_back(goal);
  return hero;
}

void StageTest::SetUp() {
  gamedata_test::ResetGameData();
  SeedRandom(1);
  m_lpFolder = std::make_unique<gamedata_test::cPlayFolder>();
  m_lpReport = std::make_unique<testing_support::ReportCapture>();
  StoryData.Init();
  StoryData.m_nStartLife = 3;
  Input.At(0) = cInput();
  Replay.Reset();
  NewStage();
}

void StageTest::TearDown() {
  // The scene goes first, while the global data it was made with is still in place.
  m_lpScene.reset();
  SeedRandom(1);
  Input.At(0) = cInput();
  StoryData.Init();
  Replay.Reset();
  m_lpReport.reset();
  m_lpFolder.reset();
  gamedata_test::ResetGameData();
}

void StageTest::NewStage(int w, int h) {
  m_Stage.Init();
  ASSERT_EQ(1, m_Stage.SetSize(w, h, 0, 0));
  m_Stage.m_nLevel = 1;
  m_Stage.m_dGravity = 0.4;
  // With the default height of 15 the floor is row 14, so a character placed at row 13 starts
  // right above it.
  for (int x = 0; x < w; ++x) Place(x, h - 1, SolidBlock());
}

void StageTest::Load() {
  ASSERT_EQ(1, m_Stage.Save("data\\stg4\\t.stg4"));
  ASSERT_TRUE(LoadStageFile("data\\stg4\\t.stg4", 0, &StageStart));
  // Objects placed after this don't reach the scene, which is made from what the loader read back.
  m_lpScene = std::make_unique<cStageScene>(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
}

void StageTest::Enter() {
  // The limit of 400 frames makes a stage that never starts to play fail the test instead of
  // hanging it.
  for (int i = 0; i < 400 && Scene().m_nState != STAGE_PLAYFRAME; ++i) Scene().Run();
  ASSERT_EQ(STAGE_PLAYFRAME, Scene().m_nState);
}

void StageTest::Frame(uint16_t wDirs, uint16_t wButtons) {
  cInput& in = Input.At(0);
  in.m_wDirs = wDirs;
  in.m_wButtons = wButtons;
  Scene().Run();
}

std::vector<uint64_t> RunHeadless(const char* lpPath, const std::vector<INPUTFRAME>& script) {
  std::vector<uint64_t> sums;
  // The same seed and cleared input at each start let two runs of one script be compared.
  SeedRandom(1);
  Input.At(0) = cInput();
  const headless::cStillClock clock;
  // A failed load gives an empty list; otherwise there is one checksum per scripted frame.
  if (!LoadStageFile(lpPath, 0, &StageStart)) return sums;
  cStageScene scene(LoadedStage, SystemData, StoryData.m_anCommonVar, Program());
  headless::EnterPlay(scene);
  for (const INPUTFRAME& f : script) {
    headless::RunFrame(scene, f);
    sums.push_back(StageChecksum(scene));
  }
  SeedRandom(1);
  return sums;
}

std::vector<cChara*> GatheredBlockCharas(cStageScene& scene) {
  std::vector<cChara*> v;
  for (cChara& c : scene.CharaList())
    if (c.m_Def.m_cBlock && !c.m_bRemoveRequest) v.push_back(&c);
  return v;
}

void ResetSceneManager() {
  SceneManager.DestroyAll();
  SceneManager.m_nRunning = SCENE_TITLE;
  SceneManager.m_nPrevious = 0;
  SceneManager.m_nNext = 0;
}

}  // namespace stage_test
