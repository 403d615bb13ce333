/*
 * Builds the stage that command bodies are tested on, and the commands that are fed to it. SetUp
 * puts a recording program in place of the scene's own and empties the shared story, map and
 * palette data; TearDown puts things back in a fixed order. Between the two, a test either plays
 * whole flows with WithFlow and Frame or calls a single body through Run. It then reads the
 * outcome from the scene, the recorder and Pauses.
 */
#include "tests/game_commands/cmd_fixture.h"

#include "game/play/contact/contact.h"
#include "game/play/move/shot.h"
#include "game/play/move/volley.h"
#include "game/play/scene/random.h"
#include "game/play/scene/waitloop.h"
#include "model/behaviour_command.h"

namespace play_test {

int cPauseProgram::RunOnPauseThread(const std::function<int()>& loop) {
  const cWaitRecord& w = m_Scene.m_Wait;
  // Taken before DuringPause and the loop run, because w refers to the live wait record and either
  // of them may change it.
  Pauses.push_back(PAUSESEEN{w.nKind, w.nFramesLeft, w.bKeyWait, w.nCount, static_cast<int>(m_Scene.Live().Messages().size()),
                             static_cast<int>(m_Scene.Live().Pictures().size())});
  if (DuringPause) DuringPause();
  return cRecordingProgram::RunOnPauseThread(loop);
}

void CommandTest::SetUp() {
  PlayTest::SetUp();
  m_lpProgram = std::make_unique<cPauseProgram>(*m_lpScene);
  m_lpProgramScope = std::make_unique<cStageProgramScope>(*m_lpScene, *m_lpProgram);
  nullplatform::ResetRecorder();
  nullplatform::ResetSurfaces();
  StoryData = cStoryData();
  WorldMap.SetSize(0, 0);
  CommonPaletteData.m_vItems.clear();
  LoadedStage.m_vPalItems.clear();
}

void CommandTest::TearDown() {
  SeedRandom(1);
  // The scope goes first: it puts the scene's own program back, so scene and program must both
  // still exist.
  m_lpProgramScope.reset();
  m_lpScene.reset();
  m_lpProgram.reset();
  nullplatform::ResetSurfaces();
  CommonPaletteData.Init();
  PlayTest::TearDown();
}

void CommandTest::Frame(cCharaBase& c) {
  ClearStepFlags(c);
  FireTrigger(*StageScene, c, TRIGGER_ALWAYS);
  c.Update(*StageScene, 0);
}

cChara& CommandTest::WithFlow(std::initializer_list<cEdCommand> commands, int nFlowId) {
  cEdChara rec = MakeChara();
  cEdFlow f = MakeFlow(0, commands);
  f.m_cId = static_cast<int8_t>(nFlowId);
  rec.m_vFlows.push_back(f);
  return AddChara(rec);
}

void CommandTest::Run(cCharaBase& c, const cEdCommand& command) {
  cRunningCommand rc;
  // The body gets a local copy, so the caller's command stays unchanged and can be run again.
  cEdCommand copy = command;
  rc.m_lpCommand = &copy;
  StageScene->m_Current.SetChara(&c);
  c.RunCommand(*StageScene, rc);
  StageScene->m_Current.Clear();
}

void CommandTest::SetSolidCells(std::initializer_list<std::pair<int, int>> cells) {
  // The 40 x 30 stage with its margins, at 64 cells a row.
  enum { SHIFT = 6, COLS = 60, ROWS = 50 };
  m_lpScene->MakeGrid(COLS, SHIFT, ROWS);
  m_lpScene->m_Scroll[0].SetShift(SHIFT);
  // With a margin of 10, cell (3, 2) is index 13 + (12 << 6) = 781. The shift must be the one
  // given to MakeGrid.
  for (const auto& cell : cells)
    m_lpScene->SetBlock((cell.first + m_lpScene->m_Scroll[0].Margin()) +
                            ((cell.second + m_lpScene->m_Scroll[1].Margin()) << SHIFT),
                        1);
}

cEdCommand WithParams(int nKind, std::initializer_list<int> params, int nTime, bool bParallel) {
  cEdCommand c = MakeCommand(nKind, nTime, bParallel);
  if (CommandObject(CMD_NUMBERING_CHARA, nKind) == CMDOBJ_SHOT) NewShared(c.m_pShot);
  int i = 0;
  for (int p : params) {
    // A list shorter than the command's own leaves the remaining parameters as MakeCommand set
    // them.
    if (i >= c.m_vParams.Size()) c.m_vParams.push_back(0);
    c.m_vParams[i++] = p;
  }
  return c;
}

cEdCommand ItemCommand(int nKind, std::initializer_list<int> params) {
  cEdCommand c;
  c.m_cNumbering = CMD_NUMBERING_ITEM;
  c.m_cKind = static_cast<int8_t>(nKind);
  c.m_vParams.assign(params.begin(), params.end());
  if (CommandObject(CMD_NUMBERING_ITEM, nKind) == CMDOBJ_MOVE) NewShared(c.m_pMove);
  return c;
}

}  // namespace play_test
