#include "tests/game_commands/cmd_fixture.h"

#include "game/play/contact/contact.h"
#include "game/play/move/shot.h"
#include "game/play/move/volley.h"
#include "game/play/scene/waitloop.h"
#include "model/behaviour_command.h"

namespace play_test {

cStandIns& StandIns() {
  static cStandIns s;
  return s;
}

int cCommandScene::OverlapsSolid(const cCharaBase& c) const {
  for (const auto& cell : Solid) {
    const double l = (cell.first + m_Scroll[0].m_nMargin) * 32.0, t = (cell.second + m_Scroll[1].m_nMargin) * 32.0;
    if (c.BoxOverlaps(l, t, l + 31, t + 31)) return 1;
  }
  return 0;
}

void CommandTest::SetUp() {
  PlayTest::SetUp();
  m_lpCommands = new cCommandScene(m_Settings, m_System, m_vCommon, Program());
  m_lpScene.reset(m_lpCommands);
  SetStageSize(40, 30);
  StandIns() = cStandIns();
  nullplatform::ResetRecorder();
  nullplatform::ResetSurfaces();
  StoryData = cStoryData();
  WorldMap.SetSize(0, 0);
  CommonPaletteData.m_vItems.clear();
  LoadedStage.m_vPalItems.clear();
}

void CommandTest::TearDown() {
  ResetPlayGlobals();
  m_lpScene.reset();
  nullplatform::ResetSurfaces();
  StandIns() = cStandIns();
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
  cEdCommand copy = command;
  rc.m_lpCommand = &copy;
  StageScene->m_lpCurChara = &c;
  c.RunCommand(*StageScene, rc);
  StageScene->ClearCurrent();
}

cEdCommand WithParams(int nKind, std::initializer_list<int> params, int nTime, bool bParallel) {
  cEdCommand c = MakeCommand(nKind, nTime, bParallel);
  if (CommandObject(CMD_NUMBERING_CHARA, nKind) == CMDOBJ_SHOT) NewShared(c.m_pShot);
  int i = 0;
  for (int p : params) {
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

// Stand-ins for what the shots, drawing, contact and stage parts of the engine give.
void FireShotVolley(ShotList&, cCharaBase& user, cRunningCommand&, cEdShot&) {
  play_test::StandIns().Calls.push_back("shot " + std::to_string(user.m_nId));
}
void SummonBlockVolley(cCharaBase&, cRunningCommand&, cEdShot&) {
  play_test::StandIns().Calls.push_back("block");
}
void SummonCharaVolley(cCharaBase&, cRunningCommand&, cEdShot&) {
  play_test::StandIns().Calls.push_back("chara");
}
void SummonItemVolley(cCharaBase&, cRunningCommand&, cEdShot&) {
  play_test::StandIns().Calls.push_back("item");
}
void LaunchSword(cCharaBase&, const cEdShot&, int nWidth, int nHeight) {
  play_test::StandIns().Calls.push_back("sword " + std::to_string(nWidth) + "x" + std::to_string(nHeight));
}
int WaitLoop(cStageScene& scene) {
  auto& s = play_test::StandIns();
  s.Pauses.push_back(play_test::PAUSESEEN{scene.m_Wait.nKind, scene.m_Wait.nFramesLeft, scene.m_Wait.bKeyWait,
                                          scene.m_Wait.nCount, static_cast<int>(scene.m_Messages.size()),
                                          static_cast<int>(scene.m_Pictures.size())});
  if (s.DuringPause) s.DuringPause();
  return 1;
}
int ApplyItem(cItem* lpItem, cPlayer& hero) {
  auto& s = play_test::StandIns();
  s.Calls.push_back("apply " + std::to_string(lpItem ? lpItem->m_bPresent : -1));
  if (!lpItem) return 0;
  if (s.nItemResult >= 0) return s.nItemResult;
  return hero.RunItemEffects(*StageScene, lpItem->m_Def.m_vCommands);
}
void cStageScene::SetScreenColour(const cEdCommand& command) {
  play_test::StandIns().Calls.push_back("colour " + std::to_string(CommandParam(command, 3)));
}
